/*
 * Starts the program and keeps the process-wide values that the windows share. Main logs the user
 * in, reads the hospital settings and switches into the globals, connects the search and billing
 * components, records the login and shows the main window. Later routines depend on those globals:
 * ClientCode and BusinessDate shape billing-statement numbers, and ActivatePartitionV2 picks the
 * ledger layout. The patient windows are opened through the Selected values, which are refilled
 * from the searcher's current row first. ApplyUserRights turns a user's rights row into allowed or
 * refused menu items and toolbar buttons.
 */
#include "core/ModTOLV.h"

#include "core/ActivityLog.h"
#include "core/BrowseRequest.h"
#include "core/ModAR.h"
#include "core/ModCompany.h"
#include "core/Openers.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "core/UserRights.h"
#include "core/frmMain.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/FileSystemObject.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/Error.h"
#include "platform/lang/ProcessState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace ModTOLV {

// Taken when Main starts, before the login window appears, and written to the log row later; it is
// the program's start time rather than the moment of login.
QString LoginTime;
QString LoginLogText;
std::shared_ptr<components::clsCurrentUser> CurrentUser;
std::shared_ptr<components::clsCodeSearch> CodeSearch;
std::shared_ptr<components::clsPatientSearch> PatientSearch;
std::shared_ptr<components::clsBilling> BillingComponent;
QString CurrentEmployeeCode;
QString LoginConnectionString;
// Points into the object that PatientSearch holds and owns nothing. It is null until Main has
// connected PatientSearch, and must not be used after PatientSearch is released.
components::clsPatientClass* PatientQuery = nullptr;
int UtilityListCode = 0;
// Borrowed from PatientSearch in the same way as PatientQuery, with the same lifetime.
components::clsAdmission* AdmissionRecord = nullptr;
QString ReportsFolder;

QString HospitalName;
QString HospitalAddress;
QString HospitalTinNo;
QString HospitalContactNo;
QString FinanceOfficer;
// The database server's clock as text, read with the hospital settings. FormatBSNumber takes the
// two-digit year from it for the clients whose numbers carry one.
QString BusinessDate;
QString MtsServer;
QString StoredReceivablePassword;
lang::Currency HealthPlanLimit;
// Selects the form of billing-statement numbers and the name of the reports folder, and decides
// whether LoadCollectionHead fills HeadName.
QString ClientCode;
bool IsChargeUnusedPackageItems = false;
bool IsHMOItemized = false;
bool IsHMOTabular = false;
bool IsLoyaltyCard = false;
bool IsSOAColumnar = false;
QString ReportViewerZoom;
bool IsAllowDiscountRange = false;
bool IsAllowZeroHBAllocate = false;
bool IsAllowClinicSystemSetup = false;
bool IsAllowTransmittalValidateCancel = false;

// Switches kept as whole numbers and filled by ReadSwitches; a NULL column reads as 0. A new
// switch needs a variable here, a line in ResetProcessState, a name in SwitchColumns, a column in
// SwitchReadStatement and an address in ReadSwitches.
int ActivateVatDoctor = 0;
int ActivateAutoVatPharmacy = 0;
int ActivateDefaultSOAPHIC = 0;
int ActivateBIRPrintSequence = 0;
int ActivateSalaryDeduction = 0;
int ActivateSplitConsolidation = 0;
int ActivateTOLVSplitPayrol = 0;
int ActivateRevenueMatch = 0;
int ActivatePartitionV2 = 0;
int ActivateTOLVBatchAllocationPP = 0;
int ActivateTOLVPNV2 = 0;
int ActivatePHICPNF = 0;
int ActivateSOABlockV2 = 0;
int ActivateBillingPartitionFix = 0;

