/*
 * Composes the SQL texts the ledger sends, places a stay's accounts in the rows of its layout, and
 * words the dates, ages and statuses it shows; nothing here runs a statement. Partition rows go
 * through PlaceAccountRows, and the accounts then standing in the rows go to AccountRowAmounts
 * with the receivable balances and the result of TotalBill. Both steps need the same plan, because
 * an index means a row only within its layout. StayDateTextsOf and ConfinementPeriod read their
 * dates through StayDate.
 */
#include "ledger/LedgerRules.h"

#include "core/StayKind.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"

namespace ledger {

namespace {

// Gives the value as a complete SQL literal, quotes included, so the statements below add none of
// their own.
QString Q(const QString& value)
{
    return db::Quote(value);
}

} // namespace

SlotPlan CurrentPlan()
{
    return {13, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
}

// Index 3 is the primary row here and is left out of the list. The list is read by position, so a
// fourth partition row without an index of its own lands on 4, where the current plan gives 3.
SlotPlan OlderPlan()
{
    return {3, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}};
}

// Does not check that a given index belongs to the plan; StayAccounts::Load does that with
// SlotPlan::Has. Two rows may name the same index, and both writes are returned in order.
QList<SlotWrite> PlaceAccountRows(const SlotPlan& plan, const QList<PartitionRow>& rows)
{
    QList<SlotWrite> writes;
    int n = 0;
    for (const PartitionRow& row : rows) {
        if (row.isPrimary) {
            writes.append({plan.primary, row});
            continue;
        }
        // A row counts even when it carries its own index, so its position is used up: with a
        // first row sent to 5 and a second without an index, the second takes partitions.at(1),
        // not at(0).
        ++n;
        // Past the end of the list a row is dropped even if it names an index; the check also
        // keeps at(n - 1) in range.
        if (n > plan.partitions.size())
            continue;
        const QString given = lang::ToText(row.accountIndex).trimmed();
        writes.append({given.isEmpty() ? plan.partitions.at(n - 1) : int(lang::CLng(given)), row});
    }
    return writes;
}

// Works in three passes: rows that have an account, then accounts that owe but have no row, then a
// primary row without any account. The last subtracts what the first two produced, so the order
// must stay.
QList<AccountRowAmount> AccountRowAmounts(const SlotPlan& plan, const QMap<int, QString>& accounts,
                                          const QList<receivable::AccountBalance>& balances,
                                          const lang::Currency& totalBill, const QString& stayAccount)
{
    QList<AccountRowAmount> shown;
    QStringList named;
    QList<int> free;
    // The primary row comes first, so an account held by both it and a partition row shows its
    // debt on the primary.
    for (int index : QList<int>{plan.primary} + plan.partitions) {
        QString account = accounts.value(index).trimmed();
        if (index == plan.primary && account.isEmpty())
            account = stayAccount.trimmed();
        if (account.isEmpty()) {
            // An empty primary row is not offered to other accounts; the last pass settles it.
            if (index != plan.primary)
                free << index;
            continue;
        }
        // An account shown twice owes once.
        if (named.contains(account.toUpper()))
            continue;
        named << account.toUpper();
        shown.append({index, account, receivable::BalanceOf(balances, account).Total(), false});
    }
    // Balances are taken in the order given: when more accounts owe than rows are empty, the first
    // ones get the rows. A zero balance uses none.
    for (const receivable::AccountBalance& balance : balances) {
        if (balance.account.isEmpty() || named.contains(balance.account.toUpper()) || balance.Total().IsZero() ||
            free.isEmpty())
            continue;
        named << balance.account.toUpper();
        shown.append({free.takeFirst(), balance.account, balance.Total(), true});
    }
    // The primary row shows the remainder: a total bill of 1,000.00 with 300.00 and 200.00 in the
    // other rows gives 500.00. The first pass made no primary entry in this case, so the prepend
    // cannot double it.
    if (accounts.value(plan.primary).trimmed().isEmpty() && stayAccount.trimmed().isEmpty()) {
        lang::Currency rest = totalBill;
        for (const AccountRowAmount& row : shown)
            rest -= row.amount;
        shown.prepend({plan.primary, QString(), rest, false});
    }
    return shown;
}

// The arguments share one type, so a swapped pair still compiles. Hospital bill 10,000, medicare
// 2,000, fee 3,000 and payments 4,000 give 7,000; the result is negative when the deductions
// exceed the charges.
lang::Currency TotalBill(lang::Currency hospitalBill, lang::Currency medicare, lang::Currency profFee,
                         lang::Currency payments)
{
    return profFee + hospitalBill - medicare - payments;
}

// Tests for 1 just as StayAccounts::Load does when it picks the plan, so procedure and layout
// change together; any other value means Ver2 and the older plan.
QString PartitionStatement(const QString& stay, int activatePartitionV2)
{
    return (activatePartitionV2 == 1 ? QStringLiteral("Billing..sp_TOLV_LoadMultipleCompanies_Ver3 ")
                                     : QStringLiteral("Billing..sp_TOLV_LoadMultipleCompanies_Ver2 ")) +
           Q(stay);
}

QString RoomStatement(const QString& stay)
{
    return QStringLiteral("Select RoomID from Patient_Data..tbpatient Where IDNum = ") + Q(stay);
}

QString OutPatientClerksStatement(const QString& stay)
{
    return QStringLiteral(
               "Select isnull(userid,'') as OPDAdmittingClerk,isnull(Billingclerk,'') as OPDBillingClerk,"
               "isnull(Billingclerk,'') as OPDDischargeClerk from Patient_Data..tboutPatient where IDNum = ") +
           Q(stay);
}

// A stay without a package id returns no row, while an id that tbCoAdmPackage lacks returns a row
// with an empty name: the left join keeps it and ISNULL blanks it.
QString PackageStatement(const QString& stay)
{
    const QString first =
        staykind::IsInPatient(stay)
            ? QStringLiteral("Select ISNULL(y.package,'') as Package from Patient_data..tbpatient2 z")
            : QStringLiteral("Select ISNULL(y.package,'') as Package from Patient_data..tboutpatient z");
    return first +
           QStringLiteral(" left join build_file..tbCoAdmPackage y on y.packageid = z.packageid where z.idnum= ") +
           Q(stay) + QStringLiteral(" and isnull(z.packageid,'') <> ''");
}

QString InvoiceNumberStatement(const QString& stay)
{
    return QStringLiteral("Select Billing.dbo.fn_GetInvoiceNumber(") + Q(stay) + QStringLiteral(") as InvoiceNumber");
}

QString SearchReceivableInfoStatement(const QString& stay)
{
    return QStringLiteral("BILLING..spTolv_SearchReceivableInfo ") + Q(stay);
}

QString PhicStatement(const QString& stay)
{
    return staykind::IsInPatient(stay)
               ? QStringLiteral("Select isnull(isPHIC,0) as isPHIC, isnull(BadDebt,0) as BadDebt "
                                "from Patient_Data..tbPatient where IDNum = ") +
                     Q(stay)
               : QStringLiteral("Select isnull(isPHIC,0) as isPHIC, isnull(BadDebt,0) as BadDebt  "
                                "from Patient_Data..tbOutPatient where IDNum = ") +
                     Q(stay);
}

QString StayFlagStatement(const QString& column, bool set, const QString& stay)
{
    const QString table = staykind::IsInPatient(stay) ? QStringLiteral("tbPatient") : QStringLiteral("tbOutPatient");
    return QStringLiteral("Update Patient_Data..") + table + QStringLiteral(" set ") + column + QStringLiteral(" = ") +
           Q(set ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(" where IDNum = ") + Q(stay);
}

QString LateChargesLogStatement(const QString& stay, const QString& employeeCode, bool open)
{
    return QStringLiteral("Billing..Tolv_Save_LateChargesLog ") + Q(stay) + QStringLiteral(", ") + Q(employeeCode) +
           QStringLiteral(", ") + Q(open ? QStringLiteral("OPEN") : QStringLiteral("CLOSE"));
}

QString ReceivableOtherInfoStatement(const QString& stay, bool set)
{
    return QStringLiteral("Billing..sp_Tolv_UpdateReceivableOtherInfo ") + Q(stay) + QLatin1Char(',') +
           Q(set ? QStringLiteral("1") : QStringLiteral("0"));
}

QString OPDAdmissionStatement(const QString& stay)
{
    return QStringLiteral("Select isnull(AdmNum,'') as AdmNum from Patient_data..tboutpatient where Idnum = ") +
           Q(stay) + QStringLiteral(" and isnull(AdmNum,'') <> '' ");
}

QString CollectorsStatement()
{
    return QStringLiteral(
        "Select CollectorID as CollectorID,Name as Name from Billing..tbCashCollector where status='Y'");
}

// The filter on the collector drops the rows the left join would keep, so a stay without a known
// collector gives no row rather than an empty one.
QString AccountCollectorStatement(const QString& stay)
{
    return QStringLiteral("Select b.CollectorID as CollectorID, b.Name as Name from Billing..tbTolvMaster a"
                          " left join Billing..tbCashCollector b on a.ARCollectorID = b.CollectorID where a.IDNum = ") +
           Q(stay) + QStringLiteral(" and isnull(B.CollectorID,'') <> '' ");
}

// In-patient remarks are in tbPatient2, unlike the flags of StayFlagStatement, which are in
// tbPatient; for out-patients both are in tbOutPatient.
QString RemarksStatement(const QString& stay, const QString& remarks)
{
    const QString table = staykind::IsInPatient(stay) ? QStringLiteral("tbPatient2") : QStringLiteral("tbOutPatient");
    return QStringLiteral("Update Patient_Data..") + table + QStringLiteral(" Set Remarks =") + Q(remarks) +
           QStringLiteral(" WHERE Idnum = ") + Q(stay);
}

QString CollectorSaveStatement(const QString& collectorCode, const QString& stay)
{
    return QStringLiteral("Update Billing..tbTolvmaster Set ARCollectorID =") + Q(collectorCode) +
           QStringLiteral(" WHERE Idnum = ") + Q(stay);
}

QString PatientStatusStatement(const QString& hospNum)
{
    return QStringLiteral("Select PatientStatus from Patient_Data..tbMaster Where HospNum = ") + Q(hospNum);
}

QString RecomputeStatement(const QString& stay)
{
    return (staykind::IsInPatient(stay) ? QStringLiteral("Billing..sp_TOLV_RecomputeInPatient ")
                                        : QStringLiteral("Billing..sp_TOLV_RecomputeOutPatient ")) +
           Q(stay);
}

QString ResetPartitionStatement(const QString& stay, const QString& employeeCode)
{
    return QStringLiteral("Billing..sp_tolv_ResetPartation ") + Q(stay) + QStringLiteral(", ") + Q(employeeCode);
}

QString AccountNameStatement(const QString& hospNum)
{
    return QStringLiteral("Billing..sp_TOLV_GetAccountName ") + Q(hospNum.trimmed());
}

QString CompleteHospitalBillStatement(const QString& stay)
{
    return QStringLiteral("Billing..sp_TOLV_ComputeCompleteHospitalBill ") + Q(stay);
}

QString CompleteMedicalFeeStatement(const QString& stay)
{
    return QStringLiteral("Billing..sp_TOLV_ComputeCompleteMedicalFee ") + Q(stay);
}

QString AgeText(int bucket)
{
    switch (bucket) {
    case 1:
        return QStringLiteral("Current");
    case 2:
        return QStringLiteral("30 Days");
    case 3:
        return QStringLiteral("60 Days");
    case 4:
        return QStringLiteral("90 Days");
    case 5:
        return QStringLiteral("120 Days & Over");
    default:
        return QString();
    }
}

QString SalutationName(const QString& sex, const QString& firstName, const QString& lastName)
{
    return (sex == QLatin1String("M") ? QStringLiteral("Mr. ") : QStringLiteral("Ms. ")) + firstName.trimmed() +
           QLatin1Char(' ') + lastName.trimmed();
}

// After trimming, the spelling must match exactly, capitals and periods included. An unknown text
// stays distinct from "0", so it cannot pass for O.K.
std::optional<QString> StatusCodeOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("O.K."))
        return QStringLiteral("0");
    if (t == QLatin1String("D.A."))
        return QStringLiteral("1");
    if (t == QLatin1String("B.D."))
        return QStringLiteral("2");
    return std::nullopt;
}

