#include "doctors/DisbursementRules.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"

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

QString DocNumber(const QString& classLetter, const QDate& end, const QString& kind)
{
    return classLetter + end.toString(QStringLiteral("yyMMdd")) + kind;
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

QString MarkLineStatement(bool check, const QString& doctor, const QString& stay, const QString& date)
{
    return call(check ? QStringLiteral("Billing..sp_TOLV_Update_DocPostingDate")
                      : QStringLiteral("Billing..sp_TOLV_Update_DocPostingDate_Card"),
                {doctor, stay, date}, QStringLiteral(","));
}

QString MarkedLinesStatement(bool check, const QList<std::pair<QString, QString>>& lines)
{
    QStringList each;
    for (const auto& [doctor, stay] : lines)
        each.append(QStringLiteral("(DoctorID = %1 AND IDNum = %2)")
                        .arg(db::Quote(doctor.trimmed()), db::Quote(stay.trimmed())));
    if (each.isEmpty())
        each.append(QStringLiteral("1 = 0"));
    return QStringLiteral("SELECT DoctorID AS Itemid, IDNum AS IDNUM, Amount FROM Billing..tbBillDoctorsFee WHERE "
                          "PaymentType = %1 AND DisbDocNumber IS NULL AND (%2)")
        .arg(db::Quote(check ? QStringLiteral("CH") : QStringLiteral("CD")), each.join(QStringLiteral(" OR ")));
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
    connection.Execute(
        PostDisbursementStatement(posting.procedure, request.start, request.end, request.doctor, request.copy));
    connection.Execute(
        PostDoctorsReportStatement(request.start, request.end, request.user, posting.kind, posting.classLetter));
    return std::nullopt;
}

void ListedLines::Add(const QString& doctor, const QString& stay, lang::Currency amount)
{
    amounts[{doctor.trimmed(), stay.trimmed()}] += amount;
}

std::optional<QString> ListedLinesChanged(db::Connection& connection, const ListedLines& listed,
                                          const QList<std::pair<QString, QString>>& marked)
{
    connection.LockForUpdate(QStringLiteral("Billing..tbBillDoctorsFee"));
    ListedLines now;
    db::Recordset rs = connection.OpenRecordset(MarkedLinesStatement(listed.check, marked), db::CursorType::Static);
    for (; !rs.Eof(); rs.MoveNext())
        now.Add(rs.Fields(QStringLiteral("Itemid")).Text(), rs.Fields(QStringLiteral("IDNUM")).Text(),
                lang::CurrencyOrZero(rs.Fields(QStringLiteral("Amount")).Text()));
    rs.Close();
    QStringList changed;
    QList<std::pair<QString, QString>> named;
    for (const auto& [doctor, stay] : marked) {
        const std::pair<QString, QString> key{doctor.trimmed(), stay.trimmed()};
        if (named.contains(key))
            continue;
        named << key;
        const lang::Currency then = listed.amounts.value(key);
        const lang::Currency current = now.amounts.value(key);
        if (!now.amounts.contains(key) || current != then)
            changed << QStringLiteral("doctor %1's lines of stay %2 left to post are %3 now, %4 then")
                           .arg(key.first, key.second,
                                now.amounts.contains(key) ? lang::GroupedAmount(current) : QStringLiteral("none"),
                                lang::GroupedAmount(then));
    }
    if (changed.isEmpty())
        return std::nullopt;
    return QStringLiteral("The %1 lines were changed on another workstation since the list was generated: ")
               .arg(listed.check ? QStringLiteral("check") : QStringLiteral("card")) +
           changed.join(QStringLiteral("; ")) + QStringLiteral(". Nothing was saved: please generate the list again.");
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