// Puts the globals back to their values at program load. A global added to this module has to be
// added here as well, or its old value outlives a reset.
void ResetProcessState()
{
    UtilityListCode = 0;
    SelectedHospNum.clear();
    SelectedAdmissionNumber.clear();
    SelectedAccountNum.clear();
    SelectedIsDischarged = false;
    BrowseRequested = false;
    LoginTime.clear();
    LoginLogText.clear();
    CurrentUser.reset();
    CodeSearch.reset();
    PatientSearch.reset();
    BillingComponent.reset();
    CurrentEmployeeCode.clear();
    LoginConnectionString.clear();
    // Cleared together with PatientSearch above, since both pointers refer to objects reached
    // through it and would otherwise dangle.
    PatientQuery = nullptr;
    AdmissionRecord = nullptr;
    ReportsFolder.clear();

    HospitalName.clear();
    HospitalAddress.clear();
    HospitalTinNo.clear();
    HospitalContactNo.clear();
    FinanceOfficer.clear();
    BusinessDate.clear();
    MtsServer.clear();
    StoredReceivablePassword.clear();
    HealthPlanLimit = lang::Currency();
    ClientCode.clear();
    IsChargeUnusedPackageItems = IsHMOItemized = IsHMOTabular = IsLoyaltyCard = IsSOAColumnar = false;
    ReportViewerZoom.clear();
    IsAllowDiscountRange = IsAllowZeroHBAllocate = IsAllowClinicSystemSetup = false;
    IsAllowTransmittalValidateCancel = false;

    ActivateVatDoctor = ActivateAutoVatPharmacy = ActivateDefaultSOAPHIC = ActivateBIRPrintSequence = 0;
    ActivateSalaryDeduction = ActivateSplitConsolidation = ActivateTOLVSplitPayrol = ActivateRevenueMatch = 0;
    ActivatePartitionV2 = ActivateTOLVBatchAllocationPP = ActivateTOLVPNV2 = ActivatePHICPNF = 0;
    ActivateSOABlockV2 = ActivateBillingPartitionFix = 0;

    FileSystem.reset();
    CollectorName1.clear();
    CollectorName2.clear();
    CollectorName3.clear();
    CollectorName4.clear();
    CollectorName5.clear();
    CollectionHead.clear();
    CollectionHeadTitle.clear();
    HeadName.clear();
}

// Hands over the address of ResetProcessState during static initialization, before Main can run.
static const process::StateReset modTOLVReset(&ResetProcessState);

int TrimLen(const QString& text)
{
    // CInt holds 16-bit values, so a trimmed text of more than 32767 characters raises an overflow
    // error instead of giving a length.
    return lang::CInt(double(lang::Trim(text).size()));
}

QString EscapeQuotes(const QString& text)
{
    // QString::replace changes the string it is called on, so a copy is altered and the caller's
    // text stays as it was. "O'Neil" becomes "O''Neil".
    return QString(text).replace(u'\'', QStringLiteral("''"));
}

QString ReplaceQuoteWithBacktick(const QString& text)
{
    return QString(text).replace(u'\'', u'`');
}

double TextAsDouble(const QString& text) // not money: flags and counts kept as numbers
{
    return lang::NumberOrZero(text);
}

// Empty text counts as zero, while text that is not a number comes back unchanged. "1234.5" gives
// "1234.50" with style 1 and "1,234.50" with any other style.
QString FormatAmount(const QString& amount, int style)
{
    if (amount.isEmpty())
        return QStringLiteral("0.00");
    if (!lang::IsNumeric(amount))
        return amount;
    return lang::Format(amount, style == 1 ? QStringLiteral("####0.00") : QStringLiteral("#,##0.00"));
}

bool ValidateDate(const QString& dateText)
{
    // A blank date is accepted without a message, so a caller that requires a date has to test for
    // blank itself.
    if (ModCompany::IsBlank(dateText))
        return true;
    // Compared as dates rather than as "yyyy/MM/dd" texts, so that a year of fewer than four digits
    // cannot slip past the limit.
    if (!lang::IsDate(dateText) || lang::CDate(dateText).date() < QDate(1998, 1, 1)) {
        ui::MsgBox(QStringLiteral("Invalid date!"), ui::vbExclamation);
        return false;
    }
    return true;
}

// Sorts a date by its age in days as of today: 1 for 0 to 29 days, 2 for 30 to 59, 3 for 60 to 89,
// 4 for 90 to 119, 5 from 120 on. Text that is not a date and dates in the future give 0. A date
// 45 days back fails the test for 30, passes the one for 60 and gives 2.
int GetAgingBucket(const QString& dateText)
{
    const QString text = lang::Trim(dateText);
    if (!lang::IsDate(text))
        return 0;
    const qint64 days = lang::CDate(text).date().daysTo(lang::Date());
    if (days < 0)
        return 0;
    if (days < 30)
        return 1;
    if (days < 60)
        return 2;
    if (days < 90)
        return 3;
    if (days < 120)
        return 4;
    return 5;
}

// ---- Start-up ----

std::shared_ptr<components::FileSystemObject> FileSystem;

// The order has to match the address array in ReadSwitches, which pairs names and variables by
// index; a name inserted in only one of the two would shift values into the wrong switches. The
// names go into SQL text unquoted, so they must be plain identifiers.
const QStringList SwitchColumns = {
    "ActivateVatDoctor",       "ActivateAutoVatPharmacy",       "ActivateDefaultSOAPHIC",  "ActivateBIRPrintSequence",
    "ActivateSalaryDeduction", "ActivateSplitConsolidation",    "ActivateTOLVSplitPayrol", "ActivateRevenueMatch",
    "ActivatePartitionV2",     "ActivateTOLVBatchAllocationPP", "ActivateTOLVPNV2",        "ActivatePHICPNF",
    "ActivateSOABlockV2",      "ActivateBillingPartitionFix"};

