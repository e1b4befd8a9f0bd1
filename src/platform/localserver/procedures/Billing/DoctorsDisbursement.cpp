#include "platform/db/Error.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

#include <QStringList>

// The doctors' professional-fee disbursement (Billing..tbBillDoctorsFee): the card and check lines of a
// period not posted yet, the doctors' report postings of a period, kind and class, the final postings with
// their records (Billing..tbbillPostedDisbHeader) and their unposting, and the bank's remittance rows of a
// period (Billing..tbTolvBankRemittance) that the diskette layouts print; and the medical-fee collection
// reports (Billing..tbTolvMedicalFeeCollection): the reports of a period, user and category made already, and
// the save of a report, a new one ("NEW") under the next control number. What a line comes to (its tax, charge
// and net) and which posting took it are platform/fees' one definition.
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

QDate periodDate(const QString& stored)
{
    const QByteArray utf8 = stored.toUtf8();
    return ParseStoredDateTime(utf8.constData(), utf8.size()).date();
}

// The doctor's name as the lists and the bank print it.
const char* const kDoctorName = "'DR. ' || ifnull(d.LastName,'') || ', ' || ifnull(d.FirstName,'')";
const char* const kDoctor = "LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = f.DoctorID";

// The card or check lines of a period and class that no disbursement took yet, in the lists' fourteen
// columns.
ProcedureFn listLines(const QString& paymentType, const QString& prefix)
{
    return [paymentType, prefix](ProcedureContext& context, const Arguments& args) {
        ProcedureResult result;
        result.results.append(context.Query(
            QStringLiteral("SELECT f.TransDate AS TransDate, d.BankAccount AS BankAccount, f.DoctorID AS Itemid, "
                           "%1 AS DoctorName, f.IDNum AS IDNUM, f.PatientName AS PxName, f.Amount AS Amount, "
                           "%6 AS WithholdingTax, %2 AS WTax, f.Rate AS %4Percentage, "
                           "%3 AS NetAmount, f.PaidDate AS %4Date, f.ClearingDays AS %4Day, f.Remarks AS %4Remarks "
                           "FROM Billing.tbBillDoctorsFee f %5 WHERE f.PaymentType = ?4 AND f.PatientClass = ?3 AND "
                           "NOT %7 AND date(f.TransDate) BETWEEN date(?1) AND date(?2) "
                           "ORDER BY f.TransDate, f.DoctorID, f.IDNum, f.rowid")
                .arg(QLatin1String(kDoctorName), fees::TaxSql("f.", "d.", fees::kFeeLinesNative),
                     fees::NetSql("f.", "d.", fees::kFeeLinesNative), prefix, QLatin1String(kDoctor),
                     fees::RateSql("f.", "d.", fees::kFeeLinesNative), fees::DisbursedSql(QStringLiteral("f."))),
            {dateArgument(args, 1), dateArgument(args, 2), text(args, 3), paymentType}));
        return result;
    };
}

// A posting of a period, kind and class: its key and what its record says.
struct Posting {
    QString start, end; // stored dates
    QString classLetter, kind;
    QString key() const { return fees::PostingKey(classLetter, periodDate(start), periodDate(end), kind); }
    QString document() const { return fees::DocumentNumber(classLetter, periodDate(end), kind); }
    QVariantList period() const { return {start, end, kind, classLetter}; }
};

const char* const kSamePeriod = "date(StartDate) = date(?1) AND date(EndDate) = date(?2) AND Kind = ?3 AND "
                                "PatientClass = ?4";

