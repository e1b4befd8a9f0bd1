#include "doctors/DisbursementRules.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/lang/Amounts.h"

#include <QHash>
#include <QMap>
#include <QStringList>

namespace disbursement {

namespace {

// The procedure's name, a blank and its values, each quoted, joined by the separator the server was
// always sent for that procedure.
QString call(const QString& procedure, const QStringList& values, const QString& separator = QStringLiteral(", "))
{
    QStringList quoted;
    for (const QString& value : values)
        quoted.append(db::Quote(value));
    return procedure + QLatin1Char(' ') + quoted.join(separator);
}

// The work rows of the lines a card or check posting marks: the session's, written and emptied inside the posting.
const QString kListedFeeLines = QStringLiteral("Billing..tbTolvListedFeeLine");
const QString kListedLinesInsert = QStringLiteral("INSERT INTO ") + kListedFeeLines +
                                   QStringLiteral(" (SPID, TransDate, DoctorID, IDNum, Amount) VALUES ");

// A work row `w` that names the fee line whose columns `fee` qualifies.
QString listedIs(const QString& fee)
{
    return QStringLiteral("w.SPID = @@SPID AND w.DoctorID = %1DoctorID AND w.IDNum = %1IDNum AND w.TransDate = "
                          "%1TransDate AND w.Amount = %1Amount")
        .arg(fee);
}

// The lines of a list's kind, class and period that no disbursement took yet, "f.", with their doctors "d.".
QString candidatesOf(const CardOrCheckList& list)
{
    return QStringLiteral("Billing..tbBillDoctorsFee f LEFT JOIN Build_File..tbCoDoctor d ON d.DoctorID = f.DoctorID "
                          "WHERE f.PaymentType = %1 AND f.PatientClass = %2 AND NOT %5 AND "
                          "f.TransDate >= %3 AND f.TransDate < DATEADD(day, 1, %4)")
        .arg(db::Quote(list.check ? QStringLiteral("CH") : QStringLiteral("CD")), db::Quote(list.classLetter),
             db::Quote(MonthFirst(list.start)), db::Quote(MonthFirst(list.end)),
             fees::DisbursedSql(QStringLiteral("f.")));
}

} // namespace

Posting FinalPosting(PatientClass patientClass, bool checkTransaction)
{
    const QString cashOrCheck = checkTransaction ? QStringLiteral("CH") : QStringLiteral("CC");
    switch (patientClass) {
    case PatientClass::OutPatient:
        return {"O", cashOrCheck, "Billing..sp_TOLV_PostDisbursement_OP"};
    case PatientClass::Cash:
        return {"C", "CA", "Billing..sp_TOLV_PostDisbursement_Cash"};
    case PatientClass::AR:
        return {"A", "AR", "Billing..sp_TOLV_PostDisbursement_AR"};
    case PatientClass::InPatient:
        break;
    }
    return {"I", cashOrCheck, "Billing..sp_TOLV_PostDisbursement"};
}

Posting RemittancePosting(PatientClass patientClass, TransType transType)
{
    switch (patientClass) {
    case PatientClass::Cash:
        return {"C", "CA", {}};
    case PatientClass::AR:
        return {"A", "AR", {}};
    case PatientClass::OutPatient:
        return {"O", "CC", {}};
    case PatientClass::InPatient:
        break;
    }
    if (transType == TransType::Check)
        return {"I", "CH", {}};
    if (transType == TransType::Card)
        return {"I", "CD", {}};
    return {"I", "CC", {}};
}

QString MonthFirst(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString ShortDate(const QDate& date)
{
    return date.toString(QStringLiteral("M/d/yyyy"));
}

QString ListStatement(bool check, const QDate& start, const QDate& end, const QString& classLetter)
{
    return call(check ? QStringLiteral("Billing..sp_Bill_DoctorsReport_Check")
                      : QStringLiteral("Billing..sp_Bill_DoctorsReport_Card"),
                {ShortDate(start), ShortDate(end), classLetter});
}

QString CheckPostedStatement(const QString& start, const QString& end, const QString& user, const QString& kind,
                             const QString& classLetter)
{
    return call(QStringLiteral("Billing..sp_Tolv_CheckDocPosted"), {start, end, user, kind, classLetter});
}

QString PostDoctorsReportStatement(const QString& start, const QString& end, const QString& user, const QString& kind,
                                   const QString& classLetter)
{
    return call(QStringLiteral("Billing..sp_Tolv_PostDoctorsReport"), {start, end, user, kind, classLetter});
}

QString PostDisbursementStatement(const QString& procedure, const QString& start, const QString& end,
                                  const QString& doctor, int copy)
{
    return call(procedure, {start, end, doctor}, QStringLiteral(",")) + QStringLiteral(", ") +
           db::Quote(QString::number(copy));
}

QString RemittanceUpdateStatement(const QString& remittanceDate, const QString& docNumber)
{
    return QStringLiteral("Update Billing..tbbillPostedDisbHeader set RemittanceDate = ") + db::Quote(remittanceDate) +
           QStringLiteral(" where DocNumber = ") + db::Quote(docNumber);
}

QString RemittanceLogStatement(const QString& docNumber, const QString& remittanceDate, const QString& user)
{
    return QStringLiteral("Insert into Billing..tbTolvRemittanceLog(Transdate, DocNum, RemittanceDate, UserID) "
                          "values(GetDate(), ") +
           db::Quote(docNumber) + QStringLiteral(", ") + db::Quote(remittanceDate) + QStringLiteral(", ") +
           db::Quote(user) + QStringLiteral(" )");
}

QString UnpostStatement(bool ar, const QString& start, const QString& end, const QString& user, const QString& kind,
                        const QString& classLetter)
{
    return call(ar ? QStringLiteral("Billing..sp_Tolv_UnpostDisbursement_AR")
                   : QStringLiteral("Billing..sp_Tolv_UnpostDisbursement"),
                {start, end, user, kind, classLetter});
}

QString PostingOfPeriod::key() const
{
    return fees::PostingKey(classLetter, start, end, kind);
}

QString PostingOfPeriod::document() const
{
    return fees::DocumentNumber(classLetter, end, kind);
}

void AskPostingOn(db::Connection& connection, const PostingOfPeriod& posting, int copy)
{
    DoneAskingOn(connection);
    connection.Execute(QStringLiteral("INSERT INTO Billing..tbTolvDisbPostingAsked (SPID, DisbPosting, DocNumber, "
                                      "StartDate, EndDate, Kind, PatientClass, CopyType) VALUES (@@SPID, %1, %2, %3, "
                                      "%4, %5, %6, %7)")
                           .arg(db::Quote(posting.key()), db::Quote(posting.document()),
                                db::Quote(MonthFirst(posting.start)), db::Quote(MonthFirst(posting.end)),
                                db::Quote(posting.kind), db::Quote(posting.classLetter))
                           .arg(copy));
}

void DoneAskingOn(db::Connection& connection)
{
    connection.Execute(QStringLiteral("DELETE FROM Billing..tbTolvDisbPostingAsked WHERE SPID = @@SPID"));
}

bool RecordRemittanceOn(db::Connection& connection, const PostingOfPeriod& posting, const QString& remittanceDate)
{
    qint64 own = 0;
    connection.Execute(
        QStringLiteral("UPDATE Billing..tbTolvDisbPosting SET RemittanceDate = %1 WHERE DisbPosting = %2")
            .arg(db::Quote(remittanceDate), db::Quote(posting.key())),
        &own);
    qint64 headers = 0;
    connection.Execute(RemittanceUpdateStatement(remittanceDate, posting.document()), &headers);
    if (own > 0)
        return true;
    // Another posting of the same end day is the program's: its document's header is not this period's.
    db::Recordset shared = connection.OpenRecordset(
        QStringLiteral("SELECT count(*) AS Postings FROM Billing..tbTolvDisbPosting WHERE DocNumber = %1")
            .arg(db::Quote(posting.document())),
        db::CursorType::Static);
    return headers > 0 && shared.Fields(QStringLiteral("Postings")).Value().toInt() == 0;
}

QString BankRemittanceStatement(const QString& procedure, const QDate& start, const QDate& end)
{
    return call(procedure, {MonthFirst(start), MonthFirst(end)});
}

std::optional<QString> PostedAlready(db::Connection& connection, const QString& start, const QString& end,
                                     const QString& user, const QString& kind, const QString& classLetter)
{
    connection.LockForUpdate(QStringLiteral("Billing..tbBillPostedDoctorsReport"));
    db::Recordset rs =
        connection.OpenRecordset(CheckPostedStatement(start, end, user, kind, classLetter), db::CursorType::Static);
    if (rs.Eof())
        return std::nullopt;
    return "Transaction for " + start + " to " + end + " has already been posted by " +
           rs.Fields(QStringLiteral("UserId")).Text() + " last " + rs.Fields(QStringLiteral("DatePosted")).Text() + ".";
}

std::optional<QString> PostFinalOn(db::Connection& connection, const FinalRequest& request)
{
    const Posting& posting = request.posting;
    if (std::optional<QString> refusal =
            PostedAlready(connection, request.start, request.end, request.user, posting.kind, posting.classLetter))
        return refusal;
    const PostingOfPeriod period{posting.classLetter, posting.kind,
                                 QDate::fromString(request.start, QStringLiteral("MM/dd/yyyy")),
                                 QDate::fromString(request.end, QStringLiteral("MM/dd/yyyy"))};
    AskPostingOn(connection, period, request.copy);
    connection.Execute(
        PostDisbursementStatement(posting.procedure, request.start, request.end, request.doctor, request.copy));
    connection.Execute(
        PostDoctorsReportStatement(request.start, request.end, request.user, posting.kind, posting.classLetter));
    connection.Execute(RecordFinalLinesStatement(period, request.doctor));
    DoneAskingOn(connection);
    return std::nullopt;
}

QString RecordFinalLinesStatement(const PostingOfPeriod& posting, const QString& doctor)
{
    const QString taken = QStringLiteral("f.DisbDocNumber = %1 AND f.PatientClass = %2 AND f.TransDate >= %3 AND "
                                         "f.TransDate < DATEADD(day, 1, %4) AND (%5 = '' OR f.DoctorID = %5) AND %6")
                              .arg(db::Quote(posting.document()), db::Quote(posting.classLetter),
                                   db::Quote(MonthFirst(posting.start)), db::Quote(MonthFirst(posting.end)),
                                   db::Quote(doctor.trimmed()), fees::FinalTakesSql(QStringLiteral("f.")));
    return fees::RecordFeeLinesSql(fees::kFeeLines, QStringLiteral("Billing..tbBillDoctorsFee"), taken,
                                   db::Quote(posting.key()), fees::RateOfTodaySql(QStringLiteral("f.")));
}

QString ListedCandidatesStatement(const CardOrCheckList& list)
{
    return QStringLiteral("SELECT f.DoctorID, f.IDNum, f.TransDate, f.Amount, %1 AS Rate FROM %2 ORDER BY f.TransDate")
        .arg(fees::DoctorsRateSql(QStringLiteral("d.")), candidatesOf(list));
}

QString ListedLineRow(const ListedLine& line)
{
    return QStringLiteral("(@@SPID, %1, %2, %3, %4)")
        .arg(db::Quote(line.transDate.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))), db::Quote(line.doctor),
             db::Quote(line.stay), lang::PlainAmount(line.amount));
}