namespace {

// A settings column read "as stored": NULL stops start-up.
QString requiredText(const db::Recordset& rs, const char* column)
{
    return lang::CStr(rs[QString::fromLatin1(column)]);
}

// A settings column appended to an empty text: NULL gives "".
QString optionalText(const db::Recordset& rs, const char* column)
{
    return lang::ToText(rs[QString::fromLatin1(column)]);
}

// A NULL flag raises an error rather than counting as false; during start-up it ends in Main's
// message box and the main window is not shown.
bool requiredFlag(const db::Recordset& rs, const char* column)
{
    const QVariant value = rs[QString::fromLatin1(column)];
    if (value.isNull())
        throw lang::Error(lang::Error::InvalidUseOfNull);
    return lang::CBool(value);
}

// NULL counts as false, so a hospital that has not filled in the column simply has the feature
// off.
bool optionalFlag(const db::Recordset& rs, const char* column)
{
    const QVariant value = rs[QString::fromLatin1(column)];
    return value.isNull() ? false : lang::CBool(value);
}

} // namespace

QString GeneralDateText(const QDateTime& moment)
{
    return lang::CStr(moment);
}

// Copies the hospital row into the globals. The required columns raise an error on NULL, and the
// globals assigned before that point keep their new values, so a failed read leaves a mixture;
// Main stops there. The optional columns fall back to empty text, false or a zero limit.
void ReadHospitalSettings(db::Connection& connection)
{
    // GetDate() travels with the settings so that BusinessDate follows the server's clock rather
    // than the workstation's.
    db::Recordset rs = connection.Execute("Select *, GetDate() as CurDate From Patient_Data..tbHospitalInfo");
    HospitalName = requiredText(rs, "Company");
    HospitalAddress = requiredText(rs, "Address1");
    HospitalTinNo = optionalText(rs, "TinNo");
    HospitalContactNo = optionalText(rs, "ContactNo");
    FinanceOfficer = optionalText(rs, "FinanceOfficer");
    BusinessDate = lang::ToText(rs["CurDate"]);
    MtsServer = requiredText(rs, "MtsServerName");
    StoredReceivablePassword = requiredText(rs, "ReceivablePassword");
    const QVariant limit = rs["NAROLLimit"];
    HealthPlanLimit = limit.isNull() ? lang::Currency() : lang::CCur(limit);
    ClientCode = optionalText(rs, "ClientName");
    IsChargeUnusedPackageItems = requiredFlag(rs, "isChargeUnusedPackageItems");
    IsHMOItemized = requiredFlag(rs, "isHMOItemized");
    IsHMOTabular = requiredFlag(rs, "isHMOTabular");
    IsLoyaltyCard = requiredFlag(rs, "isLoyaltyCard");
    IsSOAColumnar = optionalFlag(rs, "isSOAColumnar");
    ReportViewerZoom = requiredText(rs, "ReportViewerSize");
    IsAllowDiscountRange = optionalFlag(rs, "IsAllowDiscountRange");
    IsAllowZeroHBAllocate = requiredFlag(rs, "isAllowZeroHBAllocate");
    IsAllowClinicSystemSetup = optionalFlag(rs, "isAllowClinicSystemSetup");
    IsAllowTransmittalValidateCancel = optionalFlag(rs, "isAllowTransmittalValidateCancel");
    rs.Close();
}

// Builds a statement that adds one switch column when it is absent and otherwise changes nothing,
// so it can run at every start. USE BILLING comes first because SYS.columns lists only the columns
// of the current database. The new column is NULL in existing rows, which SwitchReadStatement
// turns into 0.
QString SwitchColumnStatement(const QString& column)
{
    return "USE BILLING;IF NOT EXISTS(SELECT 1 FROM SYS.columns WHERE name = N'" + column +
           "' AND OBJECT_ID = OBJECT_ID(N'Billing..TbhospitalInfo')) BEGIN ALTER TABLE BILLING..tbHospitalInfo ADD " +
           column + " varchar(10) NULL END";
}

// Has to run before ReadSwitches: its query names every switch column, and a single absent one
// would make the whole query fail.
void AddMissingSwitchColumns(db::Connection& connection)
{
    for (const QString& column : SwitchColumns)
        connection.Execute(SwitchColumnStatement(column));
}

