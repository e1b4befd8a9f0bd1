/*
 * Prints the movement of one account over a discharge period, with the report picked from a table
 * of nine rows. OK runs a chain of steps in a fixed order: the period is accepted, the account
 * resolved, the check boxes tested, the name and address looked up, and then MovementReportOf
 * picks the file and MovementRun lists its values. Both of those are free functions that touch no
 * control, so the form passes in what they use, today's date included. BuildControls relies on
 * BuildShared for the boxes and option buttons it does not make itself.
 */
#include "arreports/frmMovementOptions.h"

#include "core/ModCompany.h"
#include "core/ModFunctionsBasic.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/SharedRecordsets.h"
#include "dataclasses/Instances.h"
#include "dataclasses/clsSearchProcedures.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace arreports {

// Looks the choices up in a fixed table and returns the first row that fits. For a summary without
// fees and with debit alone, the fifth row fits and gives kind "4", "Summary of Unpaid Bills".
std::optional<MovementReport> MovementReportOf(bool summary, bool withFees, bool debit, bool credit)
{
    struct Row {
        bool summary;
        bool withFees;
        bool debit;
        bool credit;
        const char* file;
        const char* kind;
        const char* title;
    };
    // Several rows share a file and differ in the kind, so a file name alone does not identify a
    // report. Keep the three debit and credit pairs for each group: cmdOk_Click dereferences the
    // result without testing it.
    static const Row rows[] = {
        {true, true, true, true, "\\receivablemovementsummaryall.rpt", "2", "Over-all Statement of Accounts (Summary)"},
        {true, true, true, false, "\\receivablemovementsummaryall.rpt", "1", "Summary of Unpaid Bills"},
        {true, true, false, true, "\\receivablemovementsummarycredit.rpt", "3",
         "Summary Of Overpayments (PHIC/Company)"},
        {true, false, true, true, "\\receivablemovementsummaryallwithoutpf.rpt", "5",
         "Over-all Statement of Accounts (Summary)"},
        {true, false, true, false, "\\receivablemovementsummaryallwithoutpf.rpt", "4", "Summary of Unpaid Bills"},
        {true, false, false, true, "\\receivablemovementsummaryallwithoutpf.rpt", "6",
         "Summary Of Overpayments (PHIC/Company)"},
        {false, true, true, true, "\\receivablemovementdetailedall.rpt", "2",
         "Over-all Statement of Accounts (Detailed)"},
        {false, true, true, false, "\\receivablemovementdetailedall.rpt", "1", "Unpaid Bills (Detailed)"},
        {false, true, false, true, "\\receivablemovementdetailedall.rpt", "3", "Overpayments (PHIC/Company) (Detailed"},
    };
    for (const Row& row : rows)
        if (row.summary == summary && (!summary || row.withFees == withFees) && row.debit == debit &&
            row.credit == credit)
            return MovementReport{QString::fromLatin1(row.file), QString::fromLatin1(row.kind),
                                  QString::fromLatin1(row.title)};
    // Reached when debit and credit are both false, since the table has a row for each other
    // combination.
    return std::nullopt;
}

reportwindows::ReportRun MovementRun(const MovementReport& report, bool summary, const MovementAccount& account,
                                     const QString& start, const QString& end, const QDate& today)
{
    // The values carry no names, so their order is what ties them to the report. A detailed run
    // has nine, these eight and the title; a summary has thirteen, because four more go in before
    // the title.
    QVariantList values{account.account,
                        start,
                        end,
                        report.kind,
                        QStringLiteral("From: ") + start + QStringLiteral(" - ") + end,
                        account.name,
                        account.address,
                        account.place};
    if (summary) {
        // AddOneMonth works on text, so the date goes out as MM/dd/yyyy and comes back through
        // CDate to be written with the month's name.
        const QString nextMonth = ModFunctionsBasic::AddOneMonth(today.toString(QStringLiteral("MM/dd/yyyy")));
        values << lang::Format(lang::CDate(nextMonth), QStringLiteral("mmmm dd, yyyy")) << QString() << QString()
               << QString();
    }
    values << report.title;
    return {.file = report.file, .parameters = values, .caption = QStringLiteral("Schedule of Collection")};
}

} // namespace arreports