QStringList MarkListedStatements(const CardOrCheckList& list, const QString& postedDate, WorkRows rows)
{
    const QString kindCode = list.check ? QStringLiteral("CH") : QStringLiteral("CD");
    // The lines still to post that the session's work rows name, or those they do not name, the doctors' module's
    // columns qualified by `fee`.
    const auto listed = [&](const QString& fee) {
        return QStringLiteral("%1PaymentType = %2 AND %1PatientClass = %3 AND NOT %9 AND %1TransDate "
                              ">= %4 AND %1TransDate < DATEADD(day, 1, %5) AND %6EXISTS (SELECT 1 FROM %7 w WHERE %8)")
            .arg(fee, db::Quote(kindCode), db::Quote(list.classLetter), db::Quote(MonthFirst(list.start)),
                 db::Quote(MonthFirst(list.end)), rows == WorkRows::HeldBack ? QStringLiteral("NOT ") : QString(),
                 kListedFeeLines, listedIs(fee), fees::DisbursedSql(fee));
    };
    const QString docNumber = db::Quote(fees::DocumentNumber(list.classLetter, list.end, kindCode));
    const QString postingKey = db::Quote(fees::PostingKey(list.classLetter, list.start, list.end, kindCode));
    // The rate withheld is the doctor's of today, which the posting found to be the one the list showed.
    const QString rate = QStringLiteral("ISNULL(%1, 0)").arg(fees::RateOfTodaySql(QStringLiteral("f.")));
    return {fees::RecordFeeLinesSql(fees::kFeeLines, QStringLiteral("Billing..tbBillDoctorsFee"),
                                    listed(QStringLiteral("f.")), postingKey, rate, docNumber),
            QStringLiteral("UPDATE Billing..tbBillDoctorsFee SET PostingDate = %1, DisbDocNumber = %2 WHERE %3")
                .arg(db::Quote(postedDate), docNumber, listed(QStringLiteral("tbBillDoctorsFee.")))};
}

