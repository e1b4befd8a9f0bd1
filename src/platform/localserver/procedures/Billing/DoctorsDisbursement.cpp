#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// The doctors' professional-fee disbursement (Billing..tbBillDoctorsFee): the card and check lines of a
// period not posted yet, the marks of the lines posted, the doctors' report postings of a period, kind and
// class, the posted disbursements (Billing..tbbillPostedDisbHeader) and their unposting, and the bank's
// remittance rows of a period (Billing..tbTolvBankRemittance) that the diskette layouts print; and the
// medical-fee collection reports (Billing..tbTolvMedicalFeeCollection): the reports of a period, user and
// category made already, and the save of a report, a new one ("NEW") under the next control number.
namespace localserver::procedures {

namespace {

QString text(const Arguments& args, int position)
{
    return args.value(position - 1).toString().trimmed();
}

// A date the window sent ("3/31/2020", "03/31/2020"); a text that is no date is refused.
QString dateArgument(const Arguments& args, int position)
{
    const QString stored = ToStoredDateTime(args.value(position - 1));
    if (stored.isEmpty())
        throw db::Error(QStringLiteral("'%1' is not a date.").arg(text(args, position)));
    return stored;
}

// The period's end as a disbursement document number carries it (yyMMdd).
QString documentDate(const QString& storedEnd)
{
    const QByteArray utf8 = storedEnd.toUtf8();
    return ParseStoredDateTime(utf8.constData(), utf8.size()).date().toString(QStringLiteral("yyMMdd"));
}

// The doctor's name as the lists and the bank print it.
const char* const kDoctorName = "'DR. ' || ifnull(d.LastName,'') || ', ' || ifnull(d.FirstName,'')";
const char* const kTax = "round(f.Amount * ifnull(d.WithholdingTax,0) / 100, 2)";
const char* const kNet = "round(f.Amount - f.Amount * ifnull(d.WithholdingTax,0) / 100 - f.Amount * "
                         "ifnull(f.Rate,0) / 100, 2)";

// The card or check lines of a period and class that are not marked posted, in the lists' fourteen columns.
ProcedureFn listLines(const QString& paymentType, const QString& prefix)
{
    return [paymentType, prefix](ProcedureContext& context, const Arguments& args) {
        ProcedureResult result;
        result.results.append(context.Query(
            QStringLiteral("SELECT f.TransDate AS TransDate, d.BankAccount AS BankAccount, f.DoctorID AS Itemid, "
                           "%1 AS DoctorName, f.IDNum AS IDNUM, f.PatientName AS PxName, f.Amount AS Amount, "
                           "d.WithholdingTax AS WithholdingTax, %2 AS WTax, f.Rate AS %4Percentage, "
                           "%3 AS NetAmount, f.PaidDate AS %4Date, f.ClearingDays AS %4Day, f.Remarks AS %4Remarks "
                           "FROM Billing.tbBillDoctorsFee f LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = "
                           "f.DoctorID WHERE f.PaymentType = ?4 AND f.PatientClass = ?3 AND f.PostingDate IS NULL "
                           "AND date(f.TransDate) BETWEEN date(?1) AND date(?2) "
                           "ORDER BY f.TransDate, f.DoctorID, f.IDNum")
                .arg(QLatin1String(kDoctorName), QLatin1String(kTax), QLatin1String(kNet), prefix),
            {dateArgument(args, 1), dateArgument(args, 2), text(args, 3), paymentType}));
        return result;
    };
}

// Marks a doctor's card or check lines of a stay posted, on the date given.
ProcedureFn markLines(const QString& paymentType)
{
    return [paymentType](ProcedureContext& context, const Arguments& args) {
        ProcedureResult result;
        result.rowsAffected = context.Execute(
            QStringLiteral("UPDATE Billing.tbBillDoctorsFee SET PostingDate = ?3 WHERE DoctorID = ?1 AND IDNum = ?2 "
                           "AND PaymentType = ?4 AND PostingDate IS NULL"),
            {text(args, 1), text(args, 2), dateArgument(args, 3), paymentType});
        return result;
    };
}

// The disbursement of a class for a period: every line of the class not disbursed yet (one doctor's, when a
// code is given) goes to the document of its kind, whose header is added or brought up to date.
ProcedureFn postDisbursement(const QString& classLetter, const QString& fixedKind)
{
    return [classLetter, fixedKind](ProcedureContext& context, const Arguments& args) {
        const QString start = dateArgument(args, 1);
        const QString end = dateArgument(args, 2);
        const QString doctor = text(args, 3);
        bool copyOk = false;
        const int copy = text(args, 4).toInt(&copyOk);
        if (!copyOk)
            throw db::Error(QStringLiteral("'%1' is not a copy.").arg(text(args, 4)));
        const QString endText = documentDate(end);
        const QString lines = QStringLiteral("FROM Billing.tbBillDoctorsFee f WHERE f.PatientClass = ?1 AND "
                                             "f.DisbDocNumber IS NULL AND date(f.TransDate) BETWEEN date(?2) AND "
                                             "date(?3) AND (?4 = '' OR f.DoctorID = ?4)");
        // Cash and AR patients' lines make one document whatever they were paid with; the others one per
        // way of payment.
        const QString kindExpression = fixedKind.isEmpty() ? QStringLiteral("f.PaymentType") : QStringLiteral("?5");
        ProcedureResult result;
        result.rowsAffected = 0;
        context.Atomically([&] {
            const db::ResultSet kinds =
                context.Query(QStringLiteral("SELECT DISTINCT %1 ").arg(kindExpression) + lines,
                              fixedKind.isEmpty() ? QList<QVariant>{classLetter, start, end, doctor}
                                                  : QList<QVariant>{classLetter, start, end, doctor, fixedKind});
            for (const QList<QVariant>& row : kinds.rows) {
                const QString kind = row.value(0).toString();
                const QString docNumber = classLetter + endText + kind;
                result.rowsAffected += context.Execute(
                    QStringLiteral("UPDATE Billing.tbBillDoctorsFee SET DisbDocNumber = ?6 WHERE rowid IN (SELECT "
                                   "f.rowid ") +
                        lines + QStringLiteral(" AND %1 = ?5)").arg(kindExpression),
                    {classLetter, start, end, doctor, kind, docNumber});
                if (context
                        .Scalar(QStringLiteral("SELECT count(*) FROM Billing.tbbillPostedDisbHeader WHERE "
                                               "DocNumber = ?1"),
                                {docNumber})
                        .toInt() == 0)
                    context.Execute(
                        QStringLiteral("INSERT INTO Billing.tbbillPostedDisbHeader (DocNumber, StartDate, EndDate, "
                                       "DoctorID, CopyType, PatientClass, Kind, DatePosted) VALUES (?1, ?2, ?3, ?4, "
                                       "?5, ?6, ?7, ?8)"),
                        {docNumber, start, end, doctor, copy, classLetter, kind, StoredDateTime(context.Now())});
                context.Execute(QStringLiteral("UPDATE Billing.tbbillPostedDisbHeader SET Amount = (SELECT "
                                               "ifnull(sum(Amount),0) FROM Billing.tbBillDoctorsFee WHERE "
                                               "DisbDocNumber = ?1) WHERE DocNumber = ?1"),
                                {docNumber});
            }
        });
        return result;
    };
}

// Undoes a period's posting of a kind and class: its disbursement document, the lines it took, the doctors'
// report posting and, for card and check, the lines' posted marks.
ProcedureResult unpost(ProcedureContext& context, const Arguments& args)
{
    const QString start = dateArgument(args, 1);
    const QString end = dateArgument(args, 2);
    const QString kind = text(args, 4);
    const QString classLetter = text(args, 5);
    const QString docNumber = classLetter + documentDate(end) + kind;
    ProcedureResult result;
    context.Atomically([&] {
        result.rowsAffected = context.Execute(
            QStringLiteral("DELETE FROM Billing.tbbillPostedDisbHeader WHERE DocNumber = ?1"), {docNumber});
        context.Execute(QStringLiteral("UPDATE Billing.tbBillDoctorsFee SET DisbDocNumber = NULL WHERE "
                                       "DisbDocNumber = ?1"),
                        {docNumber});
        context.Execute(QStringLiteral("DELETE FROM Billing.tbBillPostedDoctorsReport WHERE date(StartDate) = "
                                       "date(?1) AND date(EndDate) = date(?2) AND Kind = ?3 AND PatientClass = ?4"),
                        {start, end, kind, classLetter});
        if (kind == QLatin1String("CD") || kind == QLatin1String("CH"))
            context.Execute(QStringLiteral("UPDATE Billing.tbBillDoctorsFee SET PostingDate = NULL WHERE "
                                           "PaymentType = ?3 AND PatientClass = ?4 AND date(TransDate) BETWEEN "
                                           "date(?1) AND date(?2)"),
                            {start, end, kind, classLetter});
    });
    return result;
}

// The bank's remittance of a period for the lines a filter picks: one row per doctor with a net amount.
ProcedureFn bankRemittance(const QString& filter, const QString& kind)
{
    return [filter, kind](ProcedureContext& context, const Arguments& args) {
        const QString start = dateArgument(args, 1);
        const QString end = dateArgument(args, 2);
        ProcedureResult result;
        context.Atomically([&] {
            context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvBankRemittance"));
            result.rowsAffected = context.Execute(
                QStringLiteral("INSERT INTO Billing.tbTolvBankRemittance (BankAccount, DoctorID, DoctorName, "
                               "NetAmount, Kind, StartDate, EndDate) SELECT ifnull(d.BankAccount,''), f.DoctorID, "
                               "%1, round(sum(%2), 2), ?3, ?1, ?2 FROM Billing.tbBillDoctorsFee f LEFT JOIN "
                               "Build_File.tbCoDoctor d ON d.DoctorID = f.DoctorID WHERE %3 AND date(f.TransDate) "
                               "BETWEEN date(?1) AND date(?2) GROUP BY f.DoctorID ORDER BY f.DoctorID")
                    .arg(QLatin1String(kDoctorName), QLatin1String(kNet), filter),
                {start, end, kind});
        });
        return result;
    };
}

} // namespace

void Register_Billing_DoctorsDisbursement()
{
    const QString billing = QStringLiteral("Billing");
    Registry::AddProcedure(billing, QStringLiteral("sp_Bill_DoctorsReport_Card"), listLines("CD", "Card"));
    Registry::AddProcedure(billing, QStringLiteral("sp_Bill_DoctorsReport_Check"), listLines("CH", "Check"));
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_Update_DocPostingDate_Card"), markLines("CD"));
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_Update_DocPostingDate"), markLines("CH"));
    Registry::AddProcedure(
        billing, QStringLiteral("sp_Tolv_CheckDocPosted"), [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT UserId, DatePosted FROM Billing.tbBillPostedDoctorsReport WHERE "
                               "date(StartDate) = date(?1) AND date(EndDate) = date(?2) AND Kind = ?3 AND "
                               "PatientClass = ?4 ORDER BY DatePosted"),
                {dateArgument(args, 1), dateArgument(args, 2), text(args, 4), text(args, 5)}));
            return result;
        });
    Registry::AddProcedure(
        billing, QStringLiteral("sp_Tolv_PostDoctorsReport"), [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.rowsAffected = context.Execute(
                QStringLiteral("INSERT INTO Billing.tbBillPostedDoctorsReport (StartDate, EndDate, UserId, Kind, "
                               "PatientClass, DatePosted) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                {dateArgument(args, 1), dateArgument(args, 2), text(args, 3), text(args, 4), text(args, 5),
                 StoredDateTime(context.Now())});
            return result;
        });
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_PostDisbursement"), postDisbursement("I", {}));
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_PostDisbursement_OP"), postDisbursement("O", {}));
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_PostDisbursement_Cash"), postDisbursement("C", "CA"));
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_PostDisbursement_AR"), postDisbursement("A", "AR"));
    Registry::AddProcedure(billing, QStringLiteral("sp_Tolv_UnpostDisbursement"), unpost);
    Registry::AddProcedure(billing, QStringLiteral("sp_Tolv_UnpostDisbursement_AR"), unpost);
    Registry::AddProcedure(billing, QStringLiteral("sp_Report_BankRemittance_Disk"),
                           bankRemittance(QStringLiteral("f.PatientClass = 'I'"), QStringLiteral("I")));
    Registry::AddProcedure(billing, QStringLiteral("sp_Report_BankRemittance_Disk_OP"),
                           bankRemittance(QStringLiteral("f.PatientClass = 'O'"), QStringLiteral("O")));
    Registry::AddProcedure(billing, QStringLiteral("sp_Report_BankRemittance_Disk_Cash"),
                           bankRemittance(QStringLiteral("f.PatientClass = 'C'"), QStringLiteral("C")));
    Registry::AddProcedure(billing, QStringLiteral("sp_Report_BankRemittance_Disk_AR"),
                           bankRemittance(QStringLiteral("f.PatientClass = 'A'"), QStringLiteral("A")));
    Registry::AddProcedure(billing, QStringLiteral("sp_Report_BankRemittance_Disk_Card"),
                           bankRemittance(QStringLiteral("f.PaymentType = 'CD'"), QStringLiteral("CD")));
    Registry::AddProcedure(billing, QStringLiteral("sp_Report_BankRemittance_Disk_Check"),
                           bankRemittance(QStringLiteral("f.PaymentType = 'CH'"), QStringLiteral("CH")));
    // 1 start, 2 end, 3 user, 4 category.
    Registry::AddProcedure(billing, QStringLiteral("spTolv_Search_MedicalFeeCollection"),
                           [](ProcedureContext& context, const Arguments& args) {
                               ProcedureResult result;
                               result.results.append(context.Query(
                                   QStringLiteral("SELECT UserId, ControlNo FROM Billing.tbTolvMedicalFeeCollection "
                                                  "WHERE date(StartDate) = date(?1) AND date(EndDate) = date(?2) AND "
                                                  "UserId = ?3 AND ifnull(DocCategory,'') = ?4 ORDER BY ControlNo"),
                                   {dateArgument(args, 1), dateArgument(args, 2), text(args, 3), text(args, 4)}));
                               return result;
                           });
    // 1 control number ("NEW" for a new report), 2 user, 3 start, 4 end, 5 category. A reprint keeps its
    // number, period and user and takes the category it was printed with.
    Registry::AddProcedure(
        billing, QStringLiteral("spTolv_Save_MedicalFeeCollection"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString number = text(args, 1);
            ProcedureResult result;
            context.Atomically([&] {
                if (number.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0) {
                    result.rowsAffected = context.Execute(
                        QStringLiteral("INSERT INTO Billing.tbTolvMedicalFeeCollection (ControlNo, UserId, StartDate, "
                                       "EndDate, DocCategory, DateCreated) SELECT ifnull(max(ControlNo), 0) + 1, ?1, "
                                       "?2, ?3, ?4, ?5 FROM Billing.tbTolvMedicalFeeCollection"),
                        {text(args, 2), dateArgument(args, 3), dateArgument(args, 4), text(args, 5),
                         StoredDateTime(context.Now())});
                    return;
                }
                bool ok = false;
                const int controlNo = number.toInt(&ok);
                if (!ok)
                    throw db::Error(QStringLiteral("'%1' is not a control number.").arg(number));
                result.rowsAffected = context.Execute(
                    QStringLiteral("UPDATE Billing.tbTolvMedicalFeeCollection SET DocCategory = ?2 WHERE ControlNo = "
                                   "?1"),
                    {controlNo, text(args, 5)});
            });
            return result;
        });
    // 1 start, 2 end, 3 control number (digits), 4 revenue centre, 5 item ('' for all): records the
    // commission-paid run under its number and makes it the last number given.
    Registry::AddProcedure(
        billing, QStringLiteral("spTolv_GenerateDoctorsCommisionPaid"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString number = text(args, 3);
            bool ok = !number.isEmpty();
            for (const QChar c : number)
                ok = ok && c.isDigit();
            if (!ok)
                throw db::Error(QStringLiteral("'%1' is not a commission number.").arg(number));
            const QString controlNo = number.rightJustified(8, QLatin1Char('0'));
            ProcedureResult result;
            context.Atomically([&] {
                if (context
                        .Scalar(QStringLiteral("SELECT count(*) FROM Billing.tbTolvCommission WHERE CommissionNum = "
                                               "?1"),
                                {controlNo})
                        .toInt() > 0)
                    throw db::Error(QStringLiteral("Commission %1 was generated already.").arg(controlNo));
                const QDateTime now = context.Now();
                result.rowsAffected = context.Execute(
                    QStringLiteral("INSERT INTO Billing.tbTolvCommission (CommissionNum, StartDate, EndingDate, "
                                   "RunDate, RunTime, RevenueID, ItemID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                    {controlNo, dateArgument(args, 1), dateArgument(args, 2), StoredDateTime(now),
                     now.toString(QStringLiteral("HH:mm:ss")), text(args, 4), text(args, 5)});
                if (context.Execute(QStringLiteral("UPDATE Billing.tbTolvCommissionNumber SET LastCommissionNum = ?1"),
                                    {controlNo.toInt()}) == 0)
                    context.Execute(QStringLiteral("INSERT INTO Billing.tbTolvCommissionNumber (LastCommissionNum) "
                                                   "VALUES (?1)"),
                                    {controlNo.toInt()});
            });
            return result;
        });
}

} // namespace localserver::procedures