// Why a posting of the period for a doctor ('' for every doctor) is refused: the period was posted for every
// doctor, or for this doctor, already ("Transaction for ... has already been posted by ... last ..."). The parts of
// a period posted doctor by doctor refuse neither the other doctors' parts nor the posting of the rest.
void refusePostedAlready(ProcedureContext& context, const Posting& posting, const QString& doctor,
                         const Arguments& args)
{
    const db::ResultSet posted = context.Query(
        QStringLiteral("SELECT UserId, DatePosted, ifnull(DoctorID, '') FROM Billing.tbBillPostedDoctorsReport WHERE "
                       "%1 AND UserId IS NOT NULL AND (ifnull(DoctorID, '') = '' OR (?5 <> '' AND DoctorID = ?5)) "
                       "ORDER BY DatePosted")
            .arg(QLatin1String(kSamePeriod)),
        posting.period() << doctor);
    if (posted.rows.isEmpty())
        return;
    const QList<QVariant>& first = posted.rows[0];
    const QByteArray when = first.value(1).toString().toUtf8();
    const QString forDoctor = first.value(2).toString().isEmpty()
                                  ? QString()
                                  : QStringLiteral(" for doctor %1").arg(first.value(2).toString());
    throw db::Error(
        QStringLiteral("Transaction for %1 to %2 has already been posted%3 by %4 last %5.")
            .arg(text(args, 1), text(args, 2), forDoctor, first.value(0).toString(),
                 ParseStoredDateTime(when.constData(), when.size()).toString(QStringLiteral("M/d/yyyy h:mm:ss AP"))));
}

// The posted disbursement's header of a posting's document, as the hospital's procedures keep it: made by the first
// posting of the document that takes lines, its doctor ('' once parts of several doctors or one for every doctor
// joined it) following its parts, its amount the fees the document took. Two postings that end on one day share the
// document and its header; the program's record of each posting is its window's (tbTolvDisbPosting).
void recordPosting(ProcedureContext& context, const Posting& posting, const QString& doctor)
{
    const QString document = posting.document();
    if (context
            .Scalar(QStringLiteral("SELECT count(*) FROM Billing.tbbillPostedDisbHeader WHERE DocNumber = ?1"),
                    {document})
            .toInt() == 0) {
        if (context
                .Scalar(QStringLiteral("SELECT count(*) FROM Billing.tbTolvFeeLine WHERE DisbPosting = ?1"),
                        {posting.key()})
                .toInt() == 0)
            return;
        context.Execute(QStringLiteral("INSERT INTO Billing.tbbillPostedDisbHeader (DocNumber, DoctorID) VALUES (?1, "
                                       "?2)"),
                        {document, doctor});
    } else {
        context.Execute(QStringLiteral("UPDATE Billing.tbbillPostedDisbHeader SET DoctorID = CASE WHEN DoctorID = ?2 "
                                       "THEN DoctorID ELSE '' END WHERE DocNumber = ?1"),
                        {document, doctor});
    }
    context.Execute(QStringLiteral("UPDATE Billing.tbbillPostedDisbHeader SET Amount = (SELECT ifnull(sum(Amount),0) "
                                   "FROM Billing.tbBillDoctorsFee WHERE DisbDocNumber = ?1) WHERE DocNumber = ?1"),
                    {document});
}

