#include "allocation/RefundVoucherRules.h"

#include "allocation/AllocationLine.h"
#include "core/StayKind.h"
#include "platform/db/SqlText.h"
#include "platform/documents/CashierDocuments.h"
#include "platform/lang/Conversions.h"

#include <QStringList>

namespace allocation {

using lang::Currency;

const QList<RefundTypeOption>& RefundTypeOptions()
{
    static const QList<RefundTypeOption> options{
        {"&Hospital Payment Only", QLatin1Char('A'), false, ""},
        {"&Medicare Payment Only", QLatin1Char('B'), false, ""},
        {"To P&rof. Fee Payment", QLatin1Char('C'), true, ""},
        {"Excess payment for Special Procedures and others (done outside the Hospital)", QLatin1Char('H'), false,
         "PAYMENT FOR SPECIAL PROCEDURES"},
        {"Payment for Hospital Lithotripter", QLatin1Char('E'), false, "PAYMENT TO VORN LITHOTRIPTER, INC."},
        {"Payment for Doctor's Materials", QLatin1Char('F'), true, "PAYMENT FOR DOCTOR`S MATERIALS & SUPPLIES"},
        {"Payment for Doctor's Medicines", QLatin1Char('G'), true, "PAYMENT FOR DOCTOR`S MEDICINES"},
        {"Pr&of. Fee to Hospital Payment", QLatin1Char('I'), true, ""},
        {"&Prof. Fee Only", QLatin1Char('J'), true, ""},
    };
    return options;
}

int OptionOfRefundType(const QString& type)
{
    const QString t = documents::ListedRefundType(type);
    if (t == QLatin1String("I") || t == QLatin1String("J") || t.size() != 1)
        return -1;
    const auto& options = RefundTypeOptions();
    for (int i = 0; i < options.size(); ++i)
        if (options[i].letter == t[0])
            return i;
    return -1;
}

QString RefundVoucherNumber(qint64 drawn)
{
    return QStringLiteral("%1R").arg(drawn, 8, 10, QLatin1Char('0'));
}

QString RefundCounterReadSql()
{
    return QStringLiteral("SELECT ( ISNULL(LastRVNum, 0 ) + 1 ) as RVNum FROM BILLING..tbBillRefundVoucherNumber");
}

QString RefundCounterUpdateSql(qint64 drawn)
{
    return QStringLiteral("UPDATE Billing..tbBillRefundVoucherNumber SET LastRVNum = ") + QString::number(drawn);
}

QString SearchRefundVoucherSql(const QString& number)
{
    return QStringLiteral("Billing..sp_Billing_Search_Refund_Voucher ") + db::Quote(number);
}

QString SearchDoctorWithHoldingSql(const QString& doctor)
{
    return QStringLiteral("Billing..spTolv_SearchDoctorWithHolding ") + db::Quote(doctor);
}

QString SaveRefundVoucherSql(const RefundVoucherRow& row, const QString& user)
{
    return QStringLiteral("Billing..sp_Billing_Save_Refund_Voucher ") + db::Quote(row.number) + QStringLiteral(", ") +
           db::Quote(row.stay) + QStringLiteral(", ") + db::Quote(row.hospNum) + QStringLiteral(", ") +
           lang::CStr(row.amount) + QStringLiteral(", ") + db::Quote(row.type) + QStringLiteral(", ") +
           db::Quote(row.doctor) + QStringLiteral(", ") + db::Quote(row.account) + QStringLiteral(", ") +
           lang::CStr(row.tax) + QStringLiteral(", ") + db::Quote(row.recipient) + QStringLiteral(", ") +
           db::Quote(row.relationship) + QStringLiteral(", ") + db::Quote(user) + QStringLiteral(" ");
}

QList<RefundLine> RefundLines(const QString& type, Currency refund, Currency payment, Currency tax,
                              const QString& doctor)
{
    const QString d = QStringLiteral("D");
    const QString p = QStringLiteral("P");
    const RefundLine rv{QStringLiteral("RV"), QString(), refund, d};
    const QChar t = type.trimmed().toUpper().isEmpty() ? QChar() : type.trimmed().toUpper()[0];
    switch (t.unicode()) {
    case 'A':
        return {rv};
    case 'B':
        return {{QStringLiteral("99"), QString(), refund, d}};
    case 'C':
        return {rv, {QStringLiteral("FP"), doctor, payment, p}};
    case 'D':
        // The excess moved to the fee is the payment and the tax withheld from it together: the refund line takes
        // both, so the stay's credit falls by what left it and no credit is made of the tax.
        return {{QStringLiteral("RV"), QString(), refund + tax, d},
                {QStringLiteral("FP"), doctor, payment, p},
                {QStringLiteral("WD"), doctor, tax, p}};
    case 'E':
    case 'F':
    case 'G':
    case 'H':
        // A line of what was paid for, posted beside the refund line at minus the refund, would give the stay back
        // the credit the voucher paid out. A doctor's materials or medicines paid with his tax withheld pay out the
        // payment and the tax together, as a type D does: the refund line takes both, or the tax would stay on the
        // stay as a credit that nothing holds and another voucher would pay out again.
        return {{QStringLiteral("RV"), QString(), refund + tax, d}};
    case 'I':
        // The doctor's payment taken back raises the fees; the same money comes back to the hospital bill as a refund
        // taken back, which lowers it (a refund to a doctor, RD, is of the doctors' side and would move nothing).
        return {{QStringLiteral("FP"), doctor, -refund, d}, {QStringLiteral("RV"), doctor, -payment, d}};
    case 'J':
        return {{QStringLiteral("FP"), doctor, -refund, d}};
    default:
        return {};
    }
}

QString SpecificationCode(const QString& type)
{
    const QString t = type.trimmed().toUpper();
    if (t == QLatin1String("E"))
        return QStringLiteral("CA");
    if (t == QLatin1String("F"))
        return QStringLiteral("MT");
    if (t == QLatin1String("G"))
        return QStringLiteral("DX");
    if (t == QLatin1String("H"))
        return QStringLiteral("SP");
    return {};
}

QString AccountBalancesOfStaySql(const QString& stay)
{
    return QStringLiteral("SELECT LTRIM(RTRIM(AccountNum)) AS AccountNum, ISNULL(SUM(Amount), 0) AS Balance FROM "
                          "Billing..tbTolvLedger WHERE IDNum = ") +
           db::Quote(stay) +
           QStringLiteral(" AND LTRIM(RTRIM(ISNULL(AccountNum, ''))) <> '' GROUP BY "
                          "LTRIM(RTRIM(AccountNum))");
}

QString RefundingAccount(const QList<AccountBalance>& balances, const QString& ledgerAccount, Currency refund)
{
    const AccountBalance* most = nullptr;
    for (const AccountBalance& b : balances) {
        if (b.account.compare(ledgerAccount.trimmed(), Qt::CaseInsensitive) == 0 && Currency() - b.balance >= refund)
            return ledgerAccount;
        if (!most || b.balance < most->balance)
            most = &b;
    }
    return most && Currency() - most->balance >= refund ? most->account : ledgerAccount;
}

bool MovesWithinTheStay(const QString& type)
{
    return type.trimmed().toUpper() == QLatin1String("I");
}

bool MovesToADoctorsFee(const QString& type)
{
    const QString t = type.trimmed().toUpper();
    return t == QLatin1String("C") || t == QLatin1String("D");
}

bool PaysBackADoctorsExcess(const QString& type)
{
    return type.trimmed().toUpper() == QLatin1String("J");
}

QString RefundChargeSql(const RefundVoucherRow& voucher, const RefundLine& line, const QString& user)
{
    const QStringList values{db::Quote(staykind::PatientType(voucher.stay)),
                             db::Quote(voucher.stay),
                             db::Quote(voucher.hospNum),
                             db::Quote(voucher.number),
                             db::Quote(line.revenueCode),
                             db::Quote(line.item),
                             db::Quote(QStringLiteral("1")),
                             lang::CStr(line.amount),
                             db::Quote(user),
                             db::Quote(QString()),
                             db::Quote(line.lineClass),
                             db::Quote(QString()),
                             db::Quote(QString()),
                             db::Quote(line.account.isEmpty() ? voucher.account : line.account)};
    return QStringLiteral("BILLING..sp_TOLV_SaveCharges ") + values.join(QLatin1Char(','));
}

QString SpecialProcedureSpecificationSql(const QString& stay, const QString& voucher, const QString& description,
                                         const QString& revenueCode, Currency amount)
{
    return QStringLiteral("Billing..spTolv_SaveSpecialProcedureSpecification ") + db::Quote(stay) +
           QStringLiteral(",") + db::Quote(voucher) + QStringLiteral(",") + db::Quote(description.toUpper()) +
           QStringLiteral(",") + db::Quote(revenueCode) + QStringLiteral(",") + lang::CStr(amount) +
           QStringLiteral(",''");
}

} // namespace allocation
