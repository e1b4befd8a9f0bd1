/*
 * Serves several jobs that need one date, chosen by the text in ReportType. OK tries them in a
 * fixed order: a maintenance operation, then the rental assessment, then a row of the report
 * table; a type that matches none does nothing. The functions in datereports build requests and
 * statements, while the form asks, runs them inside a transaction and reports the outcome.
 * Maintenance also needs GatedType to equal ReportType, and closing the window clears it. The
 * rental run counts the month's log before asking and again under a lock, so that two workstations
 * do not both charge it.
 */
#include "reportwindows/frmReportDate.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace datereports {

using reportwindows::ReportRun;
using Row = reportwindows::ReportRow<QString>;

namespace {

// A report of the date alone, or of the date and the hospital's address; the window closes first.
ReportRun dated(const char* file, QVariantList parameters, const char* caption, bool groupTree = false)
{
    // Takes the parameters by value and moves them in, so the rows below can pass a braced list.
    // The settings that the rows share are kept here; a row differs in file, parameters, caption
    // and group tree.
    return ReportRun{.file = file,
                     .parameters = std::move(parameters),
                     .caption = caption,
                     .groupTree = groupTree,
                     .exportOffer = reportwindows::ExportOffer::KrvOnly,
                     .closesWindow = true};
}

// Reads the five shared names at the moment of the call, so LoadCollectorNames has to run first,
// as the breakdown row does.
QVariantList collectors()
{
    return {ModTOLV::CollectorName1, ModTOLV::CollectorName2, ModTOLV::CollectorName3, ModTOLV::CollectorName4,
            ModTOLV::CollectorName5};
}

} // namespace

// The titles are what ReportType is looked up by, so changing one cuts off the opener that uses
// it.
const QList<Row>& Rows()
{
    // The table is built once, but each row holds a function, so the hospital data and the
    // collectors are read when a report is run and not when the table is made.
    static const QList<Row> rows = {
        {"DAILY COLLECTION REPORT",
         [](const QString& date) {
             return dated("\\DailyCollection.rpt", {date, ModTOLV::HospitalAddress}, "Daily Collection Report", true);
         }},
        {"BREAKDOWN OF DAILY COLLECTION",
         [](const QString& date) {
             // The collectors who sign it are read just before it prints.
             ModTOLV::LoadCollectorNames();
             // Two values plus five collectors make seven parameters. The first list is spelled
             // out as a QVariantList because a bare braced list cannot be added to another.
             return dated("\\BreakdownOfDailyCollection.rpt",
                          QVariantList{date, ModTOLV::HospitalAddress} + collectors(), "Breakdown of Daily Collection");
         }},
        {"PAYMENT SUMMARY REPORT",
         [](const QString& date) {
             return dated("\\PaymentSummaryReport.rpt", {date, ModTOLV::HospitalAddress}, "Payment Summary Report");
         }},
        {"BREAKDOWN ANALYSIS",
         [](const QString& date) {
             return dated("\\BreakdownAnalysis.rpt", {date, ModTOLV::HospitalAddress}, "Breakdown Analysis");
         }},
        {"QA PART 1", [](const QString& date) { return dated("\\TolvQAPart1.rpt", {date}, "QA PART 1"); }},
        {"QA PART 2", [](const QString& date) { return dated("\\TolvQAPart2.rpt", {date}, "QA PART 2"); }},
        {"QA AGING",
         [](const QString& date) {
             // The hospital name goes between date and address here, unlike the rows above that
             // send the address alone.
             return dated("\\QA_SummaryOfAccountAging.rpt", {date, ModTOLV::HospitalName, ModTOLV::HospitalAddress},
                          "QA Aging");
         }},
    };
    return rows;
}

// Upper-cases the type before comparing, so "Purging" and "PURGING" both match. The result pairs
// the statements, in the order they must run, with the message for success; an empty result means
// the type is no maintenance operation.
std::optional<Maintenance> MaintenanceOf(const QString& reportType, const QString& date)
{
    const QString type = reportType.toUpper();
    // The quoted form goes into the statements, while the purge message uses the plain date.
    const QString value = db::Quote(date);
    if (type == "PURGING")
        return Maintenance{{"Billing..sp_Tolv_Purging " + value}, "Purging as of " + date + " successfull!"};
    if (type == "RECOMPUTE AR - IN PATIENT")
        return Maintenance{
            {"Billing..sp_TOLV_ComputeCloseInPatients " + value, "Billing..sp_TOLV_TransferCloseInPatients " + value},
            "AR In Patient was successfully recomputed"};
    if (type == "RECOMPUTE AR - OUT PATIENT")
        return Maintenance{
            {"Billing..sp_TOLV_ComputeCloseOutPatients " + value, "Billing..sp_TOLV_TransferCloseOutPatients " + value},
            "AR Out Patient was successfully recomputed"};
    return std::nullopt;
}

