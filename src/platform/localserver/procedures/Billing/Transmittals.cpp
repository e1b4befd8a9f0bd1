#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/localserver/dialect/DateText.h"
#include "platform/localserver/procedures/Billing/PatientSearcherRows.h"
#include "platform/localserver/procedures/Billing/ReceivableLines.h"
#include "platform/receivable/InvoiceState.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/StayKind.h"

#include <QDate>

// Transmittal invoices: the stays of an account ready to bill, and what generating one writes.
//   sp_TOLV_LoadPatientsPerAccountNum_New 'account', 'type', 'start', 'end', 'class', 'exclude': the
//     discharged stays (type I in-patient, O out-patient, A both) discharged in the period (any time with exclude
//     '1') that the account (or a company of the business class) owes by its own receivable lines still to bill,
//     when those add up to more or less than nothing and are more than its payments: its lines on no invoice yet (of a
//     part already invoiced, what changed since, billed as the difference). Columns: name, stay, discharge date,
//     amount (the account's lines), company, class, the account's code; in the clinic set-up name, stay, discharge
//     date, amount, SR number, class, the company (a visit carried into a stay by its consolidation is billed with
//     the stay).
//   sp_TOLV_LoadPatientsPerAccountNum_New_ByIDNum: the same by admission date, the first value naming an
//     account or a business class.
//   sp_Tolv_UpdateBSNum 'stay', 'invoice', 'company'[, 'IPD'|'OPD']: stamps the invoice number on the stay's
//     receivable lines still to bill of the account the row's company value names (a company's name: the accounts of
//     that name with such lines, of which sp_TOLV_UpdateInvoice keeps the invoice's own; an account's code is taken
//     too) and on the out-patient lines they mirror, and records the stay's transmittal row; a stay with
//     no such line is refused. In the clinic set-up the SR stamp that follows bills the stay, and a value that is
//     one of the stay's SR numbers (JELTO's) stamps that request's lines.
//   sp_TOLV_UpdateInvoiceNum 'stay', 'invoice', 'company', 'department', 'start', 'end', 'SR': the clinic's
//     stamp of one SR's unbilled out-patient lines (of the department's revenue code), and of their receivable
//     lines, with the invoice, department and period; the stay's transmittal row takes those lines' amount. A
//     visit consolidated into a stay is refused.
//   sp_TOLV_UpdateInvoice_TransDeptID: sp_TOLV_UpdateInvoice's nine values, the department and the due date.
//   TOLV_Transmittal_Clinic_ViewCharges 'SR': the SR's lines: item, amount, quantity, stay, invoice.
//   sp_TOLV_UpdateInvoice 'invoice', 'sender', 'officer', 'account', 'type', total, 'employee', 'balance',
//     'balance date': the invoice master; the lines its stamps took of other accounts of the account's company name
//     go back to no invoice.
//   sp_TOLV_EndorsementReprint 'key': the reprint snapshot of the invoice's stays, under the plain invoice
//     number (a JELTO "IPD-"/"OPD-" key is stripped).
//   TOLV_SaveTransmittalRemarks 'invoice', 'remarks'; sp_TOLV_SaveBillingStatement_Form3 'invoice', 'Y'|'N'.
//   sp_TOLV_LoadInvoices 'account or invoice': the invoices not cancelled, with the receipt record typed
//     over the reprint window's list: date, number, sender, receiver, account, patient type, date received,
//     date countered, remarks.
//   spTolv_SaveReceivedInvoice 'invoice', 'receiver','date received', 'date countered', 'remarks'.
//   sp_TOLV_LoadInvoices_PerIDNum 'account or invoice' (and _Search with an IDNum or name beginning): the
//     stays of those invoices: date, number, stay, patient, amount, account, patient type.
//   sp_TOLV_CancelInvoiceMaster 'invoice': the invoice cancelled (status 'C') and its stays free to bill
//     again; _PerIDNum 'invoice', 'stay' frees one stay, and _PerIDNum_Amount 'invoice', 'stay' brings the
//     invoice's total to the stays left.
namespace localserver::procedures {

namespace {

QString arg(const Arguments& args, int i)
{
    return args.value(i).toString().trimmed();
}

// Whether the stay's part of the account of the receivable line `row` names is on an invoice already.
QString AlreadyBilled(const QString& row)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM Billing.tbTolvLedger B WHERE B.IDNum = %1IDNum AND B.AccountNum = "
                          "%1AccountNum AND trim(ifnull(B.InvoiceNum, '')) <> '')")
        .arg(row);
}

