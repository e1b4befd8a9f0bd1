#pragma once

#include "platform/lang/Currency.h"

#include <QString>
#include <QStringList>

// The package entry's statements: every value through the quoting helper, codes as the window holds them.
namespace discounts {

QString PackageSearchStatement(bool exact, const QString& code, const QString& gender);
QString PackageDetailsStatement(const QString& package);
QString PackageDetailsUpdateStatement(const QString& package);
QString MyPackageStatement(const QString& stay, const QString& package);
QString LoadAllChargesStatement(const QString& stay);
QString PackagePriceStatement(const QString& package);
QString ClearPackageTransactionsStatement(const QString& stay);

// The save's statements.
QString ReversePackageDealStatement(bool inPatient, const QString& stay, const QString& user);
// What the stay's saved deal stands at: its package (PackageID), the number of its actual package's charges
// (Charges) and their total (Total); the summary lines, without a revenue code, are not counted.
QString SavedDealStatement(const QString& stay);
QString ClearPackageUnusedStatement(const QString& stay);
QString SavePackageUnusedStatement(const QString& stay, const QStringList& row, const QString& package);
QString ClearPackageStatement(const QString& stay);
// A package line from its cells (revenue, item, description, amount, quantity, reference, date and time).
QString SavePackageLineStatement(const QString& stay, const QStringList& cells, const QString& package);
QString SavePackageSummaryStatement(const QString& stay, const QString& name, lang::Currency amount,
                                    const QString& package);
// A ledger line of the deal: the sixteen positions of the charge posting.
struct PackageLedgerLine {
    bool inPatient = true;
    QString stay = {};
    QString hospNum = {};
    QString reference = {};
    QString revenue = {};
    QString item = {};
    QString quantity = {};
    QString amount = {};
    QString user = {};
    QString room = {};
    QString account = {};
    QString package = {};
};
QString PackageLedgerStatement(const PackageLedgerLine& line);
QString BillSavePackageStatement(const QString& package, const QString& stay);

// The reference of a package deal: the charge-slip number, with the printed-sequence prefix ("AR2" for an
// admission, "AR1" for a visit) in front when that sequence is on.
QString PackageReference(const QString& chargeSlip, bool inPatient, bool birSequence);

// A charge's date and time as the package line takes it ("mm/dd/yyyy hh:mm:ss"); empty for no date.
QString PackageLineDate(const QString& cell);

} // namespace discounts
