#include "Hospital.h"

#include "allocation/frmUpdateLumpsum.h"
#include "app/Answers.h"
#include "core/ModTOLV.h"
#include "core/frmReportViewervbModal.h"
#include "core/frmTransferPassword.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "ledger/frmPatientsLedger.h"
#include "lookup/frmSearchRevenue.h"
#include "notes/frmPromisory.h"
#include "platform/components/frmCodeList.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/ui/DatePicker.h"
#include "posting/frmConsolidation.h"
#include "posting/frmInterest.h"
#include "posting/frmTransactionEntry.h"
#include "rentals/RentalRecords.h"
#include "rentals/frmIndividualAssess.h"
#include "rentals/frmPayment.h"
#include "rentals/frmRentals.h"
#include "reportwindows/frmReportDate.h"
#include "support/InvoiceCancellation.h"

#include "support/db/EmbeddedDatabase.h"
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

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
    return {
        "charge", [](Hospital&) { return true; },
        [](Hospital& h, Random& r) {
            return QStringList{r.OneIn(2) ? "LB101" : "LB103", h.NextReference("CS"), QString::number(r.Between(1, 5))};
        },
        [](Hospital& h, const QStringList& p) {
            h.transactionEntry(3, {"LB", p[0], p[1], p[2], "", "", ""});
        }};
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
            [](Hospital& h, const QStringList& p) {
                h.transactionEntry(3, {"FP", "1001", p[0], "1", p[1], "", ""});
            }};
}

// The patient's payment of the hospital bill (PY) under its receipt: part or all of what the bill owes.
StepKind Payment()
{
    return {"payment", [](Hospital& h) { return h.BillOwes(Side::HospitalBill) > Currency(); },
            [](Hospital& h, Random& r) {
                return QStringList{h.NextReference("PY"), Amount(r.UpTo(h.BillOwes(Side::HospitalBill)))};
            },
            [](Hospital& h, const QStringList& p) {
                h.transactionEntry(3, {"PY", p[0], "1", p[1], ""});
            }};
}

// The stay's posted lines of the codes given that stand whole (neither corrected nor taken back): code and reference.
QList<QStringList> StandingLines(Hospital& h, const QString& codes)
{
    QList<QStringList> lines;
    for (const QList<QVariant>& row :
         h.rowsOf("Select RevenueID, RefNum, max(Quantity) From Billing..tbBillDailyBill Where IDNum = '" + h.stay +
                  "' And RevenueID In (" + codes +
                  ") Group By RevenueID, RefNum Having sum(Amount) <> 0 And count(*) = 1 Order By RevenueID, RefNum"))
        lines << QStringList{row.value(0).toString(), row.value(1).toString(), row.value(2).toString()};
    return lines;
}

// A posted line taken back whole through the correction window: a laboratory slip, a payment, a fee payment, or the
// discount and its doctors' share; the lines of the employer's lump sum (`ofTheReceipt`) or the others.
StepKind TakeBack(const QString& name, bool ofTheReceipt)
{
    const auto lines = [ofTheReceipt](Hospital& h) {
        QList<QStringList> standing;
        for (const QStringList& line : StandingLines(h, "'LB', 'PY', 'FP', 'CF', 'FD', 'CP'"))
            if ((line[1] == "LS7771") == ofTheReceipt)
                standing << line.mid(0, 2);
        return standing;
    };
    StepKind kind{name, [lines](Hospital& h) { return !lines(h).isEmpty(); },
                  [lines](Hospital& h, Random& r) {
                      const QList<QStringList> standing = lines(h);
                      return standing[r.Between(0, static_cast<int>(standing.size()) - 1)];
                  },
                  [](Hospital& h, const QStringList& p) {
                      h.pickPostedLine(p[1]);
                      h.transactionEntry(8, {p[0], "", "", ""});
                  }};
    kind.fits = [lines](Hospital& h, const QStringList& p) { return lines(h).contains(p); };
    return kind;
}

// Part of a laboratory slip of several tests taken back through the correction window: some of its tests.
StepKind PartCorrection()
{
    const auto several = [](Hospital& h) {
        QList<QStringList> slips;
        for (const QStringList& line : StandingLines(h, "'LB'"))
            if (line[2].toInt() > 1)
                slips << line;
        return slips;
    };
    StepKind kind{"part correction", [several](Hospital& h) { return !several(h).isEmpty(); },
                  [several](Hospital& h, Random& r) {
                      const QList<QStringList> slips = several(h);
                      const QStringList& slip = slips[r.Between(0, static_cast<int>(slips.size()) - 1)];
                      return QStringList{slip[1], QString::number(r.Between(1, slip[2].toInt() - 1))};
                  },
                  [](Hospital& h, const QStringList& p) {
                      h.pickPostedLine(p[0]);
                      h.transactionEntry(8, {"LB", "@q", p[1], "", "", ""});
                  }};
    kind.fits = [several](Hospital& h, const QStringList& p) {
        for (const QStringList& slip : several(h))
            if (slip[1] == p[0] && slip[2].toInt() > p[1].toInt())
                return true;
        return false;
    };
    return kind;
}