// A receivable line an account's transmittal bills: every line on no invoice yet, whatever changed it after the
// account's part of the stay went on an invoice (a late charge, a reversal, a discount, a share the partition moved,
// an invoice cancelled), so that the account's standing invoices and its next transmittal together ask what it owes.
// A payment allocated to an invoice carries that invoice and is not billed again; one that names no invoice is a
// credit of the account the next transmittal nets, as one taken before the first invoice always was.
QString StillToBill(const QString& row)
{
    return QStringLiteral("trim(ifnull(%1InvoiceNum, '')) = ''").arg(row);
}

// A period bound as the window sends it (mm/dd/yyyy), as the stored date text starts.
QString isoDay(const QString& text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid())
        throw db::Error(QStringLiteral("The date '%1' is not a date.").arg(text));
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

bool clinicSetup(ProcedureContext& context)
{
    return context
               .Scalar(
                   QStringLiteral("SELECT ifnull(max(isAllowClinicSystemSetup), 0) FROM Patient_Data.tbHospitalInfo"))
               .toInt() != 0;
}

ProcedureResult LoadPatients(ProcedureContext& context, const Arguments& args, bool byAdmission)
{
    const QString account = arg(args, 0);
    const QString type = arg(args, 1).toUpper();
    const QString classCode = arg(args, 4);
    const bool anyDate = arg(args, 5) == QLatin1String("1");
    const QString dateColumn = byAdmission ? QStringLiteral("AdmDate") : QStringLiteral("DcrDate");
    const bool clinic = clinicSetup(context);
    // The stays of the period are chosen first, and only their lines are read and summed. Where one account is named
    // (not a class, not by admission, not the clinic's own account of the stay), only a stay with a line of that
    // account, or with a line of no account (whose account is the stay's own), can be listed: the index of the lines
    // by account says which (a line's account is written trimmed, and the column's collation finds it in any case),
    // so that the lines of a year's other stays are never read.
    const bool oneAccount = !clinic && !byAdmission;
    const auto chosen = [&](const QString& table) {
        QString where = QStringLiteral(" WHERE DcrDate IS NOT NULL AND (?6 OR substr(%1, 1, 10) BETWEEN ?3 AND ?4)")
                            .arg(dateColumn);
        if (oneAccount)
            where +=
                QStringLiteral(" AND (?1 = '' OR EXISTS (SELECT 1 FROM Billing.tbTolvLedger A WHERE A.AccountNum = "
                               "?1 AND A.IDNum = %1.IDNum) OR EXISTS (SELECT 1 FROM Billing.tbTolvLedger A WHERE "
                               "A.AccountNum IS NULL AND A.IDNum = %1.IDNum) OR EXISTS (SELECT 1 FROM "
                               "Billing.tbTolvLedger A WHERE A.AccountNum = '' AND A.IDNum = %1.IDNum))")
                    .arg(table);
        return where;
    };
    QStringList stays;
    if (type != QLatin1String("O"))
        stays << QStringLiteral("SELECT IDNum, HospNum, AccountNum, AdmDate, DcrDate FROM Patient_Data.tbPatient") +
                     chosen(QStringLiteral("tbPatient"));
    if (type != QLatin1String("I"))
        stays << QStringLiteral("SELECT IDNum, HospNum, AccountNum, AdmDate, DcrDate FROM Patient_Data.tbOutPatient") +
                     chosen(QStringLiteral("tbOutPatient"));
    // The account billed: the stay's own in the clinic, which bills by SR; otherwise each account that owes the
    // stay by its own receivable lines, whatever the stay's record or partition names (a charge slip charged to
    // another account leaves that account lines of a stay neither names). An account whose lines to bill are its
    // payments alone (a company's receipt paid toward a stay it does not owe) has nothing of the stay to bill, unless
    // an invoice holds its part: then they are credits since (a discount, a payment that named no invoice), which its
    // next transmittal bills as the difference. The invoice is sought only for a line that is a payment: SQLite works
    // out both sides of an OR in a value, where a CASE stops at the first that holds.
    const QString billed = clinic ? QStringLiteral("S.AccountNum") : QStringLiteral("L.AccountNum");
    // By admission date the one value names an account or a class; otherwise one of the two is empty.
    const QString accountTest = byAdmission ? QStringLiteral("(%1 = ?1 OR C.Class = ?1)").arg(billed)
                                            : QStringLiteral("((?1 <> '' AND %1 = ?1) OR "
                                                             "(?1 = '' AND C.Class = ?5))")
                                                  .arg(billed);
    // The account's code comes last: the transmittal stamps the stay by it, as two companies may bear one name.
    const QString columns =
        clinic ? QStringLiteral("N.Name AS PatientName, S.IDNum, substr(S.DcrDate, 6, 2) || '/' || substr(S.DcrDate, "
                                "9, 2) || '/' || substr(S.DcrDate, 1, 4) AS DischargeDate, L.Amount, L.SRNum, "
                                "B.Description AS Class, C.Company")
               : QStringLiteral("N.Name AS PatientName, S.IDNum, substr(S.DcrDate, 6, 2) || '/' || substr(S.DcrDate, "
                                "9, 2) || '/' || substr(S.DcrDate, 1, 4) AS DischargeDate, L.Amount, C.Company, "
                                "B.Description AS Class, C.AccountNum");
    // The clinic bills a stay by SR number: each SR's lines not yet stamped, of the department when one is
    // named. A visit consolidated into a stay owes its requests there, with the stay.
    const QString lines =
        clinic ? QStringLiteral("JOIN (SELECT IDNum, RequestDocID AS SRNum, round(sum(%1), 4) AS Amount FROM "
                                "Billing.tbBillOPDailyOut "
                                "      WHERE IDNum IN (SELECT IDNum FROM S) "
                                "      AND IDNum NOT IN (SELECT IDNum FROM Patient_Data.tbOutPatient "
                                "                        WHERE trim(ifnull(AdmNum, '')) <> '') "
                                "      AND trim(ifnull(InvoiceNum, '')) = '' AND trim(ifnull(RequestDocID, '')) <> '' "
                                "      AND (?7 = '' OR RevenueID IN (SELECT RevenueID FROM Build_File.tbCoDepartment "
                                "                                    WHERE DepartmentID = ?7)) "
                                "      GROUP BY IDNum, RequestDocID) L ON L.IDNum = S.IDNum ")
                     .arg(receivable::OwedSql(QString()))
               : QStringLiteral("JOIN (SELECT T.IDNum, %2 AS AccountNum, round(sum(T.Amount), 4) AS Amount FROM "
                                "      Billing.tbTolvLedger T WHERE T.IDNum IN (SELECT IDNum FROM S) AND %1 "
                                "      GROUP BY T.IDNum, %2 HAVING round(sum(T.Amount), 4) <> 0 AND "
                                "      max(CASE WHEN NOT (%3) THEN 1 ELSE %4 END)) L "
                                "  ON L.IDNum = S.IDNum ")
                     .arg(StillToBill(QStringLiteral("T.")),
                          receivable::AccountOfLineSql(QStringLiteral("T.AccountNum"), QStringLiteral("T.IDNum")),
                          receivable::PaidByTheAccountSql(QStringLiteral("T.")), AlreadyBilled(QStringLiteral("T.")));
    const QString sql =
        QStringLiteral(
            "WITH S AS MATERIALIZED (%2) "
            "SELECT %1 FROM S "
            "%4"
            "JOIN Build_File.tbCoCompany C ON C.AccountNum = %6 "
            "LEFT JOIN Build_File.tbCoBusinessClass B ON B.Code = C.Class "
            "JOIN (SELECT HospNum, ifnull(LastName,'') || ', ' || ifnull(FirstName,'') || ' ' || ifnull(MiddleName,'') "
            "      AS Name FROM Patient_Data.tbMaster) N ON N.HospNum = S.HospNum "
            "WHERE %3 "
            "ORDER BY N.Name, S.IDNum%5")
            .arg(columns, stays.join(QStringLiteral(" UNION ALL ")), accountTest, lines,
                 clinic ? QStringLiteral(", L.SRNum") : QString(), billed);
    ProcedureResult result;
    QList<QVariant> values{account, type, isoDay(arg(args, 2)), isoDay(arg(args, 3)), classCode, anyDate ? 1 : 0};
    if (clinic)
        values << arg(args, 6);
    result.results.append(context.Query(sql, values));
    return result;
}

