// Two plain-text files offered for the bank: the first rewrites its lines for the bank, the second keeps what the
// report engine wrote.
void diskette(const Prepared& prepared)
{
    reportoutput::ExportOffer offer = reportoutput::FileOffer(report::FormatPlainText, true, "A:\\PAYROLL.dat");
    offer.afterWrite = [](const QString& path) { return diskexports::CleanExportFile(path, false); };
    reportoutput::OfferExport(prepared, {}, offer);
}

void supportingCopy(const Prepared& prepared, const QString& path)
{
    reportoutput::OfferExport(prepared, path, reportoutput::FileOffer(report::FormatPlainText, true, path + ".txt"));
}

void cardFile()
{
    const Prepared prepared =
        prepareRemittance("Billing..sp_Report_BankRemittance_Disk_Card", "DiskStringReportCard.rpt");
    if (refusedUnbanked(prepared))
        return;
    reportoutput::OfferExport(prepared, {}, disketteOffer());
}

void checkFile()
{
    const Prepared prepared = prepareRemittance("Billing..sp_Report_BankRemittance_Disk_Check", "DiskStringReport.rpt");
    reportoutput::OfferExport(prepared, {}, disketteOffer());
}
