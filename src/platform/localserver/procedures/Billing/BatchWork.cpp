/*
 * Builds the SQL of what a stay, or one account's part of it, still owes the hospital and its
 * doctors, and uses it to fill, list and post a user's batch. The expression functions only return
 * text with their arguments pasted in as they are, so they take slots or column names, not values.
 * ListStays writes the stay rows, PrepareDoctorRows takes the account from them to write the
 * doctor rows, and PostBatchFees joins the two, which is the order the work needs. What passes
 * between these steps lies in the two BatchInvoicePatientList tables, keyed by user and stay.
 */
#include "platform/localserver/procedures/Billing/BatchWork.h"

#include "platform/db/Error.h"
#include "platform/lang/Currency.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/procedures/Billing/LineSides.h"
#include "platform/localserver/procedures/Billing/ReceivableLines.h"
#include "platform/localserver/procedures/Billing/ServerAmounts.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/StayKind.h"
#include "platform/receivable/StayPatient.h"

#include <algorithm>

namespace localserver::procedures::batchwork {

// UNION ALL keeps lines that are alike in all five columns, so two equal payments both count;
// UNION would merge them into one.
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
    // The prefix given to OwedOnSide must match the alias x of the lines, here and wherever the
    // two are paired below.
    return QStringLiteral("(SELECT %1 FROM %2 x)")
        .arg(OwedOnSide(QStringLiteral("x."), receivable::Side::HospitalBill), LinesSql(stay));
}

namespace {

// The condition is SQL on alias x. Both the whole stay's fees and one doctor's come through here,
// so the two cannot differ in how they read a line.
QString FeeSum(const QString& stay, const QString& condition)
{
    return QStringLiteral("(SELECT %1 FROM %2 x WHERE %3)")
        .arg(OwedOnSide(QStringLiteral("x."), receivable::Side::DoctorsFees), LinesSql(stay), condition);
}

} // namespace

QString FeeExpression(const QString& stay)
{
    // A condition that always holds keeps the lines of all doctors.
    return FeeSum(stay, QStringLiteral("1 = 1"));
}

QString DoctorFeeExpression(const QString& stay, const QString& doctor)
{
    return FeeSum(stay, QStringLiteral("x.ItemID = %1").arg(doctor));
}

namespace {

QString sameAccount(const QString& a, const QString& b)
{
    // Case and outer spaces are ignored: 'ab1 ' matches 'AB1'. A NULL on either side gives NULL,
    // which a WHERE or CASE takes as no match, so a line without an account belongs to none.
    return QStringLiteral("upper(trim(%1)) = upper(trim(%2))").arg(a, b);
}

// Whether the stay's partition gives a share of it to an account besides its primary one.
QString shared(const QString& stay)
{
    // A partition row whose IsPrimary is NULL counts as a secondary account.
    return QStringLiteral("EXISTS (SELECT 1 FROM Billing.tbTolvPartition sp WHERE sp.IDNum = %1 AND "
                          "ifnull(sp.IsPrimary, 0) = 0)")
        .arg(stay);
}

// The bill lines of one table (`table`, its receivable lines' LineTable `lineTable`) that the account owes: those
// whose receivable line is the account's, shared stay or not (a stay given another account, a charge slip charged
// to another, a receipt of another company leave lines of other accounts on it).
QString accountLinesOf(const QString& table, const QString& lineTable, const QString& stay, const QString& account)
{
    // EXISTS counts a bill line once even if several ledger rows point to it, where a join would
    // repeat its amount. LineTable has to be tested with LineID, because the same rowid can occur
    // in both bill tables.
    return QStringLiteral("SELECT b.IDNum, b.RevenueID, b.ItemID, b.Amount, b.DrCr FROM Billing.%1 b WHERE b.IDNum = "
                          "%3 AND EXISTS (SELECT 1 FROM Billing.tbTolvLedger bt WHERE bt.LineID = b.rowid "
                          "AND bt.LineTable = '%2' AND %4)")
        .arg(table, lineTable, stay, sameAccount(QStringLiteral("bt.AccountNum"), account));
}

QString accountLinesSql(const QString& stay, const QString& account)
{
    // Each letter goes with its table: 'I' with tbBillDailyBill and 'O' with tbBillOPDailyOut.
    // Swapped, a bill line would be matched to the ledger row of an unrelated line with the same
    // rowid.
    return QStringLiteral("(%1 UNION ALL %2)")
        .arg(accountLinesOf(QStringLiteral("tbBillDailyBill"), QStringLiteral("I"), stay, account),
             accountLinesOf(QStringLiteral("tbBillOPDailyOut"), QStringLiteral("O"), stay, account));
}

// One doctor's share of his fees that the partition gave the account, or took from the primary account for the
// others: the partition's fee lines of the accounts it shares the stay with.
QString doctorsPartitionShare(const QString& stay, const QString& doctor, const QString& account)
{
    // If the partition gives secondary account B 300 of a doctor's fee, asking for B yields 300,
    // asking for the primary account yields -300, and asking for a third account yields 0. The
    // last EXISTS leaves out partition rows in the primary account's own name, which move nothing.
    // total() gives 0 rather than NULL when there are no rows, so the result can be added to
    // another sum.
    return QStringLiteral(
               "(SELECT round(total(CASE WHEN %3 THEN ps.Amount WHEN EXISTS (SELECT 1 FROM Billing.tbTolvPartition pp "
               "WHERE pp.IDNum = %1 AND pp.IsPrimary = 1 AND %4) THEN -ps.Amount ELSE 0 END), 4) "
               "FROM Billing.tbTolvPartitionPF ps WHERE ps.IDNum = %1 AND ps.ItemID = %2 AND EXISTS (SELECT 1 FROM "
               "Billing.tbTolvPartition pa WHERE pa.IDNum = ps.IDNum AND ifnull(pa.IsPrimary, 0) = 0 AND %5))")
        .arg(stay, doctor, sameAccount(QStringLiteral("ps.AccountNum"), account),
             sameAccount(QStringLiteral("pp.AccountNum"), account),
             sameAccount(QStringLiteral("pa.AccountNum"), QStringLiteral("ps.AccountNum")));
}

} // namespace