// The accounts whose lines a stamp takes. The transmittal sends the row's company value, as the hospital's own
// procedure takes it: a company's name names the account bearing it, and of several accounts of one name those whose
// lines of the stay are still to bill (more than one only where they share the stay: the invoice's own account, which
// sp_TOLV_UpdateInvoice names next, then keeps its lines and frees the others'). An account's code names that account.
// None for a value that names no account.
QStringList stampedAccounts(ProcedureContext& context, const QString& stay, const QString& value)
{
    if (!context
             .Scalar(QStringLiteral("SELECT 1 FROM Billing.tbTolvLedger WHERE IDNum = ?1 AND AccountNum = ?2 UNION ALL "
                                    "SELECT 1 FROM Build_File.tbCoCompany WHERE AccountNum = ?2 LIMIT 1"),
                     {stay, value})
             .isNull())
        return {value};
    const auto codes = [](const db::ResultSet& rows) {
        QStringList found;
        for (const QList<QVariant>& row : rows.rows)
            found << row.value(0).toString().trimmed();
        return found;
    };
    const QStringList named = codes(context.Query(
        QStringLiteral("SELECT AccountNum FROM Build_File.tbCoCompany WHERE Company = ?1 ORDER BY AccountNum"),
        {value}));
    if (named.size() < 2)
        return named;
    const QStringList stillToBill = codes(context.Query(
        QStringLiteral("SELECT DISTINCT trim(AccountNum) FROM Billing.tbTolvLedger WHERE IDNum = ?1 AND AccountNum IN "
                       "(SELECT AccountNum FROM Build_File.tbCoCompany WHERE Company = ?2) AND %1 ORDER BY 1")
            .arg(StillToBill(QStringLiteral("tbTolvLedger."))),
        {stay, value}));
    return stillToBill.isEmpty() ? named : stillToBill;
}

