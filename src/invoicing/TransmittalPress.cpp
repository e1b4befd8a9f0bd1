#include "invoicing/TransmittalPress.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"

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

bool SaveStatements(const QStringList& statements)
{
    return session::SaveInTransaction([&statements](db::Connection& connection) {
        for (const QString& sql : statements)
            connection.Execute(sql);
    });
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
    return SaveStatements(statements) ? invoiceNumber : QString();
}

} // namespace invoicing
