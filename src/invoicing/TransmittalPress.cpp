#include "invoicing/TransmittalPress.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/ui/Dialogs.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace invoicing {

AccountHeader ReadAccountHeader(const QString& accountCode)
{
    db::Recordset rs = session::OpenClient(AccountNameStatement(accountCode));
    if (rs.Eof())
        return {};
    auto upper = [&rs](const char* column) { return lang::ToText(rs[QLatin1String(column)]).toUpper(); };
    return {upper("Company"), upper("Address"), upper("Officer"), upper("Position")};
}

QStringList StampStatements(const Transmittal& t, const QString& invoiceNumber, const QString& userName,
                            const QString& employeeCode)
{
    QStringList sql;
    QStringList amounts;
    const bool jelto = t.clientCode == QLatin1String("JELTO");
    for (const IncludedStay& stay : t.stays) {
        if (t.clinicWindow && jelto) {
            // JELTO's clinic stamp names the SR number where the others name the company.
            IncludedStay bySR = stay;
            bySR.company = stay.srNumber;
            bySR.accountCode.clear();
            sql << UpdateBSNumStatement(t.clientCode, bySR, invoiceNumber, t.inPatient);
        } else {
            sql << UpdateBSNumStatement(t.clientCode, stay, invoiceNumber, t.inPatient);
            if (t.clinicSetup)
                sql << UpdateInvoiceNumStatement(stay, invoiceNumber, t.stamp);
        }
        amounts << stay.amount;
    }
    sql << UpdateInvoiceStatement({.invoiceNumber = invoiceNumber,
                                   .userName = userName,
                                   .officer = t.header.officer,
                                   .accountCode = t.accountCode,
                                   .patientType = MasterPatientType(t.clientCode, t.patientType, t.inPatient),
                                   .total = TotalOfAmounts(amounts),
                                   .employeeCode = employeeCode,
                                   .beginningBalance = t.beginningBalance,
                                   .balanceDate = t.balanceDate,
                                   .clinic = t.clinicSetup,
                                   .department = t.stamp.department,
                                   .dueDate = t.dueDate});
    sql << EndorsementReprintStatement(ReprintKey(t.clientCode, invoiceNumber, t.inPatient));
    for (const IncludedStay& stay : t.stays)
        sql << ControlNumberStatements(stay, invoiceNumber);
    if (t.saveRemarks)
        sql << RemarksStatement(invoiceNumber, t.remarks);
    if (t.saveForm3)
        sql << Form3Statement(invoiceNumber, t.includeDoctors);
    return sql;
}

namespace {

lang::Currency FirstAmount(db::Connection& connection, const QString& sql)
{
    db::Recordset rs = connection.Execute(sql);
    const lang::Currency amount = rs.IsOpen() && !rs.Eof() ? lang::CurrencyOrZero(rs.FieldText(0)) : lang::Currency();
    rs.Close();
    return amount;
}

// The lines a row of the transmittal bills: in the clinic set-up one SR's out-patient lines, each at what it adds to
// what the stay owes; every other transmittal the stay's receivable lines of the row's account (of its company
// where the list gave no account's code).
QString BilledLines(const Transmittal& t, const IncludedStay& stay)
{
    if (t.clinicSetup)
        return QStringLiteral("SELECT isnull(sum(%1), 0) AS Amount FROM Billing..tbBillOPDailyOut WHERE IDNum = %2 AND "
                              "RequestDocID = %3")
            .arg(receivable::OwedSql(QString()), db::Quote(stay.stayNumber), db::Quote(lang::Trim(stay.srNumber)));
    const QString account = lang::Trim(stay.accountCode);
    const QString ofAccount =
        account.isEmpty()
            ? QStringLiteral(
                  "(AccountNum IN (SELECT AccountNum FROM Build_File..tbCoCompany WHERE Company = %1) OR NOT "
                  "EXISTS (SELECT 1 FROM Build_File..tbCoCompany WHERE Company = %1))")
                  .arg(db::Quote(stay.company))
            : QStringLiteral("AccountNum = %1").arg(db::Quote(account));
    return QStringLiteral("SELECT isnull(sum(Amount), 0) AS Amount FROM Billing..tbTolvLedger WHERE IDNum = %1 AND %2")
        .arg(db::Quote(stay.stayNumber), ofAccount);
}

// A code as the server compares it: letter case and trailing blanks make no difference.
QString comparedAsServer(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end).toCaseFolded();
}

