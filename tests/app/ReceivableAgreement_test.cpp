#include "ReceivableStay.h"
#include "allocation/frmAllocationPayment.h"
#include "allocation/frmApplyPF.h"
#include "allocation/frmBatchAllocation.h"
#include "allocation/frmBatchInvoiceProf.h"
#include "allocation/frmRefundVoucher.h"
#include "allocation/frmShowAllocation.h"
#include "allocation/frmShowAllocationPF.h"
#include "core/Session.h"
#include "discounts/frmDiscountComputation.h"
#include "discounts/frmPackageEntry.h"
#include "invoicing/frmInvoicing.h"
#include "ledger/frmCertification.h"
#include "lookup/ctlGrid.h"
#include "notes/frmReminderLetter.h"
#include "partition/frmTransferAccount.h"
#include "payroll/frmSalaryDeduction.h"
#include "platform/components/frmCodeList.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Currency.h"
#include "platform/report/Report.h"
#include "platform/report/ShowRecorder.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabbedDialog.h"
#include "posting/frmTransactionEntry.h"
#include "statements/RenderedStatement.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/PinnedClock.h"
#include "support/db/PrintedReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace {

using lang::Currency;

// Which of what a stay owes a reader gives: the whole, the hospital bill alone, or the doctors' fees alone.
enum class Measure {
    Total,
    HospitalBill,
    DoctorsFees,
    // The whole, of a list of the stays that owe: nothing while the stay is in credit.
    TotalWhileOwed,
    // The whole while the hospital bill is owed, else the hospital bill (the reminder letter's amount).
    TotalWhileBillOwed,
    // The hospital bill or the fees, of a list of the stays that owe either.
    HospitalBillWhileListed,
    DoctorsFeesWhileListed,
};

// What a reader of a measure reads of a stay owing `bill` on its hospital bill and `fees` on the doctors'.
Currency Expected(Measure measure, Currency bill, Currency fees)
{
    const Currency none;
    const bool listed = bill > none || fees > none;
    switch (measure) {
    case Measure::Total:
        return bill + fees;
    case Measure::HospitalBill:
        return bill;
    case Measure::DoctorsFees:
        return fees;
    case Measure::TotalWhileOwed:
        return bill + fees > none ? bill + fees : none;
    case Measure::TotalWhileBillOwed:
        return bill > none ? bill + fees : bill;
    case Measure::HospitalBillWhileListed:
        return listed ? bill : none;
    case Measure::DoctorsFeesWhileListed:
        return listed ? fees : none;
    }
    return none;
}

// What a statement option the window does not offer for the stay reads.
const Currency kNotOffered = Currency::FromDouble(-888888);

// One stay of an employees' company account (E0777, SANTOS, MARIA, of the business class S) of a senior
// citizen, with a laboratory package (PKE01: ten fecalyses for 500.00), discharged from a
// ward, with its receivable header and nothing charged yet; every save goes through its own window
// as the clerk drives it, and after each, every reader of what the stay owes must have moved by what the save
// moved. The readers are many and each prints or opens a window after every save: they are taken in slices (every
// n-th reader), each slice a test of its own that runs the saves and reads its readers, so that the shards of the
// program share them.
constexpr int ReaderSlices = 3;

class ReceivableAgreement : public app_tests::ReceivableStay, public ::testing::WithParamInterface<int> {
protected:
    // The employees' list of the salary deduction, as its Generate fills it: the stay's HB or MD.
    Currency employeesList(int column)
    {
        if (!pass.employees) {
            data_->Execute("Billing..sp_TOLV_ShowEmployeesUnpaidAccount_Ver2 '12/31/2026', 'S', '00101'");
            pass.employees = rowsOf("Billing..TOLV_LoadForSalaryDeduction '00101'");
        }
        for (const QList<QVariant>& row : *pass.employees)
            if (row.value(0).toString() == stay)
                return money(row.value(column));
        return {};
    }