// Typed values are taken before the text is tried, so they skip text parsing. A plain date becomes
// the start of its day, and a text that IsDate refuses gives an invalid moment instead of reaching
// CDate.
QDateTime StayDate(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    return lang::IsDate(text) ? lang::CDate(text) : QDateTime();
}

QString DateText(const QDateTime& moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString TimeText(const QDateTime& moment)
{
    return moment.isValid() ? lang::Format(moment, QStringLiteral("Hh:Nn AM/PM")) : QString();
}

StayDateTexts StayDateTextsOf(const QVariant& admitted, const QVariant& discharged, const QVariant& billed)
{
    const QDateTime admission = StayDate(admitted);
    const QDateTime discharge = StayDate(discharged);
    const QDateTime billing = StayDate(billed);
    return {.admissionDate = DateText(admission),
            .dischargeDate = DateText(discharge),
            .billingDate = DateText(billing),
            .admissionTime = TimeText(admission),
            .dischargeTime = TimeText(discharge),
            .billingTime = TimeText(billing)};
}

// The separator stays when a part is empty, so two missing or unreadable dates give just " - ".
QString ConfinementPeriod(const QString& admissionDateText, const QString& dischargeDateText)
{
    auto part = [](const QString& text) {
        const QDateTime moment = StayDate(text);
        return moment.isValid() ? moment.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    };
    return part(admissionDateText) + QStringLiteral(" - ") + part(dischargeDateText);
}

} // namespace ledger