// What the account owes of the stay on each side is what its own receivable lines add up to there.
QString HospitalBillExpression(const QString& stay, const QString& account)
{
    // Both sides of an account's debt come from tbTolvLedger alone, unlike one doctor's part of
    // it, which DoctorFeeExpression works out from the bill lines and the partition.
    return QStringLiteral("round(%1, 4)")
        .arg(receivable::AccountOwedSql(QStringLiteral("Billing.tbTolvLedger"), stay, account,
                                        receivable::Side::HospitalBill));
}

QString FeeExpression(const QString& stay, const QString& account)
{
    return QStringLiteral("round(%1, 4)")
        .arg(receivable::AccountOwedSql(QStringLiteral("Billing.tbTolvLedger"), stay, account,
                                        receivable::Side::DoctorsFees));
}

QString DoctorFeeExpression(const QString& stay, const QString& doctor, const QString& account)
{
    // The account's own bill lines for the doctor, plus what the partition moved. With 1,000 of
    // fee lines on the primary account and 300 given to B, the primary account owes 1,000 - 300 =
    // 700 and B, with no line of its own, 0 + 300 = 300.
    return QStringLiteral("round((SELECT %1 FROM %2 x WHERE x.ItemID = %3) + %4, 4)")
        .arg(OwedOnSide(QStringLiteral("x."), receivable::Side::DoctorsFees), accountLinesSql(stay, account), doctor,
             doctorsPartitionShare(stay, doctor, account));
}

QString DoctorsOfStaySql(const QString& stay, const QString& account)
{
    // The second branch finds doctors whose fee reaches the account only through the partition,
    // with no bill line booked to it. UNION drops repeats, so a doctor found in both branches, or
    // on several lines, comes out once.
    return QStringLiteral("(SELECT x.ItemID FROM %1 x WHERE %2 = '%3' AND ifnull(x.ItemID,'') <> '' UNION "
                          "SELECT ps.ItemID FROM Billing.tbTolvPartitionPF ps WHERE ps.IDNum = %4 AND %5 AND %6 AND "
                          "ifnull(ps.ItemID,'') <> '')")
        .arg(accountLinesSql(stay, account), receivable::KindSql(QStringLiteral("x.")),
             receivable::KindText({.kind = receivable::LineKind::DoctorsFee, .side = receivable::Side::DoctorsFees}),
             stay, sameAccount(QStringLiteral("ps.AccountNum"), account), shared(stay));
}

QString ListedAccountSql(const QString& user, const QString& stay)
{
    // max() returns a row even when the user has not listed the stay; its NULL then lets coalesce
    // go on to the stay's own account. An empty text is not NULL and would be returned as it
    // stands.
    return QStringLiteral("coalesce((SELECT max(la.AccountNum) FROM Billing.BatchInvoicePatientList la WHERE "
                          "la.UserID = %1 AND la.IDNum = %2), %3)")
        .arg(user, stay, receivable::RemainderAccountSql(stay));
}