    // The balance a statement printed from the ledger's statement window states ("BALANCE DUE"), the option of
    // the window chosen.
    Currency statementBalance(int option)
    {
        report::ShowRecorder shows;
        const auto offered = std::make_shared<bool>(true);
        modals.On<frmStatementOfAccountOptions>([option, offered](frmStatementOfAccountOptions& w) {
            *offered = w.optOptions[option]->isEnabled();
            w.optOptions[option]->click();
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        // The summary of a stay shared among accounts is not offered: such a stay prints an account's statement.
        if (!*offered)
            return kNotOffered;
        if (shows.Records().isEmpty())
            return Currency::FromDouble(-999999);
        QTemporaryDir out;
        return stated(RenderedStatement(shows.Records().last(), out.filePath("statement.pdf")), "BALANCE DUE");
    }

    // The last amount a print states after `label` (case aside); one in parentheses is a credit. A print without
    // the label states nothing (where `always`, the test fails).
    static Currency stated(const QString& text, const QString& label, bool always = true)
    {
        QRegularExpressionMatch found;
        for (const QRegularExpressionMatch& match :
             QRegularExpression(label + " +(\\()?([-0-9,.]+)", QRegularExpression::CaseInsensitiveOption)
                 .globalMatch(text))
            found = match;
        EXPECT_TRUE(found.hasMatch() || !always) << label.toStdString() << " in " << text.toStdString();
        const Currency amount = lang::CurrencyOrZero(found.captured(2));
        return found.captured(1).isEmpty() ? amount : Currency() - amount;
    }

    // The certification printed from the ledger: what it states of the hospital bill or the medical fee.
    Currency certification(const QString& label)
    {
        if (!pass.certification) {
            report::ShowRecorder shows;
            modals.On<frmCertification>([](frmCertification& w) { w.cmdOptions[0]->click(); });
            openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[1]->click(); });
            EXPECT_FALSE(shows.Records().isEmpty());
            pass.certification =
                shows.Records().isEmpty() ? QString() : support::PrintedReportText(shows.Records().last().report);
        }
        return pass.certification->isEmpty() ? Currency() : stated(*pass.certification, label, false);
    }

    // The amount the reminder letter from the ledger's menu asks for.
    Currency reminderLetter()
    {
        const auto amount = std::make_shared<Currency>();
        modals.On<frmReminderLetter>([amount](frmReminderLetter& w) {
            *amount = lang::CurrencyOrZero(w.txtAmount->text());
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.mnuReminder->trigger(); });
        return *amount;
    }

    // The amount a new transmittal of an account offers to bill of the stay (the window says in a message that
    // the account has nothing to bill while the stay holds nothing of it). Once the stay is billed to the account,
    // no new transmittal offers it again.
    Currency transmittal(const QString& account)
    {
        const QString ofAccount =
            "From Billing..tbTolvLedger Where IDNum = '" + stay + "' And AccountNum = '" + account + "'";
        if (scalar("Select count(*) " + ofAccount).toInt() == 0)
            return {};
        if (scalar("Select count(*) " + ofAccount + " And IsNull(InvoiceNum, '') <> ''").toInt() > 0)
            return kNotOffered;
        return transmittalOffer(account, stay);
    }

    // The interest window's list of an account's unpaid stays discharged in December: the stay's balance on that
    // account.
    Currency interestList(const QString& account)
    {
        data_->Execute("Billing..TOLV_InsertUnpaidBills '" + account + "', '00101', '12/01/2026', '12/31/2026'");
        for (const QList<QVariant>& row : rowsOf("Billing..TOLV_LoadUnpaidBills '00101', 0"))
            if (row.value(1).toString() == stay)
                return money(row.value(3));
        return {};
    }