QVariant RowDataOf(const ListedLine& line)
{
    return QVariantList{line.doctor, line.stay, line.transDate, line.amount.ToString(), line.rate};
}

std::optional<ListedLine> ListedLineOf(const QVariant& rowData)
{
    const QVariantList values = rowData.toList();
    if (values.size() != 5)
        return std::nullopt;
    const double rate = values[4].toDouble(); // not money: the doctor's withholding rate the list showed
    return ListedLine{values[0].toString(), values[1].toString(), values[2].toDateTime(),
                      lang::CurrencyOrZero(values[3].toString()), rate};
}

namespace {

// A listed line as the posting finds it again: its doctor and stay as the server compares them, its date and amount.
QString lineOf(const QString& doctor, const QString& stay, const QDateTime& transDate, lang::Currency amount)
{
    return doctor.trimmed().toUpper() + QLatin1Char('|') + stay.trimmed().toUpper() + QLatin1Char('|') +
           QString::number(transDate.toMSecsSinceEpoch()) + QLatin1Char('|') + QString::number(amount.Raw());
}

// A rate as a statement carries it: the number the server gave, never text of its own.
QString rateText(const QVariant& rate)
{
    return QString::number(rate.toDouble(), 'f', 2);
}

// The lines still to post that are alike in every value the list shows: how many there are and one of them as the
// server keeps it, with its doctor's rate of today.
struct Alike {
    ListedLine line;
    QString rate;
    int count = 0;
    int listed = 0;
};

} // namespace