// Finds the log rows of the date's month. The date must be written as yyyy-MM-dd: it reaches
// convert as text, which varchar(7) merely cuts, so 2024-03-15 becomes 2024-03 and matches the
// year and month that style 120 gives for ReportDate. Another date format would be cut in the
// wrong place.
QString RentalAssessLogStatement(const QDate& date)
{
    return "Select * from Billing..tbBillRentalAssessLog where convert(varchar(7), ReportDate, 120) = "
           "convert(varchar(7), " +
           db::Quote(date.toString(QStringLiteral("yyyy-MM-dd"))) + ", 120)";
}

QString AssessmentLinesStatement()
{
    return QStringLiteral("Select Count(*) as Lines From Billing..tbCashAssessment");
}

// Returns a message when the month's log no longer has the number of rows seen before the
// question, and nothing when it is unchanged. With 1 row then and 1 now a confirmed second run may
// go on; with 1 then and 2 now it is stopped. Call it inside the transaction that does the
// charging.
std::optional<QString> MonthAssessedSince(db::Connection& connection, const QDate& date, int loggedWhenAsked)
{
    // The lock has to come before the count. Taken afterwards, two workstations could both read
    // the old number and both go on.
    connection.LockForUpdate(QStringLiteral("Billing..tbBillRentalAssessLog"));
    db::Recordset log = connection.Execute(RentalAssessLogStatement(date));
    // Rows are counted by walking them, which also leaves the last row's user and date in the
    // message.
    int logged = 0;
    QString last;
    for (; !log.Eof(); log.MoveNext(), ++logged)
        last = "by user " + log.Fields("UserId").Text() + " on " + lang::ToText(log.Fields("AssessDate").Value());
    if (logged == loggedWhenAsked)
        return std::nullopt;
    return "The doctors' rentals of " + date.toString(QStringLiteral("MMMM yyyy")) +
           " were assessed on another workstation (" + last +
           ") since this window asked. Nothing was assessed: please run the assessment again if it is still due.";
}

QString RentalChargingStatement(const QString& date, const QString& employeeCode)
{
    return "Billing..sp_Cash_RentalCharging " + db::Quote(date) + "," + db::Quote(employeeCode);
}

} // namespace datereports

void frmReportDate::BuildControls()
{
    SetCaption(QStringLiteral("Report Date"));
    auto* layout = new QVBoxLayout(this);
    // These texts are replaced by ReportType in Form_Load.
    label2.Add(0, new QLabel(QStringLiteral("OR Data Correction Entry"), this));
    label2.Add(1, new QLabel(QStringLiteral("OR Data Correction Entry"), this));
    reportwindows::AddTitle(layout, label2[0], label2[1]);
    auto* date = new QHBoxLayout;
    Label1.Add(0, new QLabel(QStringLiteral(" Discharge Date"), this));
    dtpReportDate = new ui::DatePicker(this);
    date->addWidget(Label1[0]);
    date->addWidget(dtpReportDate);
    date->addStretch(1);
    layout->addLayout(date);
    // One handler serves both buttons; in cmdOptions_Click index 1 is Cancel and anything else
    // goes on as OK.
    ui::AddOkCancel(layout, cmdOptions, [this](int index) { cmdOptions_Click(index); });
}

void frmReportDate::Form_Load()
{
    dtpReportDate->SetValue(reportwindows::BusinessDay());
    label2[0]->setText(ReportType);
    label2[1]->setText(ReportType);
}

void frmReportDate::Form_Unload(bool&)
{
    // Opening the window again for maintenance needs the gate set anew, since an empty GatedType
    // does not match a maintenance type.
    GatedType.clear();
}