    // Batch allocation's lists of the stay's invoice: its patients' list (the hospital bill and the fees) and the
    // doctors' list of the stay.
    struct BatchLists {
        Currency bill, fees, doctors;
    };
    BatchLists batchLists()
    {
        if (pass.batch)
            return *pass.batch;
        // The hooks stay after this call: they fill the lists the pass keeps, not a reference of this call's.
        BatchLists* const lists = &pass.batch.emplace();
        modals.On<frmBatchAllocation>([this, lists](frmBatchAllocation& w) {
            w.txtInvoiceNumber->setText(invoice);
            w.cmdLoad->click();
            const int row = batchRow(w);
            if (row > 0) {
                lists->bill = lang::CurrencyOrZero(w.grdPatient->GetText(row, 3));
                lists->fees = lang::CurrencyOrZero(w.grdPatient->GetText(row, 4));
                w.grdPatient->SetRow(row);
                w.grdPatient->SetCol(11);
                modals.On<frmBatchInvoiceProf>([lists](frmBatchInvoiceProf& f) {
                    for (int r = 1; r < f.grdProf->Rows(); ++r)
                        lists->doctors += lang::CurrencyOrZero(f.grdProf->GetText(r, 3));
                    f.Unload();
                });
                emit w.grdPatient->Browse();
            }
            w.Unload();
        });
        frmMain::Default().Item("mnuBatchPayment")->trigger();
        return *lists;
    }
    int batchRow(frmBatchAllocation& w)
    {
        for (int r = 1; r < w.grdPatient->Rows(); ++r)
            if (w.grdPatient->GetText(r, 1) == stay)
                return r;
        return 0;
    }

    struct Reader {
        QString name;
        Measure measure;
        std::function<Currency()> read;
        // The account whose share it reads; empty: the whole stay.
        QString account;
    };

    QList<Reader> readers()
    {
        const QString quoted = "'" + stay + "'";
        return {
            {"ledger window, Total Bill", Measure::Total,
             [this] {
                 const auto total = std::make_shared<Currency>();
                 openLedger(
                     stay, [=, this](PatientsLedgerBase& w) { *total = lang::CurrencyOrZero(w.txtTotalBill->text()); });
                 return *total;
             }},
            {"complete computation, hospital bill", Measure::HospitalBill,
             [this, quoted] {
                 return money(rowsOf("Billing..sp_TOLV_ComputeCompleteHospitalBill " + quoted).value(0).value(0));
             }},
            {"complete computation, doctors' fees", Measure::DoctorsFees,
             [this, quoted] {
                 return money(rowsOf("Billing..sp_TOLV_ComputeCompleteMedicalFee " + quoted).value(0).value(0));
             }},
            {"complete statement, balance", Measure::Total,
             [this] {
                 QVariantList values{stay};
                 while (values.size() < 30)
                     values << QString();
                 values[26] = 0.0; // the credit line, a number
                 const auto footers = printed("\\SOA_CompleteDepartmental.rpt", values, report::LineKind::ReportFooter);
                 return footers.isEmpty() ? Currency() : footers.last().last();
             }},
            {"aging with fees", Measure::Total, [this] { return aged(true); }},
            {"aging of the hospital bill", Measure::HospitalBill, [this] { return aged(false); }},
            {"unpaid bills", Measure::Total,
             [this] {
                 // The work rows are the printing workstation's own: filled on the connection the print reads.
                 session::Connection().Execute("Billing..sp_Tolv_RepUnpaidBills '', 'A'");
                 return lastOfEach(printed("\\UnpaidBills.rpt", {"Rizal Ave.", "", "", "", "", 0.0, "Santos, Ana"},
                                           report::LineKind::Detail, stay));
             }},
            // The salary deduction's hospital bill is what the employees' accounts of the stay owe of it.
            {"deduction bill", Measure::HospitalBill,
             [this, quoted] {
                 return money(
                     rowsOf("Select Billing.dbo.fn_ComputeHospitalBillForDeduction(" + quoted + ")").value(0).value(0));
             },
             "E0777"},
            {"statement, complete summary", Measure::Total, [this] { return statementBalance(5); }},
            {"statement, complete by department", Measure::Total, [this] { return statementBalance(9); }},
            {"statement, confinement summary", Measure::Total, [this] { return statementBalance(4); }},
            {"certification, hospital bill", Measure::HospitalBill, [this] { return certification("Hospital bill"); }},
            {"certification, medical fee", Measure::DoctorsFees, [this] { return certification("Medical fee"); }},
            {"reminder letter", Measure::TotalWhileBillOwed, [this] { return reminderLetter(); }},
            {"loyalty bill", Measure::HospitalBill,
             [this, quoted] {
                 return money(rowsOf("Billing..sp_TOLV_ComputeHospitalBill_Loyalty " + quoted).value(0).value(0));
             }},
            // The employees' list offers what the employee's account owes, another account's share none of it.
            {"employees' list, HB", Measure::HospitalBillWhileListed, [this] { return employeesList(4); }, "E0777"},
            {"employees' list, MD", Measure::DoctorsFeesWhileListed, [this] { return employeesList(5); }, "E0777"},
        };
    }