// The columns are read back by name, so their order here need not follow SwitchColumns; the
// aliases, however, must be spelled as in that list.
QString SwitchReadStatement()
{
    return "SELECT ISNULL(ActivateVatDoctor,0) AS ActivateVatDoctor, isnull(ActivateAutoVatPharmacy,0) as "
           "ActivateAutoVatPharmacy, isnull(ActivateDefaultSOAPHIC,0) as ActivateDefaultSOAPHIC, "
           "ISNULL(ActivateBIRPrintSequence,0) as ActivateBIRPrintSequence, ISNULL(ActivateSalaryDeduction,0) as "
           "ActivateSalaryDeduction, ISNULL(ActivateSplitConsolidation, 0) as ActivateSplitConsolidation, "
           "ISNULL(ActivateTOLVSplitPayrol,0) as ActivateTOLVSplitPayrol, ISNULL(ActivateRevenueMatch,0) as "
           "ActivateRevenueMatch, ISNULL(ActivatePartitionV2,0) as ActivatePartitionV2, "
           "ISNULL(ActivateTOLVBatchAllocationPP,0) as ActivateTOLVBatchAllocationPP, ISNULL(ActivateTOLVPNV2,0) "
           "as ActivateTOLVPNV2, ISNULL(ActivateSOABlockV2,0) as ActivateSOABlockV2,ISNULL(ActivatePHICPNF, 0) as "
           "ActivatePHICPNF, ISNULL(ActivateBillingPartitionFix,0) as ActivateBillingPartitionFix  FROM "
           "BILLING..TBHOSPITALINFO";
}

int SwitchValue(const QVariant& value)
{
    return lang::CInt(value);
}

void ReadSwitches(db::Connection& connection)
{
    // Entry i receives the column named by SwitchColumns[i], so both lists need the same length
    // and order.
    int* const switches[] = {
        &ActivateVatDoctor,       &ActivateAutoVatPharmacy,       &ActivateDefaultSOAPHIC,  &ActivateBIRPrintSequence,
        &ActivateSalaryDeduction, &ActivateSplitConsolidation,    &ActivateTOLVSplitPayrol, &ActivateRevenueMatch,
        &ActivatePartitionV2,     &ActivateTOLVBatchAllocationPP, &ActivateTOLVPNV2,        &ActivatePHICPNF,
        &ActivateSOABlockV2,      &ActivateBillingPartitionFix};
    db::Recordset rs =
        connection.OpenRecordset(SwitchReadStatement(), db::CursorType::Dynamic, db::LockType::Optimistic);
    // With several rows the last one decides, as each row overwrites the switches. With no row
    // they keep the values they had.
    while (!rs.Eof()) {
        for (int i = 0; i < SwitchColumns.size(); ++i)
            *switches[i] = SwitchValue(rs[SwitchColumns[i]]);
        rs.MoveNext();
    }
    rs.Close();
}

// The client code becomes part of a folder name, so anything but ASCII letters and digits is
// refused: a separator or a dot could lead to a different folder. Code "ABC" under "C:\AR" gives
// "C:\AR\REPORTS_ABC". An empty code passes and gives a folder ending in "REPORTS_".
QString ReportsFolderFor(const QString& applicationFolder, const QString& clientCode)
{
    for (const QChar c : clientCode) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            throw std::runtime_error(
                QString("The client code \"%1\" in the hospital settings may hold only letters and digits; "
                        "the report folder cannot be set.")
                    .arg(clientCode)
                    .toStdString());
    }
    return applicationFolder + "\\REPORTS_" + clientCode;
}

// Finds the report layout to use: the path itself when the file exists, else the file of the same
// name in the default client's folder beside it. When neither exists the original path is
// returned, so a caller cannot take the result as proof that the file is there. The returned path
// keeps its backslashes; they are converted only for the existence test.
QString LayoutFile(const QString& path)
{
    // The windows write their paths with backslashes ("<reports folder>\\listuserlogs.rpt").
    const auto local = [](QString text) {
#ifndef Q_OS_WIN
        text.replace(u'\\', u'/');
#endif
        return text;
    };
    if (QFileInfo(local(path)).isFile())
        return path;
    static const QRegularExpression separator(QStringLiteral("[\\\\/]"));
    const qsizetype slash = path.lastIndexOf(separator);
    // Without a separator, or with one only at the very start, there is no client folder to
    // replace.
    if (slash <= 0)
        return path;
    // When there is no earlier separator this is -1, and before + 1 then starts the folder name at
    // position 0. "REPORTS_ABC\x.rpt" has its slash at 11, so mid(0, 11) gives "REPORTS_ABC".
    const qsizetype before = path.lastIndexOf(separator, slash - 1);
    const QString folder = path.mid(before + 1, slash - before - 1);
    const QString prefix = QStringLiteral("REPORTS_");
    // Only client folders are redirected, and the default client's own folder is left out because
    // the fallback would be the same path again.
    if (!folder.startsWith(prefix, Qt::CaseInsensitive) ||
        folder.compare(prefix + kDefaultReportsClient, Qt::CaseInsensitive) == 0)
        return path;
    const QString shipped = path.left(before + 1) + prefix + kDefaultReportsClient + path.mid(slash);
    return QFileInfo(local(shipped)).isFile() ? shipped : path;
}

