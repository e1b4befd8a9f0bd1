/*
 * Lists the stays of an account that carry a balance, with the interest on each, and then prints
 * the list or charges the rows marked Y. The caller must set the rate, account and dates before
 * the window loads, because the query, the report and the charge read them. Form_Load shapes the
 * grid and then fills it, leaving each row's balance and interest in its row data. The charging
 * run works from that data, not from the cell text. For a marked row it asks first whether the
 * period was charged already, then whether the balance has moved, and then writes the charge and
 * its record, all in one transaction.
 */
#include "posting/frmInterest.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "lookup/ctlGrid.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Twips.h"
#include "posting/InterestCharging.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// Column 0 has no heading and zero width, so the data starts at 1 and kColumns counts the empty
// column too. The heading table in InitializeGrid must keep this same order.
enum InterestColumn {
    colHospNum = 1,
    colIDNum = 2,
    colName = 3,
    colBalance = 4,
    colInterest = 5,
    colInclude = 6,
    kColumns = 7
};

// A listed amount as the grid shows it, to the cent; NULL is no amount.
std::optional<lang::Currency> ListedAmount(const QVariant& value)
{
    // Keeps NULL apart from zero: GridMoney leaves the cell blank for NULL, while a zero is
    // formatted as an amount.
    if (value.isNull())
        return std::nullopt;
    // Half a cent goes away from zero, so 10.005 is listed as 10.01. UnpaidBalanceChangedSince
    // rounds the same way, which is what makes its comparison with the listed balance fair.
    return lang::RoundHalfAway(lang::CCur(value), 2);
}

QString GridMoney(const std::optional<lang::Currency>& amount)
{
    return amount ? lang::GroupedAmount(*amount) : QString();
}

} // namespace

namespace posting {

std::optional<QString> UnpaidBalanceChangedSince(db::Connection& connection, const QString& account,
                                                 const QString& hospNum, const QString& stay, lang::Currency listed)
{
    // The lock comes before the sum is read, so no payment can slip in between this check and the
    // charge that follows it in the same transaction.
    connection.LockForUpdate(QStringLiteral("Billing..tbTolvLedger"));
    // A personal account's lines carry no account number, an empty one, or the patient's own
    // hospital number. For hospital number 1234 the condition accepts NULL, '' and '1234'. Any
    // other account has to match its number exactly.
    const QString owner =
        account.trimmed().compare(QLatin1String("PERSONAL"), Qt::CaseInsensitive) == 0
            ? QStringLiteral("IsNull(AccountNum, '') In ('', ") + db::Quote(hospNum.trimmed()) + QLatin1Char(')')
            : QStringLiteral("AccountNum = ") + db::Quote(account.trimmed());
    db::Recordset rs =
        connection.Execute(QStringLiteral("Select Sum(Amount) as Balance From Billing..tbTolvLedger Where IDNum = ") +
                           db::Quote(stay.trimmed()) + QStringLiteral(" and ") + owner);
    // Starts at zero because Sum over no lines gives a row holding NULL. A stay whose lines are
    // gone therefore counts as owing nothing, and agrees with a listed balance of zero.
    lang::Currency now;
    if (rs.IsOpen() && !rs.Eof() && !rs[QStringLiteral("Balance")].isNull())
        now = lang::RoundHalfAway(lang::CCur(rs[QStringLiteral("Balance")]), 2);
    rs.Close();
    // Both sides are rounded to the cent, so equality is exact: a sum of 1500.004 still matches a
    // listed 1500.00, while a payment of one cent does not.
    if (now == listed)
        return std::nullopt;
    return QStringLiteral("The balance of stay %1 was changed on another workstation since the list was loaded: it is "
                          "%2 now, %3 then. Nothing was saved: please load the unpaid bills again.")
        .arg(stay.trimmed(), lang::GroupedAmount(now), lang::GroupedAmount(listed));
}

bool InterestChargedAlready(db::Connection& connection, const QString& account, const QString& hospNum,
                            const QString& stay, const InterestPeriod& period)
{
    // Locked before counting; otherwise two workstations could both find no charge for the period
    // and both post one.
    connection.LockForUpdate(QStringLiteral("Billing..tbTolvInterestCharge"));
    db::Recordset rs = connection.Execute(InterestChargesStatement(stay, InterestAccount(account, hospNum), period));
    const bool charged = rs.IsOpen() && !rs.Eof() && lang::CLng(rs[QStringLiteral("Charges")]) > 0;
    rs.Close();
    return charged;
}

} // namespace posting

