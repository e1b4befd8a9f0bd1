#include "PeriodPrints.h"
#include "platform/fees/DoctorsFees.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/Exports.h"
#include "platform/report/Report.h"

#include "support/UiTest.h"
#include "support/db/FreshServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <memory>

// A month's reports as of its end: every report that a report window prints for a period is printed from the demo
// hospital, then again with lines dated just after the period (every kind a stay carries: charges, doctors' fees and
// their payments, receipts, salary deductions, discounts of the bill and of a doctor's fee, package income, medicare,
// a refund, a move between the stay's accounts, a visit's charge; a rental payment, a payroll's deduction, a
// doctor's fee collected and a receipt of the period allocated), and the two prints agree. A report whose heading
// says it reads the balances "to this day" is the one exception. Lines at 23:30 on the last day count as the day's.
namespace {

using namespace ModTOLV;

const QDate kStart(2026, 11, 1);
const QDate kEnd(2026, 11, 30);

QString SourceReports()
{
    return QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("reports");
}

// What a report says when its option reads what is owed to this day rather than at the period's end.
bool ReadsToThisDay(const QString& print)
{
    return print.contains("to this day", Qt::CaseInsensitive);
}

class MonthEnd : public support::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariable("AR_SOURCE_DIR").isEmpty()) << "AR_SOURCE_DIR names the source tree";
        ReportsFolder = SourceReports() + "\\REPORTS_DEMO";
    }

    // A fresh demo hospital, the administrator logged in, with a lump sum of the period nothing was allocated of.
    void openHospital()
    {
        server_ = support::FreshInMemoryServer(localserver::Seed::Demo);
        connection_ = std::shared_ptr<db::Connection>(server_->Connect("Billing"));
        CurrentUser = std::make_shared<components::clsCurrentUser>();
        CurrentUser->Adopt(connection_,
                           components::UserIdentity{"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
        db::Recordset settings = connection_->Execute("Select Company, Address1 From Patient_Data..tbHospitalInfo");
        HospitalName = settings.Fields("Company").Text();
        HospitalAddress = settings.Fields("Address1").Text();
        addLumpSumOfThePeriod();
    }

    QString scalar(const QString& sql) { return connection_->Execute(sql).Fields(0).Text().trimmed(); }

    // A line of every kind on a stay discharged in the period (and a visit's charge), dated `when`.
    void postLinesOfEveryKind(const QString& when)
    {
        const QString stay =
            scalar("SELECT TOP 1 P.IDNum FROM Patient_Data..tbPatient P JOIN Billing..tbTolvMaster M "
                   "ON M.IDNum = P.IDNum JOIN Build_File..tbCoCompany C ON C.AccountNum = M.AccountNum "
                   "WHERE P.DcrDate >= '11/01/2026' AND P.DcrDate < '12/01/2026' ORDER BY P.IDNum");
        ASSERT_FALSE(stay.isEmpty()) << "no stay of a company discharged in November";
        const QString account = scalar("SELECT AccountNum FROM Billing..tbTolvMaster WHERE IDNum = '" + stay + "'");
        const QString hospNum = scalar("SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = '" + stay + "'");
        const QString doctor = scalar("SELECT TOP 1 DoctorID FROM Build_File..tbCoDoctor ORDER BY DoctorID");
        const QString discount = scalar("SELECT TOP 1 DiscountCode FROM Build_File..tbcoDiscountType");
        const QString visit = scalar("SELECT TOP 1 IDNum FROM Patient_Data..tbOutPatient WHERE DcrDate >= "
                                     "'11/01/2026' AND DcrDate < '12/01/2026' ORDER BY IDNum");
        const auto line = [&](const QString& ref, const QString& code, const QString& item, const char* amount,
                              const char* drCr) {
            return QString("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                           "TransDate, DrCr, HospNum) VALUES ('%1', '%2', '%3', '%4', 1, %5, '%6', '%7', '%8')")
                .arg(stay, ref, code, item, amount, when, drCr, hospNum);
        };
        QStringList statements{
            line("CNEXT1", "LB", "", "500", "D"),
            line("CNEXT2", "MD", doctor, "800", "D"),
            line("FPNEXT", "FP", doctor, "300", "P"),
            line("ORNEXT", "PY", "", "400", "C"),
            "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('ORNEXT', '" + when + "', 400)",
            line("SDNEXT", "SD", "", "100", "C"),
            line("DSNEXT", discount.isEmpty() ? QString("DS") : discount, "", "200", "C"),
            line("FDNEXT", "FD", doctor, "50", "P"),
            line("PKNEXT", "EP", "", "150", "D"),
            line("MCNEXT", "MC", "", "120", "C"),
            line("RVNEXT", "RF", "", "80", "D"),
            "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, IDNum, HospNum, RefundAmount, RefundType, "
            "AccountNum, "
            "TransDate) VALUES ('RVNEXT', '" +
                stay + "', '" + hospNum + "', 80, 'P', '" + account + "', '" + when + "')",
            "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, LineTable, Kind) VALUES "
            "('" +
                stay + "', '" + account + "', 'PARTITION', -250, '" + when + "', 'P', 'MOVE')",
            "INSERT INTO Billing..tbTolvLedger (IDNum, AccountNum, RefNum, Amount, TransDate, LineTable, Kind) VALUES "
            "('" +
                stay + "', '" + hospNum + "', 'PARTITION', 250, '" + when + "', 'P', 'MOVE')"};
        // The posting that disburses the period's fee still to disburse, at its doctor's rate.
        statements << "INSERT INTO Billing..tbbillPostedDisbHeader (DocNumber, DoctorID, Amount) VALUES "
                      "('I261130CX', '', 900)"
                   << "INSERT INTO Billing..tbTolvDisbPosting (DisbPosting, DocNumber, StartDate, EndDate, CopyType, "
                      "PatientClass, Kind, DatePosted) VALUES ('I261101261130CX', 'I261130CX', '2026-11-01', "
                      "'2026-11-30', 3, 'I', 'CC', '" +
                          when + "')"
                   << "UPDATE Billing..tbBillDoctorsFee SET DisbDocNumber = 'I261130CX' WHERE Remarks = 'MONTH END'"
                   << fees::RecordFeeLinesSql(fees::kFeeLines, "Billing..tbBillDoctorsFee", "f.Remarks = 'MONTH END'",
                                              "'I261101261130CX'",
                                              "(SELECT isnull(D.WithholdingTax, 0) FROM Build_File..tbCoDoctor D "
                                              "WHERE D.DoctorID = f.DoctorID)");
        // The period's lump sum allocated in part to the stay's bill: its line under the receipt, and what the
        // receipt has left.
        statements << line("LSMONTHEND", "CP", "", "300", "C")
                   << "UPDATE Billing..tbCashLumpSum SET Amount = Amount - 300 WHERE RefNum = 'LSMONTHEND'";
        // A rental payment on an assessment of the period, a salary deduction, and a doctor's fee collected.
        statements
            << "INSERT INTO Billing..tbRentalLumpSum (TransDate, RevenueID, RefNum, ORNumber, Amount) VALUES ('" +
                   when +
                   "', '28', (SELECT min(RefNum) FROM Billing..tbCashAssessment WHERE TransDate >= "
                   "'11/01/2026' AND TransDate < '12/01/2026'), 'RRNEXT', 1000)"
            << "INSERT INTO Payroll..tbhsalarydeduction (IDnum, empnum, Payrolldate) VALUES ((SELECT "
               "min(IDnum) FROM Payroll..tbhsalarydeduction), (SELECT min(empnum) FROM "
               "Payroll..tbhsalarydeduction), '" +
                   when + "')"
            << "INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, "
               "PaymentType, Amount, Rate, ClearingDays) VALUES ('" +
                   when + "', '" + doctor + "', '" + stay + "', 'NEXT, PATIENT', 'I', 'CC', 350, 0, 0)";
        if (!visit.isEmpty())
            statements
                << "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, "
                   "DrCr) VALUES ('" +
                       visit + "', 'CNEXT3', 'LB', 1, 200, '" + when + "', 'D')";
        for (const QString& statement : statements)
            connection_->Execute(statement);
    }

    // A lump sum of 5,000.00 collected on 11/20 from the company of the stay the lines go to.
    void addLumpSumOfThePeriod()
    {
        const QString account = scalar(
            "SELECT TOP 1 M.AccountNum FROM Patient_Data..tbPatient P JOIN Billing..tbTolvMaster M ON M.IDNum = "
            "P.IDNum JOIN Build_File..tbCoCompany C ON C.AccountNum = M.AccountNum WHERE P.DcrDate >= '11/01/2026' "
            "AND P.DcrDate < '12/01/2026' ORDER BY P.IDNum");
        connection_->Execute("INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('LSMONTHEND', "
                             "'2026-11-20 10:00:00', 5000)");
        connection_->Execute("INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, "
                             "CheckNum, TransDate, Amount) VALUES ('LSMONTHEND', '" +
                             account + "', '" + account + "', 'CL01', 'CHK-ME', '2026-11-20 10:00:00', 5000)");
    }

    // The print of each report, as plain text, in the order of the prints.
    QStringList printAll(const QList<support::PeriodPrint>& prints)
    {
        QStringList texts;
        for (const support::PeriodPrint& print : prints)
            texts << printOf(print);
        return texts;
    }

    QString printOf(const support::PeriodPrint& print)
    {
        for (const QString& statement : print.before)
            connection_->Execute(statement);
        const reportoutput::PreparedReport prepared =
            reportoutput::Prepare(ReportsFolder + print.run.file, print.run.parameters);
        if (!prepared)
            return QString("<not prepared>");
        for (const reportwindows::Subreport& sub : print.run.subreports)
            reportoutput::PrepareSubreport(prepared, sub.name, sub.parameters);
        return report::PlainTextLines(prepared->Fill()).join('\n');
    }

    // Every print, from a fresh hospital with the lines of every kind dated `when` (none for an empty text). The
    // hospital has a doctor's fee of the period still to disburse, which the lines' day disburses, and a lump sum of
    // the period, which the lines' day allocates.
    QStringList printsWith(const QString& when)
    {
        openHospital();
        connection_->Execute(
            "INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, "
            "PaymentType, "
            "Amount, Rate, ClearingDays, Remarks) VALUES ('2026-11-15 10:00:00', (SELECT min(DoctorID) FROM "
            "Build_File..tbCoDoctor), "
            "'26009902', 'PERIOD, PATIENT', 'I', 'CC', 900, 0, 0, 'MONTH END')");
        if (!when.isEmpty())
            postLinesOfEveryKind(when);
        return printAll(support::PeriodPrints(kStart, kEnd, "00101"));
    }

    std::shared_ptr<localserver::LocalServer> server_;
    std::shared_ptr<db::Connection> connection_;
};

// The first line where two prints part, for the failure's message.
QString firstDifference(const QString& before, const QString& after)
{
    const QStringList a = before.split('\n'), b = after.split('\n');
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return QString("line %1:\n  before: %2\n  after:  %3").arg(i + 1).arg(a.value(i), b.value(i));
    return {};
}

// The prints that lines dated after the period changed, each named with where it first changed; a print that says
// it reads to this day is left out.
QStringList ChangedByLaterLines(const QList<support::PeriodPrint>& prints, const QStringList& before,
                                const QStringList& after)
{
    QStringList changed;
    for (int i = 0; i < prints.size(); ++i)
        if (before.value(i) != after.value(i) && !ReadsToThisDay(before.value(i)))
            changed << prints[i].window + " / " + prints[i].name + " (" + prints[i].run.file + ")\n" +
                           firstDifference(before.value(i), after.value(i));
    return changed;
}

TEST_F(MonthEnd, EveryPeriodReportPrintsAsOfThePeriodsEnd)
{
    openHospital();
    const QList<support::PeriodPrint> prints = support::PeriodPrints(kStart, kEnd, "00101");
    ASSERT_GT(prints.size(), 100);
    const QStringList before = printsWith(QString());
    const QStringList after = printsWith("2026-12-01 00:20:00");
    for (const QString& changed : ChangedByLaterLines(prints, before, after))
        ADD_FAILURE() << "a line dated after the period changed the print of " << changed.toStdString();
    for (int i = 0; i < prints.size(); ++i)
        EXPECT_NE(before[i], "<not prepared>") << prints[i].run.file.toStdString();

    // The same lines at 23:30 on the last day print as they do at its first moment (which a bound at the day's
    // midnight still takes, and one that cuts the day short does not): only the time of day, and the place
    // of a line among that day's lines, may differ.
    const QRegularExpression timeOfDay("\\b\\d{1,2}:\\d{2}(:\\d{2})?( ?[AP]M)?\\b");
    QStringList early = printsWith("2026-11-30 00:00:00"), late = printsWith("2026-11-30 23:30:00");
    const auto lines = [&](QString print) {
        QStringList sorted = print.replace(timeOfDay, "hh:mm").split('\n');
        sorted.sort();
        return sorted.join('\n');
    };
    for (int i = 0; i < prints.size(); ++i) {
        early[i] = lines(early[i]);
        late[i] = lines(late[i]);
        EXPECT_EQ(late[i], early[i]) << prints[i].window.toStdString() << " / " << prints[i].name.toStdString()
                                     << ": a line at 23:30 on the last day is not counted as that day's\n"
                                     << firstDifference(early[i], late[i]).toStdString();
    }
}

// The check walks every report window that prints for a date or a period: each window's source of the program that
// prints a report and holds a date is one the prints come from, or prints a document rather than a period (listed
// with what it prints; a row that names no such window is refused, so the list stays true).
TEST_F(MonthEnd, EveryReportWindowOfAPeriodIsWalked)
{
    openHospital();
    const QStringList walked = support::WalkedPeriodWindows();
    const QMap<QString, QString> documents{
        {"frmPerDoctorPerOR", "the disbursement of a period: what is left to post as the posting finds it, and the "
                              "documents of a posting"},
        {"frmInvoicing", "the transmittal of the stays the clerk listed, under its invoice number"},
        {"frmInvoicing_Clinic", "the transmittal of the stays the clerk listed, under its invoice number"},
        {"frmPromisory", "one promissory note"},
        {"frmReminderLetter", "a notice of one stay"},
        {"frmEmployeesMeds", "an employee account's medicines, of a calendar year or all of them"},
        {"frmPayrollDeduction", "the payroll preparation being entered"},
        {"frmInterest", "the stays the interest charging is about to take"},
        {"frmIndividualAssess", "one rental assessment"}};
    const QRegularExpression prints("RunReport\\(|reportoutput::Prepare\\("), dated("DatePicker|StartText\\(\\)");
    const QDir sources(QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("src"));
    QStringList found;
    for (const QString& folder : sources.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir dir(sources.filePath(folder));
        for (const QString& name : dir.entryList({"frm*.cpp"}, QDir::Files)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString source = QString::fromUtf8(file.readAll());
            if (!source.contains(prints) || !source.contains(dated))
                continue;
            const QString window = QFileInfo(name).baseName();
            found << window;
            EXPECT_TRUE(walked.contains(window) || documents.contains(window))
                << folder.toStdString() << "/" << name.toStdString()
                << " prints for a period but the month-end check does not walk its reports";
        }
    }
    for (const QString& window : documents.keys())
        EXPECT_TRUE(found.contains(window)) << window.toStdString() << " is listed but prints no report of a date";
    EXPECT_GT(found.size(), 30);
}

// The check finds a report that reads its stays' lines to this day without saying so: a sample that chooses the
// period's stays and sums every line they have.
TEST_F(MonthEnd, TheCheckFindsAReportThatReadsToThisDay)
{
    const QString shipped = ReportsFolder;
    ReportsFolder = QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath("tests/reportwindows/samples");
    const QList<support::PeriodPrint> prints{
        {"sample",
         "reads to this day",
         {},
         {.file = "\\ReadsToThisDay.rpt", .parameters = {"11/01/2026", "11/30/2026"}}},
        {"sample", "bounded by the end", {}, {.file = "\\AsOfTheEnd.rpt", .parameters = {"11/01/2026", "11/30/2026"}}}};
    openHospital();
    const QStringList before = printAll(prints);
    postLinesOfEveryKind("2026-12-01 00:20:00");
    const QStringList after = printAll(prints);
    ReportsFolder = shipped;
    const QStringList changed = ChangedByLaterLines(prints, before, after);
    ASSERT_EQ(changed.size(), 1) << changed.join("\n").toStdString();
    EXPECT_TRUE(changed[0].startsWith("sample / reads to this day")) << changed[0].toStdString();
}

} // namespace

