#include "platform/localserver/procedures/Billing/BatchWork.h"

#include "platform/db/Error.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/LineSides.h"
#include "platform/localserver/procedures/Billing/ServerAmounts.h"

#include <algorithm>

namespace localserver::procedures::batchwork {

QString LinesSql(const QString& stay)
{
    // The stay is sought in each table through its index: over the union as a whole, SQLite would index
    // every line of both tables first, at every reading.
    return QStringLiteral(
               "(SELECT IDNum, RevenueID, ItemID, Amount, DrCr FROM Billing.tbBillDailyBill WHERE IDNum = %1 "
               "UNION ALL SELECT IDNum, RevenueID, ItemID, Amount, DrCr FROM Billing.tbBillOPDailyOut "
               "WHERE IDNum = %1)")
        .arg(stay);
}

QString HospitalBillExpression(const QString& stay)
{
    return QStringLiteral("(SELECT %1 FROM %2 x)")
        .arg(OwedOnSide(QStringLiteral("x."), receivable::Side::HospitalBill), LinesSql(stay));
}

namespace {

QString FeeSum(const QString& stay, const QString& condition)
{
    return QStringLiteral("(SELECT %1 FROM %2 x WHERE %3)")
        .arg(OwedOnSide(QStringLiteral("x."), receivable::Side::DoctorsFees), LinesSql(stay), condition);
}

} // namespace

QString FeeExpression(const QString& stay)
{
    return FeeSum(stay, QStringLiteral("1 = 1"));
}

QString DoctorFeeExpression(const QString& stay, const QString& doctor)
{
    return FeeSum(stay, QStringLiteral("x.ItemID = %1").arg(doctor));
}

QString DoctorsOfStaySql(const QString& stay)
{
    return QStringLiteral("(SELECT DISTINCT x.ItemID FROM %1 x WHERE %2 = '%3' AND ifnull(x.ItemID,'') <> '')")
        .arg(LinesSql(stay), receivable::KindSql(QStringLiteral("x.")),
             receivable::KindText({.kind = receivable::LineKind::DoctorsFee, .side = receivable::Side::DoctorsFees}));
}

QString DepositExpression(const QString& stay)
{
    return QStringLiteral("(SELECT round(ifnull(sum(CASE WHEN x.RevenueID = 'DP' THEN ifnull(x.Amount,0) "
                          "ELSE -ifnull(x.Amount,0) END), 0), 4) FROM %1 x "
                          "WHERE x.RevenueID IN ('DP','AF'))")
        .arg(LinesSql(stay));
}

QString PatientNameExpression(const QString& hospNum)
{
    return QStringLiteral("(SELECT trim(ifnull(p.LastName,'') || ', ' || ifnull(p.FirstName,'') || ' ' || "
                          "ifnull(p.MiddleName,'')) FROM Patient_Data.tbMaster p WHERE p.HospNum = %1)")
        .arg(hospNum);
}

QString CompanyNameExpression(const QString& account)
{
    return QStringLiteral("(SELECT c.Company FROM Build_File.tbCoCompany c WHERE c.AccountNum = %1)").arg(account);
}

QString CompanyIdExpression(const QString& account)
{
    return QStringLiteral("ifnull((SELECT max(i.CompanyID) FROM Billing.tbTolvInvoiceMaster i "
                          "WHERE i.AccountNum = %1), %1)")
        .arg(account);
}

void ListStays(const ProcedureContext& context, const QString& user, const QString& staysSql,
               const QList<QVariant>& values)
{
    QList<QVariant> all{user};
    all.append(values);
    context.Execute(
        QStringLiteral("INSERT INTO Billing.BatchInvoicePatientList (UserID, IDNum, HospNum, PxName, AccountNum, "
                       "InvoiceNum, HospFee, MedFee, isPF) "
                       "SELECT ?1, m.IDNum, m.HospNum, %1, m.AccountNum, "
                       "(SELECT max(t.InvoiceNum) FROM Billing.tbTolvLedger t WHERE t.IDNum = m.IDNum "
                       "AND ifnull(t.InvoiceNum,'') <> ''), %2, %3, '1' "
                       "FROM Billing.tbTolvMaster m WHERE m.IDNum IN (%4) AND NOT EXISTS "
                       "(SELECT 1 FROM Billing.BatchInvoicePatientList b WHERE b.UserID = ?1 AND b.IDNum = m.IDNum) "
                       "ORDER BY m.IDNum")
            .arg(PatientNameExpression(QStringLiteral("m.HospNum")), HospitalBillExpression(QStringLiteral("m.IDNum")),
                 FeeExpression(QStringLiteral("m.IDNum")), staysSql),
        all);
}

void PrepareDoctorRows(const ProcedureContext& context, const QString& user, const QString& stay)
{
    context.Execute(
        QStringLiteral("UPDATE Billing.BatchInvoicePatientList_PF SET MedFee = %1 "
                       "WHERE UserID = ?1 AND IDNum = ?2")
            .arg(DoctorFeeExpression(QStringLiteral("?2"), QStringLiteral("BatchInvoicePatientList_PF.Itemid"))),
        {user, stay});
    context.Execute(
        QStringLiteral("INSERT INTO Billing.BatchInvoicePatientList_PF (UserID, IDNum, Itemid, DoctorName, MedFee, "
                       "FP, FD, ProfTax, DiscPer, WTPer, NetAmount) "
                       "SELECT ?1, ?2, d.ItemID, (SELECT trim(ifnull(r.LastName,'') || ', ' || ifnull(r.FirstName,'') "
                       "|| ' ' || ifnull(r.MiddleName,'')) FROM Build_File.tbCoDoctor r WHERE r.DoctorID = d.ItemID), "
                       "%1, 0, 0, 0, 0, 0, 0 "
                       "FROM %2 d WHERE NOT EXISTS (SELECT 1 FROM "
                       "Billing.BatchInvoicePatientList_PF f WHERE f.UserID = ?1 AND f.IDNum = ?2 AND "
                       "f.Itemid = d.ItemID) ORDER BY d.ItemID")
            .arg(DoctorFeeExpression(QStringLiteral("?2"), QStringLiteral("d.ItemID")),
                 DoctorsOfStaySql(QStringLiteral("?2"))),
        {user, stay});
}

QString ListRowsSql(const QString& condition)
{
    return QStringLiteral("SELECT l.IDNum AS IDNUM, l.PxName, l.HospFee, l.MedFee, "
                          "ifnull((SELECT round(sum(f.FP), 4) FROM Billing.BatchInvoicePatientList_PF f "
                          "WHERE f.UserID = l.UserID AND f.IDNum = l.IDNum), 0) AS FP, l.InvoiceNum "
                          "FROM Billing.BatchInvoicePatientList l WHERE l.UserID = ?1 AND (%1) ORDER BY l.IDNum")
        .arg(condition);
}

} // namespace localserver::procedures::batchwork

