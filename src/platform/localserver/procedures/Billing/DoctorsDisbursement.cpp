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

// The posting that takes a fee into its document (DisbPosting): the class, the period's start and end
// (yyMMdd) and the kind of its posting record. Two periods ending on one day share a document number, so
// the fees are told apart by their posting.
QString postingKey(const QString& classLetter, const QString& storedStart, const QString& storedEnd,
                   const QString& kind)
{
    return classLetter + documentDate(storedStart) + documentDate(storedEnd) + kind;
}

// The doctor's name as the lists and the bank print it.
const char* const kDoctorName = "'DR. ' || ifnull(d.LastName,'') || ', ' || ifnull(d.FirstName,'')";
// The rate withheld from a fee: the one fixed when it was disbursed, else the doctor's present rate.
const char* const kRate = "ifnull(f.WTaxRate, ifnull(d.WithholdingTax,0))";
const char* const kDoctor = "LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = f.DoctorID";

QString tax()
{
    return QStringLiteral("round(f.Amount * %1 / 100, 2)").arg(QLatin1String(kRate));
}

QString net()
{
    return QStringLiteral("round(f.Amount - f.Amount * %1 / 100 - f.Amount * ifnull(f.Rate,0) / 100, 2)")
        .arg(QLatin1String(kRate));
}

// A disbursement's lines take the doctor's rate of the day they are disbursed.
const char* const kFixRate = "WTaxRate = (SELECT ifnull(d.WithholdingTax,0) FROM Build_File.tbCoDoctor d WHERE "
                             "d.DoctorID = Billing.tbBillDoctorsFee.DoctorID)";

// The card or check lines of a period and class that no disbursement took yet, in the lists' fourteen
// columns.
ProcedureFn listLines(const QString& paymentType, const QString& prefix)
{
    return [paymentType, prefix](ProcedureContext& context, const Arguments& args) {
        ProcedureResult result;
        result.results.append(context.Query(
            QStringLiteral("SELECT f.TransDate AS TransDate, d.BankAccount AS BankAccount, f.DoctorID AS Itemid, "
                           "%1 AS DoctorName, f.IDNum AS IDNUM, f.PatientName AS PxName, f.Amount AS Amount, "
                           "d.WithholdingTax AS WithholdingTax, %2 AS WTax, f.Rate AS %4Percentage, "
                           "%3 AS NetAmount, f.PaidDate AS %4Date, f.ClearingDays AS %4Day, f.Remarks AS %4Remarks "
                           "FROM Billing.tbBillDoctorsFee f %5 WHERE f.PaymentType = ?4 AND f.PatientClass = ?3 AND "
                           "f.DisbDocNumber IS NULL AND date(f.TransDate) BETWEEN date(?1) AND date(?2) "
                           "ORDER BY f.TransDate, f.DoctorID, f.IDNum")
                .arg(QLatin1String(kDoctorName), tax(), net(), prefix, QLatin1String(kDoctor)),
            {dateArgument(args, 1), dateArgument(args, 2), text(args, 3), paymentType}));
        return result;
    };
}

// Brings a posted disbursement's header up to the amount of the lines it took; a document left without
// lines (its last posting undone) has no header any more.
void settleHeader(ProcedureContext& context, const QString& docNumber)
{
    context.Execute(QStringLiteral("DELETE FROM Billing.tbbillPostedDisbHeader WHERE DocNumber = ?1 AND NOT EXISTS "
                                   "(SELECT 1 FROM Billing.tbBillDoctorsFee WHERE DisbDocNumber = ?1)"),
                    {docNumber});
    context.Execute(QStringLiteral("UPDATE Billing.tbbillPostedDisbHeader SET Amount = (SELECT ifnull(sum(Amount),0) "
                                   "FROM Billing.tbBillDoctorsFee WHERE DisbDocNumber = ?1) WHERE DocNumber = ?1"),
                    {docNumber});
}