// A client whose window gives its own values (JELTO's period first, where the shipped layouts take the account first)
// prints a layout that takes them: its own folder holds it, or the shipped folder gives a layout of other positions and
// the print reads the wrong values (a ledger of a year printed as the account stands today). Every period print whose
// values for the client differ in number from the shipped client's, checked against the layout the client gets.
TEST_F(MonthEnd, AClientsOwnValuesFindALayoutThatTakesThem)
{
    openHospital();
    const auto prints = [&](const QString& client) {
        ModTOLV::ClientCode = client;
        QMap<QString, qsizetype> given;
        for (const support::PeriodPrint& print : support::PeriodPrints(kStart, kEnd, "00101"))
            given.insert(print.window + " / " + print.name + " " + print.run.file, print.run.parameters.size());
        return given;
    };
    const QMap<QString, qsizetype> shipped = prints("DEMO");
    QStringList mismatched;
    const QString client = "JELTO";
    const QMap<QString, qsizetype> own = prints(client);
    ASSERT_FALSE(own.isEmpty());
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (shipped.value(it.key(), -1) == it.value())
            continue;
        const QString file = ModTOLV::LayoutFile(SourceReports() + "\\REPORTS_" + client + it.key().section(' ', -1));
        const std::shared_ptr<report::Report> layout = report::Report::Open(file);
        const qsizetype taken = layout ? layout->ParameterFields().size() : -1;
        if (taken != it.value())
            mismatched << QString("%1 %2: %3 values for the %4 parameters of %5")
                              .arg(client, it.key())
                              .arg(it.value())
                              .arg(taken)
                              .arg(QString(file).replace('\\', '/').section('/', -2));
    }
    ModTOLV::ClientCode = "DEMO";
    EXPECT_EQ(mismatched, QStringList()) << mismatched.join('\n').toStdString();
}