// Stamps one request's unbilled out-patient lines of a visit (of the department's revenue codes, when one is named)
// and the receivable lines that mirror them; the number of bill lines stamped.
qint64 stampRequest(ProcedureContext& context, const QString& stay, const QString& invoice, const QString& request,
                    const QString& department = {}, const QVariant& start = {}, const QVariant& end = {})
{
    const qint64 stamped = context.Execute(
        QStringLiteral("UPDATE Billing.tbBillOPDailyOut SET InvoiceNum = ?2, TransDeptID = coalesce(nullif(?3, ''), "
                       "TransDeptID), TransStartDate = coalesce(?4, TransStartDate), TransEndDate = coalesce(?5, "
                       "TransEndDate) WHERE IDNum = ?1 AND RequestDocID = ?6 AND trim(ifnull(InvoiceNum, '')) = '' "
                       "AND (?3 = '' OR RevenueID IN (SELECT RevenueID FROM Build_File.tbCoDepartment "
                       "WHERE DepartmentID = ?3))"),
        {stay, invoice, department, start, end, request});
    context.Execute(
        QStringLiteral("UPDATE Billing.tbTolvLedger SET InvoiceNum = ?2 WHERE LineTable = 'O' AND IDNum = ?1 "
                       "AND trim(ifnull(InvoiceNum, '')) = '' AND LineID IN (SELECT rowid FROM "
                       "Billing.tbBillOPDailyOut WHERE IDNum = ?1 AND RequestDocID = ?3 AND InvoiceNum = ?2)"),
        {stay, invoice, request});
    return stamped;
}

ProcedureResult UpdateBSNum(ProcedureContext& context, const Arguments& args)
{
    const QString stay = arg(args, 0);
    const QString invoice = arg(args, 1);
    const QString value = arg(args, 2);
    ProcedureResult result;
    if (clinicSetup(context)) {
        // The clinic bills a visit by its requests: the SR stamp that follows takes each request's lines, and JELTO
        // names the request here.
        const bool request =
            !value.isEmpty() &&
            !context
                 .Scalar(QStringLiteral("SELECT 1 FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1 AND RequestDocID = ?2 "
                                        "LIMIT 1"),
                         {stay, value})
                 .isNull();
        if (request)
            result.rowsAffected = stampRequest(context, stay, invoice, value);
    } else {
        // A value that names no account (an SR number where no request is billed alone) stamps the stay's unbilled
        // lines of every account.
        const QStringList accounts = stampedAccounts(context, stay, value);
        QList<QVariant> values{stay, invoice};
        QStringList places;
        for (const QString& account : accounts) {
            values << account;
            places << QStringLiteral("?%1").arg(values.size());
        }
        const QString ofAccounts =
            accounts.isEmpty() ? QString() : QStringLiteral(" AND AccountNum IN (%1)").arg(places.join(u','));
        result.rowsAffected =
            context.Execute(QStringLiteral("UPDATE Billing.tbTolvLedger SET InvoiceNum = ?2 WHERE IDNum = ?1 AND %1%2")
                                .arg(StillToBill(QStringLiteral("tbTolvLedger.")), ofAccounts),
                            values);
        if (result.rowsAffected == 0) {
            const QString named = accounts.isEmpty() ? value : accounts.join(QStringLiteral(", "));
            const QVariant billed = context.Scalar(
                QStringLiteral("SELECT max(trim(InvoiceNum)) FROM Billing.tbTolvLedger WHERE IDNum = ?1 AND "
                               "trim(ifnull(InvoiceNum, '')) NOT IN ('', ?2)%1")
                    .arg(ofAccounts),
                values);
            if (!billed.isNull())
                throw db::Error(QStringLiteral("The lines of account %1 of stay %2 are billed on invoice %3 already; "
                                               "nothing was stamped.")
                                    .arg(named, stay, billed.toString()));
            throw db::Error(QStringLiteral("Stay %1 has no line of account %2; nothing was stamped.").arg(stay, named));
        }
        // A visit's out-patient lines carry the invoice of the receivable lines that mirror them.
        context.Execute(
            QStringLiteral("UPDATE Billing.tbBillOPDailyOut SET InvoiceNum = ?2 WHERE IDNum = ?1 "
                           "AND trim(ifnull(InvoiceNum, '')) = '' AND rowid IN (SELECT LineID FROM "
                           "Billing.tbTolvLedger WHERE LineTable = 'O' AND IDNum = ?1 AND InvoiceNum = ?2)"),
            {stay, invoice});
    }
    // Written once: a transmittal sends it for each of its stays.
    static const QString transmittalRow =
        QStringLiteral("INSERT INTO Billing.tbTolvTransmittal (InvoiceNum, IDNum, AccountNum, PatientType, "
                       "TransmittalDate, Amount) SELECT ?2, ?1, L.AccountNum, %1, "
                       "?3, round(sum(L.Amount), 4) FROM Billing.tbTolvLedger L "
                       "WHERE L.IDNum = ?1 AND L.InvoiceNum = ?2 GROUP BY L.AccountNum")
            .arg(staykind::PatientTypeSql(QStringLiteral("?1")));
    context.Execute(transmittalRow, {stay, invoice, StoredDateTime(context.Now())});
    return result;
}

