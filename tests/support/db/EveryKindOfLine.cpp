/*
 * Posts a fixed set of bill lines on a stay and adds up, line by line, what a stay's bill lines
 * make it owe. The posting goes through the charge-saving procedure, while the sum reads the bill
 * table directly and takes each line's effect from receivable::MeaningOf. The two halves share
 * only the database and the stay number, so the sum also counts lines posted by other means.
 */
#include "support/db/EveryKindOfLine.h"

#include "core/StayKind.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"

namespace support {

void PostEveryKindOfLine(db::Connection& connection, const QString& stay, const QString& hospNum,
                         const QString& account)
{
    // By class the D amounts come to 4,650, the P amounts to 3,700 and the C amounts to 7,250;
    // adding D and P and subtracting C gives the header's 1,100. Changing a row changes both
    // totals stated there.
    const struct {
        QString reference, code, item;
        const char* amount;
        const char* lineClass;
    } lines[] = {
        {kChargeSlipOfEveryKind, "LB", "LB101", "500", "D"},
        {kChargeSlipOfEveryKind, "LB", "LB101", "100", "C"},
        {"C900002AR", "RB", "RB100", "-250", "D"},
        {"C900003AR", "MD", "1001", "2000", "P"},
        {"C900004AR", "MD", "1002", "300", "D"},
        {"DS00001", "DS", "", "400", "C"},
        {"DS00001", "FD", "1001", "200", "P"},
        {"C900005AR", "OR", "PKG01", "2500", "D"},
        {"C900005AR", "PK", "", "300", "D"},
        {"C900005AR", "EP", "", "800", "D"},
        {"OR990002", "AF", "", "450", "C"},
        {kReceiptOfEveryKind, "CP", "", "5000", "C"},
        {kReceiptOfEveryKind, "FP", "1001", "1000", "P"},
        {kReceiptOfEveryKind, "66", "1001", "100", "P"},
        {"00000124R", "RV", "", "500", "D"},
        {"00000124R", "FP", "1002", "270", "P"},
        {"00000124R", "WD", "1002", "30", "P"},
        {"SD00001", "SD", "", "700", "C"},
        {"SD00002", "SF", "1001", "100", "P"},
        {"PHIC9002", "MC", "", "600", "C"},
    };
    // The procedure takes its arguments by position, so their order must stay. The amount alone
    // goes unquoted, as a number, which lets -250 through with its sign.
    for (const auto& line : lines)
        connection.Execute(QStringLiteral("BILLING..sp_TOLV_SaveCharges ") +
                           QStringList{db::Quote(staykind::PatientType(stay)), db::Quote(stay), db::Quote(hospNum),
                                       db::Quote(line.reference), db::Quote(line.code), db::Quote(line.item),
                                       db::Quote(QStringLiteral("1")), QString::fromLatin1(line.amount),
                                       db::Quote(QStringLiteral("00123")), db::Quote(QString()),
                                       db::Quote(QString::fromLatin1(line.lineClass)), db::Quote(QString()),
                                       db::Quote(QString()), db::Quote(account)}
                               .join(QLatin1Char(',')));
}

lang::Currency OwedByDefinition(db::Connection& connection, const QString& stay,
                                const std::function<bool(const receivable::LineMeaning&)>& keep,
                                const QString& reference)
{
    const QString lines = staykind::IsInPatient(stay) ? QStringLiteral("Billing..tbBillDailyBill")
                                                      : QStringLiteral("Billing..tbBillOPDailyOut");
    // The loop reads the fields by position: 0 code, 1 class, 2 amount, 3 reference.
    db::Recordset rs = connection.Execute(QStringLiteral("SELECT RevenueID, DrCr, Amount, RefNum FROM ") + lines +
                                          QStringLiteral(" WHERE IDNum = ") + db::Quote(stay));
    lang::Currency owed;
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        // The stored reference is trimmed before comparing, the argument is not.
        if (!reference.isEmpty() && rs.FieldText(3).trimmed() != reference)
            continue;
        const receivable::LineMeaning meaning = receivable::MeaningOf(rs.FieldText(0), rs.FieldText(1));
        if (keep && !keep(meaning))
            continue;
        // The amount's own sign is kept and multiplied by the meaning's factor, so a negative
        // amount reverses its line's effect.
        owed += lang::CurrencyOrZero(rs.FieldText(2)) * meaning.owed;
    }
    return owed;
}

// Fits OwedByDefinition's `keep`, which then leaves out lines of other kinds.
bool IsCharge(const receivable::LineMeaning& meaning)
{
    return meaning.kind == receivable::LineKind::Charge || meaning.kind == receivable::LineKind::DoctorsFee;
}

} // namespace support
