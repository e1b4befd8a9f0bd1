#include "platform/db/Error.h"
#include "platform/documents/CashierDocuments.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/procedures/Billing/CloseWork.h"
#include "platform/localserver/procedures/Billing/ServerAmounts.h"

// The monthly charging of clinic rentals.
//   sp_Cash_RentalCharging 'mm/dd/yyyy', 'user': assesses every doctor with rental terms for the month of the
//     date, save one the doctor file no longer has active (a doctor who left, Status 'I'), one new assessment number
//     each: the rent (28), the tax withheld from it (WT, negative) and the
//     telephone (TL), water (WA) and cable (CA) terms, each line that is not nil; then logs the run. A doctor
//     whose monthly rent of that month stands (not revoked, whether a batch run or an individual assessment
//     assessed it) is not assessed again, so a repeated run assesses only
//     the doctors the earlier runs left out. All of it lands together or not at all, the counter locked from its
//     advance to the last line.
//   sp_TOLV_LoadAssessRental 'start', 'end': the assessments of the period (those with a rent line dated in
//     it, a re-assessed balance's rent line being no rent of the period) still to be charged, that is with no
//     electricity ("13"), miscellaneous ("MC"), balance ("BB") or goodwill ("MH") line that stands, so that a second
//     charge of the period never posts them twice; or with such a line revoked and none of its revenue standing in
//     its stead, so that a revoked bill is charged again (once) though the rest of that bill, its carried balance
//     above all, still stands. A carried balance that stands is offered as nothing, never carried twice. Each comes
//     with its amounts by revenue, the occupant's rate per kilowatt-hour and VAT, nothing yet of consumption, light,
//     miscellaneous or goodwill, and the balance of the occupant's earlier assessments that nothing has been paid on. A
//     balance line an earlier charge carried owes nothing of its own (documents::AssessmentOwedSql): the assessments it
//     repeats still owe themselves.
//   sp_TOLV_LoadReAssessBalance 'start': the earlier assessments partly paid, never re-assessed and with no
//     line from the start on, with what they assessed, what was paid and what is open of the rent, the
//     electricity and the other charges.
namespace localserver::procedures {

namespace {

// A line of an assessment that is the month's rent of its date, whoever assessed it: the batch run or the individual
// assessment (whose remarks are the clerk's own), never a re-assessed balance, which repeats an earlier month's rent.
// `alias` qualifies the assessment line's columns ("A." or "").
QString monthsRentLine(const QString& alias)
{
    return QStringLiteral("%1RevenueID = '28' AND ifnull(%1Remarks, '') <> 'RE-ASSESSED'").arg(alias);
}

// The occupant's keys as the rental windows make them from a doctor's code.
QString hospNum(const QString& code)
{
    return "0" + code + "R";
}
QString idNum(const QString& code)
{
    return "0" + code + "B";
}

ProcedureResult RentalCharging(ProcedureContext& context, const Arguments& args)
{
    const QString reportDate = ToStoredDateTime(args.value(0));
    if (reportDate.isEmpty())
        throw db::Error(QStringLiteral("Conversion failed when converting date and/or time from character string."));
    const QString user = args.value(1).toString().trimmed();
    ProcedureResult result;
    result.rowsAffected = 0;
    context.Atomically([&] {
        const QString amounts =
            QStringList{AmountText(QStringLiteral("GrossRental")),
                        AmountText(QStringLiteral("round(ifnull(GrossRental, 0) * "
                                                  "ifnull(RentalWTax, 0) / 100.0, 2)")),
                        AmountText(QStringLiteral("TelBill")), AmountText(QStringLiteral("WaterBill")),
                        AmountText(QStringLiteral("Cable"))}
                .join(QStringLiteral(", "));
        const db::ResultSet occupants = context.Query(
            QStringLiteral("SELECT DoctorID, ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || "
                           "ifnull(MiddleName, ''), %1 FROM Build_File.tbCoDoctor D "
                           "WHERE ifnull(GrossRental, 0) <> 0 AND ifnull(D.Status, 'A') <> 'I' AND NOT EXISTS (SELECT "
                           "1 FROM Billing.tbCashAssessment A WHERE A.DoctorID = D.DoctorID AND %2 "
                           "AND ifnull(A.RecordStatus, '') <> 'R' AND substr(A.TransDate, 1, 7) = substr(?1, 1, 7)) "
                           "ORDER BY DoctorID")
                .arg(amounts, monthsRentLine(QStringLiteral("A."))),
            {reportDate});
        for (const QList<QVariant>& occupant : occupants.rows) {
            // Advanced before it is read, so that a second workstation waits for this run to end.
            if (context.Execute(
                    QStringLiteral("UPDATE Billing.tbAssessmentNum SET RentalNum = ifnull(RentalNum, 0) + 1")) != 1)
                throw db::Error(QStringLiteral("No rental assessment number could be issued."));
            const QString refNum =
                context.Scalar(QStringLiteral("SELECT RentalNum FROM Billing.tbAssessmentNum")).toString() + "R";
            const QString code = occupant[0].toString().trimmed();
            const struct {
                const char* revenue;
                lang::Currency amount;
            } lines[] = {{"28", MoneyOfText(occupant[2])},
                         {"WT", -MoneyOfText(occupant[3])},
                         {"TL", MoneyOfText(occupant[4])},
                         {"WA", MoneyOfText(occupant[5])},
                         {"CA", MoneyOfText(occupant[6])}};
            for (const auto& line : lines) {
                if (line.amount.IsZero())
                    continue;
                result.rowsAffected += context.Execute(
                    QStringLiteral("INSERT INTO Billing.tbCashAssessment (RefNum, HospNum, IDNum, Name, DoctorID, "
                                   "RevenueID, TransDate, Quantity, Amount, Remarks, UserID, RecordStatus, isPartial) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 1, ?8, 'MONTHLY RENTAL', ?9, '0', 0)"),
                    {refNum, hospNum(code), idNum(code), occupant[1].toString().trimmed(), code,
                     QString::fromLatin1(line.revenue), reportDate, line.amount.ToString(), user});
            }
        }
        context.Execute(QStringLiteral("INSERT INTO Billing.tbBillRentalAssessLog (UserId, AssessDate, ReportDate) "
                                       "VALUES (?1, ?2, ?3)"),
                        {user, StoredDateTime(context.Now()), reportDate});
    });
    return result;
}

// The sum of an assessment's lines whose revenue meets the condition, as a column of the loads.
QString linesOf(const char* revenues, const char* column)
{
    return QStringLiteral("(SELECT round(sum(%3), 4) FROM Billing.tbCashAssessment L WHERE L.RefNum = A.RefNum "
                          "AND L.RevenueID %1 AND ifnull(L.RecordStatus, '') <> 'R') AS %2")
        .arg(QLatin1String(revenues), QLatin1String(column), documents::AssessmentOwedSql(QStringLiteral("L.")));
}

// The assessments that are not revoked, one row each with the occupant's keys and name; `lines` limits the
// lines that count.
QString assessments(const QString& lines)
{
    return QStringLiteral("(SELECT RefNum, max(Name) AS Name, max(DoctorID) AS DoctorID, max(HospNum) AS HospNum, "
                          "max(IDNum) AS IDNum, min(TransDate) AS FirstDate, max(TransDate) AS LastDate FROM "
                          "Billing.tbCashAssessment WHERE ifnull(RecordStatus, '') <> 'R' AND %1 GROUP BY RefNum) A")
        .arg(lines);
}

ProcedureResult LoadAssessRental(ProcedureContext& context, const Arguments& args)
{
    const QString start = StoredDateArgument(args.value(0)).left(10);
    const QString end = closework::DayEndOf(StoredDateArgument(args.value(1)).left(10));
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral("SELECT A.RefNum AS RefNum, A.Name AS PatientName, %1, %2, %3, %4, %5, "
                       "0 AS LightBill, 0 AS Miscellaneous, 0 AS GoodWill, 0 AS Watts, "
                       "ifnull(D.ElectricRate, 0) AS PerWatt, round(D.GrossRental * D.RentalVAT / 100.0, 2) AS EVat, "
                       "NULL AS MonthlyDues, NULL AS CCTV, "
                       "CASE WHEN EXISTS (SELECT 1 FROM Billing.tbCashAssessment B WHERE B.RefNum = A.RefNum "
                       "AND B.RevenueID = 'BB' AND ifnull(B.RecordStatus, '') <> 'R') THEN 0 ELSE "
                       "(SELECT round(sum(%7), 4) FROM Billing.tbCashAssessment E WHERE E.HospNum = A.HospNum "
                       "AND E.TransDate < ?1 AND ifnull(E.RecordStatus, '') <> 'R' "
                       "AND NOT EXISTS (SELECT 1 FROM Billing.tbRentalLumpSum P WHERE P.RefNum = E.RefNum)) END "
                       "AS balance, "
                       "A.IDNum AS IDNUM, A.HospNum AS HospNum FROM %6 "
                       "LEFT JOIN Build_File.tbCoDoctor D ON D.DoctorID = A.DoctorID "
                       "WHERE NOT EXISTS (SELECT 1 FROM Billing.tbCashAssessment C WHERE C.RefNum = A.RefNum "
                       "AND C.RevenueID IN ('13', 'MC', 'BB', 'MH') AND ifnull(C.RecordStatus, '') <> 'R') "
                       "OR EXISTS (SELECT 1 FROM Billing.tbCashAssessment V WHERE V.RefNum = A.RefNum "
                       "AND V.RevenueID IN ('13', 'MC', 'BB', 'MH') AND V.RecordStatus = 'R' "
                       "AND NOT EXISTS (SELECT 1 FROM Billing.tbCashAssessment C WHERE C.RefNum = A.RefNum "
                       "AND C.RevenueID = V.RevenueID AND ifnull(C.RecordStatus, '') <> 'R')) "
                       "ORDER BY A.Name, A.RefNum")
            .arg(linesOf("= '28'", "GrossRental"), linesOf("= 'WT'", "WTax"), linesOf("= 'TL'", "TelBill"),
                 linesOf("= 'WA'", "WaterBill"), linesOf("= 'CA'", "CableBill"),
                 assessments(monthsRentLine(QString()) + QStringLiteral(" AND TransDate BETWEEN ?1 AND ?2")),
                 documents::AssessmentOwedSql(QStringLiteral("E."))),
        {start, end}));
    return result;
}