    QList<Reader> accountReaders(const QString& account)
    {
        const QString of = ", " + account;
        return {
            {"aging with fees" + of, Measure::Total, [this, account] { return aged(true, account); }, account},
            {"aging of the hospital bill" + of, Measure::HospitalBill, [this, account] { return aged(false, account); },
             account},
            {"open items" + of, Measure::Total,
             [this, account] {
                 return lastOfEach(printed("\\OpenItem.rpt", {account, "A", "Rizal Ave.", 0.0, 0.0, "", "", "", ""},
                                           report::LineKind::Detail, stay));
             },
             account},
            {"subsidiary ledger" + of, Measure::TotalWhileOwed,
             [this, account] {
                 return lastOfEach(printed("\\SubsidiaryledgerUnpaid.rpt", {account, "ST. JUDE", "Rizal Ave.", "", ""},
                                           report::LineKind::Detail, stay));
             },
             account},
            {"transmittal" + of, Measure::Total, [this, account] { return transmittal(account); }, account},
            {"interest list" + of, Measure::TotalWhileOwed, [this, account] { return interestList(account); }, account},
            // The summary holds the account's other stays too.
            {"summary aging" + of, Measure::Total,
             [this, account] {
                 return lastOfEach(printed("\\AgingSummaryVer2.rpt",
                                           {"01/01/1900", "12/31/2026", account, "Rizal Ave."},
                                           report::LineKind::Detail, account));
             },
             account},
        };
    }

    // Batch allocation lists the stays of an invoice, each with what the invoice's account (the employee's) owes of
    // it: its readers join once the stay is billed.
    QList<Reader> batchReaders()
    {
        if (invoice.isEmpty())
            return {};
        return {
            {"batch allocation, patients' list, hospital bill", Measure::HospitalBill,
             [this] { return batchLists().bill; }, "E0777"},
            {"batch allocation, patients' list, fees", Measure::DoctorsFees, [this] { return batchLists().fees; },
             "E0777"},
            {"batch allocation, doctors' list", Measure::DoctorsFees, [this] { return batchLists().doctors; }, "E0777"},
        };
    }

    QList<Reader> everyReader()
    {
        return readers() + accountReaders("E0777") + accountReaders("C0002") + batchReaders();
    }

    // The readers of this test's slice. A reader keeps its place in the list whatever joins after it.
    QList<Reader> slicedReaders()
    {
        const QList<Reader> all = everyReader();
        QList<Reader> slice;
        for (qsizetype i = GetParam(); i < all.size(); i += ReaderSlices)
            slice << all[i];
        return slice;
    }

    // What one pass over the readers shares: a window, print or procedure that serves several readers (batch
    // allocation's lists, the employees' list, the certification's print) runs once a pass for all of them.
    struct Pass {
        std::optional<BatchLists> batch;
        std::optional<QList<QList<QVariant>>> employees;
        std::optional<QString> certification;
    };
    Pass pass;

    std::map<QString, Currency> read()
    {
        pass = {};
        std::map<QString, Currency> readings;
        for (const Reader& reader : slicedReaders())
            readings[reader.name] = reader.read();
        return readings;
    }

    // Runs one save and checks that every reader moved by what it moved on the hospital bill and the fees.
    // What the stay owes, on its hospital bill and on the doctors' fees.
    struct Owed {
        Currency bill, fees;
    };