// The folder under which ReportsFolderFor expects the REPORTS_ folders. The AR_APP_PATH
// environment variable wins over the search and is used as given, without a check that the folder
// exists.
QString ApplicationFolder()
{
    const QString configured = qEnvironmentVariable("AR_APP_PATH");
    if (!configured.isEmpty())
        return configured;
    // A development build runs from a build folder inside the source tree; the shipped layouts are
    // in the tree's "reports" folder. An installed program keeps them next to the executable.
    QDir dir(QCoreApplication::applicationDirPath());
    // Looks in the executable's folder and at most five parents, and stops early at the root,
    // where cdUp fails.
    for (int up = 0; up < 6; ++up) {
        if (QDir(dir.filePath("reports")).exists())
            return dir.filePath("reports");
        if (!dir.cdUp())
            break;
    }
    return QCoreApplication::applicationDirPath();
}

QString LogInStatement(const QVariant& logSequence, const QString& employeeCode, const QString& logText,
                       const QString& loginTime)
{
    // A NULL sequence, as for the very first log row, is sent as an empty text.
    const QString sequence = logSequence.isNull() ? QString() : logSequence.toString();
    return "Billing..SP_Billing_UserLogin " + db::Quote(sequence) + "," + db::Quote(employeeCode) + ", " +
           db::Quote(logText) + ", " + db::Quote(loginTime) + ", ''";
}

QString LogOutStatement(const QString& employeeCode)
{
    return "Billing..SP_Billing_UserLogin_Update " + db::Quote(employeeCode);
}

// The highest sequence plus one, or a NULL value when the log table is empty, because Max over no
// rows is NULL. NOLOCK takes no lock, so the number is unique only while the caller holds the
// table, as OpenLogRow does.
QVariant GetNextLogSequence()
{
    db::Recordset rs = session::OpenClient(
        "Select Max(logsequence) + 1  as LogSequence from Billing..tbBilling_UserLogin WITH(NOLOCK)");
    QVariant sequence;
    if (rs.RecordCount() > 0)
        sequence = rs["LogSequence"];
    rs.Close();
    // A whole number read back as a real ("1028.0") is sent as the whole number.
    if (!sequence.isNull() && sequence.typeId() == QMetaType::Double)
        sequence = static_cast<qlonglong>(sequence.toDouble());
    return sequence;
}

void OpenLogRow(db::Connection& connection, const QString& employeeCode, const QString& logText,
                const QString& loginTime)
{
    // The sequence read and the row written are one transaction that holds the log table, so two workstations
    // logging in together never share a sequence.
    session::DrawNumber(connection, "Billing..tbBilling_UserLogin", [&] {
        // The log-out call names only the employee and no particular row, so it is sent before the
        // new login row is written.
        connection.Execute(LogOutStatement(employeeCode));
        const QVariant sequence = GetNextLogSequence();
        connection.Execute(LogInStatement(sequence, employeeCode, logText, loginTime));
        return sequence;
    });
}

// Runs the start-up in an order in which each step needs the ones before it: the login supplies
// the connection, the settings supply the server name, hospital name and client code, and the
// components are then set up with these. The main window comes last. A cancelled login or a failed
// patient-search connection returns without a message from here; an exception is shown in a
// message box. Either way the globals filled so far keep their values.
void Main()
{
    try {
        LoginTime = GeneralDateText(lang::Now());
        LoginLogText = "LogIn (TOLV):";

        CurrentUser = std::make_shared<components::clsCurrentUser>();
        CodeSearch = std::make_shared<components::clsCodeSearch>();
        PatientSearch = std::make_shared<components::clsPatientSearch>();
        BillingComponent = std::make_shared<components::clsBilling>();
        FileSystem = std::make_shared<components::FileSystemObject>();

        CurrentUser->SetPasswordDeptCode("7");
        CurrentUser->ShowMain();
        // No connection after the login window means that nobody logged in, so nothing is read or
        // logged.
        if (!CurrentUser->Connected())
            return;

        CurrentEmployeeCode = CurrentUser->employeecode();
        QCoreApplication::processEvents();

        db::Connection& connection = session::Connection();
        connection.SetCommandTimeout(120);

        // The missing columns are added between the two reads because the switch query fails
        // without them.
        ReadHospitalSettings(connection);
        AddMissingSwitchColumns(connection);
        ReadSwitches(connection);

        LoginConnectionString = connection.ConnectionString();
        CodeSearch->MTS_Server = MtsServer;
        BillingComponent->InitConnection(LoginConnectionString);
        CodeSearch->SearchMode = true;
        CodeSearch->Initialize_Classes();
        CodeSearch->SetConnection(CurrentUser->SharedConnection());
        CodeSearch->CompanyName = HospitalName;
        LoginConnectionString = connection.ConnectionString();
        if (!PatientSearch->InitConnection(LoginConnectionString, MtsServer))
            return;
        // Can be taken only after InitConnection has succeeded; both addresses stay valid as long
        // as PatientSearch keeps its object.
        PatientQuery = &PatientSearch->PatientClass();
        AdmissionRecord = &PatientSearch->Admission();

        // Set before the login is logged, so a client code that is refused ends the start without
        // leaving a login row.
        ReportsFolder = ReportsFolderFor(ApplicationFolder(), ClientCode);

        OpenLogRow(connection, CurrentEmployeeCode, LoginLogText, LoginTime);

        frmMain::Default().Show(ui::Modeless);
    } catch (...) {
        ui::MsgBox(ui::ErrorText(std::current_exception()));
    }
}