QString DoctorsOfStaySql(const QString& stay)
{
    // DISTINCT gives one row to a doctor who has several fee lines on the stay.
    return QStringLiteral("(SELECT DISTINCT x.ItemID FROM %1 x WHERE %2 = '%3' AND ifnull(x.ItemID,'') <> '')")
        .arg(LinesSql(stay), receivable::KindSql(QStringLiteral("x.")),
             receivable::KindText({.kind = receivable::LineKind::DoctorsFee, .side = receivable::Side::DoctorsFees}));
}

QString DepositExpression(const QString& stay)
{
    // The sign comes from the revenue code alone, not from DrCr: DP lines of 500 and AF lines of
    // 200 leave 300. A stay with neither gives 0.
    return QStringLiteral("(SELECT round(ifnull(sum(CASE WHEN x.RevenueID = 'DP' THEN ifnull(x.Amount,0) "
                          "ELSE -ifnull(x.Amount,0) END), 0), 4) FROM %1 x "
                          "WHERE x.RevenueID IN ('DP','AF'))")
        .arg(LinesSql(stay));
}

QString PatientNameExpression(const QString& hospNum)
{
    return receivable::PatientNameOfSql(hospNum);
}

QString CompanyNameExpression(const QString& account)
{
    // An account the company table lacks gives NULL.
    return QStringLiteral("(SELECT c.Company FROM Build_File.tbCoCompany c WHERE c.AccountNum = %1)").arg(account);
}

QString CompanyIdExpression(const QString& account)
{
    // Where an account's invoices carry different identifiers, the greatest one is taken.
    return QStringLiteral("ifnull((SELECT max(i.CompanyID) FROM Billing.tbTolvInvoiceMaster i "
                          "WHERE i.AccountNum = %1), %1)")
        .arg(account);
}

void ListStays(const ProcedureContext& context, const QString& user, const QString& staysSql,
               const QList<QVariant>& values, const QString& account)
{
    // The user goes first because ?1 is the user throughout the statement; the caller's values
    // follow from ?2, the numbering that both `staysSql` and `account` must use.
    QList<QVariant> all{user};
    all.append(values);
    // The inner SELECT works out the account once per stay as s.AccountNum, which the balances and
    // the invoice then share. The texts go in through one arg() call, which fills the markers in a
    // single pass; in chained calls, a marker-like % inside an inserted expression would be filled
    // too. HospFee and MedFee are the balances at the time of listing, and isPF '1' leaves the row
    // open to PostBatchFees.
    context.Execute(
        QStringLiteral("INSERT INTO Billing.BatchInvoicePatientList (UserID, IDNum, HospNum, PxName, AccountNum, "
                       "InvoiceNum, HospFee, MedFee, isPF) "
                       "SELECT ?1, s.IDNum, s.HospNum, %1, s.AccountNum, "
                       "CASE WHEN %6 THEN (SELECT max(t.InvoiceNum) FROM Billing.tbTolvLedger t WHERE t.IDNum = "
                       "s.IDNum AND ifnull(t.InvoiceNum,'') <> '' AND %7) ELSE (SELECT max(t.InvoiceNum) FROM "
                       "Billing.tbTolvLedger t WHERE t.IDNum = s.IDNum AND ifnull(t.InvoiceNum,'') <> '') END, "
                       "%2, %3, '1' "
                       "FROM (SELECT m.IDNum, m.HospNum, %5 AS AccountNum FROM (%8) m "
                       "WHERE m.IDNum IN (%4) AND NOT EXISTS (SELECT 1 FROM Billing.BatchInvoicePatientList b "
                       "WHERE b.UserID = ?1 AND b.IDNum = m.IDNum)) s ORDER BY s.IDNum")
            .arg(PatientNameExpression(QStringLiteral("s.HospNum")),
                 HospitalBillExpression(QStringLiteral("s.IDNum"), QStringLiteral("s.AccountNum")),
                 FeeExpression(QStringLiteral("s.IDNum"), QStringLiteral("s.AccountNum")), staysSql, account,
                 // the last invoice of the account's own share of a shared stay; whether the stay is shared
                 // is asked once per stay, not once per line of it
                 shared(QStringLiteral("s.IDNum")),
                 sameAccount(QStringLiteral("t.AccountNum"), QStringLiteral("s.AccountNum")),
                 // a stay registered with its opening balance is listed too, under the patient its header names
                 receivable::StaysWithPatientsSql()),
        all);
}