namespace localserver::procedures::batchwork {

QString PatientTypeCondition(const QString& type)
{
    const QString inPatient = QStringLiteral("l.IDNum <> '' AND l.IDNum NOT GLOB '*[^0-9]*'");
    if (type == QLatin1String("I"))
        return inPatient;
    if (type == QLatin1String("O"))
        return QStringLiteral("NOT (%1)").arg(inPatient);
    return QStringLiteral("1 = 1");
}

ProcedureResult PostBatchFees(ProcedureContext& context, const QString& user, const QString& receipt,
                              const QString& type)
{
    const ProcedureFn saveLine =
        Registry::FindProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SaveAllocatedCharges"));
    if (!saveLine)
        throw db::Error(QStringLiteral("Could not find stored procedure 'sp_TOLV_SaveAllocatedCharges'."));
    const db::ResultSet fees = context.Query(
        QStringLiteral("SELECT l.IDNum, l.HospNum, l.AccountNum, f.Itemid, %2, %3, %4, %5 "
                       "FROM Billing.BatchInvoicePatientList l "
                       "JOIN Billing.BatchInvoicePatientList_PF f ON f.UserID = l.UserID AND f.IDNum = l.IDNum "
                       "WHERE l.UserID = ?1 AND ifnull(l.isPF,'1') <> '0' AND (%1) AND ifnull(l.AccountNum,'') = "
                       "ifnull((SELECT max(r.AccountNum) FROM Billing.tbCashLumpSum r WHERE r.RefNum = ?2), "
                       "ifnull(l.AccountNum,'')) ORDER BY l.IDNum, f.Itemid")
            .arg(PatientTypeCondition(type), AmountText(QStringLiteral("f.FP")), AmountText(QStringLiteral("f.FD")),
                 AmountText(QStringLiteral("f.ProfTax")),
                 AmountText(DoctorFeeExpression(QStringLiteral("l.IDNum"), QStringLiteral("f.Itemid")))),
        {user, receipt});
    context.Atomically([&] {
        for (const QList<QVariant>& fee : fees.rows) {
            const QString stay = fee[0].toString();
            const QString doctor = fee[3].toString();
            const lang::Currency payment = MoneyOfText(fee[4]);
            const lang::Currency discount = MoneyOfText(fee[5]);
            const lang::Currency tax = MoneyOfText(fee[6]);
            const QString patientType =
                !stay.isEmpty() && std::all_of(stay.begin(), stay.end(), [](QChar c) { return c.isDigit(); })
                    ? QStringLiteral("I")
                    : QStringLiteral("O");
            auto post = [&](const QString& lineStay, const QString& code, lang::Currency amount, const QString& item,
                            const QString& arCode) {
                const Arguments line{patientType,
                                     lineStay,
                                     fee[1].toString(),
                                     code,
                                     amount.ToString(),
                                     user,
                                     QStringLiteral("P"),
                                     item,
                                     QStringLiteral("P"),
                                     QString(),
                                     arCode,
                                     doctor,
                                     receipt,
                                     MoneyOfText(fee[7]).ToString(),
                                     fee[2].toString(),
                                     QString(),
                                     0,
                                     0,
                                     0,
                                     QString()};
                saveLine(context, line);
            };
            if (!payment.IsZero()) {
                post(stay, QStringLiteral("FP"), payment, QStringLiteral("MM506"), QStringLiteral("AR"));
                post(QString(), QStringLiteral("AI"), payment + discount + tax, QStringLiteral("HA801"),
                     QStringLiteral("AR"));
            }
            if (!tax.IsZero())
                post(stay, QStringLiteral("66"), tax, QStringLiteral("MM504"), QStringLiteral("WT"));
            if (!discount.IsZero())
                post(stay, QStringLiteral("FD"), discount, QStringLiteral("MM500"), QStringLiteral("DS"));
        }
    });
    return ProcedureResult();
}

} // namespace localserver::procedures::batchwork