// ---- Billing-statement numbers and shared look-ups ----

QString CollectorName1;
QString CollectorName2;
QString CollectorName3;
QString CollectorName4;
QString CollectorName5;
QString CollectionHead;
QString CollectionHeadTitle;
QString HeadName;

namespace {

// The counter text as a whole number padded with zeros to at least `digits` digits.
QString padCounter(const QString& counter, int digits)
{
    // A counter read back as a real, such as "1028.0", is not accepted as a whole number and goes
    // through the rounding below, giving 1028. Text that is no number at all ends up as 0.
    bool ok = false;
    qlonglong value = counter.trimmed().toLongLong(&ok);
    if (!ok)
        value = std::llround(counter.trimmed().toDouble());
    const QString bare = QString::number(value < 0 ? -value : value);
    // The sign is added after the padding so that the zeros stay behind it: -12 with 5 digits
    // gives "-00012". A number longer than `digits` is not cut.
    return (value < 0 ? "-" : "") + bare.rightJustified(digits, '0');
}

// Two-digit year of a date kept as text ("12/13/2024 8:05:10 AM" or "2024-12-13 ...").
QString twoDigitYear(const QString& dateText)
{
    const QString text = dateText.trimmed();
    // Both patterns are anchored at the start only, so a time after the date does not matter.
    // "12/13/2024 8:05:10 AM" captures 2024 and gives "24"; any other form raises an error instead
    // of producing a number with a wrong year.
    static const QRegularExpression usForm(R"(^\d{1,2}/\d{1,2}/(\d{4}))");
    static const QRegularExpression isoForm(R"(^(\d{4})-\d{2}-\d{2})");
    QRegularExpressionMatch match = usForm.match(text);
    if (!match.hasMatch())
        match = isoForm.match(text);
    if (!match.hasMatch())
        throw std::runtime_error("Type mismatch");
    return match.captured(1).right(2);
}

// Accepts a flag delivered as a number or as text: "True" in any casing and any non-zero number
// are true, while NULL, empty text and other words are false.
bool truthOf(const QVariant& value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare("true", Qt::CaseInsensitive) == 0)
            return true;
        return text.toDouble() != 0;
    }
    return value.toDouble() != 0;
}

} // namespace

// Counter 123 in 2024 gives "24-00123" for VOQ, "2400123" for PYO, "000123" for YUTE and
// "00000123" for the rest. Only the first two read the business date, so an unreadable date fails
// for them alone. The codes are compared with their casing.
QString FormatBSNumber(const QString& clientCode, const QString& counter, const QString& businessDate)
{
    if (clientCode == "VOQ")
        return twoDigitYear(businessDate) + "-" + padCounter(counter, 5);
    if (clientCode == "PYO")
        return twoDigitYear(businessDate) + padCounter(counter, 5);
    if (clientCode == "YUTE")
        return padCounter(counter, 6);
    return padCounter(counter, 8);
}

QString GetNewBSNumber()
{
    return GetNewBSNumber(session::Connection());
}

QString GetNewBSNumber(db::Connection& connection)
{
    // On the embedded server a transaction takes the write lock at once, so the counter cannot be read twice.
    QString number;
    session::InTransaction(connection, [&] {
        // The procedure is called first and the number is then read from the table. Both belong to
        // one transaction, since otherwise another workstation could advance the counter in
        // between and two statements would carry the same number.
        connection.Execute("Billing..sp_TOLV_GetNewBSNum");
        db::Recordset rs =
            connection.OpenRecordset("Select top 1 cast(isnull(BSNum,0) as varchar) as BSNum from Billing..tbTolvBSNum",
                                     db::CursorType::Dynamic, db::LockType::Pessimistic);
        // An empty counter table leaves the number empty, so a caller has to test for "".
        if (!rs.Eof())
            number = FormatBSNumber(ClientCode, rs.Fields("BSNum").Text(), BusinessDate);
        rs.Close();
    });
    return number;
}

QString GetNewBSNumberByType(const QString& patientType)
{
    return GetNewBSNumberByType(patientType, session::Connection());
}

