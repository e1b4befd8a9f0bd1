/*
 * Redeems loyalty points against a stay's bill and builds the statements and limits this needs.
 * RedeemLoyaltyPoints reads the bill, stops if a discount was had or nothing is due, shows the
 * card window modally, then posts a credit line and the programme's deduction in one transaction.
 * The programme code picks the tables and procedures throughout: VR goes to the patients' card,
 * any other code to the doctors' side. The card, points and limit functions here are not called by
 * that path.
 */
#include "posting/LoyaltyRedemption.h"

#include "core/Session.h"
#include "core/StayKind.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/PartitionShares.h"
#include "platform/ui/Dialogs.h"
#include "posting/frmLoyaltyCardRedeem.h"

#include <QStringList>

#include <cmath>

namespace posting {

namespace {

// The match is exact: "vr" in lower case or an empty code also counts as the doctors' program.
bool IsDoctorsProgram(const QString& code)
{
    return code != QLatin1String("VR");
}

} // namespace

QString LoyaltyBillStatement(const QString& stay)
{
    return QStringLiteral("BILLING..sp_TOLV_ComputeHospitalBill_Loyalty ") + db::Quote(stay);
}

QString LoyaltyCreditLineStatement(const QString& code, const QString& stay, const QString& hospNum,
                                   const QString& cardNo, lang::Currency amount, const QString& employeeCode,
                                   const QString& room)
{
    // The procedure takes its values by position, so their order must stay as it is. The card
    // number is sent for DL only; any other code leaves that position empty.
    const QStringList values{staykind::PatientType(stay),
                             stay,
                             hospNum,
                             QString(),
                             code,
                             code == QLatin1String("DL") ? cardNo : QString(),
                             QStringLiteral("1"),
                             lang::PlainAmount(amount),
                             employeeCode,
                             room,
                             QStringLiteral("C")};
    // Each of the eleven values is followed by a comma, and the two empty strings added at the end
    // close the list, which makes thirteen positions.
    QString sql = QStringLiteral("BILLING..sp_TOLV_SaveCharges ");
    for (const QString& value : values)
        sql += db::Quote(value) + QStringLiteral(", ");
    return sql + QStringLiteral("'',''");
}

QString LoyaltyDeductionStatement(const QString& code, const QString& stay, const QString& hospNum,
                                  const QString& cardNo, lang::Currency amount, const QString& employeeCode)
{
    // Five values fill six positions here, because %2 puts the stay in both second and fourth
    // place.
    if (!IsDoctorsProgram(code))
        return QStringLiteral("BILLING..spCash_Insert_CardTransaction_Deduct %1, %2, %3, %2, %4,%5")
            .arg(db::Quote(hospNum), db::Quote(stay), db::Quote(employeeCode), db::Quote(cardNo),
                 lang::PlainAmount(amount));
    // The last value is a fixed zero amount; the points redeemed go in the position before it.
    return QStringLiteral("BILLING..spDoctors_LoyaltyRedeem %1, %2, %3, '', '', %4, %5")
        .arg(db::Quote(cardNo), db::Quote(stay), db::Quote(staykind::PatientType(stay)), lang::PlainAmount(amount),
             lang::PlainAmount(lang::Currency()));
}

// The same card number is looked up as a hospital number for VR and as a doctor's code otherwise.
QString CardHolderStatement(const QString& code, const QString& cardNo)
{
    return code == QLatin1String("VR")
               ? QStringLiteral("select * from PATIENT_DATA..tbCardMaster where HospNum = ") + db::Quote(cardNo)
               : QStringLiteral("select * from BUILD_FILE..tbCoDoctor where DoctorID = ") + db::Quote(cardNo);
}

QString CardHolderNameStatement(const QString& cardNo)
{
    return QStringLiteral("select * from PATIENT_DATA..tbMaster where HospNum = ") + db::Quote(cardNo);
}

// A sum without grouping returns one row even when the card has no transactions, and Points is
// then null, so a reader must allow for null as well as for an empty result.
QString CardPointsStatement(const QString& code, const QString& cardNo)
{
    return code == QLatin1String("VR") ? QStringLiteral("select sum(Points) Points from BILLING..CardTransaction "
                                                        "where CardNumber = ") +
                                             db::Quote(cardNo)
                                       : QStringLiteral("select sum(HospitalPoints) Points "
                                                        "from BILLING..DoctorsLoyaltyTrans where DoctorID = ") +
                                             db::Quote(cardNo);
}

lang::Currency WholePart(lang::Currency amount)
{
    // Cuts the text at the decimal point and so never rounds up: 99.99 gives 99, and -12.50 gives
    // -12.
    return lang::CurrencyOrZero(lang::PlainAmount(amount).section(QLatin1Char('.'), 0, 0));
}

QString PointsLimitRefusal(lang::Currency bill, lang::Currency redeemable, lang::Currency points)
{
    if (points < lang::Currency())
        return QStringLiteral("Points to apply must not be less than zero.");
    // This check and the next split on which limit is smaller, so just one of them can apply. With
    // a bill of 800 and 1,000 redeemable, 900 points pass here and are refused by the next check,
    // while 800 pass both.
    if (bill >= redeemable && points > redeemable)
        return QStringLiteral("Points to apply must be less than or equal to the redeemable points.");
    if (bill < redeemable && points > bill)
        return QStringLiteral("Points to apply must be less than or equal to the amount of charge slip.");
    // Applies on top of the smaller limit: with a bill of 80,000 and 60,000 redeemable, 55,000
    // points get this far and are refused, and exactly 50,000 pass.
    if (points > lang::Currency(50000))
        return QStringLiteral("Card holder can only redeem 50,000 points per transaction.");
    return QString();
}

void RedeemLoyaltyPoints(const QString& code, const QString& stay, const QString& hospNum, const QString& room)
{
    db::Connection& connection = session::Connection();
    LoyaltyBill bill;
    db::Recordset rs = connection.OpenRecordset(LoyaltyBillStatement(stay));
    // With no open recordset or no row the bill stays at zero, and the redemption ends below
    // without a message.
    if (rs.IsOpen() && !rs.Eof()) {
        // A null field counts as zero instead of going through the conversion.
        const auto amount = [&rs](const QString& field) {
            const QVariant value = rs[field];
            return value.isNull() ? lang::Currency() : lang::CCur(value);
        };
        bill.services = amount(QStringLiteral("Services"));
        // The discount is read for VR alone, so a discount on the stay does not stop the doctors'
        // program.
        bill.discount = IsDoctorsProgram(code) ? lang::Currency() : amount(QStringLiteral("Discount"));
    }
    rs.Close();
    if (!bill.discount.IsZero()) {
        ui::MsgBox(QStringLiteral("Redemtion of points is not allowed because the patient availed of other discounts."),
                   ui::vbInformation | ui::vbOKOnly, QString());
        return;
    }
    if (bill.services <= lang::Currency())
        return;

    // The window is the shared default one, so values of an earlier redemption are cleared before
    // it is shown. Show is modal, and the results are read once it returns.
    frmLoyaltyCardRedeem& window = frmLoyaltyCardRedeem::Default();
    window.LoyaltyCode = code;
    window.UsedPoints = lang::Currency();
    window.Amount = lang::Currency();
    window.ChargeSlip = bill.services;
    window.CardNo.clear();
    window.Show(ui::Modal);
    // A window closed without acceptance counts as an amount of zero, which ends the redemption
    // before anything is posted.
    const QString card = window.Accepted ? window.CardNo : QString();
    const lang::Currency amount = window.Accepted ? window.Amount : lang::Currency();
    if (amount.IsZero())
        return;

    // The credit line and the programme's deduction land together or not at all.
    const QString employee = session::User().employeecode();
    session::SaveInTransaction([&](db::Connection& lines) {
        // The credit lowers what the stay's account is charged: refused where the partition's shares would leave it
        // less than nothing.
        const receivable::ShareGuard shares(lines, stay);
        // Both statements run on the connection the transaction hands in. The share guard is
        // created before them and asked after them, while the transaction is still open, so it
        // judges the stay with the credit line already posted.
        lines.Execute(LoyaltyCreditLineStatement(code, stay, hospNum, card, amount, employee, room));
        lines.Execute(LoyaltyDeductionStatement(code, stay, hospNum, card, amount, employee));
        shares.Refuse();
    });
}

} // namespace posting