std::optional<QString> MarkListedLines(db::Connection& connection, const CardOrCheckList& list)
{
    connection.LockForUpdate(QStringLiteral("Billing..tbBillDoctorsFee"));
    QHash<QString, Alike> toPost;
    db::Recordset rs = connection.OpenRecordset(ListedCandidatesStatement(list), db::CursorType::Static);
    for (; !rs.Eof(); rs.MoveNext()) {
        const ListedLine line{rs.Fields(QStringLiteral("DoctorID")).Text(), rs.Fields(QStringLiteral("IDNum")).Text(),
                              rs.Fields(QStringLiteral("TransDate")).Value().toDateTime(),
                              lang::CurrencyOrZero(rs.Fields(QStringLiteral("Amount")).Text())};
        Alike& alike = toPost[lineOf(line.doctor, line.stay, line.transDate, line.amount)];
        alike.line = line;
        alike.rate = rateText(rs.Fields(QStringLiteral("Rate")).Value());
        ++alike.count;
    }
    rs.Close();
    QStringList gone, moved, apart;
    QStringList order;
    for (const ListedLine& line : list.lines) {
        const QString key = lineOf(line.doctor, line.stay, line.transDate, line.amount);
        const auto found = toPost.find(key);
        if (found == toPost.end() || found->listed == found->count) {
            gone << QStringLiteral("doctor %1's line of stay %2 of %3 for %4")
                        .arg(line.doctor.trimmed(), line.stay.trimmed(), MonthFirst(line.transDate.date()),
                             lang::GroupedAmount(line.amount));
            continue;
        }
        if (found->listed++ == 0)
            order << key;
        // The tax withheld is the one the clerk saw on the list: a rate moved since then is posted by no one unasked.
        const QString listed = rateText(line.rate);
        if (found->rate != listed) {
            const QString moving =
                QStringLiteral("doctor %1's from %2% to %3%").arg(line.doctor.trimmed(), listed, found->rate);
            if (!moved.contains(moving))
                moved << moving;
        }
    }
    // The listed lines, each once however many lines are alike.
    QList<ListedLine> listedLines;
    int toMark = 0;
    for (const QString& key : order) {
        const Alike& alike = toPost.value(key);
        // Lines alike in every value are one line to the posting's record of what it took: they go together.
        if (alike.listed < alike.count)
            apart << QStringLiteral("%1 of the %2 lines of doctor %3's stay %4 of %5 for %6")
                         .arg(alike.listed)
                         .arg(alike.count)
                         .arg(alike.line.doctor.trimmed(), alike.line.stay.trimmed(),
                              MonthFirst(alike.line.transDate.date()), lang::GroupedAmount(alike.line.amount));
        listedLines << alike.line;
        toMark += alike.count;
    }
    const QString kind = list.check ? QStringLiteral("check") : QStringLiteral("card");
    if (!gone.isEmpty())
        return QStringLiteral("The %1 lines were changed on another workstation since the list was generated: %2 %3 "
                              "no longer there to post. Nothing was saved: please generate the list again.")
            .arg(kind, gone.join(QStringLiteral("; ")),
                 gone.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
    if (!moved.isEmpty())
        return QStringLiteral("The withholding tax rate was changed since the %1 list was generated: %2. Nothing was "
                              "saved: please generate the list again.")
            .arg(kind, moved.join(QStringLiteral("; ")));
    if (!apart.isEmpty())
        return QStringLiteral("The %1 list holds %2: lines alike in doctor, stay, date and amount are posted or held "
                              "back together. Nothing was saved: please generate the list again.")
            .arg(kind, apart.join(QStringLiteral("; ")));
    // The lines the document holds, counted before and after the marks: what a statement reports changed counts the
    // embedded server's trigger's writes too (the posting's record), where the hospital's server counts the lines
    // alone.
    const QString holds =
        QStringLiteral("SELECT count(*) AS Held FROM Billing..tbBillDoctorsFee WHERE DisbDocNumber = %1")
            .arg(db::Quote(fees::DocumentNumber(list.classLetter, list.end,
                                                list.check ? QStringLiteral("CH") : QStringLiteral("CD"))));
    const auto held = [&connection, &holds] {
        db::Recordset rs = connection.OpenRecordset(holds, db::CursorType::Static);
        return rs.Fields(QStringLiteral("Held")).Value().toInt();
    };
    const int heldBefore = held();
    // However long the list, the marks are two statements over the lines the session's work rows name, or those they
    // do not name: the fewer rows go to the server, the lines listed or those held back, in bounded batches (a
    // statement that grew with the list would fail on a long one). The rows are written and emptied inside the
    // posting's transaction, so that none is left for the session's next posting.
    QStringList workRows;
    QList<ListedLine> heldBack;
    for (const Alike& alike : std::as_const(toPost))
        if (alike.listed == 0)
            heldBack << alike.line;
    const WorkRows rows = heldBack.size() < listedLines.size() ? WorkRows::HeldBack : WorkRows::Listed;
    for (const ListedLine& line : rows == WorkRows::HeldBack ? heldBack : listedLines)
        workRows << ListedLineRow(line);
    for (const QString& batch : db::InsertInBatches(kListedLinesInsert, workRows))
        connection.Execute(batch);
    for (const QString& statement : MarkListedStatements(list, MonthFirst(list.end), rows))
        connection.Execute(statement);
    connection.Execute(QStringLiteral("DELETE FROM %1 WHERE SPID = @@SPID").arg(kListedFeeLines));
    const int marked = held() - heldBefore;
    // The lines were read under the lock just before: fewer marked means the server did not mark them.
    if (marked != toMark)
        throw db::Error(
            QStringLiteral("The %1 lines could not all be marked posted: %2 of %3.").arg(kind).arg(marked).arg(toMark));
    return std::nullopt;
}

void RecordBankFilePaid(db::Connection& connection, const QString& file, const QDate& start, const QDate& end)
{
    connection.LockForUpdate(QStringLiteral("Billing..tbTolvFeeLine"));
    const QString lines = QStringLiteral("Billing..tbTolvBankFileLine x WHERE x.SPID = @@SPID AND x.Kind = %1 AND "
                                         "x.StartDate = %2 AND x.EndDate = %3")
                              .arg(db::Quote(file), db::Quote(MonthFirst(start)), db::Quote(MonthFirst(end)));
    db::Recordset rs = connection.OpenRecordset(
        QStringLiteral("SELECT count(*) AS Moved FROM %1 AND NOT EXISTS (SELECT 1 FROM Billing..tbTolvFeeLine l "
                       "WHERE l.FeeLineID = x.FeeLineID AND l.DisbPosting = x.DisbPosting)")
            .arg(lines),
        db::CursorType::Static);
    const int moved = rs.Fields(QStringLiteral("Moved")).Value().toInt();
    rs.Close();
    if (moved > 0)
        throw db::Error(
            QStringLiteral("%1 of the fees of this bank file were unposted or posted again on another "
                           "workstation since the file was prepared. The file pays nothing: please write it "
                           "again.")
                .arg(moved));
    // The file's rows are the remittance procedure's (the hospital's own on its server), which finds a doctor's fees
    // by its own reading: a doctor the file pays other than what the period's postings of its kind hold of him (fees
    // of another posting that shares their document, a posting changed since) makes the file no payment.
    QStringList unlike;
    for (db::Recordset rows = connection.OpenRecordset(
             QStringLiteral(
                 "SELECT MAX(r.DoctorName) AS DoctorName, SUM(r.NetAmount) AS Paid, (SELECT COALESCE(SUM(f.FeeNet), "
                 "0) FROM %1 WHERE f.DoctorID = r.DoctorID AND EXISTS (SELECT 1 FROM %2 AND x.FeeLineID = %3)) AS "
                 "Held FROM Billing..tbTolvBankRemittance r WHERE r.SPID = @@SPID AND r.Kind = %4 AND r.StartDate = "
                 "%5 AND r.EndDate = %6 GROUP BY r.DoctorID ORDER BY r.DoctorID")
                 .arg(fees::FeeFiguresSql(QStringLiteral("f")), lines,
                      fees::FeeLineFactSql(QStringLiteral("f."), QStringLiteral("FeeLineID")), db::Quote(file),
                      db::Quote(MonthFirst(start)), db::Quote(MonthFirst(end))),
             db::CursorType::Static);
         !rows.Eof(); rows.MoveNext()) {
        const lang::Currency paid = lang::CurrencyOrZero(rows.Fields(QStringLiteral("Paid")).Text());
        const lang::Currency held = lang::CurrencyOrZero(rows.Fields(QStringLiteral("Held")).Text());
        if (paid != held)
            unlike << QStringLiteral("%1 %2 where the postings of its period hold %3 of his fees")
                          .arg(rows.Fields(QStringLiteral("DoctorName")).Text().trimmed(), lang::GroupedAmount(paid),
                               lang::GroupedAmount(held));
    }
    if (!unlike.isEmpty())
        throw db::Error(QStringLiteral("The bank file pays %1. The file pays nothing: please see to the postings of "
                                       "the period and write it again.")
                            .arg(unlike.join(QStringLiteral("; "))));
    connection.Execute(QStringLiteral("UPDATE Billing..tbTolvFeeLine SET BankFile = DisbPosting WHERE FeeLineID IN "
                                      "(SELECT x.FeeLineID FROM %1)")
                           .arg(lines));
}

QString CleanExportText(const QString& exported)
{
    QString text = exported;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QStringList kept;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char(' ')))
            line.remove(0, 1);
        kept.append(line);
    }
    return kept.join(QStringLiteral("\r\n"));
}

} // namespace disbursement
