#include "Hospital.h"

#include "core/ModTOLV.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/lang/Amounts.h"
#include "support/InvoiceCancellation.h"

// The kinds of step a clerk of the hospital takes, each through its window as the clerk drives it: when the window
// offers it, what the clerk picks there, and the step itself. A new kind is one function here and one line of the
// list at the end.
namespace simulator {

namespace {

using receivable::Side;

QString Amount(const Currency& amount)
{
    return lang::PlainAmount(amount);
}
Currency Picked(const QString& text)
{
    return lang::CurrencyOrZero(text);
}

// Laboratory charged on a new charge slip: a test of the laboratory's price list, one to five of it.
StepKind Charge()
{
    return {"charge", [](Hospital&) { return true; },
            [](Hospital& h, Random& r) {
                return QStringList{r.OneIn(2) ? "LB101" : "LB103", h.NextReference("CS"), QString::number(r.Between(1, 5))};
            },
            [](Hospital& h, const QStringList& p) { h.transactionEntry(3, {"LB", p[0], p[1], p[2], "", "", ""}); }};
}

// Doctor 1001's fee typed in transaction entry, none of the doctor's bills looked up.
StepKind DoctorsFee()
{
    return {"doctor's fee", [](Hospital&) { return true; },
            [](Hospital&, Random& r) { return QStringList{QString::number(r.Between(2, 40) * 50)}; },
            [](Hospital& h, const QStringList& p) {
                h.transactionEntry(3, {"MD", "1001", "@clear", "1", p[0], "", ""});
            }};
}

// The doctor's fee paid at the cashier, posted in transaction entry (FP) under its receipt: part or all of what the
// fees owe.
StepKind FeePayment()
{
    return {"fee payment", [](Hospital& h) { return h.BillOwes(Side::DoctorsFees) > Currency(); },
            [](Hospital& h, Random& r) {
                return QStringList{h.NextReference("FP"), Amount(r.UpTo(h.BillOwes(Side::DoctorsFees)))};
            },
            [](Hospital& h, const QStringList& p) { h.transactionEntry(3, {"FP", "1001", p[0], "1", p[1], "", ""}); }};
}

// The patient's payment of the hospital bill (PY) under its receipt: part or all of what the bill owes.
StepKind Payment()
{
    return {"payment", [](Hospital& h) { return h.BillOwes(Side::HospitalBill) > Currency(); },
            [](Hospital& h, Random& r) {
                return QStringList{h.NextReference("PY"), Amount(r.UpTo(h.BillOwes(Side::HospitalBill)))};
            },
            [](Hospital& h, const QStringList& p) { h.transactionEntry(3, {"PY", p[0], "1", p[1], ""}); }};
}

// The charge slips of the laboratory that still charge something.
QStringList StandingSlips(Hospital& h)
{
    QStringList slips;
    for (const QList<QVariant>& row :
         h.rowsOf("Select RefNum From Billing..tbBillDailyBill Where IDNum = '" + h.stay +
                  "' And RevenueID = 'LB' Group By RefNum Having sum(Amount) > 0 And count(*) = 1 Order By RefNum"))
        slips << row.value(0).toString();
    return slips;
}

// A laboratory charge slip taken back whole through the correction window.
StepKind Correction()
{
    return {"correction", [](Hospital& h) { return !StandingSlips(h).isEmpty(); },
            [](Hospital& h, Random& r) {
                const QStringList slips = StandingSlips(h);
                return QStringList{slips[r.Between(0, static_cast<int>(slips.size()) - 1)]};
            },
            [](Hospital& h, const QStringList& p) {
                h.pickPostedLine(p[0]);
                h.transactionEntry(8, {"LB", "", "", ""});
            }};
}

// The cashier takes a deposit on the stay (the cashiering program writes it to the stay's bill).
StepKind Deposit()
{
    return {"deposit", [](Hospital& h) { return h.Count("Billing..tbBillDailyBill Where IDNum = '" + h.stay + "' And RevenueID = 'DP'") < 3; },
            [](Hospital& h, Random& r) { return QStringList{h.NextReference("DP"), QString::number(r.Between(1, 10) * 100)}; },
            [](Hospital& h, const QStringList& p) {
                h.data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, "
                                 "DrCr, TransDate) VALUES ('" +
                                 h.stay + "', '" + p[0] + "', 'DP', 1, " + p[1] + ", 'C', '2026-12-10 08:00:00')");
            }};
}

// What is still held of the stay's deposits applied to doctor 1001's fee from the deposits' list.
StepKind DepositToFees()
{
    return {"deposit to fees",
            [](Hospital& h) { return h.DepositLeft() > Currency() && h.BillOwes(Side::DoctorsFees) > Currency(); },
            [](Hospital& h, Random& r) {
                return QStringList{Amount(r.UpTo(std::min(h.DepositLeft(), h.BillOwes(Side::DoctorsFees)))),
                                   h.NextReference("AF")};
            },
            [](Hospital& h, const QStringList& p) { h.applyDepositToFees(p[0], p[1]); }};
}

// The employer's lump sum allocated to the stay: part of the hospital bill the employer's account owes, and the
// doctor's fee the window proposes with it.
StepKind Allocation()
{
    return {"allocation",
            [](Hospital& h) {
                return !h.ReceiptCancelled() && h.ReceiptLeft() > Currency() &&
                       h.AccountOwes("E0777", Side::HospitalBill) > Currency();
            },
            [](Hospital& h, Random& r) {
                return QStringList{Amount(r.UpTo(std::min(h.ReceiptLeft(), h.AccountOwes("E0777", Side::HospitalBill))))};
            },
            [](Hospital& h, const QStringList& p) { h.allocateReceipt(p[0]); }};
}

// A refund voucher from the ledger paying part of the stay's credit to doctor 1001, no tax withheld.
StepKind Refund()
{
    return {"refund to the doctor", [](Hospital& h) { return h.BillOwes() < Currency(); },
            [](Hospital& h, Random& r) { return QStringList{Amount(r.UpTo(Currency() - h.BillOwes()))}; },
            [](Hospital& h, const QStringList& p) { h.refundVoucher(h.stay, p[0], 2, "1001"); }};
}

// The senior citizen's discount with the doctor's share, once a stay, while both the bill and the fees owe.
StepKind SeniorDiscount()
{
    return {"senior discount",
            [](Hospital& h) {
                return h.Count("Billing..tbBillDailyBill Where IDNum = '" + h.stay + "' And RevenueID = 'CF'") == 0 &&
                       h.BillOwes(Side::HospitalBill) > Currency() && h.BillOwes(Side::DoctorsFees) > Currency();
            },
            [](Hospital&, Random&) { return QStringList{}; }, [](Hospital& h, const QStringList&) { h.seniorDiscount(); }};
}

// The stay's laboratory package saved, once, when its fecalyses were charged.
StepKind Package()
{
    return {"package deal",
            [](Hospital& h) {
                return h.Count("Billing..tbBillDailyBill Where IDNum = '" + h.stay + "' And RevenueID = 'EP'") == 0 &&
                       h.Count("Billing..tbBillDailyBill Where IDNum = '" + h.stay + "' And ItemID = 'LB101'") > 0;
            },
            [](Hospital&, Random&) { return QStringList{}; }, [](Hospital& h, const QStringList&) { h.savePackageDeal(); }};
}

// The partition from the ledger: the HMO (C0002) given a share of the hospital bill the employer's account holds, and
// now and then part of the doctor's fee.
StepKind Partition()
{
    return {"partition",
            [](Hospital& h) {
                return h.Count("Billing..tbTolvPartition Where IDNum = '" + h.stay + "'") == 0 &&
                       h.AccountOwes("E0777", Side::HospitalBill) > Currency(1);
            },
            [](Hospital& h, Random& r) {
                const Currency fees = h.AccountOwes("E0777", Side::DoctorsFees);
                return QStringList{Amount(r.UpTo(h.AccountOwes("E0777", Side::HospitalBill))),
                                   fees > Currency() && r.OneIn(2) ? Amount(r.UpTo(fees)) : QString()};
            },
            [](Hospital& h, const QStringList& p) { h.partitionFromLedger({{"C0002", p[0], p[1]}}); }};
}

// The employees' salary deduction of the class S: part of the employee's hospital bill and of doctor 1001's fee.
StepKind SalaryDeduction()
{
    return {"salary deduction",
            [](Hospital& h) {
                return h.AccountOwes("E0777", Side::HospitalBill) > Currency() &&
                       h.AccountOwes("E0777", Side::DoctorsFees) > Currency();
            },
            [](Hospital& h, Random& r) {
                return QStringList{Amount(r.UpTo(h.AccountOwes("E0777", Side::HospitalBill))),
                                   Amount(r.UpTo(h.AccountOwes("E0777", Side::DoctorsFees)))};
            },
            [](Hospital& h, const QStringList& p) { h.salaryDeduction(p[0], p[1]); }};
}

StepKind Recompute()
{
    StepKind kind{"recompute", [](Hospital&) { return true; }, [](Hospital&, Random&) { return QStringList{}; },
                  [](Hospital& h, const QStringList&) { h.recompute(h.stay); }};
    kind.changes = false;
    kind.toldDone = "recomputed";
    return kind;
}

// A transmittal billing the employer's account what it owes of the stay, printed as it is issued.
StepKind Transmittal()
{
    // The transmittal recomputes the stay first and tells that; its print is what it tells of the save.
    StepKind kind{"transmittal",
            [](Hospital& h) {
                return h.Count("Billing..tbTolvLedger Where IDNum = '" + h.stay +
                               "' And AccountNum = 'E0777' And IsNull(InvoiceNum, '') = ''") > 0 &&
                       h.AccountOwes("E0777") > Currency() &&
                       (h.StandingInvoices().isEmpty() || h.OpenForLateCharges());
            },
            [](Hospital&, Random&) { return QStringList{}; },
            [](Hospital& h, const QStringList&) {
                const QString invoice = h.transmit("E0777", h.stay);
                if (!invoice.isEmpty())
                    h.issued[invoice] = h.Reprint(invoice);
            }};
    kind.toldDone = "recomputed";
    return kind;
}

// The stay's ledger opens it for late charges once it was billed, so that a transmittal bills what it is charged
// since. Only the ledger of the second partition layout has the box: a hospital of the first never opens a stay so.
StepKind LateCharges()
{
    return {"open for late charges",
            [](Hospital& h) {
                return ModTOLV::ActivatePartitionV2 == 1 && !h.StandingInvoices().isEmpty() && !h.OpenForLateCharges();
            },
            [](Hospital&, Random&) { return QStringList{}; },
            [](Hospital& h, const QStringList&) {
                h.openLedger(h.stay, [](PatientsLedgerBase& w) {
                    auto* ledger = dynamic_cast<frmPatientsLedger*>(&w);
                    ASSERT_NE(ledger, nullptr);
                    support::Click(ledger->chkLateCharges);
                });
            }};
}

// The latest standing invoice of the stay cancelled from its window.
StepKind InvoiceCancellation()
{
    return {"invoice cancellation", [](Hospital& h) { return !h.StandingInvoices().isEmpty(); },
            [](Hospital& h, Random&) { return QStringList{h.StandingInvoices().last()}; },
            [](Hospital& h, const QStringList& p) { support::CancelInvoiceThroughItsWindow(h.modals, h.dialogs, p[0]); }};
}

// The cashier cancels the employer's receipt while none of it was allocated (the cashiering program marks it).
StepKind ReceiptCancellation()
{
    return {"receipt cancellation",
            [](Hospital& h) { return !h.ReceiptCancelled() && h.ReceiptLeft() == h.ReceiptCollected(); },
            [](Hospital&, Random&) { return QStringList{}; },
            [](Hospital& h, const QStringList&) {
                h.data_->Execute("UPDATE Billing..tbCashLumpSum SET Status = 'C' WHERE RefNum = 'LS7771'");
            }};
}

const Registered kKinds[] = {
    Registered(Charge()),          Registered(DoctorsFee()),     Registered(FeePayment()),
    Registered(Payment()),         Registered(Correction()),     Registered(Deposit()),
    Registered(DepositToFees()),   Registered(Allocation()),     Registered(Refund()),
    Registered(SeniorDiscount()),  Registered(Package()),        Registered(Partition()),
    Registered(SalaryDeduction()), Registered(Recompute()),      Registered(Transmittal()),
    Registered(InvoiceCancellation()), Registered(ReceiptCancellation()), Registered(LateCharges()),
};

} // namespace

} // namespace simulator