void PrepareDoctorRows(const ProcedureContext& context, const QString& user, const QString& stay)
{
    // Read from the list inside both statements, so ListStays has to come first; for a stay not
    // listed, the stay's own account is used.
    const QString listed = ListedAccountSql(QStringLiteral("?1"), QStringLiteral("?2"));
    // Only MedFee is refreshed, so the payment, tax and discount the user stored stay. Itemid
    // carries its table's name because, inside the sub-queries, a bare Itemid would mean the
    // line's own ItemID and match every line that has one. Running before the insert spares the
    // new rows a second calculation.
    context.Execute(QStringLiteral("UPDATE Billing.BatchInvoicePatientList_PF SET MedFee = %1 "
                                   "WHERE UserID = ?1 AND IDNum = ?2")
                        .arg(DoctorFeeExpression(QStringLiteral("?2"),
                                                 QStringLiteral("BatchInvoicePatientList_PF.Itemid"), listed)),
                    {user, stay});
    // New rows start with zero amounts, for which PostBatchFees posts nothing. NOT EXISTS lets
    // this run again for the same stay without doubling a doctor. A doctor missing from tbCoDoctor
    // is still added, with a NULL name.
    context.Execute(
        QStringLiteral("INSERT INTO Billing.BatchInvoicePatientList_PF (UserID, IDNum, Itemid, DoctorName, MedFee, "
                       "FP, FD, ProfTax, DiscPer, WTPer, NetAmount) "
                       "SELECT ?1, ?2, d.ItemID, (SELECT trim(ifnull(r.LastName,'') || ', ' || ifnull(r.FirstName,'') "
                       "|| ' ' || ifnull(r.MiddleName,'')) FROM Build_File.tbCoDoctor r WHERE r.DoctorID = d.ItemID), "
                       "%1, 0, 0, 0, 0, 0, 0 "
                       "FROM %2 d WHERE NOT EXISTS (SELECT 1 FROM "
                       "Billing.BatchInvoicePatientList_PF f WHERE f.UserID = ?1 AND f.IDNum = ?2 AND "
                       "f.Itemid = d.ItemID) ORDER BY d.ItemID")
            .arg(DoctorFeeExpression(QStringLiteral("?2"), QStringLiteral("d.ItemID"), listed),
                 DoctorsOfStaySql(QStringLiteral("?2"), listed)),
        {user, stay});
}

// The parentheses around `condition` keep an OR inside it from reaching past the user's own rows.
// MedFee is the amount stored in the row, while FP is summed from the doctor rows at each reading,
// 0 when there are none.
QString ListRowsSql(const QString& condition)
{
    // The hospital bill is what the listed account owes of the stay when the list is read, so that the posting's
    // reading of a patient again finds a bill another workstation paid or moved since.
    return QStringLiteral("SELECT l.IDNum AS IDNUM, l.PxName, %2 AS HospFee, l.MedFee, "
                          "ifnull((SELECT round(sum(f.FP), 4) FROM Billing.BatchInvoicePatientList_PF f "
                          "WHERE f.UserID = l.UserID AND f.IDNum = l.IDNum), 0) AS FP, l.InvoiceNum "
                          "FROM Billing.BatchInvoicePatientList l WHERE l.UserID = ?1 AND (%1) ORDER BY l.IDNum")
        .arg(condition, HospitalBillExpression(QStringLiteral("l.IDNum"), QStringLiteral("l.AccountNum")));
}

} // namespace localserver::procedures::batchwork

