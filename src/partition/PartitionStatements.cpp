/*
 * Builds the SQL text that the partition windows run to load and to save a partition; nothing is
 * executed here. Each builder returns complete text, apart from the flag builder, which returns
 * two statements. Texts such as stays, accounts, codes and the user go through db::Quote, while
 * amounts are written bare as numbers. Where in-patients and out-patients are kept in different
 * tables or procedures, the stay number passed in decides which one is named.
 */
#include "partition/PartitionStatements.h"

#include "core/StayKind.h"
#include "platform/db/SqlText.h"

namespace partition {

namespace {

// The accounts (apostrophes), totals, user and shares in the order of the partition procedures:
// primary first, then the partitions in layout order.
QString PartitionPositions(const VariantSpec& spec, const PartitionValues& values, const QString& user)
{
    // This order is the contract with the procedures, which take their arguments by position. Five
    // partitions give 6 accounts, 6 totals, the user and 12 shares, 25 in all, and the stay in
    // front makes 26. Ten partitions give 11 + 11 + 1 + 22 = 45, and 46 with the stay.
    QList<int> order{spec.primarySlot};
    order += spec.partitionSlots;
    QStringList accounts, totals, shares;
    for (int slot : order) {
        accounts << db::Quote(values.account.value(slot));
        // Totals and shares go in unquoted, so the caller must supply a number text for the
        // primary and each partition slot. A missing entry would leave nothing between two commas
        // and break the statement.
        totals << values.total.value(slot);
    }
    // The shares go column by column: the hospital shares of all slots first, then all fee shares.
    // They are not paired slot by slot.
    for (const QMap<int, QString>* column : {&values.hospital, &values.totalPF})
        for (int slot : order)
            shares << column->value(slot);
    return accounts.join(QStringLiteral(", ")) + QStringLiteral(", ") + totals.join(QStringLiteral(", ")) +
           QStringLiteral(", ") + db::Quote(user) + QStringLiteral(", ") + shares.join(QStringLiteral(", "));
}

} // namespace

QString SavedPartitionCall(const VariantSpec& spec, int activatePartitionV2, const QString& stay)
{
    // Both conditions are needed: a five-account window keeps to _Ver2 even with the switch at 1.
    // The save compares the result of this same call with what was loaded, so both uses must pass
    // the same arguments.
    const bool ver3 = spec.readsVer3WhenSwitched && activatePartitionV2 == 1;
    return (ver3 ? QStringLiteral("Billing..sp_TOLV_LoadMultipleCompanies_Ver3 ")
                 : QStringLiteral("Billing..sp_TOLV_LoadMultipleCompanies_Ver2 ")) +
           db::Quote(stay);
}

QString ProfessionalFeesCall(const QString& stay, const QString& account)
{
    return QStringLiteral("Billing..sp_TOLV_LoadProfessionalFees ") + db::Quote(stay) + QStringLiteral(", ") +
           db::Quote(account);
}

QString JeltoHospitalBillCall(const QString& stay)
{
    return QStringLiteral("Billing..[sp_TOLV_ComputeCompleteHospitalBill_NoDeductions] ") + db::Quote(stay);
}

QString JeltoMedicalFeeCall(const QString& stay)
{
    return QStringLiteral("Billing..[sp_TOLV_ComputeConfinementMedicalFee_NoDeductions] ") + db::Quote(stay);
}

QString MultipleCompanyStatement(const VariantSpec& spec, const QString& stay, const PartitionValues& values,
                                 const QString& user)
{
    return (spec.tenAccountStatement ? QStringLiteral("Billing..sp_TOLV_MultipleCompany_Ver2 ")
                                     : QStringLiteral("Billing..sp_TOLV_MultipleCompany ")) +
           db::Quote(stay) + QStringLiteral(", ") + PartitionPositions(spec, values, user);
}

QString FeeLineText(FeeLineStatement kind, const QString& stay, const QString& code, const QString& account,
                    const QString& primaryAccount, lang::Currency amount, const QString& user, const QString& revenueId)
{
    // The name starts empty and the switch has no default, so a new FeeLineStatement needs its own
    // case here. The three forms share their first six arguments, and only Ver2 adds a seventh.
    QString name;
    switch (kind) {
    case FeeLineStatement::Plain:
        name = QStringLiteral("sp_TOLV_UpdateAccountProfessionalFees");
        break;
    case FeeLineStatement::Paid:
        name = QStringLiteral("sp_TOLV_UpdateAccountProfessionalFees_PaidAccounts");
        break;
    case FeeLineStatement::Ver2:
        name = QStringLiteral("sp_TOLV_UpdateAccountProfessionalFeesVer2");
        break;
    }
    QString text = QStringLiteral("Billing..") + name + QLatin1Char(' ') + db::Quote(stay) + QStringLiteral(", ") +
                   db::Quote(code) + QStringLiteral(", ") + db::Quote(account) + QStringLiteral(", ") +
                   db::Quote(primaryAccount) + QStringLiteral(", ") + GeneralNumberText(amount) + QStringLiteral(", ") +
                   db::Quote(user);
    // The revenue code travels with one blank after it, as the server's procedure has always received it.
    if (kind == FeeLineStatement::Ver2)
        text += QStringLiteral(", ") + db::Quote(revenueId + QLatin1Char(' '));
    return text;
}

QString PartitionRecomputeStatement(const QString& stay)
{
    return (staykind::IsInPatient(stay) ? QStringLiteral("Billing..sp_Tolv_RecomputeInpatient ")
                                        : QStringLiteral("Billing..sp_Tolv_RecomputeOutpatient ")) +
           db::Quote(stay);
}

QStringList MultipleFlagStatements(const QString& stay, bool multiple)
{
    const QString flag = multiple ? QStringLiteral("1") : QStringLiteral("0");
    const QString record = staykind::IsInPatient(stay) ? QStringLiteral("PATIENT_DATA..tbPatient")
                                                       : QStringLiteral("PATIENT_DATA..tbOutPatient");
    // The two-argument form of arg fills both places in one pass, so text put in for %1 is not
    // searched again for %2. The caller runs the two statements in list order.
    return {QStringLiteral("Update Billing..tbtolvmaster set ismultiple = %1 where idnum =  ").arg(flag) +
                db::Quote(stay),
            QStringLiteral("Update %1 set ismultiple = %2 where idnum =  ").arg(record, flag) + db::Quote(stay)};
}

QString RevenueIdQuery(const QString& code, const QString& stay)
{
    // A visit's lines are in the out-patient ledger; looking there finds its revenue code.
    return (staykind::IsInPatient(stay)
                ? QStringLiteral("Select RevenueID from billing..tbbilldailybill where itemID =")
                : QStringLiteral("Select RevenueID from billing..tbbillopdailyout where itemID =")) +
           db::Quote(code) + QStringLiteral(" and idnum =") + db::Quote(stay);
}

QString OthersSoaQuery(const QString& stay, const QString& account, const QString& code)
{
    // SUM without GROUP BY returns one row even when no line matches, and its value is then NULL.
    // IsOthersSOAAmountZero relies on this and reads NULL as zero.
    return (staykind::IsInPatient(stay)
                ? QStringLiteral("SELECT SUM(AMOUNT) AS AMOUNT FROM BILLING..BILLINGOTHERSSOA where itemID =")
                : QStringLiteral("SELECT SUM(AMOUNT) AS AMOUNT FROM BILLING..OPBILLINGOTHERSSOA where itemID =")) +
           db::Quote(code) + QStringLiteral(" and idnum =") + db::Quote(stay) + QStringLiteral(" and accountnum =") +
           db::Quote(account);
}

} // namespace partition