// Adds a disbursement's header when the document has none yet, then settles its amount.
void recordHeader(ProcedureContext& context, const QString& docNumber, const QString& start, const QString& end,
                  const QString& doctor, int copy, const QString& classLetter, const QString& kind)
{
    if (context
            .Scalar(QStringLiteral("SELECT count(*) FROM Billing.tbbillPostedDisbHeader WHERE DocNumber = ?1"),
                    {docNumber})
            .toInt() == 0)
        context.Execute(QStringLiteral("INSERT INTO Billing.tbbillPostedDisbHeader (DocNumber, StartDate, EndDate, "
                                       "DoctorID, CopyType, PatientClass, Kind, DatePosted) VALUES (?1, ?2, ?3, ?4, "
                                       "?5, ?6, ?7, ?8)"),
                        {docNumber, start, end, doctor, copy, classLetter, kind, StoredDateTime(context.Now())});
    settleHeader(context, docNumber);
}

// Marks a doctor's card or check lines of a stay posted on the date given, and disbursed under the
// document of their class, kind and that date: the card and check postings disburse what they mark, so
// the outstanding, posted and accounting reports read them as paid.
ProcedureFn markLines(const QString& paymentType)
{
    return [paymentType](ProcedureContext& context, const Arguments& args) {
        const QString date = dateArgument(args, 3);
        ProcedureResult result;
        result.rowsAffected = context.Execute(
            QStringLiteral("UPDATE Billing.tbBillDoctorsFee SET PostingDate = ?3, DisbDocNumber = PatientClass || ?5 "
                           "|| ?4, %1 WHERE DoctorID = ?1 AND IDNum = ?2 AND PaymentType = ?4 AND DisbDocNumber IS "
                           "NULL")
                .arg(QLatin1String(kFixRate)),
            {text(args, 1), text(args, 2), date, paymentType, documentDate(date)});
        return result;
    };
}

// The cash and AR patients' lines make one document whatever they were paid with; the in- and out-patients'
// final disbursement takes the lines paid in cash, as its report does: their card and check lines are
// the card and check postings'.
QString kindRule(const QString& fixedKind)
{
    return fixedKind.isEmpty() ? QStringLiteral(" AND f.PaymentType = 'CC'") : QString();
}

// The disbursement of a class for a period: every line of the class's rule not disbursed yet (one
// doctor's, when a code is given) goes to the document of its kind, whose header is added or brought up
// to date; each line keeps the tax rate withheld from it.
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
        const QString kind = fixedKind.isEmpty() ? QStringLiteral("CC") : fixedKind;
        const QString docNumber = classLetter + documentDate(end) + kind;
        ProcedureResult result;
        context.Atomically([&] {
            result.rowsAffected = context.Execute(
                QStringLiteral("UPDATE Billing.tbBillDoctorsFee SET DisbDocNumber = ?5, DisbPosting = ?6, %1 WHERE "
                               "rowid IN (SELECT f.rowid FROM Billing.tbBillDoctorsFee f WHERE f.PatientClass = ?1 AND "
                               "f.DisbDocNumber IS NULL AND date(f.TransDate) BETWEEN date(?2) AND date(?3) AND (?4 = "
                               "'' OR f.DoctorID = ?4)%2)")
                    .arg(QLatin1String(kFixRate), kindRule(fixedKind)),
                {classLetter, start, end, doctor, docNumber, postingKey(classLetter, start, end, kind)});
            if (result.rowsAffected > 0)
                recordHeader(context, docNumber, start, end, doctor, copy, classLetter, kind);
        });
        return result;
    };
}