ProcedureResult UpdateInvoice(ProcedureContext& context, const Arguments& args)
{
    const QString invoice = arg(args, 0);
    const QString balanceDate = arg(args, 8);
    const QDate balanceDay = QDate::fromString(balanceDate, QStringLiteral("MM/dd/yyyy"));
    ProcedureResult result;
    result.rowsAffected = context.Execute(
        QStringLiteral("INSERT OR REPLACE INTO Billing.tbTolvInvoiceMaster (InvoiceNum, InvoiceNumber, AccountNum, "
                       "CompanyID, InvoiceDate, %1, UserID, Sender, Officer, PatientType, Amount, BegBalance, "
                       "BalanceDate) VALUES (?1, ?1, ?4, ?4, ?10, %2, ?7, ?2, ?3, ?5, round(?6, 4), round(?8, 4), ?9)")
            .arg(receivable::InvoiceStatusColumn(), receivable::StandingStatusSql()),
        {invoice, arg(args, 1), arg(args, 2), arg(args, 3), arg(args, 4), MoneyAmountOrZero(args.value(5)).ToString(),
         arg(args, 6), MoneyAmountOrZero(args.value(7)).ToString(),
         balanceDay.isValid() ? QVariant(StoredDateTime(balanceDay.startOfDay())) : QVariant(),
         StoredDateTime(context.Now())});
    context.Execute(QStringLiteral("UPDATE Billing.tbTolvTransmittal SET UserID = ?2 WHERE InvoiceNum = ?1"),
                    {invoice, arg(args, 6)});
    // The stamps named the stays by their company's name: where another account of the invoice's account's name
    // shares a stay, its lines were stamped too. They are its own to bill, so they go back to no invoice, with the
    // out-patient lines they mirror and their transmittal rows.
    const QString others =
        QStringLiteral("AccountNum <> ?2 AND AccountNum IN (SELECT o.AccountNum FROM Build_File.tbCoCompany o JOIN "
                       "Build_File.tbCoCompany a ON a.Company = o.Company WHERE a.AccountNum = ?2)");
    context.Execute(QStringLiteral("UPDATE Billing.tbBillOPDailyOut SET InvoiceNum = NULL WHERE InvoiceNum = ?1 AND "
                                   "rowid IN (SELECT LineID FROM Billing.tbTolvLedger WHERE LineTable = 'O' AND "
                                   "InvoiceNum = ?1 AND %1)")
                        .arg(others),
                    {invoice, arg(args, 3)});
    context.Execute(
        QStringLiteral("UPDATE Billing.tbTolvLedger SET InvoiceNum = NULL WHERE InvoiceNum = ?1 AND %1").arg(others),
        {invoice, arg(args, 3)});
    context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvTransmittal WHERE InvoiceNum = ?1 AND %1").arg(others),
                    {invoice, arg(args, 3)});
    return result;
}