void frmMovementOptions::BuildControls()
{
    QVBoxLayout* layout = BuildShared(
        QStringLiteral("Receivable Movement Options"), QStringLiteral("Account"),
        QStringLiteral("Specify the beginning and ending discharge dates. You can also fill-out the text boxes or tag "
                       "the check boxes shown on the screen to narrow down your search/print-out. Click on OK to view "
                       "the results of the query."));
    // setChecked does not emit clicked, so the handlers connected below do not run for this; the
    // starting ticks are set by hand further down.
    optSummary->setChecked(true);
    auto* account = new QHBoxLayout(Frame2);
    account->addWidget(txtFirstCompany);
    account->addWidget(cmdHelp1);
    Frame1 = new QGroupBox(QStringLiteral("Print Options"), this);
    auto* options = new QHBoxLayout(Frame1);
    chkDebit = new QCheckBox(QStringLiteral("Debit"), Frame1);
    chkCredit = new QCheckBox(QStringLiteral("Credit"), Frame1);
    // chkProfFee and chkPrintAddress are not created here, so setParent brings them into Frame1
    // beside the two that are.
    for (QCheckBox* box : {chkProfFee.data(), chkDebit.data(), chkCredit.data(), chkPrintAddress.data()}) {
        box->setParent(Frame1);
        options->addWidget(box);
    }
    options->addStretch(1);
    chkProfFee->setChecked(true);
    chkDebit->setChecked(true);
    chkCredit->setChecked(true);
    chkPrintAddress->setChecked(false);
    layout->addWidget(Frame1);
    // A detailed report always carries the doctors' fees.
    ui::Connect(optSummary, &QRadioButton::clicked, this, [this] {
        chkProfFee->setChecked(true);
        chkProfFee->setEnabled(true);
    });
    ui::Connect(optDetailed, &QRadioButton::clicked, this, [this] {
        chkProfFee->setChecked(true);
        chkProfFee->setEnabled(false);
    });
    AddButtons(layout);
}

void frmMovementOptions::cmdHelp1_Click()
{
    ShowList(dataclasses::SearchProcedures().Accounts(txtFirstCompany->text().trimmed(), 3), 20005, txtFirstCompany,
             QStringLiteral("The company build file has no record. You may contact your local EDP for support."));
}

void frmMovementOptions::cmdOk_Click()
{
    if (!AcceptPeriod())
        return;
    const std::optional<QString> resolved = ResolveAccount();
    if (!resolved)
        return;
    if (!chkDebit->isChecked() && !chkCredit->isChecked()) {
        Notify(QStringLiteral("You must toggle at least one of the check boxes on the Print Options frame."), chkDebit);
        return;
    }
    const QString account = *resolved;
    // An empty account has no first character for at(0) to read below, so the click ends here.
    if (account.isEmpty())
        return;
    QString name, address, place;
    {
        // An account that begins with a digit is a patient's hospital number.
        arreports::SearchUse use;
        const bool patient = account.at(0).isDigit();
        // Both searches hand back a reference to a shared recordset, so what is needed is copied
        // into name, address and place before the block ends.
        shared::SharedRecordset& rows =
            patient
                ? dataclasses::SearchProcedures().HospitalNumber(account, QString(), QString(), QStringLiteral("99"))
                : dataclasses::SearchProcedures().Accounts(account, 1);
        // Finding no row is not treated as an error: the three texts stay empty and the report is
        // still prepared.
        if (rows.IsOpen() && !rows.Eof()) {
            const auto text = [&rows](const char* field) {
                return ModCompany::UpperTrim(rows.Fields(QString::fromLatin1(field)).Value().toString());
            };
            name = text(patient ? "PatientName" : "Company");
            address = text("Housestreet") + QStringLiteral(", ") + text("Barangay");
            place = text("ZipCode");
        }
    }
    // Until now place holds the ZIP code. A match turns it into town and province, and without one
    // the code itself goes to the report.
    if (!place.isEmpty()) {
        arreports::SearchUse use;
        shared::SharedRecordset& rows = dataclasses::SearchProcedures().ZipCode(place, QString(), 3);
        if (rows.IsOpen() && !rows.Eof())
            place = ModCompany::UpperTrim(rows.Fields(QStringLiteral("Town")).Value().toString()) +
                    QStringLiteral(", ") +
                    ModCompany::UpperTrim(rows.Fields(QStringLiteral("Province")).Value().toString());
    }
    const bool summary = optSummary->isChecked();
    // Has a value here, because the test above has made sure that debit or credit is ticked.
    const std::optional<arreports::MovementReport> report =
        arreports::MovementReportOf(summary, chkProfFee->isChecked(), chkDebit->isChecked(), chkCredit->isChecked());
    const reportwindows::ReportRun run =
        arreports::MovementRun(*report, summary, {account, name, address, place}, StartText(), EndText(), lang::Date());
    reportoutput::Show(reportoutput::Prepare(ModTOLV::ReportsFolder + run.file, run.parameters),
                       {.caption = run.caption});
}