// Undoes a period's posting of a kind and class: the lines that posting took (with the rate fixed on
// them and, for card and check, their posted marks), the documents' headers brought down to what other
// postings of the same end day keep in them, and the doctors' report posting. A period never posted is
// refused: there is nothing of it to undo, and another period's posting is not its to take. The bank file
// that paid a line stays recorded on it: a file once written is not paid again by another.
ProcedureResult unpost(ProcedureContext& context, const Arguments& args)
{
    const QString start = dateArgument(args, 1);
    const QString end = dateArgument(args, 2);
    const QString kind = text(args, 4);
    const QString classLetter = text(args, 5);
    const QString key = postingKey(classLetter, start, end, kind);
    ProcedureResult result;
    context.Atomically([&] {
        result.rowsAffected = context.Execute(
            QStringLiteral("DELETE FROM Billing.tbBillPostedDoctorsReport WHERE date(StartDate) = date(?1) AND "
                           "date(EndDate) = date(?2) AND Kind = ?3 AND PatientClass = ?4"),
            {start, end, kind, classLetter});
        if (result.rowsAffected == 0)
            throw db::Error(
                QStringLiteral("Transaction for %1 to %2 has not been posted.").arg(text(args, 1), text(args, 2)));
        const db::ResultSet documents = context.Query(
            QStringLiteral("SELECT DISTINCT DisbDocNumber FROM Billing.tbBillDoctorsFee WHERE DisbPosting = ?1"),
            {key});
        context.Execute(QStringLiteral("UPDATE Billing.tbBillDoctorsFee SET DisbDocNumber = NULL, DisbPosting = NULL, "
                                       "WTaxRate = NULL, PostingDate = CASE WHEN ?2 IN ('CD', 'CH') THEN NULL ELSE "
                                       "PostingDate END WHERE DisbPosting = ?1"),
                        {key, kind});
        for (const auto& document : documents.rows)
            settleHeader(context, document.value(0).toString());
    });
    return result;
}