ProcedureResult UpdateInvoiceNum(ProcedureContext& context, const Arguments& args)
{
    const QString stay = arg(args, 0);
    const QString invoice = arg(args, 1);
    const QString department = arg(args, 3);
    const QString sr = arg(args, 6);
    const QString consolidatedWith =
        context
            .Scalar(QStringLiteral("SELECT trim(ifnull(AdmNum, '')) FROM Patient_Data.tbOutPatient WHERE IDNum = ?1"),
                    {stay})
            .toString();
    if (!consolidatedWith.isEmpty())
        throw db::Error(
            QStringLiteral("Out-patient visit %1 is consolidated with admission %2: its requests are billed "
                           "with the admission. Nothing was stamped.")
                .arg(stay, consolidatedWith));
    ProcedureResult result;
    result.rowsAffected =
        stampRequest(context, stay, invoice, sr, department,
                     StoredDateTime(QDate::fromString(arg(args, 4), QStringLiteral("MM/dd/yyyy")).startOfDay()),
                     StoredDateTime(QDate::fromString(arg(args, 5), QStringLiteral("MM/dd/yyyy")).startOfDay()));
    if (result.rowsAffected == 0)
        throw db::Error(QStringLiteral("SR %1 of stay %2 has no unbilled line; nothing was stamped.").arg(sr, stay));
    // The stay's transmittal row carries what its SR lines of this invoice come to.
    context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvTransmittal WHERE InvoiceNum = ?2 AND IDNum = ?1"),
                    {stay, invoice});
    context.Execute(
        QStringLiteral(
            "INSERT INTO Billing.tbTolvTransmittal (InvoiceNum, IDNum, AccountNum, PatientType, TransmittalDate, "
            "Amount) SELECT ?2, ?1, coalesce((SELECT AccountNum FROM Build_File.tbCoCompany WHERE AccountNum = ?3), "
            "(SELECT min(AccountNum) FROM Build_File.tbCoCompany WHERE Company = ?3), "
            "(SELECT AccountNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?1), "
            "(SELECT AccountNum FROM Patient_Data.tbPatient WHERE IDNum = ?1)), "
            "%2, ?4, round(sum(%1), 4) FROM Billing.tbBillOPDailyOut WHERE IDNum = ?1 AND InvoiceNum = ?2")
            .arg(receivable::OwedSql(QString()), staykind::PatientTypeSql(QStringLiteral("?1"))),
        {stay, invoice, arg(args, 2), StoredDateTime(context.Now())});
    return result;
}

ProcedureResult UpdateInvoiceWithDepartment(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result = UpdateInvoice(context, args.mid(0, 9));
    const QDate due = QDate::fromString(arg(args, 10), QStringLiteral("MM/dd/yyyy"));
    context.Execute(
        QStringLiteral("UPDATE Billing.tbTolvInvoiceMaster SET TransDeptID = ?2, DueDate = ?3 WHERE InvoiceNum = ?1"),
        {arg(args, 0), arg(args, 9), due.isValid() ? QVariant(StoredDateTime(due.startOfDay())) : QVariant()});
    return result;
}

ProcedureResult ClinicCharges(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result;
    // A request's lines at what each adds to what the visit owes.
    result.results.append(context.Query(
        QStringLiteral("SELECT trim(ifnull(RevenueID, '') || ' ' || ifnull(ItemID, '')) AS Item, "
                       "%1 AS Amount, Quantity, IDNum, "
                       "ifnull(InvoiceNum, '') AS InvoiceNum FROM Billing.tbBillOPDailyOut WHERE RequestDocID = ?1 "
                       "ORDER BY TransDate, RefNum")
            .arg(receivable::OwedSql(QString())),
        {arg(args, 0)}));
    return result;
}

ProcedureResult EndorsementReprint(ProcedureContext& context, const Arguments& args)
{
    QString invoice = arg(args, 0);
    for (const QLatin1String prefix : {QLatin1String("IPD-"), QLatin1String("OPD-")})
        if (invoice.startsWith(prefix, Qt::CaseInsensitive))
            invoice = invoice.mid(prefix.size());
    context.Execute(QStringLiteral("DELETE FROM Billing.tbEndorsementReprint WHERE InvoiceNumber = ?1"), {invoice});
    ProcedureResult result;
    result.rowsAffected = context.Execute(
        QStringLiteral(
            "INSERT INTO Billing.tbEndorsementReprint (InvoiceNumber, IDNum, PatientName, DischargeDate, Amount, "
            "AccountNum, Company, PatientType, InvoiceDate) "
            "SELECT T.InvoiceNum, T.IDNum, ifnull(M.LastName,'') || ', ' || ifnull(M.FirstName,'') || ' ' || "
            "ifnull(M.MiddleName,''), coalesce(P.DcrDate, O.DcrDate), T.Amount, T.AccountNum, C.Company, "
            "T.PatientType, T.TransmittalDate FROM Billing.tbTolvTransmittal T "
            "LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = T.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = T.IDNum "
            "LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = coalesce(P.HospNum, O.HospNum) "
            "LEFT JOIN Build_File.tbCoCompany C ON C.AccountNum = T.AccountNum "
            "WHERE T.InvoiceNum = ?1"),
        {invoice});
    return result;
}