    // Runs one save and checks that every reader reads what the stay and each of its accounts owe after it: the
    // save moved `hospitalBill` and `fees` on the stay (booked to its primary account), and `toPartition` from
    // the primary account to the partition's (read after the save: a window may show what it saves).
    void expectEveryReaderMoves(const QString& save, const Currency& hospitalBill, const Currency& fees,
                                const std::function<void()>& saveIt, const Owed& toPartition = {})
    {
        if (latest.empty())
            latest = read();
        if (initial.empty())
            initial = latest;
        const std::map<QString, Currency> before = latest;
        saveIt();
        owed[""].bill += hospitalBill;
        owed[""].fees += fees;
        owed["E0777"].bill += hospitalBill - toPartition.bill;
        owed["E0777"].fees += fees - toPartition.fees;
        owed["C0002"].bill += toPartition.bill;
        owed["C0002"].fees += toPartition.fees;
        const std::map<QString, Currency> after = read();
        latest = after;
        // A reader that joins later (batch allocation's lists) reads nothing of the stay before.
        const auto earlier = [](const std::map<QString, Currency>& readings, const QString& name) {
            const auto found = readings.find(name);
            return found == readings.end() ? Currency() : found->second;
        };
        for (const Reader& reader : slicedReaders()) {
            const Owed& of = owed[reader.account];
            const Currency expected = earlier(initial, reader.name) + Expected(reader.measure, of.bill, of.fees);
            const Currency read = after.at(reader.name);
            if (read == expected || read == kNotOffered)
                continue;
            ADD_FAILURE() << QString("%1: %2 reads %3 where it should read %4 (moved %5 from %6)")
                                 .arg(save, reader.name, read.ToString(), expected.ToString(),
                                      (read - earlier(before, reader.name)).ToString(),
                                      earlier(before, reader.name).ToString())
                                 .toStdString();
        }
    }

    // What the stay ("") and each of its accounts owe, save after save, beyond what the readers read before the
    // first save (the summary aging holds the accounts' other stays).
    std::map<QString, Owed> owed;
    std::map<QString, Currency> initial;
    // What the readers read after the last save: what the next save moves them from (emptied when the stay
    // changes between two saves, so that they are read again).
    std::map<QString, Currency> latest;

    // The transmittal that billed the stay to the employee's account.
    QString invoice;
};

INSTANTIATE_TEST_SUITE_P(EveryNthReader, ReceivableAgreement, ::testing::Range(0, ReaderSlices));