// The doctors' report posting of a period, kind and class: made once. The card and check postings
// record here the header of the disbursement their marks made.
ProcedureResult postDoctorsReport(ProcedureContext& context, const Arguments& args)
{
    const QString start = dateArgument(args, 1);
    const QString end = dateArgument(args, 2);
    const QString kind = text(args, 4);
    const QString classLetter = text(args, 5);
    ProcedureResult result;
    context.Atomically([&] {
        const db::ResultSet posted = context.Query(
            QStringLiteral("SELECT UserId, DatePosted FROM Billing.tbBillPostedDoctorsReport WHERE date(StartDate) = "
                           "date(?1) AND date(EndDate) = date(?2) AND Kind = ?3 AND PatientClass = ?4 ORDER BY "
                           "DatePosted"),
            {start, end, kind, classLetter});
        if (!posted.rows.isEmpty()) {
            const QByteArray when = posted.rows[0].value(1).toString().toUtf8();
            throw db::Error(QStringLiteral("Transaction for %1 to %2 has already been posted by %3 last %4.")
                                .arg(text(args, 1), text(args, 2), posted.rows[0].value(0).toString(),
                                     ParseStoredDateTime(when.constData(), when.size())
                                         .toString(QStringLiteral("M/d/yyyy h:mm:ss AP"))));
        }
        result.rowsAffected = context.Execute(
            QStringLiteral("INSERT INTO Billing.tbBillPostedDoctorsReport (StartDate, EndDate, UserId, Kind, "
                           "PatientClass, DatePosted) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
            {start, end, text(args, 3), kind, classLetter, StoredDateTime(context.Now())});
        if (kind == QLatin1String("CD") || kind == QLatin1String("CH")) {
            // The lines the card or check posting marked just before, in its transaction (under the document
            // of each line's own class), become this posting's. Both the local and the bank copy are the card
            // and check postings'.
            const QString taken = QStringLiteral("DisbPosting IS NULL AND DisbDocNumber IN ('I' || ?1, 'O' || ?1)");
            const QVariantList marked{documentDate(end) + kind};
            const db::ResultSet documents = context.Query(
                QStringLiteral("SELECT DISTINCT DisbDocNumber FROM Billing.tbBillDoctorsFee WHERE ") + taken, marked);
            context.Execute(QStringLiteral("UPDATE Billing.tbBillDoctorsFee SET DisbPosting = ?2 WHERE ") + taken,
                            {marked.value(0), postingKey(classLetter, start, end, kind)});
            for (const auto& document : documents.rows) {
                const QString docNumber = document.value(0).toString();
                recordHeader(context, docNumber, start, end, QString(), 3, docNumber.left(1), kind);
            }
        }
    });
    return result;
}

// A bank file: its kind, the postings of the period it pays (class letters and transaction kind).
struct BankFile {
    QString kind;
    QString classes;
    QString docKind;
};

// The bank's remittance of a period: the lines that the period's postings of the file's kind took and
// that no other bank file paid, one row per doctor with the net amount, for the workstation that asks.
// The lines are marked with the file, so that no fee is paid by two files; writing the same file again
// takes the same lines again. A doctor whose lines net to zero or less (a reversal beyond his fees) gets
// no row, as the bank reads no such amount: his lines stay unpaid by any file, his debt standing against
// them.
ProcedureFn bankRemittance(const BankFile& file)
{
    return [file](ProcedureContext& context, const Arguments& args) {
        const QString start = dateArgument(args, 1);
        const QString end = dateArgument(args, 2);
        const QString fileKey = file.kind + documentDate(start) + documentDate(end);
        QStringList postings;
        for (const QChar classLetter : file.classes)
            postings << postingKey(classLetter, start, end, file.docKind);
        const QString lines = QStringLiteral("f.DisbPosting IN (?4, ?5) AND (f.BankFile IS NULL OR f.BankFile = ?3)");
        const QString paidDoctors =
            QStringLiteral("SELECT f.DoctorID FROM Billing.tbBillDoctorsFee f %1 WHERE %2 GROUP BY f.DoctorID HAVING "
                           "round(sum(%3), 2) > 0")
                .arg(QLatin1String(kDoctor), lines, net());
        const QList<QVariant> values{start, end, fileKey, postings.value(0), postings.value(1, postings.value(0))};
        ProcedureResult result;
        context.Atomically([&] {
            const QVariant session = context.Scalar(QStringLiteral("SELECT tsql_spid()"));
            context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvBankRemittance WHERE SPID = ?1"), {session});
            context.Execute(QStringLiteral("UPDATE Billing.tbBillDoctorsFee SET BankFile = CASE WHEN DoctorID IN (%1) "
                                           "THEN ?3 END WHERE rowid IN (SELECT f.rowid FROM Billing.tbBillDoctorsFee f "
                                           "WHERE %2)")
                                .arg(paidDoctors, lines),
                            values);
            result.rowsAffected = context.Execute(
                QStringLiteral("INSERT INTO Billing.tbTolvBankRemittance (BankAccount, DoctorID, DoctorName, "
                               "NetAmount, Kind, StartDate, EndDate, SPID) SELECT ifnull(d.BankAccount,''), "
                               "f.DoctorID, %1, round(sum(%2), 2), ?6, ?1, ?2, ?7 FROM Billing.tbBillDoctorsFee f %3 "
                               "WHERE %4 AND f.BankFile = ?3 GROUP BY f.DoctorID ORDER BY f.DoctorID")
                    .arg(QLatin1String(kDoctorName), net(), QLatin1String(kDoctor), lines),
                values + QList<QVariant>{file.kind, session});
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
    Registry::AddProcedure(billing, QStringLiteral("sp_Tolv_PostDoctorsReport"), postDoctorsReport);
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_PostDisbursement"), postDisbursement("I", {}));
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_PostDisbursement_OP"), postDisbursement("O", {}));
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_PostDisbursement_Cash"), postDisbursement("C", "CA"));
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_PostDisbursement_AR"), postDisbursement("A", "AR"));
    Registry::AddProcedure(billing, QStringLiteral("sp_Tolv_UnpostDisbursement"), unpost);
    Registry::AddProcedure(billing, QStringLiteral("sp_Tolv_UnpostDisbursement_AR"), unpost);
    const struct {
        const char* procedure;
        BankFile file;
    } bankFiles[] = {
        {"sp_Report_BankRemittance_Disk", {"I", "I", "CC"}},
        {"sp_Report_BankRemittance_Disk_OP", {"O", "O", "CC"}},
        {"sp_Report_BankRemittance_Disk_Cash", {"C", "C", "CA"}},
        {"sp_Report_BankRemittance_Disk_AR", {"A", "A", "AR"}},
        {"sp_Report_BankRemittance_Disk_Card", {"CD", "IO", "CD"}},
        {"sp_Report_BankRemittance_Disk_Check", {"CH", "IO", "CH"}},
    };
    for (const auto& [procedure, file] : bankFiles)
        Registry::AddProcedure(billing, QLatin1String(procedure), bankRemittance(file));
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