// A date of the receipt record as typed, read as the server reads any date it is given; empty for none.
QVariant receiptDate(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    if (const std::optional<QDateTime> date = dialect::ParseDateTimeText(typed))
        return StoredDateTime(*date);
    throw db::Error(
        QStringLiteral("Conversion failed when converting date and/or time from character string '%1'.").arg(typed));
}

QString shownDate(const QString& column)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN '' ELSE substr(%1, 6, 2) || '/' || substr(%1, 9, 2) || '/' || "
                          "substr(%1, 1, 4) END")
        .arg(column);
}

ProcedureResult LoadInvoices(ProcedureContext& context, const Arguments& args)
{
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral("SELECT %1 AS InvoiceDate, I.InvoiceNum AS InvoiceNumber, I.Sender, ifnull(R.ReceivedBy, '') "
                       "AS ReceivedBy, I.AccountNum, I.PatientType, %2 AS DateReceived, %3 AS DateCountered, "
                       "ifnull(R.Remarks, '') AS Remarks FROM Billing.tbTolvInvoiceMaster I "
                       "LEFT JOIN Billing.tbTolvInvoiceReceived R ON R.InvoiceNum = I.InvoiceNum "
                       "WHERE %4 AND (I.AccountNum = ?1 OR I.InvoiceNum = ?1) "
                       "ORDER BY I.InvoiceDate DESC, I.InvoiceNum DESC")
            .arg(shownDate(QStringLiteral("I.InvoiceDate")), shownDate(QStringLiteral("R.DateReceived")),
                 shownDate(QStringLiteral("R.DateCountered")), receivable::InvoiceStandsSql(QStringLiteral("I."))),
        {arg(args, 0)}));
    return result;
}

ProcedureResult LoadInvoiceStays(ProcedureContext& context, const Arguments& args, bool filtered)
{
    // The name as the box types it: its parts without their blanks, without the marks the box cannot hold.
    const QString filter =
        filtered ? QStringLiteral("AND (T.IDNum LIKE ?2 || '%' OR N.Typable LIKE ?3 || '%') ") : QString();
    ProcedureResult result;
    result.results.append(context.Query(
        QStringLiteral("SELECT %1 AS InvoiceDate, I.InvoiceNum AS InvoiceNumber, T.IDNum AS IdNum, "
                       "ifnull(N.Name, '') AS PatientName, T.Amount, I.AccountNum, T.PatientType "
                       "FROM Billing.tbTolvInvoiceMaster I JOIN Billing.tbTolvTransmittal T ON T.InvoiceNum = "
                       "I.InvoiceNum "
                       "LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = T.IDNum "
                       "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = T.IDNum "
                       "LEFT JOIN (SELECT HospNum, ifnull(LastName,'') || ', ' || ifnull(FirstName,'') || ' ' || "
                       "ifnull(MiddleName,'') AS Name, %4 AS Typable FROM Patient_Data.tbMaster NM) N ON N.HospNum = "
                       "coalesce(P.HospNum, O.HospNum) "
                       "WHERE %3 AND (I.AccountNum = ?1 OR I.InvoiceNum = ?1) %2"
                       "ORDER BY I.InvoiceDate DESC, I.InvoiceNum DESC, N.Name")
            .arg(shownDate(QStringLiteral("I.InvoiceDate")), filter, receivable::InvoiceStandsSql(QStringLiteral("I.")),
                 TypableFullNameSql(QStringLiteral("NM"))),
        filtered ? QList<QVariant>{arg(args, 0), arg(args, 1), WithoutNameMarks(arg(args, 1))}
                 : QList<QVariant>{arg(args, 0)}));
    return result;
}

// Frees the stays of an invoice (one stay, or all with an empty stay number) to be billed again.
qint64 freeStays(ProcedureContext& context, const QString& invoice, const QString& stay)
{
    const QList<QVariant> values{invoice, stay};
    const QString which = QStringLiteral("InvoiceNum = ?1 AND (?2 = '' OR IDNum = ?2)");
    const qint64 freed = context.Execute(
        QStringLiteral("UPDATE Billing.tbTolvLedger SET InvoiceNum = NULL, ControlNum = NULL WHERE ") + which, values);
    context.Execute(QStringLiteral("UPDATE Billing.tbBillOPDailyOut SET InvoiceNum = NULL WHERE ") + which, values);
    context.Execute(QStringLiteral("DELETE FROM Billing.tbTolvTransmittal WHERE ") + which, values);
    return freed;
}

} // namespace

