/*
 * Builds the SQL text for batch allocation, the per-doctor deductions and deposits applied to
 * fees. Apart from ApplyDepositToFees, which runs its statements on the connection it is given,
 * the functions only return strings and keep no state. Procedure values go by position, so adding,
 * dropping or reordering one shifts the meaning of those after it. The procedure calls begin with
 * the bare procedure name, which T-SQL accepts without EXEC only at the start of a batch, so
 * nothing may be put in front of them.
 */
#include "allocation/BatchStatements.h"

#include "core/StayKind.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"

#include <QHash>
#include <QStringList>

namespace allocation {

namespace {

QString Q(const QString& value)
{
    return db::Quote(value);
}

// Trims before quoting, so blanks around a typed value do not become part of the SQL literal. Q
// keeps them; which of the two a value uses is part of its statement's form.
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

// Differs from PatientForChoiceStatement only in the letter case of the database name. The text is
// meant to match byte for byte, so merging the two would change one of them.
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
    // Takes out all of the user's rows in this table, whatever the patient, whereas
    // DeleteRowStatement touches a single stay in another table.
    return QStringLiteral("Delete Billing..BatchInvoicePatientList_PF where UserID = ") + Q(user);
}

QString BatchLineStatement(const BatchLine& line)
{
    // Twenty values by position, with fixed literals between the fields. Both amounts are sent as
    // quoted text, and the uneven spacing belongs to the expected form.
    QString sql = QStringLiteral("Billing..sp_TOLV_SaveAllocatedCharges ");
    sql += QStringLiteral(" ") + Q(line.patientType) + QStringLiteral(", ") + QT(line.stay) + QStringLiteral(" , ");
    sql += QStringLiteral(" '', ") + Q(line.revenueCode) + QStringLiteral(" , ");
    sql += QStringLiteral(" ") + Q(line.amount.ToString()) + QStringLiteral(",") + Q(line.user) + QStringLiteral(", ");
    sql += QStringLiteral(" 'C', ") + Q(line.itemCode) + QStringLiteral(", 'H', ");
    sql += QStringLiteral(" 'P', 'AR', ") + QT(line.companyId) + QStringLiteral(", ");
    sql += QStringLiteral(" ") + QT(line.receipt) + QStringLiteral(", ") + Q(line.wholeBill.ToString()) +
           QStringLiteral(", ") + Q(line.account) + QStringLiteral(", ");
    sql += QStringLiteral(" '', 0, 0,  0, ''");
    // The invoice is appended as value 21. Without it the list ends at the twentieth value instead
    // of passing an empty invoice.
    if (line.withInvoice)
        sql += QStringLiteral(",") + QT(line.invoice);
    return sql;
}

QString SaveProfessionalFeesStatement(bool fromInvoice, const QString& user, const QString& receipt,
                                      const QString& patientType)
{
    // Both procedures take the same three values; only the name depends on whether the batch came
    // from an invoice.
    return (fromInvoice ? QStringLiteral("Billing..BatchAllocationSaveProf ")
                        : QStringLiteral("Billing..BatchAllocationSaveProf_Company ")) +
           Q(user) + QStringLiteral(", ") + QT(receipt) + QStringLiteral(", ") + Q(patientType);
}

QString DeleteRowStatement(const QString& stay, const QString& user)
{
    // No row is deleted: the isPF flag is cleared and the row stays. isnull makes a missing MedFee
    // count as zero, so rows with a null or zero MedFee are left as they are.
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
    // These six values are joined without quotes, so each must be plain number text: a grouping
    // comma, as GroupedAmount writes for messages, would split one amount into two arguments.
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
    // Fourteen values in the procedure's order. The patient type is derived from the stay, so it
    // cannot disagree with the table StayLinesTable picks for the same stay.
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

namespace {

// Any patient type other than "I" falls to the outpatient table. The name is joined into SQL
// unquoted and is also used for the lock, so it must remain one of these fixed names.
QString StayLinesTable(const QString& stay)
{
    return staykind::PatientType(stay) == QLatin1String("I") ? QStringLiteral("Billing..tbBillDailyBill")
                                                             : QStringLiteral("Billing..tbBillOPDailyOut");
}

} // namespace

QString DepositHeldStatement(const QString& stay)
{
    // Deposits count up and applied amounts count down: DP lines of 5000 and an AF line of 1200
    // give 3800. SUM over no lines is null, which isnull turns into 0.
    return QStringLiteral("SELECT isnull(sum(CASE WHEN RevenueID = 'DP' THEN Amount ELSE -Amount END), 0) AS "
                          "Deposit FROM ") +
           StayLinesTable(stay) + QStringLiteral(" WHERE IDNum = ") + Q(stay) +
           QStringLiteral(" AND RevenueID IN ('DP', 'AF')");
}

QString DepositPaymentRefusal()
{
    return QStringLiteral("A payment from the deposit must be greater than zero. Clear the payment to leave the "
                          "doctor unpaid.");
}

std::optional<QString> ApplyDepositToFees(db::Connection& connection, const DepositApplication& application)
{
    // Every payment that is not above zero is gathered first, so the message names all such
    // doctors, and the refusal comes before any lock or query.
    QStringList nothing;
    for (const auto& [doctor, payment] : application.payments)
        if (!(payment > lang::Currency()))
            nothing << QStringLiteral("doctor %1 is paid %2").arg(doctor.trimmed(), lang::GroupedAmount(payment));
    if (!nothing.isEmpty())
        return DepositPaymentRefusal() + QStringLiteral(" (") + nothing.join(QStringLiteral("; ")) +
               QStringLiteral(".) Nothing was saved.");
    // The lock must come before the reads below; otherwise another workstation could post against
    // the same deposit between the check and the inserts. The function neither begins nor commits
    // a transaction, so the hold and the undoing of a half-written pair depend on the caller's.
    connection.LockForUpdate(StayLinesTable(application.stay));
    db::Recordset held = connection.Execute(DepositHeldStatement(application.stay));
    // The deposit, as the doctors' balances below, in the cents the window shows and stores.
    const lang::Currency deposit = lang::RoundHalfAway(
        held.IsOpen() && !held.Eof() ? lang::CurrencyOrZero(held.FieldText(0)) : lang::Currency(), 2);
    held.Close();
    // A balance is paid in the cents the window shows and stores it (lang::RoundHalfAway to the cent): a fee of 100.125
    // is paid whole by the 100.13 its row offers.
    QHash<QString, lang::Currency> balances;
    // Keys are trimmed here and again at lookup, so padding in the stored code or the grid does
    // not hide a match. If the recordset is not open or has no rows, the map stays empty and each
    // payment is refused below.
    for (db::Recordset doctors = connection.Execute(DepositDoctorsStatement(application.stay));
         doctors.IsOpen() && !doctors.Eof(); doctors.MoveNext())
        balances.insert(doctors.Fields(QStringLiteral("Itemid")).Text().trimmed(),
                        lang::RoundHalfAway(lang::CurrencyOrZero(doctors.Fields(QStringLiteral("Amount")).Text()), 2));

    lang::Currency total;
    QStringList beyond;
    for (const auto& [doctor, payment] : application.payments) {
        total += payment;
        // A doctor no longer listed gets a default balance of zero, so his payment lands in the
        // refusal.
        const lang::Currency balance = balances.value(doctor.trimmed());
        if (payment > balance)
            beyond << QStringLiteral("doctor %1's balance is now %2 against a payment of %3")
                          .arg(doctor.trimmed(), lang::GroupedAmount(balance), lang::GroupedAmount(payment));
    }
    // Both limits apply, and reaching one exactly is allowed. With a deposit of 1000, payments of
    // 600 and 500 are refused because 1100 exceeds it, even when each fits its doctor's balance.
    // This test must stay ahead of the posting loop, as the answer promises that nothing was
    // saved.
    if (total > deposit || !beyond.isEmpty())
        return QStringLiteral("The deposit or the doctors' balances of this stay were changed on another "
                              "workstation since this window was opened: the deposit now holds %1 against payments "
                              "of %2")
                   .arg(lang::GroupedAmount(deposit), lang::GroupedAmount(total)) +
               (beyond.isEmpty() ? QString() : QStringLiteral("; ") + beyond.join(QStringLiteral("; "))) +
               QStringLiteral(". Nothing was saved: please close the window and open it again.");

    for (const auto& [doctor, payment] : application.payments) {
        // The AF line goes out with no item, drawing the payment from the deposit. The same
        // structure is then changed to the FP line, which carries the doctor's code and the same
        // amount, so the two always match.
        DepositLine line{.stay = application.stay,
                         .hospNum = application.hospNum,
                         .document = application.document,
                         .revenueCode = QStringLiteral("AF"),
                         .user = application.user,
                         .lineClass = QStringLiteral("D"),
                         .account = application.account,
                         .amount = payment};
        connection.Execute(DepositLineStatement(line));
        line.revenueCode = QStringLiteral("FP");
        line.item = doctor;
        line.lineClass = QStringLiteral("P");
        connection.Execute(DepositLineStatement(line));
    }
    // Nothing returned means success, also when the payment list was empty and no line was posted.
    return std::nullopt;
}

} // namespace allocation
