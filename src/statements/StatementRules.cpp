/*
 * Works out the small decisions and texts behind the statement window: report file names, query
 * and procedure-call text, captions, key handling, footer checks and the standard report values.
 * The functions return their result and leave executing a query or opening a report to the caller.
 * Many of them ask staykind::IsInPatient about the stay number to choose between inpatient and
 * outpatient tables, files or codes. Report values are matched by position, so StandardParameters
 * must keep its order and its number of values whatever input is missing.
 */
#include "statements/StatementRules.h"

#include "core/StayKind.h"
#include "platform/db/SqlText.h"
#include "platform/ui/KeyFilter.h"

#include <Qt>

namespace statements {

QString StatementFile(const QString& inPatientFile, const QString& stayNumber, const QString& outPatientFile)
{
    if (staykind::IsInPatient(stayNumber))
        return inPatientFile;
    // An outpatient file named by the caller wins; the name is derived from the inpatient file
    // only when none is given.
    if (!outPatientFile.isEmpty())
        return outPatientFile;
    QString name = inPatientFile;
    // The prefix goes behind a leading backslash so that the name can still be joined to a folder:
    // "\Soa.rpt" becomes "\OPD_Soa.rpt", and "Soa.rpt" becomes "OPD_Soa.rpt".
    const qsizetype at = name.startsWith(QLatin1Char('\\')) ? 1 : 0;
    return name.insert(at, QStringLiteral("OPD_"));
}

QString SOAUserNameQuery(const QString& stayNumber)
{
    return QStringLiteral("Select SOAUserName") +
           (staykind::IsInPatient(stayNumber) ? QStringLiteral(" from Patient_data..tbpatient")
                                              : QStringLiteral(" from Patient_data..tboutpatient")) +
           QStringLiteral(" where IDNum = ") + db::Quote(stayNumber);
}

// Reads the inpatient table whatever kind of stay is passed; unlike its neighbours it makes no
// choice by stay number.
QString PatientRoomQuery(const QString& stayNumber)
{
    return QStringLiteral("Select RoomID from Patient_Data..tbpatient Where IDNum = ") + db::Quote(stayNumber);
}

// The left join keeps the stay's row when its PackageID matches no package, in which case Package
// comes back as NULL. The inpatient's package is held in tbPatient2, not in tbpatient.
QString AdmissionPackageQuery(const QString& stayNumber)
{
    return QStringLiteral("select Px.PackageID, P.Package") +
           (staykind::IsInPatient(stayNumber) ? QStringLiteral(" from PATIENT_DATA..tbPatient2 Px")
                                              : QStringLiteral(" from PATIENT_DATA..tbOutPatient Px")) +
           QStringLiteral(" left join BUILD_FILE..tbCoAdmPackage P on Px.PackageID = P.PackageID") +
           QStringLiteral(" where Px.IDNum = ") + db::Quote(stayNumber);
}

// ISNULL turns an unset flag into 0, but a stay that is not in the table still gives no row, so
// the caller has to handle an empty result.
QString IsMultipleCompanyQuery(const QString& stayNumber)
{
    return QStringLiteral("Select ISNULL(isMultiple,0) as isMultiple from ") +
           (staykind::IsInPatient(stayNumber) ? QStringLiteral("PATIENT_DATA..TBPATIENT")
                                              : QStringLiteral("PATIENT_DATA..TBOUTPATIENT")) +
           QStringLiteral(" where idnum =") + db::Quote(stayNumber);
}

// The second argument tells the procedure the kind of the stay passed in: 1 for an inpatient, 2
// for an outpatient.
QString OPDIdNumSearch(const QString& stayNumber)
{
    return QStringLiteral("Billing..sp_Billing_Search_OPDIdNum ") + db::Quote(stayNumber) + QStringLiteral(", ") +
           (staykind::IsInPatient(stayNumber) ? QStringLiteral("1") : QStringLiteral("2"));
}

QString LoadFooterCall(const QString& stayNumber)
{
    return QStringLiteral("Billing..sp_TOLV_LoadSOAFooter ") + db::Quote(stayNumber);
}

QString ComputeRUVCall(const QString& stayNumber)
{
    return QStringLiteral("Billing..spBilling_ComputeRUV_Footer ") + db::Quote(stayNumber);
}

// The server cuts the remarks to their first 200 characters, so longer text does not reach the
// caller.
QString CreditLineQuery(const QString& stayNumber)
{
    return QStringLiteral(
               "select CreditLine, LEFT(Remarks,200) as Remarks from PATIENT_DATA..tbPatient2 where IDNum = ") +
           db::Quote(stayNumber);
}

QString PatientMasterQuery(const QString& hospNum)
{
    return QStringLiteral("select * from PATIENT_DATA..tbMaster where HospNum = ") + db::Quote(hospNum);
}

QString OutPatientQuery(const QString& stayNumber)
{
    return QStringLiteral("Select * from Patient_Data..tbOutPatient where IDNum = ") + db::Quote(stayNumber);
}

QString GenerateSoaNumberCall(const QString& stayNumber, const QString& status)
{
    return QStringLiteral("BILLING..sp_Billing_GenerateSoaNumber ") + db::Quote(stayNumber) + QLatin1Char(',') +
           db::Quote(status);
}

QString PrintSequenceCall(const QString& stayNumber, const QString& hospitalCharges, const QString& doctorCharges,
                          const QString& employeeCode)
{
    return QStringLiteral("BILLING..Billing_SetBillingPrintSequence ") + db::Quote(stayNumber) + QLatin1Char(',') +
           db::Quote(hospitalCharges) + QLatin1Char(',') + db::Quote(doctorCharges) + QLatin1Char(',') +
           db::Quote(employeeCode);
}

// The arguments are positional, and the number is turned into text so that it is quoted like the
// others.
QString UpdateFooterCall(const QString& stayNumber, const QString& footer, const QString& employeeCode, int number)
{
    return QStringLiteral("Billing..sp_TOLV_UpdateFooterNew ") + db::Quote(stayNumber) + QLatin1Char(',') +
           db::Quote(footer) + QLatin1Char(',') + db::Quote(employeeCode) + QLatin1Char(',') +
           db::Quote(QString::number(number));
}

QString StatementViewingCall(const QString& stayNumber, const QString& sortType)
{
    return QStringLiteral("Billing..sp_TOLV_RepStatementOfAccountViewing ") + db::Quote(stayNumber) +
           QStringLiteral(", ") + db::Quote(sortType);
}

QString PendingRequestsCall(const QString& stayNumber)
{
    return QStringLiteral("Billing..Billing_CheckOPPendingRequests ") + db::Quote(stayNumber);
}

// The label describes the other stay, which is taken to be of the opposite kind: an inpatient stay
// is consolidated with an "OPD # " and an outpatient one with an "ADM # ".
QString ConsolidatedCaption(const QString& caption, const QString& stayNumber, const QString& otherStay)
{
    return caption + QStringLiteral(" ( Consolidated With ") +
           (staykind::IsInPatient(stayNumber) ? QStringLiteral("OPD # ") : QStringLiteral("ADM # ")) + otherStay;
}

// Gives the index of the statement option a key stands for, or -1 when it stands for none, as with
// F7. F9 chooses option 5, the same as F6, but only for a single account. F12 chooses option 10,
// the multiple-company summary, only when there are several accounts.
int FunctionKeyOption(int key, bool multipleAccounts)
{
    switch (key) {
    case Qt::Key_F1:
        return 0;
    case Qt::Key_F2:
        return 2;
    case Qt::Key_F3:
        return 3;
    case Qt::Key_F4:
        return 4;
    case Qt::Key_F5:
        return 7;
    case Qt::Key_F6:
        return 5;
    case Qt::Key_F8:
        return 8;
    case Qt::Key_F9:
        return multipleAccounts ? -1 : 5;
    case Qt::Key_F10:
        return 11;
    case Qt::Key_F11:
        return 1;
    case Qt::Key_F12:
        return multipleAccounts ? 10 : -1;
    default:
        return -1;
    }
}

bool SwallowsFunctionKey(int key)
{
    // Relies on Qt numbering F1 to F12 consecutively. F7 is let through, while F9 and F12 are
    // swallowed even when FunctionKeyOption gives -1 for them.
    return key >= Qt::Key_F1 && key <= Qt::Key_F12 && key != Qt::Key_F7;
}

// Works on character codes, not Qt key codes: Enter (13) becomes Tab (9), and an apostrophe
// becomes 0, which is no character. Other codes go through the upper-case filter.
int StatementKeyPress(int keyCode)
{
    if (keyCode == 13)
        return 9;
    if (keyCode == '\'')
        return 0;
    return ui::UpperCaseLetter(keyCode);
}

// Spaces at either end do not count as a change, so "Paid " equals "Paid"; a difference in inner
// spacing or letter case does count.
bool FooterChanged(const QString& loaded, const QString& now)
{
    return loaded.trimmed() != now.trimmed();
}

bool FooterNeedsTheRight(int index, const QString& saved)
{
    // The index counts from 0, so 0 to 9 cover the ten footers. A footer saved blank can be filled
    // in without the right.
    return index >= 0 && index < 10 && !saved.trimmed().isEmpty();
}

AccountList BuildAccountList(const QString& primaryCompany, const QStringList& companies)
{
    AccountList list;
    list.entries << primaryCompany;
    // The limit is on slots looked at, not names found: a blank among the first five uses up its
    // place, and a sixth company is never listed.
    for (qsizetype i = 0; i < companies.size() && i < 5; ++i) {
        const QString name = companies[i].trimmed();
        if (name.isEmpty())
            continue;
        list.entries << name;
        // Each name is followed by the separator, the last one too: "A", "" and "B" give "A; B; ".
        // Skipped blanks also mean that an entry's position need not match its slot number.
        list.partitionCompanies += name + QStringLiteral("; ");
    }
    return list;
}

bool AsksLetterhead(const QString& clientCode, int optionIndex)
{
    if (clientCode != QLatin1String("QWT"))
        return false;
    // These options are printed without the question; an option number not listed here does ask.
    switch (optionIndex) {
    case 1:
    case 4:
    case 5:
    case 7:
    case 16:
        return false;
    default:
        return true;
    }
}

QVariantList StandardParameters(const StandardInputs& in)
{
    // An empty list text means a single account, printed with its own number and company.
    // Otherwise the number is left blank and the list text takes the company's place.
    const bool oneAccount = in.accountListText.isEmpty();
    // Footers are numbered from 1, and one beyond the end of the list gives an empty text, so a
    // short list does not shift the values after it.
    auto footer = [&](int n) { return n <= in.footers.size() ? in.footers[n - 1] : QString(); };
    QVariantList values{in.admissionNumber, oneAccount ? in.headerAccountNum : QString(),
                        in.hospitalAddress, in.patientName,
                        in.patientAddress,  oneAccount ? in.accountCompany : in.accountListText,
                        in.hospNum,         in.admissionDate,
                        in.dischargeDate,   in.patientRoom,
                        in.roomRate,        in.admissionTime,
                        in.dischargeTime,   in.userName,
                        in.billingDate,     in.billingTime};
    // Footers 1 to 8 follow the 16 values above and so take positions 17 to 24.
    for (int n = 1; n <= 8; ++n)
        values << footer(n);
    // Positions 25 to 30: footers 9 and 10 come after the credit line, apart from the first eight,
    // and the age closes the 30 values. The credit line is passed as a number, not as text.
    values << in.tinNo << in.contactNo << in.creditLine.ToDouble() << footer(9) << footer(10) << in.patientAge;
    return values;
}

QVariantList StandardParameters(const StandardInputs& in, const QString& letterheadFlag)
{
    QVariantList values = StandardParameters(in);
    // Appended as value 31, so the 30 standard positions stay as they are for reports that take
    // both forms.
    values << letterheadFlag;
    return values;
}

} // namespace statements