// Draws from separate in-patient and out-patient counters in the same call-then-read transaction
// as GetNewBSNumber. The client code plays no part here: the result has at least 8 digits, so
// counter 57 gives "00000057".
QString GetNewBSNumberByType(const QString& patientType, db::Connection& connection)
{
    // On the embedded server a transaction takes the write lock at once, so the counter cannot be read twice.
    QString number;
    session::InTransaction(connection, [&] {
        connection.Execute("Billing..sp_TOLV_GetNewBSNum " + db::Quote(patientType));
        db::Recordset rs = connection.OpenRecordset(
            "Select top 1 cast(isnull(BSIPDNum,0) as varchar) as BSIPDNum, cast(isnull(BSOPDNum,0) as varchar) as "
            "BSOPDNum from Billing..tbTolvBSNum",
            db::CursorType::Dynamic, db::LockType::Pessimistic);
        if (!rs.Eof())
            number = padCounter(rs.Fields(patientType == "IPD" ? "BSIPDNum" : "BSOPDNum").Text(), 8);
        rs.Close();
    });
    return number;
}

bool IsMultipleAccount(const QString& stayNumber)
{
    // In-patient and out-patient stays are kept in different tables, so the kind of the stay
    // number decides where to look.
    const QString table = staykind::IsInPatient(stayNumber) ? "PATIENT_DATA..tbPatient" : "PATIENT_DATA..tbOutPatient";
    db::Recordset rs = session::Connection().OpenRecordset("Select ISNULL( isMultiple, 0) as isMultiple FROM " + table +
                                                               " WHERE IDNum = " + db::Quote(stayNumber),
                                                           db::CursorType::Dynamic, db::LockType::ReadOnly);
    // Eof is tested first because there is no column to read without a row; an unknown stay
    // therefore counts as not multiple.
    const bool multiple = !rs.Eof() && truthOf(rs["isMultiple"]);
    rs.Close();
    return multiple;
}

bool IsInvoiced(const QString& admissionNumber, const QString& accountNumber)
{
    db::Recordset rs =
        session::Connection().OpenRecordset("Select Billing.dbo.fnGetInvoiceNum( " + db::Quote(admissionNumber) + "," +
                                                db::Quote(accountNumber) + ") as InvoiceNum",
                                            db::CursorType::Dynamic, db::LockType::ReadOnly);
    // An invoice number made of blanks counts as none.
    const bool invoiced = !rs.Eof() && !rs.Fields("InvoiceNum").Text().trimmed().isEmpty();
    rs.Close();
    return invoiced;
}

bool IsAccountActive(const QString& accountNumber)
{
    db::Recordset rs = session::OpenClient("Billing..sp_Tolv_GetAccountName " + db::Quote(accountNumber));
    // An account that is not found counts as inactive, and so does any status other than a capital
    // "A".
    const bool active = !rs.Eof() && rs.Fields("Status").Text() == "A";
    rs.Close();
    return active;
}

bool HasPendingRequest(const QString& stayNumber)
{
    db::Recordset rs = session::OpenClient("Billing..sp_BILLING_RepListOfPendingRequest " + db::Quote(stayNumber));
    const bool pending = rs.RecordCount() > 0;
    rs.Close();
    return pending;
}

void LoadCollectorNames()
{
    db::Recordset rs = session::Connection().OpenRecordset("Billing..sp_Tolv_GetCollectors", db::CursorType::Dynamic,
                                                           db::LockType::ReadOnly);
    if (rs.Eof()) {
        // The names are emptied when there is no row, so that those of an earlier load do not
        // reappear.
        CollectorName1 = CollectorName2 = CollectorName3 = CollectorName4 = CollectorName5 = QString();
    } else {
        CollectorName1 = rs.Fields("Firstcollector").Text();
        CollectorName2 = rs.Fields("SecondCollector").Text();
        CollectorName3 = rs.Fields("ThirdCollector").Text();
        CollectorName4 = rs.Fields("FourthCollector").Text();
        CollectorName5 = rs.Fields("FifthCollector").Text();
    }
    rs.Close();
}

void LoadCollectionHead()
{
    db::Recordset rs = session::Connection().OpenRecordset("Billing..sp_TOLV_GetHeadInfo", db::CursorType::Dynamic,
                                                           db::LockType::ReadOnly);
    // No row, or a NULL column, leaves the signatory empty rather than stopping the caller's print.
    const bool found = !rs.Eof();
    CollectionHead = found ? rs.Fields("CollectionHead").Text() : QString();
    CollectionHeadTitle = found ? rs.Fields("Title").Text() : QString();
    // For other clients the HeadName column is not asked for and the variable keeps its value.
    if (ClientCode == "JELTO")
        HeadName = found ? rs.Fields("HeadName").Text() : QString();
    rs.Close();
}

// ---- Current patient, user rights and the activity log ----

QString SelectedHospNum;
QString SelectedAdmissionNumber;
QString SelectedAccountNum;
// Set only when GetSelectedPatient returns true, so it says something about the current stay only
// after such a call.
bool SelectedIsDischarged = false;
bool BrowseRequested = false;