// Delete Doctor in transaction entry for doctor 1001: the window deletes the doctor's lines, or refuses while the
// doctor was paid; the clerk answers its question with Yes and takes what it tells.
StepKind DeleteDoctor()
{
    return {"delete doctor",
            [](Hospital& h) {
                return h.Count("Billing..tbBillDailyBill Where IDNum = '" + h.stay + "' And RevenueID = 'MD'") > 0;
            },
            [](Hospital&, Random&) { return QStringList{}; },
            [](Hospital& h, const QStringList&) {
                const app_tests::Answers answers(app_tests::Answers::Questions::Yes);
                h.modals.On<frmTransactionEntry>([](frmTransactionEntry& w) {
                    Hospital::type(w, {"MD", "1001"});
                    if (w.cmdOptions[3]->isEnabled())
                        support::Click(w.cmdOptions[3]);
                    if (w.IsLoaded())
                        w.Unload();
                });
                h.openLedger(h.stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
                h.told << answers.told;
            }};
}

// The cashier takes a deposit on the stay (the cashiering program writes it to the stay's bill).
StepKind Deposit()
{
    return {"deposit",
            [](Hospital& h) {
                return h.Count("Billing..tbBillDailyBill Where IDNum = '" + h.stay + "' And RevenueID = 'DP'") < 3;
            },
            [](Hospital& h, Random& r) {
                return QStringList{h.NextReference("DP"), QString::number(r.Between(1, 10) * 100)};
            },
            [](Hospital& h, const QStringList& p) {
                h.data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, "
                                 "DrCr, TransDate) VALUES ('" +
                                 h.stay + "', '" + p[0] + "', 'DP', 1, " + p[1] + ", 'C', '" +
                                 Hospital::Today().toString(Qt::ISODate) + " 08:00:00')");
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
                return h.PrimaryAccount() == "E0777" && !h.ReceiptCancelled() && h.ReceiptLeft() > Currency() &&
                       h.AccountOwes("E0777", Side::HospitalBill) > Currency();
            },
            [](Hospital& h, Random& r) {
                return QStringList{
                    Amount(r.UpTo(std::min(h.ReceiptLeft(), h.AccountOwes("E0777", Side::HospitalBill))))};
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

// A refund voucher from the ledger of one kind for part of the credit it pays out of, each kind a step of its own so
// that every kind is drawn as often as the others: the hospital's payment, Medicare's, a special procedure's outside
// the hospital, the lithotripter's, and to doctor 1001 (the fee, his materials, his medicines, his excess to the
// hospital's payment, the fee only), the doctor's tax withheld or not. Now and then the clerk types more than the
// credit, which the window must refuse.
struct VoucherKind {
    const char* name;
    int option;
    bool doctors;
    // The credit the kind pays out of: the hospital bill's (and a fee still owed, for the fee), or the doctors' excess.
    enum Credit {
        Bill,
        BillToFee,
        DoctorsExcess
    } credit;
};
const VoucherKind kVoucherKinds[] = {
    {"refund voucher of the hospital's payment", 0, false, VoucherKind::Bill},
    {"refund voucher of Medicare's payment", 1, false, VoucherKind::Bill},
    {"refund voucher to the doctor's fee", 2, true, VoucherKind::BillToFee},
    {"refund voucher of a special procedure's payment", 3, false, VoucherKind::Bill},
    {"refund voucher of the lithotripter's payment", 4, false, VoucherKind::Bill},
    {"refund voucher of the doctor's materials", 5, true, VoucherKind::Bill},
    {"refund voucher of the doctor's medicines", 6, true, VoucherKind::Bill},
    {"refund voucher of the doctor's excess to the hospital's payment", 7, true, VoucherKind::DoctorsExcess},
    {"refund voucher of the doctor's fee only", 8, true, VoucherKind::DoctorsExcess},
};

Currency VoucherCredit(Hospital& h, const VoucherKind& kind)
{
    switch (kind.credit) {
    case VoucherKind::Bill:
        return Currency() - h.BillOwes();
    case VoucherKind::BillToFee:
        return std::min(Currency() - h.BillOwes(Side::HospitalBill), h.BillOwes(Side::DoctorsFees));
    case VoucherKind::DoctorsExcess:
        return Currency() - h.BillOwes(Side::DoctorsFees);
    }
    return {};
}

StepKind RefundOfAKind(const VoucherKind& kind)
{
    return {kind.name, [&kind](Hospital& h) { return VoucherCredit(h, kind) > Currency(); },
            [&kind](Hospital& h, Random& r) {
                const Currency credit = VoucherCredit(h, kind);
                const Currency amount = r.OneIn(8) ? credit + r.UpTo(Currency(500)) : r.UpTo(credit);
                return QStringList{Amount(amount), kind.doctors ? "1001" : "",
                                   kind.doctors && r.OneIn(2) ? "tax withheld" : ""};
            },
            [&kind](Hospital& h, const QStringList& p) {
                h.refundVoucher(h.stay, p[0], kind.option, p[1], !p.value(2).isEmpty());
            }};
}

// The senior citizen's discount with the doctor's share, while none stands and both the bill and the fees owe.
StepKind SeniorDiscount()
{
    return {"senior discount",
            [](Hospital& h) {
                return StandingLines(h, "'CF'").isEmpty() && h.BillOwes(Side::HospitalBill) > Currency() &&
                       h.BillOwes(Side::DoctorsFees) > Currency();
            },
            [](Hospital&, Random&) { return QStringList{}; },
            [](Hospital& h, const QStringList&) { h.seniorDiscount(); }};
}

// The stay's laboratory package saved, once, when its fecalyses were charged.
StepKind Package()
{
    return {"package deal",
            [](Hospital& h) {
                return h.Count("Billing..tbBillDailyBill Where IDNum = '" + h.stay + "' And RevenueID = 'EP'") == 0 &&
                       h.Count("Billing..tbBillDailyBill Where IDNum = '" + h.stay + "' And ItemID = 'LB101'") > 0;
            },
            [](Hospital&, Random&) { return QStringList{}; },
            [](Hospital& h, const QStringList&) { h.savePackageDeal(); }};
}

// The partition from the ledger: one, two or three accounts (the HMOs C0002 and C0001, the company C0003) each given a
// share of the hospital bill the employer's account holds (a partition saved before typed over; the shares of a
// partition saved before that the clerk does not type stand), and now and then part of the doctor's fee. Or, a kind of
// its own so that it is drawn as often: two or three shares each within what the account holds that together come to
// more, which the window must refuse. The picks: account, bill share and fee share (or none), for each account.
StepKind Partition(bool beyond)
{
    StepKind kind{beyond ? "partition with shares beyond the bill" : "partition",
                  [](Hospital& h) {
                      return h.PrimaryAccount() == "E0777" && h.AccountOwes("E0777", Side::HospitalBill) > Currency(1);
                  },
                  [beyond](Hospital& h, Random& r) {
                      // The fee's shares within what the fees owe together: the window refuses a share of the fee
                      // beyond what is left of it as the share is typed.
                      Currency fees = h.AccountOwes("E0777", Side::DoctorsFees);
                      const Currency owed = h.AccountOwes("E0777", Side::HospitalBill);
                      Currency left = owed;
                      QStringList picks;
                      static const char* const kAccounts[] = {"C0002", "C0001", "C0003"};
                      const int shares = r.Between(beyond ? 2 : 1, 3);
                      for (int i = 0; i < shares; ++i) {
                          // Beyond the bill: each share more than half of what the account holds.
                          const Currency half = Currency::FromRaw(owed.Raw() / 2);
                          const Currency share = beyond ? std::min(owed, half + r.UpTo(half)) : r.UpTo(left);
                          left = std::max(Currency(), left - share);
                          const Currency fee = fees > Currency() && r.OneIn(2) ? r.UpTo(fees) : Currency();
                          fees -= fee;
                          picks << QString::fromLatin1(kAccounts[i]) << Amount(share)
                                << (fee.IsZero() ? QString() : Amount(fee));
                          if (left.IsZero() && !beyond)
                              break;
                      }
                      return picks;
                  },
                  [](Hospital& h, const QStringList& p) {
                      // The picks of a run made when the HMO took the only share: its bill and fee shares.
                      if (p.size() == 2) {
                          h.partitionFromLedger({{"C0002", p[0], p[1]}});
                          return;
                      }
                      QList<std::tuple<QString, QString, QString>> shares;
                      for (qsizetype i = 0; i + 2 < p.size(); i += 3)
                          shares.append({p[i], p[i + 1], p[i + 2]});
                      h.partitionFromLedger(shares);
                  }};
    return kind;
}

// The employees' salary deduction of the class S: part of the employee's hospital bill and of doctor 1001's fee.
StepKind SalaryDeduction()
{
    return {"salary deduction",
            [](Hospital& h) {
                return h.PrimaryAccount() == "E0777" && h.AccountOwes("E0777", Side::HospitalBill) > Currency() &&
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

// A transmittal billing the stay's account what it owes of the stay, printed as it is issued.
StepKind Transmittal()
{
    // The transmittal recomputes the stay first and tells that; its print is what it tells of the save.
    StepKind kind{"transmittal",
                  [](Hospital& h) {
                      const QString account = h.PrimaryAccount();
                      return h.Count("Billing..tbTolvLedger Where IDNum = '" + h.stay + "' And AccountNum = '" +
                                     account + "' And IsNull(InvoiceNum, '') = ''") > 0 &&
                             h.AccountOwes(account) > Currency() &&
                             (h.StandingInvoices(account).isEmpty() || h.OpenForLateCharges());
                  },
                  [](Hospital& h, Random&) { return QStringList{h.PrimaryAccount()}; },
                  [](Hospital& h, const QStringList& p) {
                      const QString invoice = h.transmit(p[0], h.stay);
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
    return {
        "invoice cancellation", [](Hospital& h) { return !h.StandingInvoices().isEmpty(); },
        [](Hospital& h, Random&) { return QStringList{h.StandingInvoices().last()}; },
        [](Hospital& h, const QStringList& p) { support::CancelInvoiceThroughItsWindow(h.modals, h.dialogs, p[0]); }};
}

// The stay given another account by the update of its account number, from its ledger: the employer's (E0777) or a
// company that charges interest on what is unpaid (C0021).
StepKind AccountMove()
{
    return {
        "account move", [](Hospital&) { return true; },
        [](Hospital& h, Random&) { return QStringList{h.PrimaryAccount() == "E0777" ? "C0021" : "E0777"}; },
        [](Hospital& h, const QStringList& p) {
            const QString from = h.PrimaryAccount();
            const QStringList accounts = h.Accounts() + QStringList{from, p[0]};
            QMap<QString, std::pair<Currency, Currency>> before;
            for (const QString& account : accounts)
                before[account] = {h.AccountOwes(account, Side::HospitalBill),
                                   h.AccountOwes(account, Side::DoctorsFees)};
            const Currency stayOwed = h.BillOwes();
            h.giveStayTo(h.stay, p[0]);
            if (h.PrimaryAccount() != p[0] || from == p[0])
                return;
            // Moved: on each side, the new account takes what the old one owed net of what it paid, and the old
            // one keeps no more than the credit of what it paid beyond its charges; no other account changes.
            QStringList saw;
            const auto side = [&](const char* of, Currency std::pair<Currency, Currency>::*which, Side s) {
                const Currency owed = before[from].*which;
                const Currency given = std::max(owed, Currency());
                const QMap<QString, Currency> expected = {{p[0], before[p[0]].*which + given}, {from, owed - given}};
                for (const QString& account : h.Accounts() + QStringList{from, p[0]}) {
                    const Currency now = h.AccountOwes(account, s);
                    const Currency should = expected.value(account, before.value(account).*which);
                    if (now != should)
                        saw << QString("%1 owes %2 of the %3 where it should owe %4")
                                   .arg(account, now.ToString(), of, should.ToString());
                }
            };
            side("hospital bill", &std::pair<Currency, Currency>::first, Side::HospitalBill);
            side("doctors' fees", &std::pair<Currency, Currency>::second, Side::DoctorsFees);
            if (h.BillOwes() != stayOwed)
                saw << QString("the stay owes %1 where it owed %2").arg(h.BillOwes().ToString(), stayOwed.ToString());
            saw.removeDuplicates();
            if (!saw.isEmpty())
                h.accountMove = QString("the move of the stay from %1 to %2 (%1 owed %3 + %4, %2 %5 + %6): %7")
                                    .arg(from, p[0], before[from].first.ToString(), before[from].second.ToString(),
                                         before[p[0]].first.ToString(), before[p[0]].second.ToString(), saw.join("; "));
        }};
}

// A laboratory charge slip of the stay charged to another account in the charge slip's account window.
StepKind SlipMove()
{
    StepKind kind{"charge slip move", [](Hospital& h) { return !StandingLines(h, "'LB'").isEmpty(); },
                  [](Hospital& h, Random& r) {
                      const QList<QStringList> slips = StandingLines(h, "'LB'");
                      return QStringList{slips[r.Between(0, static_cast<int>(slips.size()) - 1)][1],
                                         r.OneIn(2) ? "C0002" : "C0021"};
                  },
                  [](Hospital& h, const QStringList& p) { h.giveChargeSlipTo(h.stay, p[0], p[1]); }};
    kind.fits = [](Hospital& h, const QStringList& p) {
        for (const QStringList& slip : StandingLines(h, "'LB'"))
            if (slip[1] == p[0])
                return true;
        return false;
    };
    return kind;
}

// December's interest at 2 per cent on what C0021's stays discharged in December owe, the stay's row marked in the
// interest window, while the stay is C0021's and owes and the run is still in December (a simulated year goes on).
StepKind Interest()
{
    return {"interest",
            [](Hospital& h) {
                return Hospital::Today() <= QDate(2026, 12, 31) && h.PrimaryAccount() == "C0021" &&
                       h.AccountOwes("C0021") > Currency();
            },
            [](Hospital&, Random&) { return QStringList{}; },
            [](Hospital& h, const QStringList&) {
                const app_tests::Answers answers;
                h.chargeDecemberInterest([stay = h.stay](frmInterest& w) {
                    for (short row = 1; row < w.grdCharges->Rows(); ++row)
                        if (w.grdCharges->GetText(row, 2) == stay)
                            w.grdCharges->SetText(row, 6, "Y");
                    w.fltAssess->click();
                });
                h.told << answers.told;
            }};
}

// The kinds of step this workstation takes while the other one's transaction entry waits: those of windows of their
// own, opened from the main window (the waiting ledger and transaction entry are the other workstation's).
const QStringList kBetween = {"allocation",       "deposit to fees", "salary deduction", "invoice cancellation",
                              "charge slip move", "interest",        "deposit",          "receipt cancellation"};

// The patient's payment typed in transaction entry at the other workstation; before its clerk saves it, this
// workstation takes a step of its own, and then the other one saves.
StepKind Interleaved()
{
    return {"payment at the other workstation around a step",
            [](Hospital& h) {
                if (h.BillOwes(Side::HospitalBill) <= Currency())
                    return false;
                for (const QString& name : kBetween)
                    if (FindKind(name)->offered(h) && !h.leftOut.contains(name))
                        return true;
                return false;
            },
            [](Hospital& h, Random& r) {
                QList<const StepKind*> between;
                for (const QString& name : kBetween)
                    if (FindKind(name)->offered(h) && !h.leftOut.contains(name))
                        between << FindKind(name);
                const StepKind* step = between[r.Between(0, static_cast<int>(between.size()) - 1)];
                return QStringList{h.NextReference("PY"), Amount(r.UpTo(h.BillOwes(Side::HospitalBill))), step->name} +
                       step->pick(h, r);
            },
            [](Hospital& h, const QStringList& p) {
                Hospital* const hospital = &h;
                // What the two workstations leave is what the payment and the step leave one at a time, in one order
                // or the other, at this workstation.
                h.AgainstOneAtATime({{"payment", {p[0], p[1]}}, {p[2], p.mid(3)}}, [hospital, p] {
                    hospital->AtTheOtherWorkstation([hospital, p] {
                        hospital->modals.On<frmTransactionEntry>([hospital, p](frmTransactionEntry& w) {
                            Hospital::type(w, {"PY", p[0], "1", p[1], ""});
                            hospital->BackHere([hospital, p] { hospital->TakeWithin({p[2], p.mid(3)}); });
                            // The other workstation's save takes what its window tells, this one's step having told its
                            // own.
                            const app_tests::Answers answers;
                            w.cmdOptions[0]->click();
                            hospital->told << answers.told;
                            if (w.IsLoaded())
                                w.Unload();
                        });
                        hospital->openLedger(hospital->stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
                    });
                });
            }};
}

// A payment typed with an odd amount (text, a sign, too many decimals, too many digits, thousands' commas): the
// window takes or refuses it, and tells which.
StepKind OddPayment()
{
    return {"payment of an odd amount", [](Hospital&) { return true; },
            [](Hospital& h, Random& r) {
                static const char* const kOdd[] = {"-100",       "abc", "0",   "12.345", "1,000.00",
                                                   "9999999999", "1e3", " 50", "50-",    "0.001"};
                return QStringList{h.NextReference("PY"), QString::fromLatin1(kOdd[r.Between(0, 9)])};
            },
            [](Hospital& h, const QStringList& p) {
                const app_tests::Answers answers;
                h.modals.On<frmTransactionEntry>([p](frmTransactionEntry& w) {
                    Hospital::type(w, {"PY", p[0], "1", p[1], ""});
                    if (w.cmdOptions[0]->isEnabled())
                        w.cmdOptions[0]->click();
                    if (w.IsLoaded())
                        w.Unload();
                });
                h.openLedger(h.stay, [](PatientsLedgerBase& w) { w.cmdOptions[3]->click(); });
                h.told << answers.told;
            }};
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

// ---- Doctors' fees collected and disbursed ----

// The fee lines the cashier collected for doctors of in-patients from the 1st of the month to today: what the
// disbursement window posts, unposts and pays by bank file.
QString FeeLinesOfThePeriod()
{
    return QString("Billing..tbBillDoctorsFee Where PatientClass = 'I' And TransDate >= '%1' And TransDate < '%2'")
        .arg(Hospital::MonthStart().toString(Qt::ISODate), Hospital::Today().addDays(1).toString(Qt::ISODate));
}

// The ways a fee is collected and disbursed: in cash, by card, by check (the fee line's payment type, and the tab of
// the disbursement window that posts it).
const QStringList kFeeWays = {"cash", "card", "check"};
QString PaymentTypeOf(const QString& way)
{
    return way == "card" ? "CD" : way == "check" ? "CH" : "CC";
}

// The disbursement window's modes belong to the hospital whose client code is KRV: a step there is taken as its clerk.
void AsTheDisbursingHospital(const std::function<void()>& work)
{
    const QString client = ModTOLV::ClientCode;
    ModTOLV::ClientCode = "KRV";
    work();
    ModTOLV::ClientCode = client;
}

// A doctor's fee of the stay (doctor 1001's, now and then 1002's) collected at the cashier in cash, by card (3 per cent
// charged) or by check on a day of December up to the 10th: the cashiering program writes the fee line.
StepKind FeeCollected()
{
    return {"fee collected for the doctor",
            [](Hospital& h) {
                return h.Count("Billing..tbBillDoctorsFee Where IDNum = '" + h.stay + "' And TransDate >= '" +
                               Hospital::MonthStart().toString(Qt::ISODate) + "'") < 8;
            },
            [](Hospital&, Random& r) {
                return QStringList{kFeeWays[r.Between(0, 2)],
                                   QString::number(r.Between(1, 40) * 50) +
                                       (r.OneIn(3) ? "." + QString::number(r.Between(10, 99)) : QString()),
                                   QString::number(r.Between(1, std::max(10, Hospital::Today().day()))),
                                   r.OneIn(3) ? "1002" : "1001"};
            },
            [](Hospital& h, const QStringList& p) {
                h.data_->Execute(QString("INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, "
                                         "PatientName, PatientClass, PaymentType, Amount, Rate, PaidDate, "
                                         "ClearingDays, Remarks) VALUES ('%1 10:00', '%6', '%2', 'ZAMORA, "
                                         "LUIS', 'I', '%3', %4, %5, '%1', 3, '')")
                                     .arg(Hospital::MonthStart()
                                              .addDays(std::min(p[2].toInt(), Hospital::Today().day()) - 1)
                                              .toString(Qt::ISODate),
                                          h.stay, PaymentTypeOf(p[0]), p[1], p[0] == "card" ? "3" : "0",
                                          p.value(3, "1001")));
            }};
}

// The ways of the period's in-patient fee lines no posting took yet: the clerk posts a way that has some (a period
// whose lines of the way were all posted by an earlier period's posting is posted with nothing to take, and the window
// tells it posted all the same).
QStringList WaysLeftToPost(Hospital& h)
{
    QStringList ways;
    for (const QString& way : kFeeWays)
        if (h.Count(FeeLinesOfThePeriod() + " And IsNull(DisbDocNumber, '') = '' And PaymentType = '" +
                    PaymentTypeOf(way) + "'") > 0)
            ways << way;
    return ways;
}

// The period's in-patient fees posted from the disbursement window's details: the final disbursement of the cash fees,
// or the card or check list generated and posted.
StepKind DisbursementPosting()
{
    return {"disbursement posting", [](Hospital& h) { return !WaysLeftToPost(h).isEmpty(); },
            [](Hospital& h, Random& r) {
                const QStringList ways = WaysLeftToPost(h);
                return QStringList{ways[r.Between(0, static_cast<int>(ways.size()) - 1)]};
            },
            [](Hospital& h, const QStringList& p) {
                const app_tests::Answers answers(app_tests::Answers::Questions::Yes);
                AsTheDisbursingHospital([&h, &p] {
                    h.Disbursement("mnuDetails", [&p](frmPerDoctorPerOR& w) {
                        if (p[0] == "cash") {
                            w.optInPatient->click();
                            w.cmdPost->click();
                        } else if (p[0] == "card") {
                            w.optInPatientCard->click();
                            w.cmdGenerate->click();
                            w.cmdCardPost->click();
                        } else {
                            w.optInPatientCheck->click();
                            w.cmdGenerateCheck->click();
                            w.cmdPostCheck->click();
                        }
                    });
                });
                h.told << answers.told;
            }};
}

// The period's in-patient disbursement unposted (its cash and card, or its check), from the maintenance menu.
StepKind DisbursementUnposting()
{
    return {"disbursement unposting", [](Hospital& h) { return h.Count("Billing..tbbillPostedDisbHeader") > 0; },
            [](Hospital&, Random& r) { return QStringList{r.OneIn(3) ? "check" : "cash and card"}; },
            [](Hospital& h, const QStringList& p) {
                const app_tests::Answers answers(app_tests::Answers::Questions::Yes);
                AsTheDisbursingHospital([&h, &p] {
                    h.Disbursement("mnuUnpost", [&p](frmPerDoctorPerOR& w) {
                        w.optInPatient->click();
                        if (p[0] == "check")
                            w.chkCheck->click();
                        w.cmdView->click();
                    });
                });
                h.told << answers.told;
            }};
}

// The bank file of the period's in-patient cash disbursement, or of its card or check list, exported to the diskette:
// written, it pays the fees its rows hold.
StepKind BankFile()
{
    // A file written again pays the rows it paid, and a file of a period no posting of its kind took is empty: the
    // export writes the file and, then, no record.
    StepKind kind{"bank file", [](Hospital& h) { return h.Count("Billing..tbbillPostedDisbHeader") > 0; },
                  [](Hospital&, Random& r) { return QStringList{kFeeWays[r.Between(0, 2)]}; },
                  [](Hospital& h, const QStringList& p) {
                      const app_tests::Answers answers(app_tests::Answers::Questions::Yes);
                      h.DriveA();
                      AsTheDisbursingHospital([&h, &p] {
                          h.Disbursement("mnuATM", [&p](frmPerDoctorPerOR& w) {
                              if (p[0] == "card") {
                                  w.cmdViewCard->click();
                              } else if (p[0] == "check") {
                                  w.cmdCheckView->click();
                              } else {
                                  w.optInPatient->click();
                                  w.cmdView->click();
                              }
                          });
                      });
                      h.told << answers.told;
                  }};
    kind.changes = false;
    return kind;
}

// ---- Promissory notes ----

// The stay's promissory note drawn up from its ledger, or saved again with its terms and interest typed over: the
// window shows what the stay owes, and the note promises it.
// The terms of payment the stay's note holds (none before it is drawn up).
QString NoteTerms(Hospital& h)
{
    return h.scalar("Select IsNull(Max(Terms), '') From Billing..tbTolvPromisory Where IDNum = '" + h.stay + "'")
        .toString();
}

StepKind PromissoryNote()
{
    // The clerk draws the note up, or changes its terms of payment: a note saved again as it stands writes nothing.
    StepKind kind{"promissory note", [](Hospital& h) { return h.BillOwes() > Currency(); },
                  [](Hospital& h, Random& r) {
                      QStringList terms = {"MONTHLY", "WEEKLY", "IN FULL ON DISCHARGE"};
                      terms.removeAll(NoteTerms(h));
                      return QStringList{terms[r.Between(0, static_cast<int>(terms.size()) - 1)],
                                         QString::number(r.Between(0, 5))};
                  },
                  [](Hospital& h, const QStringList& p) {
                      h.PromissoryNote([&h, p](frmPromisory& w) {
                          support::Focus(w.txtTermofPayment);
                          w.txtTermofPayment->selectAll();
                          support::Type(w.txtTermofPayment, p[0]);
                          support::Focus(w.txtInterestRate);
                          w.txtInterestRate->selectAll();
                          support::Type(w.txtInterestRate, p[1]);
                          support::Press(w.txtInterestRate, Qt::Key_Tab);
                          // A note saved, drawn up now or saved again, is signed for what the window shows: the
                          // stay's figures of today.
                          const Hospital::Note shown{
                              {lang::CurrencyOrZero(w.txtARBalance->text()), lang::CurrencyOrZero(w.txtPF->text())},
                              {h.BillOwes(Side::HospitalBill), h.BillOwes(Side::DoctorsFees)}};
                          const app_tests::Answers answers;
                          support::Click(w.cmdOptions[0]);
                          h.told << answers.told;
                          if (answers.saidSuccess())
                              h.note = shown;
                      });
                  }};
    kind.fits = [](Hospital& h, const QStringList& p) { return p.value(0) != NoteTerms(h); };
    return kind;
}

// ---- Consolidation ----

// The patient's visit to the out-patient office on the 9th of December, charged laboratory and doctor 1001's fee and
// partly paid there: the out-patient program writes the visit and its bill, once.
StepKind Visit()
{
    return {"visit at the out-patient office",
            [](Hospital& h) { return h.Count("Patient_Data..tbOutPatient Where IDNum = 'P7771'") == 0; },
            [](Hospital&, Random& r) {
                return QStringList{QString::number(r.Between(1, 20) * 50), QString::number(r.Between(0, 8) * 50),
                                   QString::number(r.Between(0, 4) * 50)};
            },
            [](Hospital& h, const QStringList& p) {
                for (const QString& sql :
                     {QString("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate) "
                              "VALUES ('P7771', '00007771', 'E0777', '2026-12-09 09:00:00', '2026-12-09 11:00:00')"),
                      QString("INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType) VALUES "
                              "('P7771', '00007771', 'E0777', 'O')"),
                      QString("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, "
                              "Amount, TransDate, DrCr) VALUES ('P7771', 'CS7790', 'LB', 'LB101', 1, %1, "
                              "'2026-12-09 09:30:00', 'D')")
                          .arg(p[0]),
                      QString("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, "
                              "Amount, TransDate, DrCr) VALUES ('P7771', 'CS7790', 'MD', '1001', 1, %1, "
                              "'2026-12-09 09:30:00', 'P')")
                          .arg(p[1]),
                      QString("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, "
                              "TransDate, DrCr) VALUES ('P7771', 'OR7790', 'PY', 1, %1, '2026-12-09 10:00:00', 'C')")
                          .arg(p[2])})
                    h.data_->Execute(sql);
            }};
}

// What the stay and the visit owe together after a consolidation or its undo, beside what they owed before it.
void SeeWhatMoved(Hospital& h, const Currency& before)
{
    const Currency after = h.BillOwes() + h.VisitOwes();
    if (after != before)
        h.consolidation = QString("the stay and the visit owed %1 together and owe %2 (%3, the visit %4)")
                              .arg(before.ToString(), after.ToString(), h.Standing(), h.VisitOwes().ToString());
}

// The patient's visit consolidated into the stay from the ledger's Consolidate: the visit picked in the window, and
// the clerk's Yes.
StepKind Consolidation()
{
    return {"consolidation",
            [](Hospital& h) {
                return h.Count("Patient_Data..tbOutPatient Where IDNum = 'P7771' And IsNull(AdmNum, '') = ''") > 0;
            },
            [](Hospital&, Random&) { return QStringList{}; },
            [](Hospital& h, const QStringList&) {
                const app_tests::Answers answers(app_tests::Answers::Questions::Yes);
                // The visit picked from the window's list of the patient's visits.
                h.modals.On<components::frmCodeList>([](components::frmCodeList& list) {
                    for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i)
                        if (list.lvwList->topLevelItem(i)->text(0) == "P7771")
                            list.lvwList->setCurrentItem(list.lvwList->topLevelItem(i));
                    QTest::keyClick(list.lvwList, Qt::Key_Return);
                });
                h.modals.On<frmConsolidation>([](frmConsolidation& w) {
                    w.cmdSearch->click();
                    if (w.cmdOptions[0]->isEnabled())
                        w.cmdOptions[0]->click();
                    if (w.IsLoaded())
                        w.Unload();
                });
                const Currency before = h.BillOwes() + h.VisitOwes();
                h.openLedger(h.stay, [](PatientsLedgerBase& w) { w.mnuConsolidate->trigger(); });
                h.told << answers.told;
                SeeWhatMoved(h, before);
            }};
}

// The consolidation undone from the ledger's Unconsolidate, the clerk's Yes.
StepKind Unconsolidation()
{
    return {"unconsolidation",
            [](Hospital& h) {
                return h.Count("Patient_Data..tbOutPatient Where IDNum = 'P7771' And IsNull(AdmNum, '') <> ''") > 0;
            },
            [](Hospital&, Random&) { return QStringList{}; },
            [](Hospital& h, const QStringList&) {
                const app_tests::Answers answers(app_tests::Answers::Questions::Yes);
                const Currency before = h.BillOwes() + h.VisitOwes();
                h.openLedger(h.stay, [](PatientsLedgerBase& w) { w.mnuUnconsolidate->trigger(); });
                h.told << answers.told;
                SeeWhatMoved(h, before);
            }};
}

// ---- The period's end ----

// A maintenance task of the period's end run as the clerk runs it: the transfer password given, then the date of the
// period's end (the 10th of December, the day the run's lines are dated) in the date window, and OK.
void AtThePeriodsEnd(Hospital& h, const QString& task)
{
    const app_tests::Answers answers;
    h.modals.On<frmReportDate>([](frmReportDate& w) {
        w.dtpReportDate->SetValue(Hospital::Today());
        support::Click(w.cmdOptions[0]);
    });
    h.modals.On<frmTransferPassword>([](frmTransferPassword& gate) {
        support::Type(gate.txtPassword, "qubrat");
        support::Click(gate.cmdOption[0]);
    });
    frmTransferPassword::Default().FormType = task;
    frmTransferPassword::Default().Show(ui::Modal);
    h.told << answers.told;
}

// The in-patients' receivables recomputed at the period's end: each closed stay's balance recorded as of that day,
// which must be what the stay owed by then. Run again on the same figures it records the same.
StepKind PeriodEndRecompute()
{
    StepKind kind{"recompute at the period's end", [](Hospital&) { return true; },
                  [](Hospital&, Random&) { return QStringList{}; },
                  [](Hospital& h, const QStringList&) {
                      AtThePeriodsEnd(h, "Recompute AR - In Patient");
                      const Currency recorded = Currency::FromDouble(
                          h.scalar("Select IsNull(Sum(Balance), 0) From Billing..tbTolvCloseBalance Where IDNum = '" +
                                   h.stay + "'")
                              .toDouble());
                      // What the stay owed by the day's end: its lines dated by then (December's interest, dated
                      // the month's last day, comes after).
                      const Currency owed = Currency::FromDouble(
                          h.scalar("Select IsNull(Sum(" + receivable::OwedSql("") +
                                   "), 0) From Billing..tbBillDailyBill Where IDNum = '" + h.stay +
                                   "' And TransDate < '" + Hospital::Today().addDays(1).toString(Qt::ISODate) + "'")
                              .toDouble());
                      if (recorded != owed)
                          h.periodEnd = QString("the recompute at the period's end recorded %1 for the stay where it "
                                                "owed %2 by the 10th")
                                            .arg(recorded.ToString(), owed.ToString());
                  }};
    kind.changes = false;
    return kind;
}

// Closed accounts purged at the period's end: a stay that still owes keeps its receivable header and every line.
StepKind Purge()
{
    StepKind kind{
        "purge at the period's end", [](Hospital&) { return true; }, [](Hospital&, Random&) { return QStringList{}; },
        [](Hospital& h, const QStringList&) {
            const auto rows = [&h] {
                return h
                    .scalar("Select (Select count(*) From Billing..tbTolvLedger Where IDNum = '" + h.stay +
                            "') + (Select count(*) From Billing..tbTolvMaster Where IDNum = '" + h.stay + "')")
                    .toInt();
            };
            const int before = rows();
            const bool owes = !h.BillOwes().IsZero();
            AtThePeriodsEnd(h, "Purging");
            if (owes && rows() != before)
                h.periodEnd = QString("the purge took %1 of the %2 receivable rows of the stay (its header "
                                      "and lines), which owes %3")
                                  .arg(before - rows())
                                  .arg(before)
                                  .arg(h.BillOwes().ToString());
        }};
    kind.changes = false;
    return kind;
}

// The days of a simulated year passing: both clocks moved on to 09:00 of the day picked, never back. A run of a year
// takes it itself, with the period's end at each month's end; no run draws it.
StepKind DaysPass()
{
    StepKind kind{"days pass", [](Hospital&) { return true; },
                  [](Hospital&, Random& r) {
                      return QStringList{Hospital::Today().addDays(r.Between(1, 7)).toString(Qt::ISODate)};
                  },
                  [](Hospital& h, const QStringList& p) { h.PassTo(QDate::fromString(p[0], Qt::ISODate)); }};
    kind.changes = false;
    kind.drawn = false;
    kind.fits = [](Hospital&, const QStringList& p) {
        return QDate::fromString(p[0], Qt::ISODate) > Hospital::Today();
    };
    return kind;
}

// The hospital the program is configured for (its client code), which the windows branch on: a run takes it first,
// as the seed drew it, so that a replay runs the same hospital. It changes no record.
StepKind HospitalsClient()
{
    StepKind kind{"hospital's client", [](Hospital&) { return true; },
                  [](Hospital&, Random&) { return QStringList{Hospital::ClientOf(0)}; },
                  [](Hospital&, const QStringList& p) { ModTOLV::ClientCode = p.value(0); }};
    kind.changes = false;
    kind.drawn = false;
    return kind;
}

// ---- Rentals ----

// The tenants' receipts of the demo hospital.
const QStringList kRentalReceipts = {"RR000102", "RR000103", "RR000104"};

// The rental assessments standing: November's of the demo hospital and those the run entered.
QStringList Assessments(Hospital& h)
{
    QStringList assessments;
    for (const QList<QVariant>& row : h.rowsOf("Select Distinct RefNum From Billing..tbCashAssessment Order By RefNum"))
        assessments << row.value(0).toString();
    return assessments;
}

// The lines of an assessment as the payments window lists them, counted.
int AssessmentLines(Hospital& h, const QString& assessment)
{
    return h.Count("Billing..tbCashAssessment Where RefNum = '" + assessment + "'");
}

// A box of the payments window typed as the clerk does, left with Enter where `enter`.
void TypeInto(QLineEdit* box, const QString& text, bool enter = true)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    if (enter)
        QTest::keyClick(box, Qt::Key_Return);
}

// The assessment typed in the payments window and its line `row` clicked, as the clerk chooses the line to act on.
void RentalLine(frmPayment& w, const QString& assessment, int row)
{
    TypeInto(w.txtAssessmentNum, assessment);
    QTableWidget& grid = *w.grdCharges->grdGrid;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(row - 1, frmPayment::Column::colRevenueID - 1)).center());
}

// The payments window of the rentals opened by the main window's `item`, `drive` doing what the clerk does; what the
// window told, answered Yes to its questions.
void RentalPayments(Hospital& h, const char* item, const std::function<void(frmPayment&)>& drive)
{
    const app_tests::Answers answers(app_tests::Answers::Questions::Yes);
    h.modals.On<frmPayment>([drive](frmPayment& w) {
        drive(w);
        if (w.IsLoaded())
            w.Unload();
    });
    frmMain::Default().Item(item)->trigger();
    h.told << answers.told;
}

// Part of a tenant's receipt allocated to a line of an assessment in the rentals' payments window.
StepKind RentalPayment()
{
    return {"rental partial payment",
            [](Hospital&) {
                for (const QString& receipt : kRentalReceipts)
                    if (rentals::GetReceiptRemaining(receipt) > Currency())
                        return true;
                return false;
            },
            [](Hospital& h, Random& r) {
                QStringList receipts;
                for (const QString& receipt : kRentalReceipts)
                    if (rentals::GetReceiptRemaining(receipt) > Currency())
                        receipts << receipt;
                const QStringList assessments = Assessments(h);
                const QString assessment = assessments[r.Between(0, static_cast<int>(assessments.size()) - 1)];
                const QString receipt = receipts[r.Between(0, static_cast<int>(receipts.size()) - 1)];
                // Now and then the clerk pays the whole of what the assessment owes by its lines, or more than it,
                // which the window must refuse.
                const Currency owes = h.AssessmentOwes(assessment);
                const int way = r.Between(1, 6);
                const Currency amount = way == 1 && owes > Currency() ? owes
                                        : way == 2 ? std::max(owes, Currency()) + r.UpTo(Currency(500))
                                                   : r.UpTo(rentals::GetReceiptRemaining(receipt));
                return QStringList{assessment, QString::number(r.Between(1, AssessmentLines(h, assessment))), receipt,
                                   Amount(amount)};
            },
            [](Hospital& h, const QStringList& p) {
                RentalPayments(h, "mnuPayment", [p](frmPayment& w) {
                    RentalLine(w, p[0], p[1].toInt());
                    TypeInto(w.txtORNumber, p[2]);
                    TypeInto(w.txtORAmount, p[3], false);
                    support::Click(w.cmdSave);
                });
            }};
}

// A line of an assessment revoked in the rentals' payments window (the window refuses a line a receipt paid).
StepKind RentalRevocation()
{
    return {"rental revocation",
            [](Hospital& h) { return h.Count("Billing..tbCashAssessment Where IsNull(RecordStatus, '') <> 'R'") > 0; },
            [](Hospital& h, Random& r) {
                const QStringList assessments = Assessments(h);
                const QString assessment = assessments[r.Between(0, static_cast<int>(assessments.size()) - 1)];
                return QStringList{assessment, QString::number(r.Between(1, AssessmentLines(h, assessment)))};
            },
            [](Hospital& h, const QStringList& p) {
                RentalPayments(h, "mnuRevoke", [p](frmPayment& w) {
                    RentalLine(w, p[0], p[1].toInt());
                    support::Click(w.cmdRevoke);
                });
            }};
}

// A doctor's clinic rent of December entered in the rental assessment entry: doctor 1001, the clinics' revenue 28,
// one line of an item of its price list (clinic CR-301 or CR-302, or parking PK-01) and its quantity, saved.
StepKind RentalAssessment()
{
    return {"rental assessment",
            [](Hospital& h) {
                return h.Count("Billing..tbCashAssessment Where TransDate >= '" +
                               Hospital::MonthStart().toString(Qt::ISODate) + "'") < 8;
            },
            [](Hospital&, Random& r) {
                static const char* const kItems[][2] = {{"CR", "1"}, {"CR", "2"}, {"PK", "1"}};
                const int item = r.Between(0, 2);
                return QStringList{QString::fromLatin1(kItems[item][0]), QString::fromLatin1(kItems[item][1]),
                                   QString::number(r.Between(1, 3))};
            },
            [](Hospital& h, const QStringList& p) {
                const app_tests::Answers answers(app_tests::Answers::Questions::Yes);
                h.modals.On<frmSearchRevenue>([row = p[1].toInt()](frmSearchRevenue& list) {
                    list.grdDispWindow->setFocus();
                    for (int at = list.grdDispWindow->Row(); at < row; ++at)
                        QTest::keyClick(list.grdDispWindow, Qt::Key_Down);
                    list.cmdSelect->click();
                });
                // The occupant's assessment printed as it is saved, its viewer closed.
                h.modals.On<frmReportViewervbModal>([](frmReportViewervbModal& viewer) { viewer.Unload(); });
                h.modals.On<frmIndividualAssess>([p](frmIndividualAssess& w) {
                    TypeInto(w.txtDoctorID, "1001");
                    TypeInto(w.txtRevenueID, "28");
                    w.dtpPeriod->SetValue(Hospital::MonthStart());
                    QTest::mouseClick(w.grdEntry->viewport(), Qt::LeftButton, {},
                                      w.grdEntry->CellRect(1, frmIndividualAssess::Column::colCode).center() -
                                          w.grdEntry->viewport()->pos());
                    for (const QString& text : {p[0], QString(), p[2]}) {
                        if (!text.isNull())
                            QTest::keyClicks(w.txtEntry, text);
                        QTest::keyClick(w.txtEntry, Qt::Key_Return);
                    }
                    support::Click(w.cmdSave);
                    if (w.IsLoaded())
                        w.Unload();
                });
                frmMain::Default().Item("mnuIndividualAssess")->trigger();
                h.told << answers.told;
            }};
}

// ---- The employer's lump sum after its allocation ----

// Part of what the employer's lump sum paid on the stay's hospital bill taken back to the receipt through the
// allocation's adjustment window (the allocation changed after it was saved); now and then more than it paid there,
// which the window must refuse.
StepKind AllocationAdjustment()
{
    return {"allocation adjustment",
            [](Hospital& h) {
                return !h.ReceiptCancelled() && h.ReceiptPaidOn(Side::HospitalBill) > Currency() &&
                       h.PrimaryAccount() == "E0777";
            },
            [](Hospital& h, Random& r) {
                const Currency paid = h.ReceiptPaidOn(Side::HospitalBill);
                return QStringList{Amount(r.OneIn(8) ? paid + r.UpTo(Currency(300)) : r.UpTo(paid))};
            },
            [](Hospital& h, const QStringList& p) {
                const Currency bill = h.ReceiptPaidOn(Side::HospitalBill);
                const Currency fees = h.ReceiptPaidOn(Side::DoctorsFees);
                const Currency left = h.ReceiptLeft();
                h.allocateReceipt(p[0], "LS7771", "mnuAdjustmentCorrection");
                // Saved, the adjustment took the amount typed off what the receipt paid on the hospital bill, and
                // the receipt holds again what it took back of the bill and the fees.
                const Currency takenBack = bill - h.ReceiptPaidOn(Side::HospitalBill);
                const Currency feesTakenBack = fees - h.ReceiptPaidOn(Side::DoctorsFees);
                if ((!takenBack.IsZero() || !feesTakenBack.IsZero()) &&
                    (takenBack != Picked(p[0]) || h.ReceiptLeft() - left != takenBack + feesTakenBack))
                    h.adjustment = QString("the adjustment of %1 took %2 off what LS7771 paid on the hospital bill and "
                                           "%3 off the fees, and LS7771 holds %4 more")
                                       .arg(p[0], takenBack.ToString(), feesTakenBack.ToString(),
                                            (h.ReceiptLeft() - left).ToString());
            }};
}

// What the employer's lump sum collected corrected in "Update Lumpsum Payment" (a receipt keyed wrong at the
// cashier): what is left to allocate follows; now and then an amount below what its allocations drew, which the
// window must refuse.
StepKind LumpSumCorrection()
{
    return {"lump-sum correction", [](Hospital& h) { return !h.ReceiptCancelled(); },
            [](Hospital& h, Random& r) {
                const Currency drawn = h.ReceiptCollected() - h.ReceiptLeft();
                if (drawn > Currency() && r.OneIn(6))
                    return QStringList{Amount(drawn - r.UpTo(drawn))};
                return QStringList{Amount(drawn + r.UpTo(Currency(6000)))};
            },
            [](Hospital& h, const QStringList& p) {
                const app_tests::Answers answers;
                h.modals.On<frmUpdateLumpsum>([p](frmUpdateLumpsum& w) {
                    support::Focus(w.txtRefNum);
                    w.txtRefNum->setText("LS7771");
                    support::Press(w.txtRefNum, Qt::Key_Return);
                    support::Focus(w.txtAmount);
                    w.txtAmount->selectAll();
                    support::Type(w.txtAmount, p[0]);
                    support::Click(w.optOptions[0]);
                    if (w.IsLoaded())
                        w.Unload();
                });
                frmMain::Default().Item("mnuUpdateLumpsumPayment")->trigger();
                h.told << answers.told;
            }};
}

// ---- The electric bill ----

// The month's electric bill charged to the tenants' assessments of the month from the electric-bill window: the period
// generated, one row's rate a kilowatt-hour, its kilowatt-hours (and now and then its miscellaneous charge) typed,
// then Assess. A row already
// charged is listed no more; with none to charge, the clerk closes the window. The bill is then corrected (a line
// revoked) and paid (a receipt allocated to its line) by the rentals' payments window, as any line of an assessment.
StepKind ElectricBill()
{
    return {"electric bill",
            [](Hospital& h) {
                return h.Count("Billing..tbCashAssessment Where TransDate >= '" +
                               Hospital::MonthStart().toString(Qt::ISODate) + "'") > 0;
            },
            [](Hospital&, Random& r) {
                return QStringList{QString::number(r.Between(1, 3)), QString::number(r.Between(1, 400)),
                                   r.OneIn(3) ? QString::number(r.Between(1, 20) * 25) : QString(),
                                   QString::number(r.Between(900, 1400) / 100.0, 'f', 2)};
            },
            [](Hospital& h, const QStringList& p) {
                const app_tests::Answers answers;
                h.modals.On<frmRentals>([p](frmRentals& w) {
                    w.dtpPeriod[0]->SetValue(Hospital::MonthStart());
                    w.dtpPeriod[1]->SetValue(lang::Date());
                    support::Click(w.cmdGenerate);
                    QList<int> rows;
                    for (int row = 1; row < w.grdCharges->Rows(); ++row)
                        if (!w.grdCharges->GetText(row, 1).trimmed().isEmpty())
                            rows << row;
                    if (!rows.isEmpty()) {
                        const int row = rows[(p[0].toInt() - 1) % rows.size()];
                        // The rate a kilowatt-hour, where the occupant's file gives none, and the kilowatt-hours.
                        if (!p.value(3).isEmpty())
                            Hospital::typeInGrid(*w.grdCharges, row, 8, p[3]);
                        Hospital::typeInGrid(*w.grdCharges, row, 9, p[1]);
                        if (!p[2].isEmpty())
                            Hospital::typeInGrid(*w.grdCharges, row, 11, p[2]);
                        support::Click(w.fltAssess);
                    }
                    if (w.IsLoaded())
                        w.Unload();
                });
                frmMain::Default().Item("mnuElectric2")->trigger();
                h.told << answers.told;
            }};
}

// ---- Rights ----

// What a right withholds from a clerk: the right's column, and the main window's items and the ledger's buttons it
// guards.
struct Withheld {
    const char* right;
    QStringList items;
    QList<int> ledgerButtons;
};
const Withheld kWithheld[] = {
    {"UpdateBill", {}, {3, 14}},
    {"AdjustBill", {}, {8}},
    {"RecomputeBill", {}, {10}},
    {"PartitionAccount", {"mnuPartitionAccount"}, {11}},
    {"Allocation", {"mnuSubAllocationOfPayment", "mnuAdjustmentCorrection"}, {}},
    {"UpdateAccount", {"mnuUpdateOfAccountNumber"}, {}},
};

// Clerk CARLA (00789) at the other workstation, a right withheld from her in the user settings, tries what it guards:
// the main window's items and the ledger's buttons, clicked. Each must be refused, told or not, and nothing change.
StepKind WithoutTheRight()
{
    StepKind kind{"a clerk without the right", [](Hospital&) { return true; },
                  [](Hospital&, Random& r) {
                      return QStringList{QString::fromLatin1(kWithheld[r.Between(0, std::size(kWithheld) - 1)].right)};
                  },
                  [](Hospital& h, const QStringList& p) {
                      const Withheld* withheld = nullptr;
                      for (const Withheld& w : kWithheld)
                          if (p[0] == QLatin1String(w.right))
                              withheld = &w;
                      ASSERT_NE(withheld, nullptr);
                      h.data_->Execute("DELETE FROM Billing..tbFinancialUserSettings WHERE UserID = '00789'");
                      h.data_->Execute(support::EmbeddedDatabase::RightsRow("00789", {p[0]}, "0"));
                      const std::shared_ptr<db::Connection> there(h.server_->Connect("Billing"));
                      const QString here = ModTOLV::CurrentUser->employeecode();
                      const app_tests::Answers answers;
                      support::AsClerk(there, {"00789", "CLERK, CARLA", "", "(local)", "CARLA", false}, [&h, withheld] {
                          ModTOLV::ApplyUserRights("00789", "3");
                          for (const QString& item : withheld->items) {
                              QAction* action = frmMain::Default().Item(item);
                              EXPECT_FALSE(action->isEnabled())
                                  << item.toStdString() << " is offered without its right";
                              if (!action->isEnabled())
                                  action->trigger();
                          }
                          if (!withheld->ledgerButtons.isEmpty())
                              h.openLedger(h.stay, [buttons = withheld->ledgerButtons](PatientsLedgerBase& w) {
                                  for (const int button : buttons) {
                                      EXPECT_FALSE(w.cmdOptions[button]->isEnabled())
                                          << "the ledger's button " << button << " is offered without its right";
                                      if (!w.cmdOptions[button]->isEnabled() && w.cmdOptions[button]->isVisible())
                                          QTest::mouseClick(w.cmdOptions[button], Qt::LeftButton);
                                  }
                              });
                      });
                      ModTOLV::ApplyUserRights(here, "3");
                      h.told << answers.told;
                  }};
    kind.changes = false;
    kind.refusesAll = true;
    return kind;
}

const Registered kKinds[] = {
    Registered(Charge()),
    Registered(DoctorsFee()),
    Registered(FeePayment()),
    Registered(Payment()),
    Registered(TakeBack("take-back", false)),
    Registered(Deposit()),
    Registered(DepositToFees()),
    Registered(Allocation()),
    Registered(Refund()),
    Registered(SeniorDiscount()),
    Registered(Package()),
    Registered(Partition(false)),
    Registered(Partition(true)),
    Registered(SalaryDeduction()),
    Registered(Recompute()),
    Registered(Transmittal()),
    Registered(InvoiceCancellation()),
    Registered(ReceiptCancellation()),
    Registered(LateCharges()),
    Registered(PartCorrection()),
    Registered(DeleteDoctor()),
    Registered(AccountMove()),
    Registered(SlipMove()),
    Registered(Interest()),
    Registered(TakeBack("take-back of the receipt's line", true)),
    Registered(Interleaved()),
    Registered(OddPayment()),
    Registered(FeeCollected()),
    Registered(DisbursementPosting()),
    Registered(DisbursementUnposting()),
    Registered(BankFile()),
    Registered(RefundOfAKind(kVoucherKinds[0])),
    Registered(RefundOfAKind(kVoucherKinds[1])),
    Registered(RefundOfAKind(kVoucherKinds[2])),
    Registered(RefundOfAKind(kVoucherKinds[3])),
    Registered(RefundOfAKind(kVoucherKinds[4])),
    Registered(RefundOfAKind(kVoucherKinds[5])),
    Registered(RefundOfAKind(kVoucherKinds[6])),
    Registered(RefundOfAKind(kVoucherKinds[7])),
    Registered(RefundOfAKind(kVoucherKinds[8])),
    Registered(AllocationAdjustment()),
    Registered(LumpSumCorrection()),
    Registered(ElectricBill()),
    Registered(WithoutTheRight()),
    Registered(PromissoryNote()),
    Registered(RentalPayment()),
    Registered(RentalRevocation()),
    Registered(RentalAssessment()),
    Registered(Visit()),
    Registered(Consolidation()),
    Registered(Unconsolidation()),
    Registered(PeriodEndRecompute()),
    Registered(Purge()),
    Registered(DaysPass()),
    Registered(HospitalsClient()),
};

} // namespace

Currency Hospital::AssessmentBalanceShown(const QString& assessment)
{
    const auto shown = std::make_shared<Currency>();
    RentalPayments(*this, "mnuPayment", [shown, assessment](frmPayment& w) {
        RentalLine(w, assessment, 1);
        *shown = Picked(w.txtRevenueAmount->text());
    });
    return *shown;
}

} // namespace simulator
