#include "allocation/BatchStatements.h"

#include "core/StayKind.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"

namespace allocation {

namespace {

QString Q(const QString& value)
{
    return db::Quote(value);
}

QString QT(const QString& value)
{
    return db::Quote(lang::Trim(value));
}

} // namespace

QString CheckInvoiceStatement(const QString& invoice)
{
    return QStringLiteral("Billing..TOLV_CheckInvoiceNumber ") + QT(invoice);
}

QString DumpInvoiceStatement(const QString& invoice, const QString& account, const QString& user)
{
    return QStringLiteral("Billing..TOLV_DumpBatchInvoicePayment ") + QT(invoice) + QStringLiteral(", ") + QT(account) +
           QStringLiteral(", ") + Q(user);
}

QString LoadPatientListStatement(const QString& user, const QString& patientType)
{
    return QStringLiteral("BILLING..TOLV_LoadBatchPatientListDetails ") + Q(user) + QStringLiteral(", ") +
           Q(patientType);
}

QString ReceiptInfoStatement(const QString& receipt)
{
    return QStringLiteral("Billing..TOLV_LoadCPReceiptInfo ") + QT(receipt);
}

QString ReceiptDeductionsStatement(const QString& receipt, const QString& account)
{
    return QStringLiteral("Select refnum from Billing..tbbillopdailyout where refnum = ") + QT(receipt) +
           QStringLiteral(" and revenueid in ('WT','CD') and idnum = ") + QT(account);
}

QString DumpByAccountStatement(const QString& account, const QString& user, const QString& stay)
{
    return QStringLiteral("Billing..TOLV_DumpBatchInvoicePayment_ByAccountNum ") + QT(account) + QStringLiteral(", ") +
           Q(user) + QStringLiteral(",") + QT(stay);
}

QString PatientPickListQuery(const QString& user, const QString& stay)
{
    return QStringLiteral("Billing..TOLV_LoadBatchPatientListDetails_BatchPerPatient ") + Q(user) +
           QStringLiteral(", 'A',") + QT(stay);
}

QString PatientForChoiceStatement(const QString& user, const QString& stay)
{
    return QStringLiteral("Billing..TOLV_LoadBatchPatientListDetails_ByPatient ") + Q(user) + QStringLiteral(", ") +
           Q(stay);
}

QString PatientForAdditionStatement(const QString& user, const QString& stay)
{
    return QStringLiteral("BILLING..TOLV_LoadBatchPatientListDetails_ByPatient ") + Q(user) + QStringLiteral(", ") +
           Q(stay);
}

QString CheckNonInvoiceStatement(const QString& account, const QString& stay)
{
    return QStringLiteral("Billing..TOLV_CheckNonInvoiceNumber ") + QT(account) + QStringLiteral(",") + QT(stay);
}

QString CancelBatchStatement(const QString& user)
{
    return QStringLiteral("Delete Billing..BatchInvoicePatientList_PF where UserID = ") + Q(user);
}

QString BatchLineStatement(const BatchLine& line)
{
    QString sql = QStringLiteral("Billing..sp_TOLV_SaveAllocatedCharges ");
    sql += QStringLiteral(" ") + Q(line.patientType) + QStringLiteral(", ") + QT(line.stay) + QStringLiteral(" , ");
    sql += QStringLiteral(" '', ") + Q(line.revenueCode) + QStringLiteral(" , ");
    sql += QStringLiteral(" ") + Q(line.amount.ToString()) + QStringLiteral(",") + Q(line.user) + QStringLiteral(", ");
    sql += QStringLiteral(" 'C', ") + Q(line.itemCode) + QStringLiteral(", 'H', ");
    sql += QStringLiteral(" 'P', 'AR', ") + QT(line.companyId) + QStringLiteral(", ");
    sql += QStringLiteral(" ") + QT(line.receipt) + QStringLiteral(", ") + Q(line.wholeBill.ToString()) +
           QStringLiteral(", ") + Q(line.account) + QStringLiteral(", ");
    sql += QStringLiteral(" '', 0, 0,  0, ''");
    if (line.withInvoice)
        sql += QStringLiteral(",") + QT(line.invoice);
    return sql;
}

QString SaveProfessionalFeesStatement(bool fromInvoice, const QString& user, const QString& receipt,
                                      const QString& patientType)
{
    return (fromInvoice ? QStringLiteral("Billing..BatchAllocationSaveProf ")
                        : QStringLiteral("Billing..BatchAllocationSaveProf_Company ")) +
           Q(user) + QStringLiteral(", ") + QT(receipt) + QStringLiteral(", ") + Q(patientType);
}

QString DeleteRowStatement(const QString& stay, const QString& user)
{
    return QStringLiteral("Update Billing..BatchInvoicePatientList Set isPF = '0' Where IDNum = ") + QT(stay) +
           QStringLiteral(" and UserID = ") + Q(user) + QStringLiteral(" and isnull(MedFee,0) <> 0");
}

QString LoadBatchDoctorStatement(bool fromInvoice, const QString& user, const QString& stay)
{
    return (fromInvoice ? QStringLiteral("Billing..TOLV_LoadBatchDoctor ")
                        : QStringLiteral("Billing..TOLV_LoadBatchDoctor_Company ")) +
           Q(user) + QStringLiteral(", ") + Q(stay);
}

QString PrepareDoctorRowsStatement(const QString& user, const QString& stay)
{
    return QStringLiteral("Billing..TOLV_LoadBatchPatientListDetails_PF_ByPatient ") + Q(user) + QStringLiteral(", ") +
           QT(stay);
}

QString UpdateProfDeductionStatement(const QString& user, const QString& stay, const DoctorDeduction& d)
{
    const QStringList amounts{d.payment.ToString(),     d.discount.ToString(),
                              d.wtax.ToString(),        d.discountPercent.ToString(),
                              d.wtaxPercent.ToString(), d.netOfDiscount ? QStringLiteral("1") : QStringLiteral("0")};
    return QStringLiteral("Billing..TOLV_BatchUpdateProfDeduction ") + Q(user) + QStringLiteral(", ") + QT(stay) +
           QStringLiteral(", ") + Q(d.doctor) + QStringLiteral(", ") + amounts.join(QStringLiteral(", "));
}

QString DepositListStatement(const QString& lastName)
{
    return QStringLiteral("Billing..sp_Tolv_LoadApplyToPF ") + Q(lastName);
}

QString DepositDoctorsStatement(const QString& stay)
{
    return QStringLiteral("BILLING..sp_Tolv_LoadApplyToPF_Admission ") + Q(stay);
}

QString DepositLineStatement(const DepositLine& line)
{
    const QStringList values{Q(staykind::PatientType(line.stay)),
                             Q(line.stay),
                             Q(line.hospNum),
                             Q(line.document),
                             Q(line.revenueCode),
                             Q(line.item),
                             QStringLiteral("'1'"),
                             line.amount.ToString(),
                             Q(line.user),
                             QStringLiteral("''"),
                             Q(line.lineClass),
                             QStringLiteral("''"),
                             QStringLiteral("''"),
                             Q(line.account)};
    return QStringLiteral("BILLING..sp_TOLV_SaveCharges ") + values.join(QStringLiteral(","));
}

} // namespace allocation