ProcedureResult LoadReAssessBalance(ProcedureContext& context, const Arguments& args)
{
    const QString start = StoredDateArgument(args.value(0)).left(10);
    // What is open of the revenues that meet the condition: their lines less what receipts paid on them.
    const auto open = [](const char* revenues, const char* column) {
        return QStringLiteral("round(ifnull((SELECT sum(%3) FROM Billing.tbCashAssessment L WHERE L.RefNum = "
                              "A.RefNum AND L.RevenueID %1 AND ifnull(L.RecordStatus, '') <> 'R'), 0) - "
                              "ifnull((SELECT sum(P.Amount) FROM Billing.tbRentalLumpSum P WHERE P.RefNum = A.RefNum "
                              "AND P.RevenueID %1), 0), 4) AS %2")
            .arg(QLatin1String(revenues), QLatin1String(column), documents::AssessmentOwedSql(QStringLiteral("L.")));
    };
    const char* others = "NOT IN ('28', 'WT', '13')";
    ProcedureResult result;
    // Partly paid before the start, none of its lines dated from the start on, and never re-assessed: a
    // re-assessed line already charges what was open, and would count in what is open a second time.
    result.results.append(context.Query(
        QStringLiteral(
            "SELECT * FROM (SELECT A.RefNum AS RefNum, A.Name AS PatientName, %1, "
            "(SELECT P.ORNumber FROM Billing.tbRentalLumpSum P WHERE P.RefNum = A.RefNum "
            "ORDER BY P.TransDate DESC, P.rowid DESC LIMIT 1) AS ORNumber, "
            "(SELECT round(sum(P.Amount), 4) FROM Billing.tbRentalLumpSum P WHERE P.RefNum = A.RefNum) "
            "AS ORAmount, %2, %3, %4, %5, %6, %7, A.IDNum AS IDNUM, A.HospNum AS HospNum FROM %8 "
            "WHERE A.LastDate < ?1 AND EXISTS (SELECT 1 FROM Billing.tbRentalLumpSum P "
            "WHERE P.RefNum = A.RefNum) AND NOT EXISTS (SELECT 1 FROM Billing.tbCashAssessment R "
            "WHERE R.RefNum = A.RefNum AND R.Remarks = 'RE-ASSESSED')) "
            "WHERE RentalBalance <> 0 OR ElectBalance <> 0 OR OtherBalance <> 0 ORDER BY PatientName, RefNum")
            .arg(linesOf("IS NOT NULL", "AssessAmount"), linesOf("= '28'", "GrossRental"), linesOf("= '13'", "TelBill"),
                 linesOf(others, "OtherCharges"), open("IN ('28', 'WT')", "RentalBalance"),
                 open("= '13'", "ElectBalance"), open(others, "OtherBalance"), assessments(QStringLiteral("1 = 1"))),
        {start}));
    return result;
}

} // namespace

void Register_Billing_RentalCharging()
{
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_Cash_RentalCharging"), RentalCharging);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadAssessRental"), LoadAssessRental);
    Registry::AddProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_LoadReAssessBalance"),
                           LoadReAssessBalance);
}

} // namespace localserver::procedures