void frmInterest::BuildControls()
{
    SetCaption(QStringLiteral("Interest Charging"));
    auto* layout = new QVBoxLayout(this);
    fraList = new QGroupBox(QStringLiteral("Patients With Balances"), this);
    auto* frame = new QVBoxLayout(fraList);
    grdCharges = new ctlGrid(fraList);
    grdCharges->setObjectName(QStringLiteral("grdCharges"));
    // Told to the grid as a column with no stored counterpart.
    ui::NoColumn(grdCharges, colInclude); // a mark of the rows to charge, never stored as typed
    frame->addWidget(grdCharges, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Interest Period"), fraList));
    dtpDate = new ui::DatePicker(fraList);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    bar->addWidget(dtpDate);
    bar->addStretch();
    cmdPrint = new QPushButton(QStringLiteral("Print List"), fraList);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    fltAssess = new QPushButton(QStringLiteral("Charge Interest"), fraList);
    fltAssess->setObjectName(QStringLiteral("fltAssess"));
    // Qt lets Enter press an auto-default button in a dialog. With that off, an Enter keyed while
    // marking rows does not start a print or a charge this way.
    for (QPushButton* button : {cmdPrint.data(), fltAssess.data()}) {
        button->setAutoDefault(false);
        bar->addWidget(button);
    }
    frame->addLayout(bar);
    layout->addWidget(fraList, 1);
    ui::Connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::Connect(fltAssess, &QPushButton::clicked, this, [this] { fltAssess_Click(); });
    resize(ui::Twips(12600), ui::Twips(6500));
}

void frmInterest::Form_Load()
{
    // Today is just the starting value. The period and posting date are taken from the picker when
    // the charge is run, so the user may change it until then.
    dtpDate->SetValue(lang::Date());
    // Must come before LoadInterest, which writes to the columns by number.
    InitializeGrid();
    LoadInterest();
}

void frmInterest::InitializeGrid()
{
    // One heading row and one blank row, the least the grid shows. LoadInterest adds rows when the
    // list needs more.
    grdCharges->SetRows(2);
    grdCharges->SetCols(kColumns);
    const struct {
        const char* heading;
        int width;
    } columns[kColumns] = {{"", 0},           {"Hosp. #", 1500},  {"Adm. #", 1500},  {"Patient Name", 4500},
                           {"Balance", 1500}, {"Interest", 1500}, {"INCLUDE?", 1200}};
    // Locks the columns other than INCLUDE?, so the user can mark rows but cannot edit the amounts
    // or the stay numbers.
    for (int c = 0; c < kColumns; ++c) {
        grdCharges->SetText(0, c, QString::fromLatin1(columns[c].heading));
        grdCharges->SetColWidth(c, columns[c].width);
        grdCharges->SetColumnLock(c, c != colInclude);
    }
    // The charging run compares the mark with a capital Y, so a typed y has to become Y here to
    // count.
    grdCharges->SetColumnFilter(colInclude, ctlGridRules::FilterUpperCase);
}

void frmInterest::ClearGridCharges()
{
    grdCharges->SetCols(kColumns);
    grdCharges->SetRows(2);
    for (int c = colHospNum; c < kColumns; ++c)
        grdCharges->SetText(1, c, QString());
    // The amounts must go together with the texts. A row without its two amounts is passed over by
    // the charging run, even if it is marked Y.
    grdCharges->SetRowData(1, QVariant());
}

void frmInterest::LoadInterest()
{
    db::Recordset rs =
        session::Connection().OpenRecordset(posting::LoadUnpaidBillsStatement(session::User().employeecode(), Interest),
                                            db::CursorType::Dynamic, db::LockType::Optimistic);
    // The grid grows once to the list's length: row by row, each growth would go over the grid again.
    if (rs.RecordCount() + 1 > grdCharges->Rows())
        grdCharges->SetRows(static_cast<int>(rs.RecordCount() + 1));
    // Row 0 holds the headings, so the first record lands in row 1 and 40 records need 41 rows.
    int row = 0;
    while (!rs.Eof()) {
        ++row;
        // Covers a record count that falls short of what is read. With 41 rows sized for 40
        // records, a 41st record would be row 41, and the grid is raised to 42 rows before it is
        // written.
        if (row >= grdCharges->Rows())
            grdCharges->SetRows(row + 1);
        grdCharges->SetText(row, colHospNum, rs.Fields(QStringLiteral("HospNum")).Text());
        grdCharges->SetText(row, colIDNum, rs.Fields(QStringLiteral("IDNUM")).Text());
        grdCharges->SetText(row, colName, rs.Fields(QStringLiteral("PxName")).Text());
        // Rounded once here, so the cell and the row data hold the same figure.
        const std::optional<lang::Currency> balance = ListedAmount(rs[QStringLiteral("Amount")]);
        const std::optional<lang::Currency> interest = ListedAmount(rs[QStringLiteral("Interest")]);
        grdCharges->SetText(row, colBalance, GridMoney(balance));
        grdCharges->SetText(row, colInterest, GridMoney(interest));
        // The row carries the balance and interest it shows (to the cent): what a charge of the row sends.
        grdCharges->SetRowData(row, QVariantList{balance.value_or(lang::Currency()).ToString(),
                                                 interest.value_or(lang::Currency()).ToString()});
        // The mark comes with the record, so a row can arrive already marked; the user may still
        // change it before charging.
        grdCharges->SetText(row, colInclude, rs.Fields(QStringLiteral("Include")).Text());
        rs.MoveNext();
    }
    rs.Close();
}

void frmInterest::cmdPrint_Click()
{
    // The rate, account and dates are gathered from the window before it is unloaded; the report
    // is then shown from `prepared`.
    const reportoutput::PreparedReport prepared = reportoutput::Prepare(
        ModTOLV::ReportsFolder + QStringLiteral("\\SubjectforInterestCharging.rpt"),
        {session::User().employeecode(), Interest, ModTOLV::HospitalName, ModTOLV::HospitalAddress, AccountNum,
         AccountName, StartDate, EndDate, posting::PlainNumber(Interest)});
    Unload();
    reportoutput::Show(prepared, {.caption = QStringLiteral("List of Patients Subject for Interest Charging")});
}

void frmInterest::fltAssess_Click()
{
    // The posting date and the period come from the same picker value, so the date written on a
    // charge agrees with the period it is checked against.
    const QString date = dtpDate->Value().toString(QStringLiteral("MM/dd/yyyy"));
    const posting::InterestPeriod period = posting::InterestPeriodOf(dtpDate->Value());
    const QString user = session::User().employeecode();
    // Filled inside the transaction and read after it, for the closing message.
    QStringList chargedAlready;
    int charged = 0;
    // Every charge of the run lands, or none: an error part-way takes back the rows charged before it.
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        for (int row = 1; row < grdCharges->Rows(); ++row) {
            // The row data is a list of exactly two amounts, balance then interest. The blank row
            // of an empty list has none and is skipped.
            const QVariantList shown = grdCharges->RowData(row).toList();
            if (shown.size() != 2 || grdCharges->GetText(row, colInclude).trimmed() != QLatin1String("Y"))
                continue;
            const QString hospNum = grdCharges->GetText(row, colHospNum);
            const QString stay = grdCharges->GetText(row, colIDNum);
            // Taken from the row data, because the cell text is grouped for display and is blank
            // for NULL, which the row data holds as zero.
            const struct {
                lang::Currency balance, interest;
            } amounts{lang::CurrencyOrZero(shown[0].toString()), lang::CurrencyOrZero(shown[1].toString())};
            // No interest means nothing to post, and without a stay number neither the checks nor
            // the charge could name the stay.
            if (amounts.interest.IsZero() || stay.isEmpty())
                continue;
            // One charge a period: a repeated run, here or on another workstation, charges the stay nothing more,
            // and its balance, which carries the period's interest, bears none.
            if (posting::InterestChargedAlready(connection, AccountNum, hospNum, stay, period)) {
                // Asked before the balance check on purpose. A stay charged since the list was
                // loaded also has a changed balance, and would otherwise stop the whole run
                // instead of being skipped and reported.
                chargedAlready << stay.trimmed();
                continue;
            }
            // The interest is the listed balance's: a payment or an interest charge posted since would be ignored.
            if (const std::optional<QString> changed =
                    posting::UnpaidBalanceChangedSince(connection, AccountNum, hospNum, stay, amounts.balance))
                throw db::Error(*changed);
            // A changed balance has thrown by now, which ends the run and undoes the earlier rows
            // as well. From here the listed balance is known to be the current one.
            connection.Execute(posting::ChargeInterestStatement(hospNum, stay, amounts.interest, user, date, Interest,
                                                                amounts.balance));
            // Written in the same transaction as the charge, so neither stands without the other.
            // The account goes through InterestAccount, as in InterestChargedAlready, so that both
            // name it alike.
            connection.Execute(
                posting::RecordInterestStatement(stay, hospNum, posting::InterestAccount(AccountNum, hospNum),
                                                 amounts.interest, Interest, amounts.balance, date, user));
            ++charged;
        }
    });
    // The window stays open with its list and marks, and the counts gathered by the failed run are
    // not reported.
    if (!saved)
        return;
    // With stays 101 and 102 skipped, the text names "stays 101, 102"; with one it says "stay
    // 101". It is empty when none was skipped.
    const QString already =
        chargedAlready.isEmpty()
            ? QString()
            : "Interest for " + period.name + " was charged already on " +
                  (chargedAlready.size() == 1 ? QStringLiteral("stay ") : QStringLiteral("stays ")) +
                  chargedAlready.join(QStringLiteral(", ")) + ": it was not charged again.";
    if (charged == 0 && already.isEmpty()) {
        // Nothing was marked Y with an interest to charge: the list stays for the clerk to mark.
        ui::MsgBox(
            QStringLiteral("No interest was charged: no stay of the list is marked Y with an interest to charge."),
            ui::vbInformation, QStringLiteral("Information"));
        return;
    }
    // Getting here with nothing charged means that marked stays were skipped, so `already` has
    // text to show.
    if (charged == 0)
        ui::MsgBox("No interest was charged. " + already, ui::vbInformation, QStringLiteral("Information"));
    else
        ui::MsgBox(already.isEmpty() ? QStringLiteral("Data was successfully saved.")
                                     : "Data was successfully saved.\n" + already,
                   ui::vbInformation, QStringLiteral("Information"));
    // The listed balances date from before the run, so the window closes rather than offer them
    // for another charge.
    Unload();
}