// The final disbursement of a class for a period (one doctor's, when a code is given): every line the class's
// final disbursement takes that no disbursement took yet goes to the posting, each keeping the tax rate withheld
// from it. The doctors' report posting that follows in the same transaction takes the doctor from the row written
// here.
ProcedureFn postDisbursement(const QString& classLetter, const QString& fixedKind)
{
    return [classLetter, fixedKind](ProcedureContext& context, const Arguments& args) {
        const Posting posting{dateArgument(args, 1), dateArgument(args, 2), classLetter,
                              fixedKind.isEmpty() ? QStringLiteral("CC") : fixedKind};
        const QString doctor = text(args, 3);
        bool copyOk = false;
        text(args, 4).toInt(&copyOk);
        if (!copyOk)
            throw db::Error(QStringLiteral("'%1' is not a copy.").arg(text(args, 4)));
        ProcedureResult result;
        context.Atomically([&] {
            refusePostedAlready(context, posting, doctor, args);
            const QString taken =
                QStringLiteral("f.PatientClass = ?1 AND NOT %2 AND date(f.TransDate) BETWEEN "
                               "date(?2) AND date(?3) AND (?4 = '' OR f.DoctorID = ?4) AND %1")
                    .arg(fees::FinalTakesSql(QStringLiteral("f.")), fees::DisbursedSql(QStringLiteral("f.")));
            const QVariantList values{classLetter, posting.start,      posting.end,
                                      doctor,      posting.document(), posting.key()};
            context.Execute(fees::RecordFeeLinesSql(
                                fees::kFeeLinesNative, QStringLiteral("Billing.tbBillDoctorsFee"), taken,
                                QStringLiteral("?6"),
                                // a disbursement's lines take the doctor's rate of the day
                                fees::RateOfTodaySql(QStringLiteral("f."), QStringLiteral("Build_File.tbCoDoctor")),
                                QStringLiteral("?5")),
                            values);
            result.rowsAffected = context.Execute(
                QStringLiteral("UPDATE Billing.tbBillDoctorsFee SET DisbDocNumber = ?5 WHERE rowid IN (SELECT f.rowid "
                               "FROM Billing.tbBillDoctorsFee f WHERE %1)")
                    .arg(taken),
                values.mid(0, 5));
            recordPosting(context, posting, doctor);
            context.Execute(QStringLiteral("DELETE FROM Billing.tbBillPostedDoctorsReport WHERE %1 AND UserId IS NULL")
                                .arg(QLatin1String(kSamePeriod)),
                            posting.period());
            context.Execute(QStringLiteral("INSERT INTO Billing.tbBillPostedDoctorsReport (StartDate, EndDate, Kind, "
                                           "PatientClass, DoctorID) VALUES (?1, ?2, ?3, ?4, ?5)"),
                            posting.period() << doctor);
        });
        return result;
    };
}

// Undoes every posting of a period, kind and class (its parts doctor by doctor included): the lines they took
// are freed (the rate fixed on them and, for card and check, their posted marks; the fee table's trigger records each
// as unposted now), the program's record of the posting, the header of its document and the doctors' report postings
// go, whoever calls it. A period never posted is refused: there is nothing of it to undo, and another
// period's posting is not its to take. So is a posting that a bank file paid: the file was given to the bank, and
// posting its fees again would pay them twice.
ProcedureResult unpost(ProcedureContext& context, const Arguments& args)
{
    const Posting posting{dateArgument(args, 1), dateArgument(args, 2), text(args, 5), text(args, 4)};
    const QString key = posting.key();
    ProcedureResult result;
    context.Atomically([&] {
        result.rowsAffected =
            context
                .Scalar(QStringLiteral("SELECT count(*) FROM Billing.tbBillPostedDoctorsReport WHERE %1 AND UserId IS "
                                       "NOT NULL")
                            .arg(QLatin1String(kSamePeriod)),
                        posting.period())
                .toLongLong();
        context.Execute(
            QStringLiteral("DELETE FROM Billing.tbBillPostedDoctorsReport WHERE %1").arg(QLatin1String(kSamePeriod)),
            posting.period());
        if (result.rowsAffected == 0)
            throw db::Error(
                QStringLiteral("Transaction for %1 to %2 has not been posted.").arg(text(args, 1), text(args, 2)));
        if (context
                .Scalar(QStringLiteral("SELECT count(*) FROM Billing.tbTolvFeeLine WHERE DisbPosting = ?1 AND "
                                       "BankFile IS NOT NULL"),
                        {key})
                .toInt() > 0)
            throw db::Error(QStringLiteral("Transaction for %1 to %2 was paid by its bank file: it cannot be unposted.")
                                .arg(text(args, 1), text(args, 2)));
        // Each line freed here is recorded as unposted now by the table's trigger (trTolvFeeUnposted), while the
        // posting's record still stands.
        context.Execute(QStringLiteral("UPDATE Billing.tbBillDoctorsFee SET DisbDocNumber = NULL, PostingDate = CASE "
                                       "WHEN ?2 IN ('CD', 'CH') THEN NULL ELSE PostingDate END WHERE EXISTS (SELECT 1 "
                                       "FROM Billing.tbTolvFeeLine l WHERE l.DisbPosting = ?1 AND %1)")
                            .arg(fees::FeeLineIsSql(QStringLiteral("l."), QStringLiteral("Billing.tbBillDoctorsFee."))),
                        {key, posting.kind});
        context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvFeeLine WHERE DisbPosting = ?1"), {key});
        context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvDisbPosting WHERE DisbPosting = ?1"), {key});
        // The record of the document alone that a caller telling no period left goes with the document's last fees.
        context.Execute(
            QStringLiteral("DELETE FROM Billing.tbTolvDisbPosting WHERE DisbPosting IS NULL AND DocNumber = "
                           "?1 AND NOT EXISTS (SELECT 1 FROM Billing.tbBillDoctorsFee WHERE DisbDocNumber = "
                           "?1)"),
            {posting.document()});
        // The document's header goes with its last fees; one that another posting of the same end day shares
        // keeps that posting's fees.
        context.Execute(
            QStringLiteral("UPDATE Billing.tbbillPostedDisbHeader SET Amount = (SELECT ifnull(sum(Amount),0) "
                           "FROM Billing.tbBillDoctorsFee WHERE DisbDocNumber = ?1) WHERE DocNumber = ?1"),
            {posting.document()});
        context.Execute(QStringLiteral("DELETE FROM Billing.tbbillPostedDisbHeader WHERE DocNumber = ?1 AND NOT "
                                       "EXISTS (SELECT 1 FROM Billing.tbBillDoctorsFee WHERE DisbDocNumber = ?1)"),
                        {posting.document()});
    });
    return result;
}