void frmReportDate::cmdOptions_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    const QString date = reportwindows::DateText(dtpReportDate->Value());
    // Asked first, so a maintenance type never falls through to the report table.
    if (const auto maintenance = datereports::MaintenanceOf(ReportType, date)) {
        // This comparison is exact, case included, although MaintenanceOf ignores case. On a
        // mismatch nothing runs and no message appears.
        if (GatedType != ReportType)
            return;
        // Each operation lands whole or not at all; a refused one leaves the window open.
        if (!session::SaveInTransaction([&](db::Connection& connection) {
                // The statements run in list order on the one connection, so a recompute is
                // calculated before it is transferred and both share the transaction.
                for (const QString& statement : maintenance->statements)
                    connection.Execute(statement);
            }))
            return;
        // Shown after the transaction has succeeded, so the message does not announce work that
        // was taken back.
        ui::MsgBox(maintenance->done, ui::vbInformation);
        Unload();
        return;
    }
    if (ReportType.toUpper() == "ASSESS RENTALS") {
        // Passes the date itself and not the text made above, because the log query and the
        // charging call write it in different formats.
        assessRentals(dtpReportDate->Value());
        return;
    }
    if (const auto* row = reportwindows::FindRow(datereports::Rows(), ReportType))
        reportwindows::RunReport(*this, row->build(date));
}

void frmReportDate::assessRentals(const QDate& date)
{
    // A month is assessed once; a second run has to be confirmed against the run already logged.
    QString question = QStringLiteral("Are you sure you want to batch assess Doctor Rentals?");
    QString title = QStringLiteral("IMPORTANT");
    // Starts at 0 and is carried to RunRentalCharging, which compares it with the log as it stands
    // then.
    int logged = 0;
    {
        // The block closes the record set before the question appears, so it is not held open
        // while the user decides.
        db::Recordset log = session::OpenClient(datereports::RentalAssessLogStatement(date));
        if (!log.Eof()) {
            question = "An assessment has been posted by user: " + log.Fields("UserId").Text() + " last " +
                       lang::ToText(log.Fields("AssessDate").Value()) + " with report date " +
                       lang::ToText(log.Fields("ReportDate").Value()) + ". Do you still want to continue? ";
            title = QStringLiteral("WARNING");
        }
        // Counted with the same statement that MonthAssessedSince uses, as the two numbers are
        // compared for equality.
        logged = log.RecordCount();
    }
    if (ui::MsgBox(question, ui::vbYesNo, title) != ui::vbYes)
        return;
    // When nothing was saved, the window stays open and the success message is skipped.
    if (!RunRentalCharging(date, logged))
        return;
    ui::MsgBox(QStringLiteral("Assessment successfully executed... "), ui::vbOKCancel | ui::vbInformation);
    Unload();
}

// Charges the month in one transaction and returns whether it was saved. Two things stop it: a log
// that changed since the question, and a run that adds no assessment line. Both leave by an
// exception, so the work does not stand.
bool frmReportDate::RunRentalCharging(const QDate& date, int loggedWhenAsked)
{
    // Lives outside the lambda because the exception thrown there ends it, and the message below
    // still has to know why.
    bool assessedNobody = false;
    const bool saved = session::SaveInTransaction(
        [&](db::Connection& connection) {
            // Comes first in the transaction, so the lock it takes is there before the charging
            // starts. The text travels in the error.
            if (const std::optional<QString> assessed =
                    datereports::MonthAssessedSince(connection, date, loggedWhenAsked))
                throw db::Error(*assessed);
            // Counts the whole assessment table on this connection, so the second call sees the
            // lines the charging has just added, though they are not yet committed.
            const auto lines = [&connection] {
                db::Recordset rs = connection.Execute(datereports::AssessmentLinesStatement());
                return rs.Eof() ? 0 : lang::CLng(rs.Fields("Lines").Value());
            };
            // Must be taken before the charging call. With 120 lines before and 120 after, nobody
            // was assessed and the run is abandoned; with 123 after, it is kept.
            const int before = lines();
            connection.Execute(
                datereports::RentalChargingStatement(reportwindows::DateText(date), session::User().employeecode()));
            // Every occupant was assessed for the month already: the run and its log are taken back.
            assessedNobody = lines() == before;
            if (assessedNobody)
                throw session::SaveAbandoned();
        },
        {.after = QStringLiteral("\nThere was a problem while saving the data... ")});
    // Told after the transaction is over, so the log is not kept locked while the message waits
    // for an answer.
    if (assessedNobody)
        ui::MsgBox("Every doctor who rents a clinic was assessed for " + date.toString(QStringLiteral("MMMM yyyy")) +
                       " already: nothing was assessed.",
                   ui::vbInformation);
    return saved;
}