void Register_Billing_Transmittals()
{
    const QString billing = QStringLiteral("Billing");
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_LoadPatientsPerAccountNum_New"),
                           [](ProcedureContext& c, const Arguments& a) { return LoadPatients(c, a, false); });
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_LoadPatientsPerAccountNum_New_ByIDNum"),
                           [](ProcedureContext& c, const Arguments& a) { return LoadPatients(c, a, true); });
    Registry::AddProcedure(billing, QStringLiteral("sp_Tolv_UpdateBSNum"), UpdateBSNum);
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_UpdateInvoice"), UpdateInvoice);
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_UpdateInvoiceNum"), UpdateInvoiceNum);
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_UpdateInvoice_TransDeptID"), UpdateInvoiceWithDepartment);
    Registry::AddProcedure(billing, QStringLiteral("TOLV_Transmittal_Clinic_ViewCharges"), ClinicCharges);
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_EndorsementReprint"), EndorsementReprint);
    Registry::AddProcedure(
        billing, QStringLiteral("TOLV_SaveTransmittalRemarks"), [](ProcedureContext& c, const Arguments& a) {
            ProcedureResult result;
            result.rowsAffected =
                c.Execute(QStringLiteral("INSERT INTO Billing.tbTolvTransmittalRemarks (InvoiceNum, Remarks) "
                                         "VALUES (?1, ?2)"),
                          {arg(a, 0), a.value(1).toString()});
            return result;
        });
    Registry::AddProcedure(
        billing, QStringLiteral("sp_TOLV_SaveBillingStatement_Form3"), [](ProcedureContext& c, const Arguments& a) {
            ProcedureResult result;
            result.rowsAffected =
                c.Execute(QStringLiteral("INSERT INTO Billing.tbBillingStatementForm3 (InvoiceNum, IncludePF, "
                                         "TransDate) VALUES (?1, ?2, ?3)"),
                          {arg(a, 0), arg(a, 1), StoredDateTime(c.Now())});
            return result;
        });
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_LoadInvoices"), LoadInvoices);
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_LoadInvoices_PerIDNum"),
                           [](ProcedureContext& c, const Arguments& a) { return LoadInvoiceStays(c, a, false); });
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_LoadInvoices_PerIDNum_Search"),
                           [](ProcedureContext& c, const Arguments& a) { return LoadInvoiceStays(c, a, true); });
    Registry::AddProcedure(
        billing, QStringLiteral("spTolv_SaveReceivedInvoice"), [](ProcedureContext& c, const Arguments& a) {
            ProcedureResult result;
            result.rowsAffected = c.Execute(
                QStringLiteral("INSERT OR REPLACE INTO Billing.tbTolvInvoiceReceived (InvoiceNum, ReceivedBy, "
                               "DateReceived, DateCountered, Remarks) VALUES (?1, ?2, ?3, ?4, ?5)"),
                {arg(a, 0), a.value(1).toString(), receiptDate(a.value(2).toString()),
                 receiptDate(a.value(3).toString()), a.value(4).toString()});
            return result;
        });
    Registry::AddProcedure(
        billing, QStringLiteral("sp_TOLV_CancelInvoiceMaster"), [](ProcedureContext& c, const Arguments& a) {
            ProcedureResult result;
            result.rowsAffected =
                c.Execute(receivable::CancelInvoiceSql(QStringLiteral("Billing.tbTolvInvoiceMaster")), {arg(a, 0)});
            freeStays(c, arg(a, 0), QString());
            return result;
        });
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_CancelInvoiceMaster_PerIDNum"),
                           [](ProcedureContext& c, const Arguments& a) {
                               ProcedureResult result;
                               result.rowsAffected = freeStays(c, arg(a, 0), arg(a, 1));
                               c.Execute(QStringLiteral("DELETE FROM Billing.tbEndorsementReprint WHERE "
                                                        "InvoiceNumber = ?1 AND IDNum = ?2"),
                                         {arg(a, 0), arg(a, 1)});
                               return result;
                           });
    Registry::AddProcedure(billing, QStringLiteral("sp_TOLV_CancelInvoiceMaster_PerIDNum_Amount"),
                           [](ProcedureContext& c, const Arguments& a) {
                               ProcedureResult result;
                               result.rowsAffected = c.Execute(
                                   QStringLiteral("UPDATE Billing.tbTolvInvoiceMaster SET Amount = (SELECT "
                                                  "round(ifnull(sum(Amount), 0), 4) FROM Billing.tbTolvTransmittal "
                                                  "WHERE InvoiceNum = ?1) WHERE InvoiceNum = ?1"),
                                   {arg(a, 0)});
                               return result;
                           });
}

} // namespace localserver::procedures