// The doctors' report posting of a period, kind and class: made once for every doctor, or once for each doctor a
// final posting was made for (the row that posting wrote, given its user here). The card and check postings, whose
// window marked the lines its list showed under the posting's key just before, record here the posting's record.
ProcedureResult postDoctorsReport(ProcedureContext& context, const Arguments& args)
{
    const Posting posting{dateArgument(args, 1), dateArgument(args, 2), text(args, 5), text(args, 4)};
    ProcedureResult result;
    context.Atomically([&] {
        const db::ResultSet pending = context.Query(
            QStringLiteral("SELECT rowid, ifnull(DoctorID, '') FROM Billing.tbBillPostedDoctorsReport WHERE %1 AND "
                           "UserId IS NULL")
                .arg(QLatin1String(kSamePeriod)),
            posting.period());
        const QString doctor = pending.rows.isEmpty() ? QString() : pending.rows[0].value(1).toString();
        refusePostedAlready(context, posting, doctor, args);
        QVariantList by{text(args, 3), StoredDateTime(context.Now())};
        if (pending.rows.isEmpty())
            result.rowsAffected = context.Execute(
                QStringLiteral("INSERT INTO Billing.tbBillPostedDoctorsReport (StartDate, EndDate, Kind, PatientClass, "
                               "UserId, DatePosted, DoctorID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, '')"),
                posting.period() + by);
        else
            result.rowsAffected =
                context.Execute(QStringLiteral("UPDATE Billing.tbBillPostedDoctorsReport SET UserId = ?1, DatePosted = "
                                               "?2 WHERE rowid = ?3"),
                                by << pending.rows[0].value(0));
        if (posting.kind == QLatin1String("CD") || posting.kind == QLatin1String("CH"))
            recordPosting(context, posting, QString());
    });
    return result;
}

