#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/LineSides.h"

// Loyalty points paying part of a stay's bill.
//   sp_TOLV_ComputeHospitalBill_Loyalty 'stay': one row, Services what the stay still owes of its hospital bill
//     by the one reading of a line (the doctors' side aside) and Discount the discounts already given (lines
//     coded DS);
//   spCash_Insert_CardTransaction_Deduct 'hosp', 'stay', 'employee', 'stay', 'card', amount: the patient's
//     card gives up the points (a negative movement);
//   spDoctors_LoyaltyRedeem 'doctor', 'stay', 'type', '', '', amount, 0.00: the doctor's program gives them up.
// A deduction larger than the points held, of no points, or of a card or doctor not on file is refused.
namespace localserver::procedures {

namespace {

QString LoyaltyArg(const Arguments& args, int i)
{
    return args.value(i).toString().trimmed();
}

double LoyaltyPointsArg(const Arguments& args, int i)
{
    bool ok = false;
    const double points = LoyaltyArg(args, i).toDouble(&ok);
    if (!ok)
        throw db::Error(QStringLiteral("Error converting data type varchar to numeric."));
    if (points <= 0)
        throw db::Error(QStringLiteral("Points to redeem must be more than 0."));
    return points;
}

void RequireBalance(double held, double points) // not money: loyalty points
{
    if (points > held + 0.00005)
        throw db::Error(QStringLiteral("Not enough points: %1 held, %2 asked.").arg(held).arg(points));
}

ProcedureResult LoyaltyBill(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral(
            "WITH l AS (SELECT RevenueID, DrCr, Amount FROM Billing.tbBillDailyBill WHERE IDNum = ?1 "
            "           UNION ALL SELECT RevenueID, DrCr, Amount FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1) "
            "SELECT %1 AS Services, "
            "       round(total(CASE WHEN RevenueID = 'DS' THEN -%2 END), 4) AS Discount "
            "FROM l HAVING count(*) > 0")
            .arg(OwedOnSide(QString(), receivable::Side::HospitalBill), receivable::OwedSql(QString())),
        {LoyaltyArg(args, 0)}));
    return result;
}

ProcedureResult CardDeduct(ProcedureContext& context, const Arguments& args)
{
    const QString card = LoyaltyArg(args, 4);
    const double points = LoyaltyPointsArg(args, 5);
    if (context.Scalar(QStringLiteral("SELECT 1 FROM Patient_Data.tbCardMaster WHERE HospNum = ?1"), {card}).isNull())
        throw db::Error(QStringLiteral("Card number %1 is not on file.").arg(card));
    RequireBalance(
        context
            .Scalar(QStringLiteral("SELECT total(Points) FROM Billing.CardTransaction WHERE CardNumber = ?1"), {card})
            .toDouble(), // not money: points
        points);
    ProcedureResult result;
    result.rowsAffected = context.Execute(
        QStringLiteral("INSERT INTO Billing.CardTransaction (CardNumber, HospNum, IDNum, Points, UserID, TransDate) "
                       "VALUES (?1, ?2, ?3, round(?4, 4), ?5, ?6)"),
        {card, LoyaltyArg(args, 0), LoyaltyArg(args, 1), -points, LoyaltyArg(args, 2), StoredDateTime(context.Now())});
    return result;
}

ProcedureResult DoctorRedeem(ProcedureContext& context, const Arguments& args)
{
    const QString doctor = LoyaltyArg(args, 0);
    const double points = LoyaltyPointsArg(args, 5);
    if (context.Scalar(QStringLiteral("SELECT 1 FROM Build_File.tbCoDoctor WHERE DoctorID = ?1"), {doctor}).isNull())
        throw db::Error(QStringLiteral("Doctor %1 is not on file.").arg(doctor));
    RequireBalance(context
                       .Scalar(QStringLiteral("SELECT total(HospitalPoints) FROM Billing.DoctorsLoyaltyTrans "
                                              "WHERE DoctorID = ?1"),
                               {doctor})
                       .toDouble(), // not money: points
                   points);
    ProcedureResult result;
    result.rowsAffected = context.Execute(
        QStringLiteral("INSERT INTO Billing.DoctorsLoyaltyTrans (DoctorID, IDNum, PatientType, HospitalPoints, "
                       "TransDate) VALUES (?1, ?2, ?3, round(?4, 4), ?5)"),
        {doctor, LoyaltyArg(args, 1), LoyaltyArg(args, 2), -points, StoredDateTime(context.Now())});
    return result;
}

} // namespace

void Register_Billing_LoyaltyPoints()
{
    const QString billing = QStringLiteral("Billing");
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_ComputeHospitalBill_Loyalty"), LoyaltyBill);
    Registry::AddProcedure(billing, QStringLiteral("spCash_Insert_CardTransaction_Deduct"), CardDeduct);
    Registry::AddProcedure(billing, QStringLiteral("spDoctors_LoyaltyRedeem"), DoctorRedeem);
}

} // namespace localserver::procedures