// Copies the searcher's selected row into the Selected values and returns true. They are cleared
// first, so a failed call cannot leave the previous patient in place for the next window. No
// searcher, no selected row and an error while reading the row all end the same way, with the
// message and false.
bool GetSelectedPatient()
{
    SelectedHospNum.clear();
    SelectedAdmissionNumber.clear();
    SelectedAccountNum.clear();
    try {
        // The searcher's callback may not be set; calling an empty std::function would throw, so
        // that case is treated as having no selection.
        const auto& selectedRow = openers::Searcher().SelectedRow;
        if (const std::optional<SearcherRow> row = selectedRow ? selectedRow() : std::nullopt) {
            SelectedHospNum = row->hospNum;
            SelectedAdmissionNumber = row->admissionNumber;
            SelectedAccountNum = row->accountNum;
            SelectedIsDischarged = row->discharged;
            return true;
        }
    } catch (...) {
    }
    // Cleared again because an error may come after some of the values have been copied.
    SelectedHospNum.clear();
    SelectedAdmissionNumber.clear();
    SelectedAccountNum.clear();
    ui::MsgBox("Please select patient's record from the grid!\nNote: Be sure you have searched records",
               ui::vbInformation | ui::vbOKOnly);
    return false;
}

// Only the value 1 selects the frmPatientsLedger layout; 0 and every other value give
// frmPatientsLedgerV1. The command that opens the ledger is registered under one name for both,
// and the layout is passed to it as an argument.
QString LedgerLayout(int activatePartitionV2)
{
    return activatePartitionV2 == 1 ? QStringLiteral("frmPatientsLedger") : QStringLiteral("frmPatientsLedgerV1");
}

namespace {

// The window registered under `name`, once the searcher's selected stay is copied into the Selected
// values; none when no row is selected (after its message) or nothing is registered.
openers::Command forSelectedStay(const char* name)
{
    // The selection is made before the command is looked up, so the Selected values are already
    // filled when the caller builds its arguments. An empty command tells the caller to do
    // nothing.
    return GetSelectedPatient() ? openers::FindCommand(QString::fromLatin1(name)) : openers::Command();
}

} // namespace

void OpenPatientsLedger()
{
    // The command refuses a user without the Patient Ledger right, whichever path asked.
    if (const openers::Command open = forSelectedStay("frmPatientsLedger"))
        open({.hospNum = SelectedHospNum,
              .admissionNumber = SelectedAdmissionNumber,
              .accountNum = SelectedAccountNum,
              .layout = LedgerLayout(ActivatePartitionV2)});
}

// With mode "NEW" the hospital number still comes from the selected row, but the word "NEW" takes
// the place of the stay number. A row must therefore be selected for a new posting as well. The
// comparison is case-sensitive, and any other mode opens the selected stay.
void OpenManualPosting(const QString& mode)
{
    if (const openers::Command open = forSelectedStay("frmManualPosting"))
        open({.hospNum = SelectedHospNum,
              .admissionNumber = mode == QLatin1String("NEW") ? QStringLiteral("NEW") : SelectedAdmissionNumber});
}

QString UserRightsStatement(const QString& userId, const QString& formType)
{
    return "Select * From BILLING..tbFinancialUserSettings WHERE UserID = " + db::Quote(userId) +
           " and FormType = " + db::Quote(formType);
}

// Goes through the whole rights table and allows or refuses the menu items and toolbar buttons
// tied to each right. Every right is set on each call, granted or not, so nothing remains from a
// user who was logged in before.
void ApplyUserRights(const QString& userId, const QString& formType)
{
    frmMain& main = frmMain::Default();
    // The walk takes the decision as a function, so the normal case and the refusal of everything
    // set exactly the same items and buttons.
    const auto apply = [&main](const std::function<bool(const QString&)>& allowed) {
        for (const rights::Right& right : rights::Table()) {
            const bool granted = allowed(QLatin1String(right.column));
            for (const QString& name : right.items)
                frmMain::SetRightAllowed(main.Item(name), granted);
            for (ToolbarButton button : right.buttons)
                frmMain::SetRightAllowed(main.Button(button), granted);
        }
    };
    rights::Row row;
    try {
        row = rights::Row::Read(userId, formType);
    } catch (...) {
        // Rights that cannot be read are withheld, as for a user without a row.
        apply([](const QString&) { return false; });
        // Passed on after the rights are withheld, so the caller still learns that the read
        // failed.
        throw;
    }
    apply([&row](const QString& column) { return row.Holds(column); });
}

ActivityLogWriter& ActivityLog()
{
    // Created at the first call and shared by all later ones, so no writer exists until something
    // is logged.
    static ActivityLogWriter writer;
    return writer;
}

} // namespace ModTOLV