// What the stamp took, read back once for the whole invoice: its lines' amounts by stay and by account (in the clinic
// set-up by SR), in the server's order of the accounts.
struct StampedGroup {
    QString account; // the account's code, or the SR number
    bool noAccount = false;
    lang::Currency amount;
};
using StampedByStay = QHash<QString, QList<StampedGroup>>;

StampedByStay ReadStamped(db::Connection& connection, const Transmittal& t, const QString& invoice)
{
    const QString sql =
        t.clinicSetup
            ? QStringLiteral("SELECT IDNum, RequestDocID, isnull(sum(%1), 0) AS Amount FROM Billing..tbBillOPDailyOut "
                             "WHERE InvoiceNum = %2 GROUP BY IDNum, RequestDocID ORDER BY IDNum, RequestDocID")
                  .arg(receivable::OwedSql(QString()), invoice)
            : QStringLiteral("SELECT IDNum, AccountNum, isnull(sum(Amount), 0) AS Amount FROM Billing..tbTolvLedger "
                             "WHERE InvoiceNum = %1 GROUP BY IDNum, AccountNum ORDER BY IDNum, AccountNum")
                  .arg(invoice);
    StampedByStay stamped;
    db::Recordset rs = connection.Execute(sql);
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext())
        stamped[comparedAsServer(rs.FieldText(0))].append({.account = rs.FieldText(1),
                                                           .noAccount = rs.Fields(1).IsNull(),
                                                           .amount = lang::CurrencyOrZero(rs.FieldText(2))});
    rs.Close();
    return stamped;
}

// The accounts of each company name the list gave in place of an account's code, read once; a name with no row takes
// every account. The company file is read whole and kept for the names listed: it holds the hospital's companies, a
// list the transmittal's length does not grow, where a statement naming each listed company would.
struct CompanyAccounts {
    bool known = false;
    QSet<QString> accounts;
};
QHash<QString, CompanyAccounts> ReadCompanyAccounts(db::Connection& connection, const Transmittal& t)
{
    QHash<QString, CompanyAccounts> companies;
    for (const IncludedStay& stay : t.stays)
        if (lang::Trim(stay.accountCode).isEmpty())
            companies.insert(comparedAsServer(stay.company), {});
    if (companies.isEmpty())
        return companies;
    db::Recordset rs = connection.Execute(QStringLiteral("SELECT Company, AccountNum FROM Build_File..tbCoCompany"));
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        const auto listed = rs.Fields(0).IsNull() ? companies.end() : companies.find(comparedAsServer(rs.FieldText(0)));
        if (listed == companies.end())
            continue;
        CompanyAccounts& company = *listed;
        company.known = true;
        if (!rs.Fields(1).IsNull())
            company.accounts.insert(comparedAsServer(rs.FieldText(1)));
    }
    rs.Close();
    return companies;
}

} // namespace