// The bank's remittance of a period: the lines that the period's postings of the file's kind took, a row per line
// with its doctor's account and name, its net amount, the file's kind and the period, as the hospital's own procedure
// writes them; the diskette layouts print a line per doctor. It writes nothing of the workstation nor of the lines:
// the table's trigger (trTolvBankFileLines) gives the rows their workstation and records the lines the file pays, on
// either server, and the rows the trigger gave this workstation before are the ones emptied here. Nothing is marked
// paid here: the window records the file's lines as paid when it exports the file. A doctor whose lines net to zero
// or less (a reversal beyond his fees) gets no row, as the bank reads no such amount: his lines stay unpaid by any
// file, his debt standing against them.
ProcedureFn bankRemittance(const QString& file)
{
    return [file](ProcedureContext& context, const Arguments& args) {
        const QString start = dateArgument(args, 1);
        const QString end = dateArgument(args, 2);
        const QStringList postings = fees::BankFilePostings(file, periodDate(start), periodDate(end));
        QStringList placeholders;
        QVariantList values{start, end, file};
        for (const QString& key : postings) {
            values << key;
            placeholders << QStringLiteral("?%1").arg(values.size());
        }
        const QString posting =
            fees::FeeLineFactSql(QStringLiteral("f."), QStringLiteral("DisbPosting"), fees::kFeeLinesNative);
        const QString lines = QStringLiteral("%1 IN (%2)").arg(posting, placeholders.join(QStringLiteral(", ")));
        ProcedureResult result;
        context.Atomically([&] {
            context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvBankRemittance WHERE SPID = tsql_spid()"));
            result.rowsAffected = context.Execute(
                QStringLiteral(
                    "INSERT INTO Billing.tbTolvBankRemittance (BankAccount, DoctorID, DoctorName, NetAmount, Kind, "
                    "StartDate, EndDate) SELECT ifnull(d.BankAccount,''), f.DoctorID, %1, %2, ?3, ?1, ?2 FROM "
                    "Billing.tbBillDoctorsFee f %3 WHERE %4 AND f.DoctorID IN (SELECT f.DoctorID FROM "
                    "Billing.tbBillDoctorsFee f %3 WHERE %4 GROUP BY f.DoctorID HAVING sum(%2) > 0) ORDER BY "
                    "f.DoctorID, f.rowid")
                    .arg(QLatin1String(kDoctorName), fees::NetSql("f.", "d.", fees::kFeeLinesNative),
                         QLatin1String(kDoctor), lines),
                values);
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
    // Whether a period, kind and class was posted for every doctor (its parts posted doctor by doctor are the
    // final posting's to refuse).
    Registry::AddProcedure(
        billing, QStringLiteral("sp_Tolv_CheckDocPosted"), [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            result.results.append(context.Query(
                QStringLiteral("SELECT UserId, DatePosted FROM Billing.tbBillPostedDoctorsReport WHERE %1 AND UserId "
                               "IS NOT NULL AND ifnull(DoctorID, '') = '' ORDER BY DatePosted")
                    .arg(QLatin1String(kSamePeriod)),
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
        const char* file;
    } bankFiles[] = {
        {"sp_Report_BankRemittance_Disk", "I"},       {"sp_Report_BankRemittance_Disk_OP", "O"},
        {"sp_Report_BankRemittance_Disk_Cash", "C"},  {"sp_Report_BankRemittance_Disk_AR", "A"},
        {"sp_Report_BankRemittance_Disk_Card", "CD"}, {"sp_Report_BankRemittance_Disk_Check", "CH"},
    };
    for (const auto& [procedure, file] : bankFiles)
        Registry::AddProcedure(billing, QLatin1String(procedure), bankRemittance(QLatin1String(file)));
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
                // the number as typed, so that one beyond the int counter is refused and nothing of the run stays
                if (context.Execute(QStringLiteral("UPDATE Billing.tbTolvCommissionNumber SET LastCommissionNum = ?1"),
                                    {controlNo}) == 0)
                    context.Execute(QStringLiteral("INSERT INTO Billing.tbTolvCommissionNumber (LastCommissionNum) "
                                                   "VALUES (?1)"),
                                    {controlNo});
            });
            return result;
        });
}

} // namespace localserver::procedures
