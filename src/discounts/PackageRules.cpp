/*
 * Builds the SQL text for finding a package, saving a package deal and posting its ledger lines,
 * and hands each statement back as a string for the caller to run. Stored-procedure arguments go
 * by position, so swapping two entries of a list stores values in the wrong place without any
 * error here. PackageLineDate and PackageReference prepare two of the values that such statements
 * carry.
 */
#include "discounts/PackageRules.h"

#include "discounts/DiscountRules.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"

namespace discounts {

QString PackageSearchStatement(bool exact, const QString& code, const QString& gender)
{
    // The mode goes first as '1' for an exact search or '2' otherwise. The second literal closes
    // its quote and adds the comma, so the text starts Help_SearchAdmPackage '1', and the two
    // quoted values follow.
    return QStringLiteral("Build_file.dbo.Help_SearchAdmPackage '") + (exact ? u'1' : u'2') + QStringLiteral("', ") +
           db::Quote(code) + QLatin1Char(',') + db::Quote(gender);
}

QString PackageDetailsStatement(const QString& package)
{
    return QuotedCall(QStringLiteral("BILLING..spPre_SearchPackageDetailsII"), {package});
}

QString PackageDetailsUpdateStatement(const QString& package)
{
    return QuotedCall(QStringLiteral("BILLING..spPre_SearchPackageDetails_WithUpdate"), {package});
}

QString MyPackageStatement(const QString& stay, const QString& package)
{
    return QuotedCall(QStringLiteral("BILLING..spPre_MyPackage"), {stay, package});
}

QString LoadAllChargesStatement(const QString& stay)
{
    return QuotedCall(QStringLiteral("BILLING..spLoadAllPackageII"), {stay.trimmed()});
}

QString PackagePriceStatement(const QString& package)
{
    return QStringLiteral("select top 1 TotalGross as PackageGross from build_file..tbcoadmpackage_items where "
                          "packageid =") +
           db::Quote(package);
}

QString ClearPackageTransactionsStatement(const QString& stay)
{
    // The condition names only the stay, so the transactions of every package on that stay go.
    return QStringLiteral("Delete Billing..tbPackage_Transaction Where IDNum = ") + db::Quote(stay);
}

QString ReversePackageDealStatement(bool inPatient, const QString& stay, const QString& user)
{
    return QuotedCall(inPatient ? QStringLiteral("BILLING..spPre_SavePDeal_Reverse")
                                : QStringLiteral("BILLING..spPre_SavePDealOut_Reverse"),
                      {stay.trimmed(), user});
}

QString SavedDealStatement(const QString& stay)
{
    // Aggregates without a Group By return one row even for a stay with no deal: Charges is then 0
    // and the other two are null. IsNull makes a null revenue code count as blank, so both kinds
    // are left out.
    return QStringLiteral("Select Max(PackageID) as PackageID, Count(*) as Charges, Sum(Amount) as Total From "
                          "Billing..tbPackage_Transaction Where IDNum = ") +
           db::Quote(stay.trimmed()) + QStringLiteral(" and IsNull(RevenueID, '') <> ''");
}

QString ClearPackageUnusedStatement(const QString& stay)
{
    return QuotedCall(QStringLiteral("BILLING..spPre_ClearPackageUnused"), {stay.trimmed()});
}

QString SavePackageUnusedStatement(const QString& stay, const QStringList& row, const QString& package)
{
    // Cell 0 is not sent. QStringList::value gives an empty string for a missing cell, so a short
    // row sends blanks instead of reading past its end.
    return QuotedCall(QStringLiteral("BILLING..spPre_SavePackageUnused"),
                      {stay.trimmed(), row.value(1).trimmed(), row.value(2).trimmed(), row.value(3).trimmed(),
                       row.value(4).trimmed(), row.value(5).trimmed(), package.trimmed()});
}

QString ClearPackageStatement(const QString& stay)
{
    return QuotedCall(QStringLiteral("BILLING..spPre_ClearPackage"), {stay.trimmed()});
}

QString SavePackageLineStatement(const QString& stay, const QStringList& cells, const QString& package)
{
    // Cells 0 and 7 are not sent, and the ninth argument is blank. Cell 8 goes through
    // PackageLineDate, so text that is no date is sent as an empty string.
    return QuotedCall(QStringLiteral("BILLING..spPre_SavePackage"),
                      {stay.trimmed(), cells.value(1).trimmed(), cells.value(2).trimmed(), cells.value(3).trimmed(),
                       cells.value(4).trimmed(), cells.value(5).trimmed(), package.trimmed(), cells.value(6).trimmed(),
                       QString(), PackageLineDate(cells.value(8))});
}

QString SavePackageSummaryStatement(const QString& stay, const QString& name, lang::Currency amount,
                                    const QString& package)
{
    // The same ten positions as SavePackageLineStatement, with the name as description and the
    // amount written with two decimals. The blank revenue code is what keeps this line out of the
    // sums in SavedDealStatement.
    return QuotedCall(QStringLiteral("BILLING..spPre_SavePackage"),
                      {stay.trimmed(), QString(), QString(), name.trimmed(),
                       lang::Format(amount, QStringLiteral("0.00")), QString(), package.trimmed(), QString(), QString(),
                       QString()});
}

QString PackageLedgerStatement(const PackageLedgerLine& line)
{
    // The list has to keep all sixteen entries: the two blanks hold their places so that the
    // account, "PK" and the package land where the procedure reads them.
    return QuotedCall(QStringLiteral("BILLING..sp_TOLV_SaveCharges"),
                      {line.inPatient ? QStringLiteral("I") : QStringLiteral("O"), line.stay, line.hospNum,
                       line.reference, line.revenue, line.item, line.quantity, line.amount, line.user, line.room,
                       QStringLiteral("D"), QString(), QString(), line.account, QStringLiteral("PK"), line.package});
}

QString BillSavePackageStatement(const QString& package, const QString& stay)
{
    return QuotedCall(QStringLiteral("BILLING..sp_Bill_SavePackage"), {package, stay});
}

QString PackageReference(const QString& chargeSlip, bool inPatient, bool birSequence)
{
    if (!birSequence)
        return chargeSlip;
    // Slip 1234 becomes AR21234 for an admission and AR11234 for a visit.
    return (inPatient ? QStringLiteral("AR2") : QStringLiteral("AR1")) + chargeSlip;
}

QString PackageLineDate(const QString& cell)
{
    // The test comes first so that CDate is given only text that reads as a date.
    if (!lang::IsDate(cell))
        return QString();
    return lang::Format(lang::CDate(cell), QStringLiteral("mm/dd/yyyy hh:mm:ss")).left(23);
}

} // namespace discounts
