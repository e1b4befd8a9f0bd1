/*
 * Turns amounts, ledger rows and keys into the number texts, account lists, line verdicts and SQL
 * texts of the breakdown windows. Nothing here opens a connection or keeps state: a statement
 * function returns a text, which the caller sends. Procedure arguments go by position, so their
 * order must stay as the procedure expects it. The procedure calls carry no EXEC, which SQL Server
 * accepts only for the first statement of a batch.
 */
#include "breakdown/BreakdownRules.h"

#include "ledger/LedgerView.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/LineMeaning.h"

namespace breakdown {

QString Fixed2(lang::Currency amount)
{
    return lang::Format(amount, QStringLiteral("0.00"));
}

QString StandardNumber(lang::Currency amount)
{
    return lang::Format(amount, QStringLiteral("Standard"));
}

QString GeneralNumber(lang::Currency value)
{
    return lang::CStr(value);
}

// The primary's index comes first and is left out of the run after it, so the older layout goes
// from 2 to 4. ReadAccounts keeps this order, which is why FindByCompany meets the primary before
// a partition account of the same company.
QList<int> AccountIndexes(bool partitionV2)
{
    if (partitionV2)
        return {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    return {3, 0, 1, 2, 4, 5};
}

QList<AccountEntry> ReadAccounts(const ledger::LedgerView* ledger, bool partitionV2)
{
    QList<AccountEntry> accounts;
    for (int index : AccountIndexes(partitionV2)) {
        AccountEntry entry;
        entry.index = index;
        // Without a ledger the entry is still added with its index, so the list keeps its length
        // and positions.
        if (ledger) {
            entry.accountNum = ledger->AccountTransfer(index);
            entry.company = ledger->Company(index);
            // Lines are allocated up to the share the partition gave the account, whatever it has paid since.
            entry.partitionAmount = lang::CurrencyOrZero(ledger->PartitionShare(index));
        }
        accounts << entry;
    }
    return accounts;
}

// The pointer leads into the caller's list and holds only while that list lives unchanged. The
// comparison is case-sensitive and trims nothing, and an empty text matches the first entry
// without a company.
const AccountEntry* FindByCompany(const QList<AccountEntry>& accounts, const QString& text)
{
    for (const AccountEntry& entry : accounts)
        if (entry.company == text)
            return &entry;
    return nullptr;
}

// If another account took part of the line and some is left, the share is measured against the
// rest; otherwise the rest alone decides. With 500.00 left after another account's part, a share
// of 500.00 passes, 300.00 leaves 200.00 and gives Ask, and 600.00 gives -100.00 and so TooMuch.
LineCheck CheckLine(const OtherAllocation* latest, lang::Currency share)
{
    if (!latest)
        return LineCheck::Passes;
    const lang::Currency remaining = latest->remaining;
    // A NULL HMO counts as nothing taken and is ruled out before the conversion to an amount.
    const bool otherTook = !latest->other.isNull() && !lang::CCur(latest->other).IsZero();
    if (otherTook && remaining > lang::Currency()) {
        const lang::Currency left = remaining - share;
        if (left.IsZero())
            return LineCheck::Passes;
        return left > lang::Currency() ? LineCheck::Ask : LineCheck::TooMuch;
    }
    // Reached when the other account took nothing or the rest isn't positive. A positive rest
    // passes here whatever the share is, and a negative one gives Neither.
    if (remaining.IsZero())
        return LineCheck::NothingLeft;
    return remaining > lang::Currency() ? LineCheck::Passes : LineCheck::Neither;
}

QString HospitalChargesStatement(const QString& stay, const QString& account)
{
    return QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns_Ver1 ") + db::Quote(stay) +
           QStringLiteral(", ") + db::Quote(account);
}

QString ProfessionalFeesStatement(const QString& stay, const QString& account)
{
    return QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees_Ver1 ") + db::Quote(stay) + QStringLiteral(", ") +
           db::Quote(account);
}

// The isnull calls replace NULLs only in a row that exists; a stay without a row gives an empty
// result. Readers must use the aliases: HospBillPrimary comes back as HospitalBillPrimary.
QString MultipleCompanyMasterQuery(const QString& stay)
{
    return QStringLiteral(
               "select IDNum, isnull(PrimaryAccountAmount,0) as PrimaryAmount, isnull(Account1,'') as Account1, "
               "isnull(Account1Amount,0) as Account1Amount, isnull(HospBillPrimary,0) as HospitalBillPrimary, "
               "isnull(HospBill1,0) as HospBill1, isnull(ProfFeePrimary,0) as ProfFeePrimary, isnull(ProfFee1,0) as "
               "ProfFee1 From Billing..tbTolvMultipleCompanyMaster Where IDNum = ") +
           db::Quote(stay);
}

QString StoredPartitionQuery(const QString& stay)
{
    return QStringLiteral("select IDNum, isnull(PrimaryAccountAmount,0) as PrimaryAmount, isnull(Account1,'') as "
                          "Account1, isnull(Account1Amount,0) as Account1Amount, isnull(HospBill1,0) as HospBill1, "
                          "isnull(ProfFee1,0) as ProfFee1 From Billing..tbTolvMultipleCompanyMaster Where IDNum = ") +
           db::Quote(stay);
}

// The table name goes in unquoted, because SQL takes no string literal as the name of a table.
QString AccountAllocationQuery(const QString& table, const QString& stay, const QString& account)
{
    return QStringLiteral("Select * from Billing..") + table + QStringLiteral(" where IDNum = ") + db::Quote(stay) +
           QStringLiteral(" and Accountnum = ") + db::Quote(account);
}

QString StayAllocationQuery(const QString& table, const QString& stay)
{
    return QStringLiteral("Select * from Billing..") + table + QStringLiteral(" where IDNum = ") + db::Quote(stay);
}

QString ResetAllocationStatement(const QString& procedure, const QString& stay, const QString& employeeCode)
{
    return QStringLiteral("Billing..") + procedure + QStringLiteral(" ") + db::Quote(stay) + QStringLiteral(", ") +
           db::Quote(employeeCode);
}

QString CompanyNameQuery(const QString& account)
{
    return QStringLiteral("select * from BUILD_FILE..tbCoCompany where AccountNum = ") + db::Quote(account);
}

namespace {

// Shared by the two queries below, so that the check and the save pick their row by the same rule.
// ItemID goes through isnull because a comparison with NULL doesn't hold, and a line stored
// without an item would be missed. The newest TransDate comes first.
QString otherLineCondition(const QString& table, const QString& stay, const QString& revenueCode, const QString& item,
                           const QString& account)
{
    return QStringLiteral(" from Billing..") + table + QStringLiteral(" where IDNum = ") + db::Quote(stay) +
           QStringLiteral(" and RevenueID = ") + db::Quote(revenueCode) + QStringLiteral(" and isnull(ItemID,'') = ") +
           db::Quote(item) + QStringLiteral(" and Accountnum <> ") + db::Quote(account) +
           QStringLiteral(" order by TransDate Desc");
}

} // namespace

// Returns every matching row, so the caller has to take the first one as the latest. Its columns
// feed CheckLine's remaining and other.
QString OtherAllocationQuery(const QString& table, const QString& stay, const QString& revenueCode, const QString& item,
                             const QString& account)
{
    return QStringLiteral("Select ExcessHMO ,HMO") + otherLineCondition(table, stay, revenueCode, item, account);
}

QString OtherRemainingQuery(const QString& table, const QString& stay, const QString& revenueCode, const QString& item,
                            const QString& account)
{
    return QStringLiteral("Select top 1 ExcessHMO") + otherLineCondition(table, stay, revenueCode, item, account);
}

QString ServerDateQuery()
{
    return QStringLiteral("select GetDate() as Date");
}

// Sends the values in the order of AllocationLine's fields, all quoted, amounts included. Both
// kinds of line send the same values in the same order; only the blanks between them differ.
QString SaveAllocationStatement(const QString& procedure, const AllocationLine& line, bool doctorsLine)
{
    QString sql = QStringLiteral("BILLING..") + procedure + QStringLiteral(" ");
    for (const QString* value : {&line.stay, &line.revenueCode, &line.item, &line.description, &line.amount, &line.phic,
                                 &line.share, &line.excess, &line.discount})
        sql += QStringLiteral(" ") + db::Quote(*value) + QStringLiteral(" , ");
    if (doctorsLine) {
        sql += QStringLiteral(" ") + db::Quote(line.drCr) + QStringLiteral(", ");
        sql += QStringLiteral(" ") + db::Quote(line.lgrp) + QStringLiteral(",  ");
        sql += QStringLiteral(" ") + db::Quote(line.twelfth) + QStringLiteral(", ") + db::Quote(line.thirteenth);
    } else {
        for (const QString* value : {&line.drCr, &line.lgrp, &line.twelfth})
            sql += QStringLiteral(" ") + db::Quote(*value) + QStringLiteral(", ");
        sql += QStringLiteral(" ") + db::Quote(line.thirteenth);
    }
    return sql + QStringLiteral(", ") + db::Quote(line.account) + QStringLiteral(", ") + db::Quote(line.remaining) +
           QStringLiteral(",") + db::Quote(line.savedAt);
}

// Sends the stay, six account codes, six totals, the employee code, six hospital shares and six
// fee shares. The primary and the secondary fill the first two of each six; the empty codes and
// zeros keep the later values in place.
QString DirectPartitionStatement(const QString& stay, const PartitionShare& primary, const PartitionShare& secondary,
                                 const QString& employeeCode)
{
    // These amounts go in unquoted, so they need the ungrouped text: the comma in 12,345.60 would
    // make two arguments of one.
    auto amount = [](lang::Currency value) { return lang::CStr(value); };
    return QStringLiteral("Billing..sp_TOLV_MultipleCompany ") + db::Quote(stay) + QStringLiteral(", ") +
           db::Quote(primary.account) + QStringLiteral(", ") + db::Quote(secondary.account) +
           QStringLiteral(",'','','','', ") + amount(primary.total) + QStringLiteral(", ") + amount(secondary.total) +
           QStringLiteral(", 0, 0, 0, 0, ") + db::Quote(employeeCode) + QStringLiteral(", ") +
           amount(primary.hospital) + QStringLiteral(", ") + amount(secondary.hospital) +
           QStringLiteral(", 0, 0, 0, 0, ") + amount(primary.fees) + QStringLiteral(", ") + amount(secondary.fees) +
           QStringLiteral(", 0, 0, 0, 0");
}

// Fills the four lists in one pass, so the same position in each belongs to the same account. The
// caller has to pass eleven shares, unused slots included: 1 + 11 + 11 + 1 + 11 + 11 gives the 46
// values, and another count would shift the employee code and what follows it.
QString DirectPartitionStatementVer2(const QString& stay, const QList<PartitionShare>& accounts,
                                     const QString& employeeCode)
{
    QStringList codes, totals, hospital, fees;
    for (const PartitionShare& share : accounts) {
        codes << db::Quote(share.account);
        totals << lang::CStr(share.total);
        hospital << lang::CStr(share.hospital);
        fees << lang::CStr(share.fees);
    }
    const QString comma = QStringLiteral(", ");
    return QStringLiteral("Billing..sp_TOLV_MultipleCompany_Ver2 ") + db::Quote(stay) + comma + codes.join(comma) +
           comma + totals.join(comma) + comma + db::Quote(employeeCode) + comma + hospital.join(comma) + comma +
           fees.join(comma);
}

QString StoredAccountsQuery(const QString& stay)
{
    return QStringLiteral("Billing..sp_TOLV_LoadMultipleCompanies_Ver3 ") + db::Quote(stay);
}

QString AccountFeesQuery(const QString& stay, const QString& account)
{
    return QStringLiteral("Billing..sp_TOLV_LoadProfessionalFees ") + db::Quote(stay) + QStringLiteral(", ") +
           db::Quote(account);
}

// The amount alone goes in unquoted, so it has to be a plain number text such as 1234.5, neither
// empty nor grouped.
QString FeeMoveStatement(const QString& stay, const QString& doctor, const QString& to, const QString& from,
                         const QString& amount, const QString& employeeCode)
{
    return QStringLiteral("Billing..sp_TOLV_UpdateAccountProfessionalFees ") + db::Quote(stay) + QStringLiteral(", ") +
           db::Quote(doctor) + QStringLiteral(", ") + db::Quote(to) + QStringLiteral(", ") + db::Quote(from) +
           QStringLiteral(", ") + amount + QStringLiteral(", ") + db::Quote(employeeCode);
}

QString SummaryStatement(const QString& stay)
{
    return QStringLiteral("Billing..sp_BILLING_SaveHMO_Summary ") + db::Quote(stay);
}

QString TwoHMOHospitalChargesStatement(const QString& stay)
{
    return QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns ") + db::Quote(stay);
}

QString TwoHMOProfessionalFeesStatement(const QString& stay)
{
    return QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees ") + db::Quote(stay);
}

// An aggregate without group by gives one row even for a stay without lines, and that row then
// holds NULLs, because isnull works inside max. Each max is taken on its own, so the three values
// belong together only while the stay's lines agree on them.
QString StoredTwoHMOQuery(const QString& stay)
{
    return QStringLiteral("select max(isnull(SecondaryAccount,'')) as SecondaryAccount, max(isnull(PrimaryInCost,0)) "
                          "as PrimaryInCost, max(isnull(SecondaryInCost,0)) as SecondaryInCost from "
                          "Billing..tbBillHMOCharges Where IDNum = ") +
           db::Quote(stay);
}

QString ClearTwoHMOStatement(const QString& stay)
{
    return QStringLiteral("Billing..sp_BILLING_ClearPxHMO ") + db::Quote(stay);
}

// Both branches send their values in the same order. In position 13 a doctor's line sends an empty
// text and ignores medicareType, while a hospital line sends that field.
QString SaveTwoHMOStatement(const TwoHMOLine& line, bool doctorsLine)
{
    QString sql = QStringLiteral("BILLING..sp_BILLING_SaveHMO ");
    if (doctorsLine) {
        sql += QStringLiteral(" ") + db::Quote(line.stay);
        for (const QString* value : {&line.revenueCode, &line.item, &line.description, &line.amount, &line.phic,
                                     &line.primaryShare, &line.excess, &line.discount, &line.drCr})
            sql += QStringLiteral(" ,  ") + db::Quote(*value);
        return sql + QStringLiteral(",  ") + db::Quote(line.lgrp) + QStringLiteral(",   ") + db::Quote(line.twelfth) +
               QStringLiteral(", '', ") + db::Quote(line.secondaryShare) + QStringLiteral(",  ") +
               db::Quote(line.primaryAccount) + QStringLiteral(", ") + db::Quote(line.secondaryAccount) +
               QStringLiteral(",  ") + db::Quote(line.primaryCost) + QStringLiteral(", ") +
               db::Quote(line.secondaryCost);
    }
    for (const QString* value : {&line.stay, &line.revenueCode, &line.item, &line.description, &line.amount, &line.phic,
                                 &line.primaryShare, &line.excess, &line.discount})
        sql += QStringLiteral(" ") + db::Quote(*value) + QStringLiteral(" , ");
    for (const QString* value :
         {&line.drCr, &line.lgrp, &line.twelfth, &line.medicareType, &line.secondaryShare, &line.primaryAccount})
        sql += QStringLiteral(" ") + db::Quote(*value) + QStringLiteral(", ");
    return sql + QStringLiteral(" ") + db::Quote(line.secondaryAccount) + QStringLiteral(", ") +
           db::Quote(line.primaryCost) + QStringLiteral(", ") + db::Quote(line.secondaryCost);
}

QString PrepareHMOLinesStatement(const QString& stay)
{
    return QStringLiteral("Billing..sp_TOLV_RepStatementOfAccountForHMODetailed ") + db::Quote(stay);
}

QString HMOLinesQuery(const QString& stay, const QString& revenueCode)
{
    return QStringLiteral("Billing..sp_TOLV_RepStatementOfAccountTempHMO ") + db::Quote(stay) + QStringLiteral(",") +
           db::Quote(revenueCode);
}

// Changes every row that agrees on all four keys. MarkedTotalQuery adds up the rows marked '1', so
// another mark takes a line out of that total.
QString MarkHMOLineStatement(const QString& mark, const QString& stay, const QString& refnum,
                             const QString& revenueCode, const QString& item)
{
    return QStringLiteral("Update Billing..tmpHMO set isHMO = ") + db::Quote(mark) + QStringLiteral(" where IDNum = ") +
           db::Quote(stay) + QStringLiteral(" and Refnum = ") + db::Quote(refnum) +
           QStringLiteral(" and RevenueiD = ") + db::Quote(revenueCode) + QStringLiteral(" and ItemID = ") +
           db::Quote(item);
}

// Sum gives one row, whose Amount is NULL and not 0 when the stay has no marked line.
QString MarkedTotalQuery(const QString& stay)
{
    return QStringLiteral("select Sum(Amount) as Amount from Billing..tmpHMO where IDNum = ") + db::Quote(stay) +
           QStringLiteral(" and isHMO = '1'");
}

// The first half reads charges that carry their revenue code; the second finds the codes of drug
// charges through their location. union all removes no duplicates, so a code found in both halves
// is listed twice. The left joins keep a charge without a match, which then gives NULL for code
// and name.
QString HMORevenueCodesQuery(const QString& stay, bool inPatient)
{
    const QString prefix = inPatient ? QString() : QStringLiteral("OP");
    const QString others =
        QStringLiteral("select y.RevenueID as RevenueID,y.ItemName as ItemName from BILLING..") + prefix +
        QStringLiteral("BillingOthersSOA z left join BUILD_FILE..TbCoRevenueCode y on z.RevenueID = y.RevenueID where "
                       "IDNum = ") +
        db::Quote(stay) +
        QStringLiteral(" and z.RevenueID not in ('BB','TB','GS','MP','MJ','CP','PY') and z.LGRP not in ('D') and ") +
        receivable::DoctorsSideSql(QStringLiteral("z.")) + QStringLiteral(" = 0");
    // An out-patient visit's first half lists a code once per charge line, as it always has.
    return others + (inPatient ? QStringLiteral(" group by y.RevenueID,y.ItemName") : QString()) +
           QStringLiteral(" union all select y.RevenueID as RevenueID,y.ItemName as ItemName from BILLING..") + prefix +
           QStringLiteral("BillingDrugsSOA z left join BUILD_FILE..TbCoRevenueCode y on z.LocationID = y.LocationID "
                          "where IDNum = ") +
           db::Quote(stay) + QStringLiteral("  group by y.RevenueID,y.ItemName");
}

// Cuts at the first hyphen and trims: "LB - LABORATORY" gives "LB " and then "LB". An entry
// without a hyphen is taken whole, and a code with its own hyphen would be cut there.
QString RevenueFilterOf(const QString& entry)
{
    if (entry.trimmed().isEmpty())
        return {};
    return entry.section(QLatin1Char('-'), 0, 0).trimmed();
}

// The code has to match exactly; an empty, padded or unknown one gets the last title.
QString GroupTitle(const QString& medicareType)
{
    if (medicareType == u"1")
        return QStringLiteral("ROOM AND BOARD");
    if (medicareType == u"2")
        return QStringLiteral("DRUGS AND MEDICINES");
    if (medicareType == u"3")
        return QStringLiteral("LAB/X-RAY/OTHERS");
    if (medicareType == u"4")
        return QStringLiteral("OPERATING ROOM");
    return QStringLiteral("REVENUE CHARGES");
}

} // namespace breakdown