TEST_P(ReceivableAgreement, EverySaveThroughItsWindowMovesEveryReaderAlike)
{
    const support::PinnedClock clock(pinBothClocks());

    expectEveryReaderMoves("charge", Currency(1000), Currency(500), [this] {
        // Laboratory: ten fecalyses of 100.00 in a ward; a doctor's fee of 500.00 typed, none of the doctor's
        // bills looked up (the document number the window offers is cleared).
        transactionEntry(3, {"LB", "LB101", "CS7771", "10", "", "", "", "MD", "1001", "@clear", "1", "500", "", ""});
        EXPECT_EQ(scalar("Select Sum(Amount) From Billing..tbBillDailyBill Where IDNum = '" + stay +
                         "' And RevenueID In ('LB', 'MD')")
                      .toDouble(),
                  1500);
    });

    // The cashier takes a deposit of 200.00 on the stay.
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Quantity, Amount, DrCr, TransDate) "
                   "VALUES ('7000771', 'DP7771', 'DP', 1, 200, 'C', '2026-12-01 09:00:00')");
    owed[""].bill -= Currency(200);
    owed["E0777"].bill -= Currency(200);
    latest.clear();

    expectEveryReaderMoves("doctor's-fee payment (transaction entry)", Currency(), Currency(-100), [this] {
        transactionEntry(3, {"FP", "1001", "FP7771", "1", "100", "", ""});
        EXPECT_EQ(scalar("Select Amount From Billing..tbBillDailyBill Where IDNum = '" + stay +
                         "' And RevenueID = 'FP' And DrCr = 'P'")
                      .toDouble(),
                  100);
    });

    expectEveryReaderMoves("correction of the laboratory (part)", Currency(-400), Currency(), [this] {
        pickPostedLine("CS7771");
        transactionEntry(8, {"LB", "@q", "4", "", "", ""});
        EXPECT_EQ(
            scalar("Select Sum(Amount) From Billing..tbBillDailyBill Where IDNum = '" + stay + "' And RevenueID = 'LB'")
                .toDouble(),
            600);
    });

    expectEveryReaderMoves("correction of the payment (whole)", Currency(), Currency(100), [this] {
        pickPostedLine("FP7771");
        transactionEntry(8, {"FP", "", "", ""});
        EXPECT_EQ(
            scalar("Select Sum(Amount) From Billing..tbBillDailyBill Where IDNum = '" + stay + "' And RevenueID = 'FP'")
                .toDouble(),
            0);
    });

    expectEveryReaderMoves("deposit applied to fees", Currency(100), Currency(-100),
                           [this] { applyDepositToFees("100", "AF7771"); });

    expectEveryReaderMoves("salary deduction of the hospital bill and of the doctor's fee", Currency(-100),
                           Currency(-100), [this] { salaryDeduction("100", "100"); });

    // The senior citizen's discount with the doctor's share, as the discount window computes and shows them.
    Currency discountOfTheBill, discountOfTheFees;
    expectEveryReaderMoves("discount with a doctor's share", discountOfTheBill, discountOfTheFees,
                           [&] { std::tie(discountOfTheBill, discountOfTheFees) = seniorDiscount(); });

    // The package deal: the package's charges come to its price, as the package window shows them.
    Currency packageDeal;
    expectEveryReaderMoves("package deal", packageDeal, Currency(), [&] { packageDeal = savePackageDeal(); });

    // A partition from the stay's ledger: 100.00 of the hospital bill and 50.00 of the doctor's fee to the HMO
    // (C0002), the employee's account keeping the rest; saved again as it stands, it moves nothing more.
    for (int save = 0; save < 2; ++save) {
        const auto partition = [this, save](TransferAccountBase& w) {
            const int first = w.Spec().partitionSlots[0];
            const auto enter = [&](QLineEdit* box, const QString& text) { enterInPartition(w, box, text); };
            if (save == 0) {
                enter(w.txtAccount[first], "C0002");
                enter(w.txtHospital[first], "100");
                w.grdDoctor[w.Spec().primarySlot]->SetRow(1);
                dialogs.ExpectInput("Amount To Transfer").Answer("50");
                support::Click(w.cmdAdd);
            }
            EXPECT_EQ(w.txtAccount[first]->text(), "C0002");
            support::Focus(w.cmdAccountCancel);
            dialogs.Expect("Account successfully transferred... ");
            support::Click(w.cmdAccountOK);
        };
        expectEveryReaderMoves(
            save == 0 ? "partition with a fee share" : "partition saved again", Currency(), Currency(),
            [&] {
                modals.On<frmTransferAccount>(partition);
                modals.On<frmTransferAccountV3>(partition);
                openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[11]->click(); });
            },
            save == 0 ? Owed{Currency(100), Currency(50)} : Owed{});
    }

    // The stay recomputed from its ledger, then billed to the employee's account by a transmittal: it moves
    // nothing, and the transmittal bills what the account owes.
    expectEveryReaderMoves("transmittal", Currency(), Currency(), [&] {
        dialogs.Expect("Patient's confinement bill has been recomputed");
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[10]->click(); });
        report::ShowRecorder shows;
        const auto billed = std::make_shared<Currency>();
        modals.On<frmInvoicing>([=, this](frmInvoicing& w) {
            w.chkExcludeDate->click();
            w.optPatientType[2]->click();
            QTest::keyClicks(w.txtAccount[0], "E0777");
            w.cmdSearchPatients->click();
            for (int row = 1; row < w.grdPatients->Rows(); ++row)
                if (w.grdPatients->TextMatrix(row, 2) == stay) {
                    *billed = lang::CurrencyOrZero(w.grdPatients->TextMatrix(row, 4));
                    w.grdPatients->SetRow(row);
                    w.cmdOptions[0]->click();
                }
            ASSERT_EQ(w.grdIncludedPatients->TextMatrix(1, 2), stay);
            w.cmdSave->click();
            w.Unload();
        });
        frmMain::Default().Item("mnuInvoicingNew")->trigger();
        invoice = scalar("Select Max(InvoiceNum) From Billing..tbTolvLedger Where IDNum = '" + stay +
                         "' And AccountNum = 'E0777'")
                      .toString();
        ASSERT_FALSE(invoice.isEmpty());
        EXPECT_EQ(*billed, owed["E0777"].bill + owed["E0777"].fees);
        EXPECT_FALSE(shows.Records().isEmpty());
    });

    // The employer's receipt allocated to the invoice in a batch: 50.00 of the stay's hospital bill typed (the
    // hospital lets its clerks type the bill's payment), and the doctors' fees as its doctors' window applies them:
    // the employee's share of the fees, all of it, and nothing of the HMO's (C0002) share.
    Currency feesInBatch;
    const Currency employeesFees = owed["E0777"].fees;
    expectEveryReaderMoves("batch allocation", Currency(-50), feesInBatch, [&] {
        report::ShowRecorder shows;
        const short typed = ModTOLV::ActivateTOLVBatchAllocationPP;
        ModTOLV::ActivateTOLVBatchAllocationPP = 1;
        const auto allocated = std::make_shared<bool>(false);
        modals.On<frmBatchAllocation>([=, this, &feesInBatch](frmBatchAllocation& w) {
            support::Activate(&w);
            w.txtInvoiceNumber->setText(invoice);
            w.cmdLoad->click();
            w.txtORNumber->setText("LS7771");
            w.cmdReceipt->click();
            const int row = batchRow(w);
            ASSERT_GT(row, 0);
            // The hospital bill's payment typed over what the receipt check proposes.
            QTableWidget* table = w.grdPatient->grdGrid;
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(table->model()->index(row - 1, 6)).center());
            ASSERT_TRUE(w.grdPatient->txtEntry->isVisible());
            w.grdPatient->txtEntry->selectAll();
            QTest::keyClicks(w.grdPatient->txtEntry, "50");
            QTest::keyClick(w.grdPatient->txtEntry, Qt::Key_Return);
            if (w.grdPatient->txtEntry->isVisible()) // the grid holds its first entry back once
                QTest::keyClick(w.grdPatient->txtEntry, Qt::Key_Return);
            EXPECT_EQ(lang::CurrencyOrZero(w.grdPatient->GetText(row, 7)), Currency(50));
            w.grdPatient->SetRow(row);
            w.grdPatient->SetCol(11);
            modals.On<frmBatchInvoiceProf>([](frmBatchInvoiceProf& f) {
                f.cmdApply->click();
                f.cmdSave->click();
            });
            emit w.grdPatient->Browse();
            feesInBatch = Currency() - lang::CurrencyOrZero(w.grdPatient->GetText(row, 11));
            EXPECT_FALSE(feesInBatch.IsZero());
            EXPECT_EQ(feesInBatch, Currency() - employeesFees);
            dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
            dialogs.Expect("Lumpsum Payment has been successfully allocated!");
            w.cmdAllocate->click();
            *allocated = true;
            w.Unload();
        });
        frmMain::Default().Item("mnuBatchPayment")->trigger();
        ModTOLV::ActivateTOLVBatchAllocationPP = typed;
        EXPECT_TRUE(*allocated);
    });

    // A company's receipt allocated to the stay: 100.00 of the hospital bill, and the doctor's fee the window
    // proposes with it.
    Currency feesAllocated;
    expectEveryReaderMoves("allocation", Currency(-100), feesAllocated,
                           [&] { feesAllocated = allocateReceipt("100"); });

    expectEveryReaderMoves("credit (transaction entry)", Currency(-1000), Currency(), [this] {
        transactionEntry(3, {"PY", "PY7771", "1", "1000", ""});
    });

    // 50.00 of the employer's credit moved to the doctor's fee, what he is still owed, no tax withheld: the fee is
    // the HMO's (C0002) share, which owes it 50.00 less; the employer's credit is 50.00 less.
    expectEveryReaderMoves("refund voucher with a doctor's refund", Currency(50), Currency(-50),
                           [this] { refundToDoctor("50"); }, {Currency(), Currency(-50)});
}

} // namespace
