#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// The rental assessments of clinic space.
//   sp_Tolv_SaveBill 'HospNum', 'IdNum', 'name', 'RefNum', 'revenue', 'mm/dd/yyyy', 'user', amount
//     [, quantity [, 'item', 'occupant code', 'remarks']]: one open assessment line (no receipt yet).
//   sp_Tolv_SaveReAssessBill, the same eight values: the line of a re-assessed balance, remarked
//     "RE-ASSESSED". It repeats what the assessment's own lines still owe, so its amount is kept as the
//     line's carried amount: shown with the line, never added to the assessment's lines a second time.
//   sp_Tolv_LoadAssessmentDetails 'RefNum': the lines of one assessment, columns Name, RevenueID, ItemName
//     (the item's description, else the revenue's name), Quantity, Amount, ORNumber, RecordStatus and
//     RevenueName.
//   sp_Tolv_SearchRevenueRentals 'revenue', 'text': the items assessed under the revenue whose code or
//     description begins with the text; four columns by position: the text, the item code, its description
//     and its price.
namespace localserver::procedures {

namespace {

enum class LineKind {
    Charged,
    Carried
};

// Posts one open line with the remarks given.
ProcedureResult PostLine(ProcedureContext& context, const Arguments& args, const QString& remarks, LineKind kind)
{
    const auto text = [&](int i) { return args.value(i).toString().trimmed(); };
    // the quantity as typed: its numeric(18,2) column keeps it rounded, or refuses text that is no number
    const QVariant quantity = args.size() > 8 ? QVariant(text(8)) : QVariant(1);
    const QVariant amount = MoneyAmount(text(7)).ToString();
    const bool carried = kind == LineKind::Carried;
    ProcedureResult result;
    result.rowsAffected = context.Execute(
        QStringLiteral("INSERT INTO Billing.tbCashAssessment (HospNum, IDNum, Name, RefNum, RevenueID, TransDate, "
                       "UserID, Amount, Quantity, ItemID, DoctorID, Remarks, RecordStatus, isPartial, CarriedAmount) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, '0', 0, ?13)"),
        {text(0), text(1), text(2), text(3), text(4), StoredDateArgument(args.value(5)), text(6),
         carried ? QVariant() : amount, quantity, text(9), text(10), remarks, carried ? amount : QVariant()});
    return result;
}

ProcedureResult SaveBill(ProcedureContext& context, const Arguments& args)
{
    return PostLine(context, args, args.value(11).toString().trimmed(), LineKind::Charged);
}

// A re-assessed balance is marked, so that the balances load does not offer its assessment again and the
// same balance is never charged twice.
ProcedureResult SaveReAssessBill(ProcedureContext& context, const Arguments& args)
{
    return PostLine(context, args, QStringLiteral("RE-ASSESSED"), LineKind::Carried);
}

ProcedureResult LoadAssessmentDetails(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral("SELECT a.Name AS Name, a.RevenueID AS RevenueID, "
                       "coalesce(i.Description, r.ItemName) AS ItemName, a.Quantity AS Quantity, "
                       "coalesce(a.Amount, a.CarriedAmount) AS Amount, "
                       "a.ORNumber AS ORNumber, a.RecordStatus AS RecordStatus, r.ItemName AS RevenueName "
                       "FROM Billing.tbCashAssessment a "
                       "LEFT JOIN Build_File.tbCoRevenueCode r ON r.RevenueID = a.RevenueID "
                       "LEFT JOIN Build_File.tbCoRentalItem i ON i.RevenueID = a.RevenueID AND i.ItemID = a.ItemID "
                       "WHERE a.RefNum = ?1 ORDER BY a.rowid"),
        {args.value(0).toString().trimmed()}));
    return result;
}

ProcedureResult SearchRevenueRentals(ProcedureContext& context, const Arguments& args)
{
    const QString search = args.value(1).toString().trimmed();
    ProcedureResult result;
    result.results.append(
        context.Query(QStringLiteral("SELECT ?2 AS Search, ItemID AS Code, Description AS Description, Price AS Price "
                                     "FROM Build_File.tbCoRentalItem WHERE RevenueID = ?1 "
                                     "AND (ItemID LIKE ?2 || '%' OR Description LIKE ?2 || '%') ORDER BY Description"),
                      {args.value(0).toString().trimmed(), search}));
    return result;
}

} // namespace

void Register_Billing_Rentals()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_SaveBill"), SaveBill);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_SaveReAssessBill"), SaveReAssessBill);
    // The client variant's electric bills are open lines like any other.
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_SaveLightBill"), SaveBill);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_LoadAssessmentDetails"),
                           LoadAssessmentDetails);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Tolv_SearchRevenueRentals"),
                           SearchRevenueRentals);
}

} // namespace localserver::procedures