namespace localserver::procedures::batchwork {

QString PatientTypeCondition(const QString& type)
{
    // The test is an exact match on a capital letter, so a lower-case 'i' would select every stay;
    // the type should come in upper-cased.
    const QString inPatient = staykind::PatientTypeSql(QStringLiteral("l.IDNum")) + QStringLiteral(" = 'I'");
    if (type == QLatin1String("I"))
        return inPatient;
    // Taken as the opposite of in-patient rather than as a kind of its own, so that a stay is
    // never under both letters.
    if (type == QLatin1String("O"))
        return QStringLiteral("NOT (%1)").arg(inPatient);
    // A condition is still needed here, since the callers set the text between parentheses, where
    // an empty one would not parse.
    return QStringLiteral("1 = 1");
}

// Each row read is one doctor of one listed stay, with his stored amounts and his present balance
// on the listed account. When the receipt has no account to be found, the listed account is
// compared with itself, so the receipt narrows nothing.
ProcedureResult PostBatchFees(ProcedureContext& context, const QString& user, const QString& receipt,
                              const QString& type)
{
    // Looked up when the batch is posted, not when procedures are registered, so the order of
    // registration does not matter. A missing procedure stops the batch before anything is read or
    // written.
    const ProcedureFn saveLine =
        Registry::FindProcedure(QStringLiteral("Billing"), QStringLiteral("sp_TOLV_SaveAllocatedCharges"));
    if (!saveLine)
        throw db::Error(QStringLiteral("Could not find stored procedure 'sp_TOLV_SaveAllocatedCharges'."));
    // no receipt's money: the receipt's account alone (its fee lines draw through the allocation line, which refuses
    // a cancelled receipt)
    const db::ResultSet fees = context.Query(
        QStringLiteral("SELECT l.IDNum, l.HospNum, l.AccountNum, f.Itemid, %2, %3, %4, %5 "
                       "FROM Billing.BatchInvoicePatientList l "
                       "JOIN Billing.BatchInvoicePatientList_PF f ON f.UserID = l.UserID AND f.IDNum = l.IDNum "
                       "WHERE l.UserID = ?1 AND ifnull(l.isPF,'1') <> '0' AND (%1) AND ifnull(l.AccountNum,'') = "
                       "ifnull((SELECT max(r.AccountNum) FROM Billing.tbCashLumpSum r WHERE r.RefNum = ?2), "
                       "ifnull(l.AccountNum,'')) ORDER BY l.IDNum, f.Itemid")
            .arg(PatientTypeCondition(type), AmountText(QStringLiteral("f.FP")), AmountText(QStringLiteral("f.FD")),
                 AmountText(QStringLiteral("f.ProfTax")),
                 AmountText(DoctorFeeExpression(QStringLiteral("l.IDNum"), QStringLiteral("f.Itemid"),
                                                QStringLiteral("l.AccountNum")))),
        {user, receipt});
    // The fee rows were all read before this point, so the balances in them are those before the
    // batch's first line, whatever the posting changes. An exception from one line also takes back
    // the lines of the stays before it.
    context.Atomically([&] {
        for (const QList<QVariant>& fee : fees.rows) {
            const QString stay = fee[0].toString();
            const QString doctor = fee[3].toString();
            // The amounts leave the query as text and become Currency here, so the total of the
            // paired line below is added up in Currency.
            const lang::Currency payment = MoneyOfText(fee[4]);
            const lang::Currency discount = MoneyOfText(fee[5]);
            const lang::Currency tax = MoneyOfText(fee[6]);
            const QString patientType = staykind::PatientType(stay);
            // Only the stay, code, amount, item and receivable code differ between a doctor's
            // lines; everything else comes from his fee row, the user and the receipt.
            auto post = [&](const QString& lineStay, const QString& code, lang::Currency amount, const QString& item,
                            const QString& arCode) {
                // The arguments are positional: one added, dropped or moved shifts the meaning of
                // those after it, so the list must keep the order the allocation-line procedure
                // reads. The balance from fee[7] is the same on each of the doctor's lines and is
                // not reduced by those already posted.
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
                // The returned result is dropped, so only an exception can stop the batch.
                saveLine(context, line);
            };
            // A payment of 900 with 50 of discount and 50 of tax posts FP 900 and AI 900 + 50 + 50
            // = 1,000; the tests below then add 66 for 50 and FD for 50, so the three lines on the
            // stay add up to the AI line.
            if (!payment.IsZero()) {
                post(stay, QStringLiteral("FP"), payment, QStringLiteral("MM506"), QStringLiteral("AR"));
                // The paired line carries no stay number, but keeps the stay's patient type,
                // hospital number, account and doctor.
                post(QString(), QStringLiteral("AI"), payment + discount + tax, QStringLiteral("HA801"),
                     QStringLiteral("AR"));
            }
            // Tax and discount are tested apart from the payment: a row with only a discount of 50
            // posts its FD line and no AI line.
            if (!tax.IsZero())
                post(stay, QStringLiteral("66"), tax, QStringLiteral("MM504"), QStringLiteral("WT"));
            if (!discount.IsZero())
                post(stay, QStringLiteral("FD"), discount, QStringLiteral("MM500"), QStringLiteral("DS"));
        }
    });
    return ProcedureResult();
}

} // namespace localserver::procedures::batchwork
