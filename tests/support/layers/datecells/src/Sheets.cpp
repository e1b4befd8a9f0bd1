// Two workbook writers: the first writes its dates through the one date-cell writer, the second writes the moment.
void writeDateCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const QDateTime& d, const QString& pattern)
{
    lxw_datetime when = {d.date().year(), d.date().month(), d.date().day(), 0, 0, 0};
    worksheet_write_datetime(sheet, row, col, &when, nullptr);
}

void writeBills(lxw_worksheet* sheet, const QList<QDateTime>& discharged)
{
    for (int r = 0; r < discharged.size(); ++r)
        writeDateCell(sheet, r, 0, discharged[r], "mm/dd/yyyy");
}

void writeUnpaid(lxw_worksheet* sheet, const QDateTime& discharged)
{
    const QDate d = discharged.date();
    const QTime t = discharged.time();
    lxw_datetime when = {d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
    worksheet_write_datetime(sheet, 0, 0, &when, nullptr);
}
