#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/lang/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/DiscountItems.h"
#include "platform/localserver/procedures/Billing/PartitionFees.h"
#include "platform/localserver/procedures/Billing/ReceivableLines.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/LineMeaning.h"

#include <QHash>

#include <optional>

// Stores the partition of a stay among its accounts. sp_TOLV_MultipleCompany takes the five-account
// form (26 values: stay; primary and five accounts; six totals; user; six hospital-bill shares; six
// fee shares), sp_TOLV_MultipleCompany_Ver2 the ten-account form (46 values, the same pattern with
// eleven accounts). The stay's stored partition is replaced: one primary row, then one row per
// account given, in slot order, with AccountIndex the slot (the five-account slotNumbers are 0, 1, 2, 4
// and 5). An account that had a transmittal invoice keeps it. The fee lines given to accounts go
// back to the primary: the fee-line procedures that follow set them anew. Each account's share moves to
// its receivable lines.
namespace localserver::procedures {

namespace {

QVariant Amount(const QVariant& value)
{
    return MoneyAmountOrZero(value).ToString();
}

// An amount as sent, read from its text (refused as the server refuses it).
lang::Currency AmountOf(const QVariant& value)
{
    return MoneyAmountOrZero(value);
}

// What the stay owes now on one side of its bill (the doctors' fees, or the hospital bill: its other lines), read
// under the partition's own transaction and rounded to the cent as the shares are; nothing when it is beyond what
// money holds.
std::optional<lang::Currency> OwedOnSide(ProcedureContext& context, const QString& stay, bool doctorsFees)
{
    const QVariant owed = context.Scalar(
        QStringLiteral("SELECT printf('%.4f', sum(%1)) FROM %2 WHERE IDNum = ?1 AND %3 = %4")
            .arg(receivable::OwedSql(QString()), StayLedgerTable(stay), receivable::DoctorsSideSql(QString()))
            .arg(doctorsFees ? 1 : 0),
        {stay});
    try {
        return lang::RoundHalfAway(lang::CurrencyOrZero(owed.toString()), 2);
    } catch (const lang::Error&) {
        return std::nullopt;
    }
}

// The shares of one side of the bill, the primary account's first, and what the stay owes there now.
struct BillSide {
    QString name;
    QList<lang::Currency> shares;
    std::optional<lang::Currency> owed;
};

// No account takes less than nothing: the primary keeps what the others leave it, so a share below zero gives the
// others more than the stay owes. Only a stay that owes less than nothing on a side (it was paid more than its
// bill) leaves its primary account that much below zero.
void RefuseSharesBelowZero(const BillSide& side)
{
    const lang::Currency floor = side.owed && *side.owed < lang::Currency() ? *side.owed : lang::Currency();
    for (qsizetype k = 0; k < side.shares.size(); ++k) {
        if (side.shares[k] < (k == 0 ? floor : lang::Currency()))
            throw db::Error(QStringLiteral("A share of %1 of the %2 is less than zero. Nothing was saved.")
                                .arg(lang::GroupedAmount(side.shares[k]), side.name));
    }
}

// A partition is worked out from what the stay owed when it was read. A payment saved since lowered what the
// stay owes and the share of the account that paid; shares that still give the accounts more of a side of the
// bill than the stay owes there now would undo that payment, whichever window (or workstation) sends them.
void RefuseSharesBeyondWhatIsOwed(const BillSide& side)
{
    if (!side.owed)
        return;
    lang::Currency given;
    for (const lang::Currency& share : side.shares)
        given += share;
    if (given > *side.owed && given > lang::Currency())
        throw db::Error(QStringLiteral("The partition gives the accounts %1 of the %2, more than the %3 the stay "
                                       "owes now: a payment was saved since its shares were worked out. Nothing was "
                                       "saved.")
                            .arg(lang::GroupedAmount(given), side.name, lang::GroupedAmount(*side.owed)));
}

// One account per stay: the partition's primary account is the one the stay's admission or visit names now. A
// partition worked out before another workstation gave the stay another account would share its bill from an account
// that no longer holds it, whichever window sends it.
void RefuseAnotherPrimaryAccount(ProcedureContext& context, const QString& stay, const QString& primary)
{
    const QString own = context
                            .Scalar(QStringLiteral("SELECT coalesce((SELECT max(nullif(trim(AccountNum), '')) FROM "
                                                   "Patient_Data.tbPatient WHERE IDNum = ?1), (SELECT "
                                                   "max(nullif(trim(AccountNum), '')) FROM Patient_Data.tbOutPatient "
                                                   "WHERE IDNum = ?1))"),
                                    {stay})
                            .toString()
                            .trimmed();
    if (!primary.isEmpty() && !own.isEmpty() && primary.compare(own, Qt::CaseInsensitive) != 0)
        throw db::Error(QStringLiteral("The partition names %1 as the primary account of stay %2, whose account is %3 "
                                       "now: the stay was given another account since its shares were worked out. "
                                       "Nothing was saved.")
                            .arg(primary, stay, own));
}

ProcedureFn Save(int accounts, const QList<int>& slotNumbers)
{
    return [accounts, slotNumbers](ProcedureContext& context, const Arguments& args) {
        const int expected = 2 + 4 * accounts;
        if (args.size() != expected)
            throw db::Error(
                QStringLiteral("The partition takes %1 values; %2 were given.").arg(expected).arg(args.size()));
        const QString stay = args.value(0).toString().trimmed();
        auto account = [&](int k) { return args.value(1 + k).toString().trimmed(); };
        auto total = [&](int k) { return Amount(args.value(1 + accounts + k)); };
        const QString user = args.value(1 + 2 * accounts).toString().trimmed();
        auto hospBill = [&](int k) { return Amount(args.value(2 + 2 * accounts + k)); };
        auto profFee = [&](int k) { return Amount(args.value(2 + 3 * accounts + k)); };
        auto share = [&](int k) {
            return !(AmountOf(args.value(1 + accounts + k)).IsZero() &&
                     AmountOf(args.value(2 + 2 * accounts + k)).IsZero() &&
                     AmountOf(args.value(2 + 3 * accounts + k)).IsZero());
        };

        // A share is never dropped for want of its account: the partition stored would cover less than the
        // bill its shares were checked against.
        for (int k = 1; k < accounts; ++k) {
            if (account(k).isEmpty() && share(k))
                throw db::Error(QStringLiteral("A share of the partition is given to no account. Nothing was saved."));
        }
        BillSide hospital{QStringLiteral("hospital bill"), {}, std::nullopt};
        BillSide fees{QStringLiteral("doctors' fees"), {}, std::nullopt};
        QList<lang::Currency> totals;
        for (int k = 0; k < accounts; ++k) {
            totals << AmountOf(args.value(1 + accounts + k));
            hospital.shares << AmountOf(args.value(2 + 2 * accounts + k));
            fees.shares << AmountOf(args.value(2 + 3 * accounts + k));
        }

        ProcedureResult result;
        context.Atomically([&] {
            RefuseAnotherPrimaryAccount(context, stay, account(0));
            hospital.owed = OwedOnSide(context, stay, false);
            fees.owed = OwedOnSide(context, stay, true);
            BillSide whole{QStringLiteral("bill"), totals, std::nullopt};
            if (hospital.owed && fees.owed)
                whole.owed = *hospital.owed + *fees.owed;
            for (const BillSide* side : {&hospital, &fees, &whole})
                RefuseSharesBelowZero(*side);
            RefuseSharesBeyondWhatIsOwed(hospital);
            RefuseSharesBeyondWhatIsOwed(fees);
            QHash<QString, QVariant> invoices;
            const db::ResultSet old = context.Query(
                QStringLiteral(
                    "SELECT upper(trim(AccountNum)), InvoiceNum FROM Billing.tbTolvPartition WHERE IDNum = ?1 "
                    "AND InvoiceNum IS NOT NULL"),
                {stay});
            for (const QList<QVariant>& row : old.rows)
                invoices.insert(row.value(0).toString(), row.value(1));
            context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvPartition WHERE IDNum = ?1"), {stay});
            context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvPartitionPF WHERE IDNum = ?1"), {stay});
            const QString insert = QStringLiteral(
                "INSERT INTO Billing.tbTolvPartition (IDNum, AccountNum, IsPrimary, AccountIndex, Amount, HospBill, "
                "ProfFee, InvoiceNum) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
            // Without a primary account given, the stay's own keeps the remainder (the old partition is gone).
            const QString primary = account(0).isEmpty() ? PrimaryAccountOf(context, stay) : account(0);
            context.Execute(insert, {stay, primary, 1, QVariant(), total(0), hospBill(0), profFee(0),
                                     invoices.value(primary.toUpper())});
            for (int k = 1; k < accounts; ++k) {
                if (account(k).isEmpty())
                    continue;
                context.Execute(insert, {stay, account(k), 0, slotNumbers[k - 1], total(k), hospBill(k), profFee(k),
                                         invoices.value(account(k).toUpper())});
            }
            context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvMultipleCompanyMaster WHERE IDNum = ?1"), {stay});
            context.Execute(
                QStringLiteral("INSERT INTO Billing.tbTolvMultipleCompanyMaster (IDNum, PrimaryAccount, "
                               "PrimaryAccountAmount, Account1, Account1Amount, HospBillPrimary, HospBill1, "
                               "ProfFeePrimary, ProfFee1, UserID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
                {stay, primary, total(0), account(1), total(1), hospBill(0), hospBill(1), profFee(0), profFee(1),
                 user});
            // The shares move to their accounts by the rule written once in T-SQL (spTolv_ShareStay), which the
            // partition's reset runs too.
            const ProcedureFn share =
                Registry::FindProcedure(QStringLiteral("Billing"), QStringLiteral("spTolv_ShareStay"));
            if (!share)
                throw db::Error(QStringLiteral("Could not find stored procedure 'spTolv_ShareStay'."));
            share(context, {stay});
        });
        return result;
    };
}

} // namespace

QString PrimaryAccountOf(ProcedureContext& context, const QString& stay)
{
    return context.Scalar(QStringLiteral("SELECT ") + receivable::RemainderAccountSql(QStringLiteral("?1")), {stay})
        .toString()
        .trimmed();
}

void Register_Billing_sp_TOLV_MultipleCompany()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_MultipleCompany"),
                           Save(6, {0, 1, 2, 4, 5}));
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_MultipleCompany_Ver2"),
                           Save(11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

} // namespace localserver::procedures