std::optional<QString> StampedOtherThanListed(db::Connection& connection, const Transmittal& t,
                                              const QString& invoiceNumber)
{
    // The clinic window bills by SR, which only the clinic set-up (the only one the main window opens it in)
    // lists and stamps line by line. JELTO's clinic stamp names the SR number in place of the company, and
    // without the set-up the window's company column holds what the account's list put there: neither was ever
    // the SR's listed amount to match.
    if (t.clinicWindow && (!t.clinicSetup || t.clientCode == QLatin1String("JELTO")))
        return std::nullopt;
    const QString invoice = db::Quote(invoiceNumber);
    const StampedByStay stampedByStay = ReadStamped(connection, t, invoice);
    const QHash<QString, CompanyAccounts> companies =
        t.clinicSetup ? QHash<QString, CompanyAccounts>() : ReadCompanyAccounts(connection, t);
    for (const IncludedStay& stay : t.stays) {
        const QList<StampedGroup> groups = stampedByStay.value(comparedAsServer(stay.stayNumber));
        const QString account = lang::Trim(stay.accountCode);
        const QString accountKey = comparedAsServer(account);
        const QString srKey = comparedAsServer(lang::Trim(stay.srNumber));
        const CompanyAccounts company = companies.value(comparedAsServer(stay.company));
        lang::Currency stamped;
        for (const StampedGroup& group : groups) {
            const QString key = comparedAsServer(group.account);
            const bool billed = t.clinicSetup ? !group.noAccount && key == srKey
                                : !account.isEmpty()
                                    ? !group.noAccount && key == accountKey
                                    : !company.known || (!group.noAccount && company.accounts.contains(key));
            if (billed)
                stamped = stamped + group.amount;
        }
        const lang::Currency listed = lang::CurrencyOrZero(stay.amount);
        // The stamp names the stay by its company's name: of two accounts of that name sharing the stay, it must
        // leave the other account's lines to that account's own transmittal.
        if (!t.clinicSetup && !account.isEmpty()) {
            // The least of the other accounts, in the server's order: a blank one among them asks nothing.
            const auto other = std::find_if(groups.cbegin(), groups.cend(), [&accountKey](const StampedGroup& group) {
                return !group.noAccount && comparedAsServer(group.account) != accountKey;
            });
            if (other != groups.cend() && !lang::Trim(other->account).isEmpty())
                return QStringLiteral("The stamp of stay %1 (%2) took lines of account %3, which this transmittal of "
                                      "account %4 does not bill. Nothing was saved.")
                    .arg(stay.stayNumber, stay.patientName, lang::Trim(other->account), account);
        }
        if (stamped == listed)
            continue;
        const QString lines = BilledLines(t, stay);
        const QString what = t.clinicSetup
                                 ? QStringLiteral("SR %1 of stay %2").arg(lang::Trim(stay.srNumber), stay.stayNumber)
                                 : QStringLiteral("stay %1").arg(stay.stayNumber) +
                                       (stay.accountCode.trimmed().isEmpty()
                                            ? QString()
                                            : QStringLiteral(" of account %1").arg(lang::Trim(stay.accountCode)));
        // What the list would offer now: the lines this stamp took and those still to bill (every line on no
        // invoice). Where that is still what was listed, nothing was posted since: the stamp took other lines than the
        // list showed.
        const QString stillToBill = QStringLiteral("LTRIM(RTRIM(ISNULL(InvoiceNum, ''))) = ''");
        const lang::Currency open =
            FirstAmount(connection, lines + QStringLiteral(" AND (InvoiceNum = ") + invoice + QStringLiteral(" OR (") +
                                        stillToBill + QStringLiteral("))"));
        if (open != listed)
            return QStringLiteral("The unbilled total of %1 (%2) changed since the stays were listed: a line was "
                                  "posted or paid meanwhile, %3 now, %4 then. Nothing was saved: please search the "
                                  "stays again.")
                .arg(what, stay.patientName, lang::GroupedAmount(open), lang::GroupedAmount(listed));
        return QStringLiteral("The stamp of %1 (%2) took %3 where the list showed %4. Nothing was saved.")
            .arg(what, stay.patientName, lang::GroupedAmount(stamped), lang::GroupedAmount(listed));
    }
    return std::nullopt;
}

QString NumberAndStamp(const Transmittal& t)
{
    // The counter is advanced in its own transaction before the stamps open theirs, so a stamp that fails
    // leaves the number used rather than handing it out twice.
    const QString statementNumber = t.clientCode == QLatin1String("JELTO")
                                        ? ModTOLV::GetNewBSNumberByType(JeltoType(t.inPatient))
                                        : ModTOLV::GetNewBSNumber();
    if (statementNumber.isEmpty()) {
        ui::MsgBox(QStringLiteral("No billing statement number could be issued: the statement counter has no row. "
                                  "Nothing was saved."),
                   ui::vbCritical);
        return {};
    }
    const QString invoiceNumber = InvoiceNumber(t.clientCode, t.accountCode, statementNumber);
    const QStringList statements =
        StampStatements(t, invoiceNumber, session::User().employeename(), session::User().employeecode());
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        // Held from before the stamps to the commit, so no posting falls between a stamp and its check.
        connection.LockForUpdate(QStringLiteral("Billing..tbTolvLedger"));
        if (t.clinicSetup)
            connection.LockForUpdate(QStringLiteral("Billing..tbBillOPDailyOut"));
        for (const QString& sql : statements)
            connection.Execute(sql);
        if (const std::optional<QString> changed = StampedOtherThanListed(connection, t, invoiceNumber))
            throw db::Error(*changed);
    });
    return saved ? invoiceNumber : QString();
}

} // namespace invoicing
