#include "BatchFixture.h"

#include "allocation/frmAllocationPayment.h"
#include "allocation/frmRefundVoucher.h"
#include "breakdown/StatementAccountChoice.h"
#include "breakdown/frmSOABreakDownPartition.h"
#include "breakdown/frmSOABreakDownPartitionVer2.h"
#include "breakdown/frmSOABreakdownPerItem.h"
#include "partition/frmTransferAccount.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/PatientSearch.h"
#include "platform/lang/Currency.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TabbedDialog.h"
#include "support/UiDriver.h"

#include <QMap>

namespace {

using lang::Currency;

// One account's part of a stay as a reader gives it: hospital bill and doctors' fees.
struct Share {
    Currency bill, fees;
    bool operator==(const Share&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Share& s)
{
    return out << "bill " << s.bill.ToString().toStdString() << ", fees " << s.fees.ToString().toStdString();
}

} // namespace

// Stay 100 of the batch fixture partitioned through the partition window, with the partition account OTHER CORP
// (C002) billed for its share on invoices of its own.
class BatchShareReview : public BatchTest {
protected:
    void SetUp() override
    {
        BatchTest::SetUp();
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::ClientCode = "DEMO";
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        ModTOLV::CodeSearch = std::make_shared<components::clsCodeSearch>();
        ModTOLV::CodeSearch->SetConnection(connection_);
        exec({"UPDATE Build_File..tbCoCompany SET Status = 'A'",
              "UPDATE Billing..tbBillDailyBill SET TransDate = '2026-11-05 09:00:00'",
              "UPDATE Patient_Data..tbPatient SET AdmDate = '2026-11-01 08:00:00', BillingDate = '2026-11-05 "
              "09:00:00'",
              "UPDATE Billing..tbTolvMaster SET PatientType = 'I', AccountStatus = '0', isMultiple = 0 WHERE IDNum "
              "IN ('100', '300')",
              "INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, LogInDate, Remarks) VALUES ('00123', "
              "'2026-12-13 08:00:00', '')",
              receipt("OR7", "C002", "5000", ""), receipt("OR8", "C002", "5000", "")});
    }

    // Saves, through the partition window, C002's share of a stay: its hospital-bill share typed, and the given
    // amounts of the doctors' fees moved from the primary account's grid. Empty texts leave a box as it is.
    void partition(const QString& stay, const QString& hospital, const QList<std::pair<QString, QString>>& fees = {},
                   const QString& hospNum = "00001234")
    {
        frmTransferAccount& w = frmTransferAccount::Default();
        w.HospNum = hospNum;
        w.AdmissionNumber = stay;
        w.Show(ui::Modeless);
        support::Activate(&w);
        const int first = w.Spec().partitionSlots[0];
        const auto enter = [&w](QLineEdit* box, const QString& text) {
            for (int tab = 0; tab < w.SSTab1->Tabs(); ++tab)
                if (w.SSTab1->Page(tab)->isAncestorOf(box))
                    w.SSTab1->SetTab(tab);
            support::Focus(w.cmdAccountCancel);
            support::Focus(box);
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
        };
        if (w.txtAccount[first]->text().isEmpty())
            enter(w.txtAccount[first], "C002");
        if (!hospital.isEmpty())
            enter(w.txtHospital[first], hospital);
        for (const auto& [doctor, amount] : fees) {
            ui::FlexGrid& grid = *w.grdDoctor[w.Spec().primarySlot];
            int row = 0;
            for (int r = 1; r < grid.Rows(); ++r)
                if (grid.TextMatrix(r, 1) == doctor)
                    row = r;
            ASSERT_GT(row, 0) << doctor.toStdString();
            grid.SetRow(row);
            dialogs.ExpectInput("Amount To Transfer").Answer(amount);
            support::Click(w.cmdAdd);
        }
        dialogs.Expect("Account successfully transferred... ");
        support::Focus(w.cmdAccountCancel);
        support::Click(w.cmdAccountOK);
        dialogs.Verify();
        EXPECT_FALSE(w.IsLoaded());
    }

    // The invoice that billed the account for its part of the stays.
    void invoice(const QString& number, const QString& account, const QStringList& stays)
    {
        exec({QStringLiteral("INSERT INTO Billing..tbTolvInvoiceMaster (InvoiceNum, AccountNum, CompanyID, Status) "
                             "VALUES ('%1', '%2', 'CID-77', 'A')")
                  .arg(number, account)});
        for (const QString& stay : stays) {
            exec({QStringLiteral("UPDATE Billing..tbTolvLedger SET InvoiceNum = '%1' WHERE IDNum = '%2' AND "
                                 "AccountNum = '%3'")
                      .arg(number, stay, account)});
            ASSERT_GT(scalar(QStringLiteral("SELECT count(*) FROM Billing..tbTolvLedger WHERE InvoiceNum = '%1' AND "
                                            "IDNum = '%2'")
                                 .arg(number, stay))
                          .toInt(),
                      0)
                << "no receivable row of " << stay.toStdString() << " under " << account.toStdString();
        }
    }

    // What the batch of an invoice lists: per stay, bill and fees of its row, and its doctors' balances as the
    // per-doctor window shows them.
    struct Listed {
        QMap<QString, QStringList> stays;   // stay: bill, fees
        QMap<QString, QStringList> doctors; // stay: doctor, balance, ...
    };
    Listed listed(const QString& number)
    {
        const auto out = std::make_shared<Listed>();
        batch([=, this](frmBatchAllocation& w) {
            loadInvoice(w, number);
            for (short r = 1; r < w.grdPatient->Rows(); ++r) {
                const QString stay = w.grdPatient->GetText(r, 1);
                if (stay.isEmpty())
                    continue;
                out->stays[stay] = {w.grdPatient->GetText(r, 3), w.grdPatient->GetText(r, 4)};
                w.grdPatient->SetRow(r);
                w.grdPatient->SetCol(11);
                modals.On<frmBatchInvoiceProf>([=, this](frmBatchInvoiceProf& f) {
                    for (short d = 1; d < f.grdProf->Rows(); ++d)
                        if (!f.grdProf->GetText(d, 1).isEmpty())
                            out->doctors[stay] << f.grdProf->GetText(d, 1) << f.grdProf->GetText(d, 3);
                    f.Unload();
                });
                emit w.grdPatient->Browse();
            }
            w.cmdCancel->click();
        });
        return *out;
    }

    // Allocates the invoice's whole list from the receipt: each bill as the list proposes it, the doctors of every
    // stay through the per-doctor window with the discount and tax rates given.
    void allocate(const QString& number, const QString& receiptNumber, const QString& discount = "0",
                  const QString& tax = "0", const QString& billDiscount = "", const QString& billTax = "")
    {
        VerificationLayout layout;
        report::ShowRecorder shown;
        batch([=, this](frmBatchAllocation& w) {
            loadInvoice(w, number);
            w.txtORNumber->setText(receiptNumber);
            w.cmdReceipt->click();
            ASSERT_TRUE(w.cmdAllocate->isEnabled());
            if (!billDiscount.isEmpty()) {
                w.txtDiscount->setText(billDiscount);
                w.txtWtax->setText(billTax);
                w.cmdApply->click();
            }
            for (short r = 1; r < w.grdPatient->Rows(); ++r) {
                if (w.grdPatient->GetText(r, 1).isEmpty())
                    continue;
                w.grdPatient->SetRow(r);
                w.grdPatient->SetCol(11);
                modals.On<frmBatchInvoiceProf>([=, this](frmBatchInvoiceProf& f) {
                    f.txtDiscount->setText(discount);
                    f.txtWtax->setText(tax);
                    f.cmdApply->click();
                    f.cmdSave->click();
                });
                emit w.grdPatient->Browse();
            }
            dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
            dialogs.Expect("Lumpsum Payment has been successfully allocated!");
            w.cmdAllocate->click();
            dialogs.Verify();
        });
    }

    // What the account owes of the stay by its receivable lines, and by the aging (without and with fees).
    Share ledgerOwed(const QString& stay, const QString& account)
    {
        const auto sum = [&](const QString& condition) {
            return Currency::FromDouble(
                scalar(QStringLiteral("SELECT IsNull(Sum(Amount), 0) FROM Billing..tbTolvLedger "
                                      "WHERE IDNum = '%1' AND AccountNum = '%2' AND %3")
                           .arg(stay, account, condition))
                    .toDouble());
        };
        const QString fees = "IsNull(Kind, '') IN " + receivable::DoctorsSideKinds();
        return {sum("NOT (" + fees + ")"), sum(fees)};
    }
    Share agingOwed(const QString& stay, const QString& account)
    {
        const auto aged = [&](const char* withFees) {
            Currency owed;
            const db::Recordset aging =
                connection_->Execute(QStringLiteral("Billing..sp_TOLV_RepAgingReport '01/01/2026', '12/31/2099', '', "
                                                    "'', '0', '%1', 'N'")
                                         .arg(withFees));
            for (const QList<QVariant>& row : aging.Data().rows)
                if (row.value(1).toString() == stay && row.value(0).toString() == account)
                    owed += Currency::FromDouble(row.value(5).toDouble());
            return owed;
        };
        const Currency bill = aged("0");
        return {bill, aged("1") - bill};
    }
    // The amount of a doctor's lines of one code under one account.
    Currency posted(const QString& code, const QString& doctor, const QString& account)
    {
        return Currency::FromDouble(scalar(QStringLiteral("SELECT IsNull(Sum(Amount), 0) FROM Billing..tbBillDailyBill "
                                                          "WHERE IDNum = '100' AND RevenueID = '%1' AND ItemID = '%2' "
                                                          "AND AccountNum = '%3'")
                                               .arg(code, doctor, account))
                                        .toDouble());
    }

    // A doctor's row of an HMO allocation window's fee grid, all its cells.
    static QStringList doctorRow(ctlGrid& grid, const QString& doctor, const QString& name)
    {
        for (short r = 1; r < grid.Rows(); ++r)
            for (short c = 0; c < grid.Cols(); ++c)
                if (grid.GetText(r, c).contains(name) || grid.GetText(r, c) == doctor) {
                    QStringList cells;
                    for (short k = 0; k < grid.Cols(); ++k)
                        cells << grid.GetText(r, k);
                    return cells;
                }
        return {};
    }
    // Opens an HMO allocation window on stay 100 for ACME HEALTH and runs the script while it is shown.
    template <class W>
    void openHMO(std::function<void(W&)> script)
    {
        modals.On<W>(std::move(script));
        W& w = W::Default();
        w.AdmissionNumber = "100";
        w.HospNumber = "00001234";
        w.AccountNum = "C001";
        w.AccountName = "ACME HEALTH";
        if constexpr (requires { w.Caller; })
            w.Caller = &choice;
        w.Show(ui::Modal);
    }
    // What each HMO allocation window shows as paid of a doctor's fee.
    QStringList paidInHMOWindows(const QString& doctor, const QString& name)
    {
        const auto paid = std::make_shared<QStringList>();
        openHMO<frmSOABreakDownPartition>([=, this](frmSOABreakDownPartition& w) {
            *paid << doctorRow(*w.grdProfFee, doctor, name).value(3);
            w.Unload();
        });
        openHMO<frmSOABreakdownPerItem>([=, this](frmSOABreakdownPerItem& w) {
            *paid << doctorRow(*w.grdProfFee, doctor, name).value(5);
            w.Unload();
        });
        openHMO<frmSOABreakDownPartitionVer2>([=, this](frmSOABreakDownPartitionVer2& w) {
            *paid << doctorRow(*w.grdProfFee, doctor, name).value(3);
            w.Unload();
        });
        return *paid;
    }

    struct Choice : breakdown::StatementAccountChoice {
        bool AccountFrameVisible() const override { return true; }
        void SetAccountText(const QString&) override {}
    } choice;
};

// The partition saved twice as it stands, then changed after both invoices were made: each invoice's batch lists, of
// the stay and of each doctor, what its account owes under the partition as it now stands.
TEST_F(BatchShareReview, APartitionSavedAgainOrChangedAfterTheInvoiceIsListedAsItNowStands)
{
    partition("100", "1000", {{"1001", "500"}});
    invoice("TI-2", "C002", {"100"});
    partition("100", "");
    struct {
        const char* state;
        QStringList primaryRow, primaryDoctors, partitionRow, partitionDoctors;
    } const states[] = {
        {"saved twice",
         {"6,000.00", "2,500.00"},
         {"1001", "1,500.00", "1002", "1,000.00"},
         {"1,000.00", "500.00"},
         {"1001", "500.00"}},
        {"changed after the invoice",
         {"5,000.00", "2,200.00"},
         {"1001", "1,500.00", "1002", "700.00"},
         {"2,000.00", "800.00"},
         {"1001", "500.00", "1002", "300.00"}},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.state);
        if (&s != &states[0])
            partition("100", "2000", {{"1002", "300"}});
        const Listed primary = listed("TI-1");
        EXPECT_EQ(primary.stays.value("100"), s.primaryRow);
        EXPECT_EQ(primary.doctors.value("100"), s.primaryDoctors);
        const Listed other = listed("TI-2");
        EXPECT_EQ(other.stays.keys(), QStringList{"100"});
        EXPECT_EQ(other.stays.value("100"), s.partitionRow);
        EXPECT_EQ(other.doctors.value("100"), s.partitionDoctors);
    }
}

// Both invoices allocated one after the other, doctor 1001's fee split between them: the first pays only its own
// account's part, the second still lists and pays its own, and every reader then shows nothing owed by either
// account, the doctor paid his fee once.
TEST_F(BatchShareReview, TheOtherAccountsInvoiceAllocatedAfterTheFirstPaysItsOwnShareAlone)
{
    partition("100", "1000", {{"1001", "500"}});
    invoice("TI-2", "C002", {"100"});

    allocate("TI-1", "OR1");
    EXPECT_EQ(posted("FP", "1001", "C001"), Currency(1500));
    EXPECT_EQ(posted("FP", "1002", "C001"), Currency(1000));
    EXPECT_EQ(posted("FP", "1001", "C002"), Currency());
    EXPECT_EQ(ledgerOwed("100", "C001"), Share{});
    EXPECT_EQ(ledgerOwed("100", "C002"), (Share{Currency(1000), Currency(500)}));
    EXPECT_EQ(agingOwed("100", "C001"), Share{});
    EXPECT_EQ(agingOwed("100", "C002"), (Share{Currency(1000), Currency(500)}));

    const Listed other = listed("TI-2");
    EXPECT_EQ(other.stays.value("100"), (QStringList{"1,000.00", "500.00"}));
    EXPECT_EQ(other.doctors.value("100"), (QStringList{"1001", "500.00"}));
    const Listed paid = listed("TI-1");
    EXPECT_EQ(paid.stays.value("100"), (QStringList{"0.00", "0.00"}));

    allocate("TI-2", "OR7");
    EXPECT_EQ(posted("FP", "1001", "C002"), Currency(500));
    EXPECT_EQ(Currency::FromDouble(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'OR7'").toDouble()),
              Currency(3500));
    for (const char* account : {"C001", "C002"}) {
        SCOPED_TRACE(account);
        EXPECT_EQ(ledgerOwed("100", account), Share{});
        EXPECT_EQ(agingOwed("100", account), Share{});
    }
    EXPECT_EQ(listed("TI-2").stays.value("100"), (QStringList{"0.00", "0.00"}));
}

// The primary account's invoice allocated with a discount and tax withheld on the doctors: each of a split doctor's
// lines is taken on the primary's part of his fee alone, and the HMO allocation windows count the payment, the
// discount and the tax as paid of his fee; the partition account's part stays listed for its invoice.
TEST_F(BatchShareReview, DeductionsAndTaxOnASplitDoctorAreTakenOnTheInvoicedAccountsPartAndCountAsPaid)
{
    partition("100", "1000", {{"1001", "500"}});
    invoice("TI-2", "C002", {"100"});
    allocate("TI-1", "OR1", "10", "2");

    const struct {
        const char* code;
        int amount;
    } lines[] = {{"FP", 1320}, {"FD", 150}, {"66", 30}};
    for (const auto& l : lines) {
        SCOPED_TRACE(l.code);
        EXPECT_EQ(posted(l.code, "1001", "C001"), Currency(l.amount));
        EXPECT_EQ(posted(l.code, "1001", "C002"), Currency());
    }
    EXPECT_EQ(ledgerOwed("100", "C001").fees, Currency());
    EXPECT_EQ(agingOwed("100", "C001").fees, Currency());
    EXPECT_EQ(ledgerOwed("100", "C002").fees, Currency(500));
    EXPECT_EQ(agingOwed("100", "C002").fees, Currency(500));
    EXPECT_EQ(listed("TI-1").doctors.value("100"), (QStringList{"1001", "0.00", "1002", "0.00"}));
    EXPECT_EQ(listed("TI-2").doctors.value("100"), (QStringList{"1001", "500.00"}));

    // Doctor 1001's row in the allocation windows: fee 2,000.00, of which 1,500.00 paid.
    openHMO<frmSOABreakDownPartition>([&](frmSOABreakDownPartition& w) {
        const QStringList row = doctorRow(*w.grdProfFee, "1001", "ALCANTARA");
        EXPECT_EQ(row.value(2), "2000.00") << row.join('|').toStdString();
        EXPECT_EQ(row.value(3), "1500.00") << row.join('|').toStdString();
        EXPECT_EQ(row.value(7), "500.00") << row.join('|').toStdString();
        w.Unload();
    });
    openHMO<frmSOABreakdownPerItem>([&](frmSOABreakdownPerItem& w) {
        const QStringList row = doctorRow(*w.grdProfFee, "1001", "ALCANTARA");
        EXPECT_EQ(row.value(5), "1500.00") << row.join('|').toStdString();
        w.Unload();
    });
    openHMO<frmSOABreakDownPartitionVer2>([&](frmSOABreakDownPartitionVer2& w) {
        const QStringList row = doctorRow(*w.grdProfFee, "1001", "ALCANTARA");
        EXPECT_EQ(row.value(3), "1500.00") << row.join('|').toStdString();
        w.Unload();
    });
}

// The partition account holds two invoices: one billing its share of stay 100, one billing its share of stay 300,
// a stay that its primary account never invoiced. Each invoice lists its own stay and that account's share; the
// primary account, adding stay 300 by hand, is offered its own part; each allocation leaves the other part owed.
TEST_F(BatchShareReview, AStayOnTheSecondaryAccountsInvoiceAloneAndAnAccountWithTwoInvoices)
{
    partition("100", "1000", {{"1001", "500"}});
    partition("300", "300");
    invoice("TI-2", "C002", {"100"});
    invoice("TI-4", "C002", {"300"});

    const Listed second = listed("TI-2");
    EXPECT_EQ(second.stays.keys(), QStringList{"100"});
    const Listed fourth = listed("TI-4");
    EXPECT_EQ(fourth.stays.keys(), QStringList{"300"});
    EXPECT_EQ(fourth.stays.value("300"), (QStringList{"300.00", "0.00"}));
    EXPECT_EQ(listed("TI-1").stays.keys(), (QStringList{"100", "P200"}));

    allocate("TI-4", "OR8");
    EXPECT_EQ(ledgerOwed("300", "C002"), Share{});
    EXPECT_EQ(agingOwed("300", "C002"), Share{});
    EXPECT_EQ(ledgerOwed("300", "C001"), Share{Currency(500)});
    EXPECT_EQ(agingOwed("300", "C001"), Share{Currency(500)});
    EXPECT_EQ(ledgerOwed("100", "C002"), (Share{Currency(1000), Currency(500)}));

    // ACME HEALTH adds stay 300, not invoiced to it, by hand: its own 500.00 is offered.
    batch([&](frmBatchAllocation& w) {
        w.txtAccount->setText("C001");
        ASSERT_TRUE(w.AccountCheck());
        modals.On<frmSearchPatientBatch>([](frmSearchPatientBatch& pick) { pick.cmdSelect->click(); });
        dialogs.Expect("This Patient was not yet invoiced. Do you still want to proceed?").Answer(ui::vbYes);
        w.txtIDNum->setText("300");
        w.cmdSearchPatient->click();
        EXPECT_EQ(w.txtAccountNum->text(), "C001");
        EXPECT_EQ(w.grdPatient->GetText(1, 1), "300");
        EXPECT_EQ(w.grdPatient->GetText(1, 3), "500.00");
        w.cmdCancel->click();
    });
}

// The batch of TI-1 is entered and its doctors applied in full while another workstation moves a further 500.00 of
// doctor 1001's fee and 1,000.00 more of the hospital bill to the partition account. The posting may not pay ACME
// HEALTH more than it owes now: it is refused, naming the bill and the fee with what each is owed now and then.
TEST_F(BatchShareReview, APartitionChangedOnAnotherWorkstationWhileTheBatchIsEnteredIsNotOverpaid)
{
    partition("100", "1000", {{"1001", "500"}});
    invoice("TI-2", "C002", {"100"});
    VerificationLayout layout;
    report::ShowRecorder shown;
    batch([&](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        w.txtORNumber->setText("OR1");
        w.cmdReceipt->click();
        w.grdPatient->SetRow(1);
        w.grdPatient->SetCol(11);
        modals.On<frmBatchInvoiceProf>([](frmBatchInvoiceProf& f) {
            f.cmdApply->click();
            f.cmdSave->click();
        });
        emit w.grdPatient->Browse();
        ASSERT_EQ(w.grdPatient->GetText(1, 11), "2,500.00");
        // The other workstation's components are connected to its own connection.
        const auto connect = [](const std::shared_ptr<db::Connection>& c) {
            ModTOLV::PatientSearch->UseConnection(c);
            ModTOLV::CodeSearch->SetConnection(c);
            ModTOLV::BillingComponent->UseConnection(c);
        };
        const auto other = SecondWorkstation();
        connect(other);
        AsWorkstation(other, [&] { partition("100", "2000", {{"1001", "500"}}); });
        connect(connection_);
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("The hospital bills of this batch were changed on another workstation since they were listed: "
                       "stay 100 is owed 5,000.00 now, 6,000.00 then. The doctors' balances of this batch were "
                       "changed on another workstation since they were loaded: doctor 1001 (ALCANTARA, RAMON S) of "
                       "stay 100 is owed 1,000.00 now, 1,500.00 then. Nothing was saved: please load the patients' "
                       "list again before allocating.");
        w.cmdAllocate->click();
    });
    const Share ledger = ledgerOwed("100", "C001");
    const Share aged = agingOwed("100", "C001");
    EXPECT_GE(ledger.bill, Currency()) << ledger;
    EXPECT_GE(ledger.fees, Currency()) << ledger;
    EXPECT_GE(aged.fees, Currency()) << aged;
    EXPECT_LE(posted("FP", "1001", "C001"), Currency(1000)) << posted("FP", "1001", "C001").ToString().toStdString();
    EXPECT_EQ(ledgerOwed("100", "C002"), (Share{Currency(2000), Currency(1000)}));
}

// A payment of the partition account's share of doctor 1001's fee through the allocation window, then its
// reversal through the same window: the batch of the partition account's invoice stops offering the fee, then offers
// it again; the primary account's invoice never moves.
TEST_F(BatchShareReview, AFeePaidAndReversedThroughTheAllocationWindowMovesTheBatchsDoctorRows)
{
    partition("100", "1000", {{"1001", "500"}});
    invoice("TI-2", "C002", {"100"});
    exec({"INSERT INTO Billing..tbCashCollector (CollectorID, Name, Status) VALUES ('CL01', 'PINEDA', 'Y')",
          "INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, Amount) VALUES ('OR7', '2026-12-01 00:00:00', "
          "5000)",
          "UPDATE Billing..tbCashLumpSum SET CollectorID = 'CL01', CheckNum = 'CHK-7' WHERE RefNum = 'OR7'"});
    const auto allocationWindow = [](const QString& formType) -> frmAllocationPayment& {
        frmAllocationPayment& w = frmAllocationPayment::Default();
        w.FormType = formType;
        w.AdmissionNumber = "100";
        w.HospNum = "00001234";
        w.AccountNum = "C002";
        w.CompanyID = "C002";
        w.PxName = "CRUZ, JUAN P";
        w.AdmDate = "11/01/2026";
        w.Remittance = "5000";
        w.CheckNum = "CHK-7";
        w.DocNum = "OR7";
        w.Show(ui::Modeless);
        w.cmdOptions[1]->setFocus();
        return w;
    };
    const QStringList primaryDoctors{"1001", "1,500.00", "1002", "1,000.00"};

    frmAllocationPayment& pay = allocationWindow("P");
    EXPECT_EQ(pay.grdRevenueEntry->TextMatrix(1, 1), "1001");
    EXPECT_EQ(pay.grdRevenueEntry->TextMatrix(1, 5), "500.00");
    EXPECT_EQ(pay.grdRevenueEntry->TextMatrix(2, 1), "");
    dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
    dialogs.Expect("Data has been successfully saved!");
    support::Click(pay.cmdOptions[0]);
    dialogs.Verify();
    ASSERT_EQ(posted("FP", "1001", "C002"), Currency(500));
    EXPECT_EQ(listed("TI-2").doctors.value("100"), (QStringList{"1001", "0.00"}));
    EXPECT_EQ(listed("TI-2").stays.value("100").value(1), "0.00");
    EXPECT_EQ(listed("TI-1").doctors.value("100"), primaryDoctors);
    EXPECT_EQ(paidInHMOWindows("1001", "ALCANTARA"), (QStringList{"500.00", "500.00", "500.00"}));

    // The payment typed back as an adjustment.
    frmAllocationPayment& back = allocationWindow("A");
    ui::FlexGrid& grid = *back.grdRevenueEntry;
    grid.SetTextMatrix(1, 1, "1001");
    grid.SetTextMatrix(1, 3, "0.00");
    grid.SetTextMatrix(1, 5, "500.00");
    grid.SetTextMatrix(1, 6, "500.00");
    grid.SetTextMatrix(2, 1, "");
    back.txtPaymentFor->setText("2");
    dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
    dialogs.Expect("Data has been successfully saved!");
    support::Click(back.cmdOptions[0]);
    dialogs.Verify();
    EXPECT_EQ(posted("FP", "1001", "C002"), Currency());
    EXPECT_EQ(listed("TI-2").doctors.value("100"), (QStringList{"1001", "500.00"}));
    EXPECT_EQ(listed("TI-1").doctors.value("100"), primaryDoctors);
    EXPECT_EQ(ledgerOwed("100", "C002").fees, Currency(500));
    EXPECT_EQ(agingOwed("100", "C002").fees, Currency(500));
    EXPECT_EQ(paidInHMOWindows("1001", "ALCANTARA"), (QStringList{"0.00", "0.00", "0.00"}));
}

// A split at the edge: the partition account takes 1,000.01 of the hospital bill, 0.01 of doctor 1001's fee and
// doctor 1002's whole fee. Each invoice lists the cent where it belongs, the primary's batch offers nothing of doctor
// 1002, and both allocations (the partition account's with its discount and tax) leave nothing owed by either account.
TEST_F(BatchShareReview, ACentOfAFeeAndAWholeDoctorMovedToThePartitionAccount)
{
    partition("100", "1000.01", {{"1001", "0.01"}, {"1002", "1000"}});
    invoice("TI-2", "C002", {"100"});
    const Listed primary = listed("TI-1");
    EXPECT_EQ(primary.stays.value("100"), (QStringList{"5,999.99", "1,999.99"}));
    const QStringList primaryDoctors = primary.doctors.value("100");
    EXPECT_TRUE(primaryDoctors == (QStringList{"1001", "1,999.99"}) ||
                primaryDoctors == (QStringList{"1001", "1,999.99", "1002", "0.00"}))
        << primaryDoctors.join('|').toStdString();
    const Listed other = listed("TI-2");
    EXPECT_EQ(other.stays.value("100"), (QStringList{"1,000.01", "1,000.01"}));
    EXPECT_EQ(other.doctors.value("100"), (QStringList{"1001", "0.01", "1002", "1,000.00"}));

    allocate("TI-2", "OR7", "10", "2");
    allocate("TI-1", "OR1");
    EXPECT_EQ(posted("FP", "1002", "C001"), Currency());
    EXPECT_EQ(posted("FP", "1001", "C002") + posted("FD", "1001", "C002") + posted("66", "1001", "C002"),
              Currency::FromDouble(0.01));
    for (const char* account : {"C001", "C002"}) {
        SCOPED_TRACE(account);
        EXPECT_EQ(ledgerOwed("100", account), Share{});
        EXPECT_EQ(agingOwed("100", account), Share{});
    }
}

// A stay not partitioned, part of its fees paid from its deposit through the deposit window: the batch and the HMO
// allocation windows read the deposit's payments as paid, and the batch pays only what is left.
TEST_F(BatchShareReview, FeesPaidFromTheDepositAreNeitherOfferedNorPaidAgain)
{
    modals.On<frmShowAllocationPF>([this](frmShowAllocationPF& w) {
        modals.On<frmApplyPF>([this](frmApplyPF& a) {
            a.grdDoctor->SetText(1, 4, "300.00");
            a.grdDoctor->SetText(2, 4, "1,000.00");
            a.txtRvNum->setText("RV1");
            dialogs.Expect("Data was successfully saved.");
            a.cmdIssue->click();
        });
        w.txtORNum->setText("CRUZ");
        w.cmdFind[1]->click();
    });
    openers::FindCommand("mnuDepositToPF")();
    ASSERT_EQ(modals.Shown<frmApplyPF>(), 1);

    const Listed before = listed("TI-1");
    // The 1,300.00 of the deposit now paying fees no longer lowers the hospital bill.
    EXPECT_EQ(before.stays.value("100"), (QStringList{"8,300.00", "1,700.00"}));
    const QStringList doctors = before.doctors.value("100");
    EXPECT_TRUE(doctors == (QStringList{"1001", "1,700.00"}) ||
                doctors == (QStringList{"1001", "1,700.00", "1002", "0.00"}))
        << doctors.join('|').toStdString();
    EXPECT_EQ(paidInHMOWindows("1001", "ALCANTARA"), (QStringList{"300.00", "300.00", "300.00"}));
    EXPECT_EQ(paidInHMOWindows("1002", "BUENAVENTURA"), (QStringList{"1000.00", "1000.00", "1000.00"}));

    allocate("TI-1", "OR1");
    EXPECT_EQ(posted("FP", "1001", "C001"), Currency(1700));
    EXPECT_EQ(posted("FP", "1002", "C001"), Currency());
    EXPECT_EQ(ledgerOwed("100", "C001").fees, Currency());
    EXPECT_EQ(agingOwed("100", "C001").fees, Currency());
}

// The partition account's invoice allocated with a discount and tax withheld on the hospital bill: they are taken on
// its own share and posted under it; the primary account's share of the bill is untouched.
TEST_F(BatchShareReview, ABillDiscountAndTaxOnThePartitionAccountsInvoiceTakeItsShareAlone)
{
    partition("100", "1000", {{"1001", "500"}});
    invoice("TI-2", "C002", {"100"});
    allocate("TI-2", "OR7", "0", "0", "10", "2");
    const auto hospitalLine = [this](const char* code, const char* account) {
        return Currency::FromDouble(
            scalar(QStringLiteral("SELECT IsNull(Sum(Amount), 0) FROM Billing..tbBillDailyBill "
                                  "WHERE IDNum = '100' AND RevenueID = '%1' AND AccountNum = '%2'")
                       .arg(code, account))
                .toDouble());
    };
    EXPECT_EQ(hospitalLine("CD", "C002"), Currency(100));
    EXPECT_EQ(hospitalLine("CP", "C002"), Currency(880));
    EXPECT_EQ(hospitalLine("CD", "C001") + hospitalLine("CP", "C001"), Currency());
    EXPECT_EQ(ledgerOwed("100", "C002"), Share{});
    EXPECT_EQ(agingOwed("100", "C002"), Share{});
    EXPECT_EQ(ledgerOwed("100", "C001"), (Share{Currency(6000), Currency(2500)}));
    EXPECT_EQ(agingOwed("100", "C001"), (Share{Currency(6000), Currency(2500)}));
    EXPECT_EQ(listed("TI-1").stays.value("100"), (QStringList{"6,000.00", "2,500.00"}));
}

// The clerk applies the primary account's doctors in its batch, then closes the batch window without cancelling it and
// allocates the partition account's invoice of the same stay: its doctors' window offers, and its posting pays, no
// more of doctor 1001's fee than the partition account owes.
TEST_F(BatchShareReview, DoctorsAppliedInABatchLeftOpenAreNotPaidFromTheOtherAccountsInvoice)
{
    partition("100", "1000", {{"1001", "500"}});
    invoice("TI-2", "C002", {"100"});
    batch([&](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        w.txtORNumber->setText("OR1");
        w.cmdReceipt->click();
        w.grdPatient->SetRow(1);
        w.grdPatient->SetCol(11);
        modals.On<frmBatchInvoiceProf>([](frmBatchInvoiceProf& f) {
            f.cmdApply->click();
            f.cmdSave->click();
        });
        emit w.grdPatient->Browse();
        ASSERT_EQ(w.grdPatient->GetText(1, 11), "2,500.00");
        w.Unload();
    });

    VerificationLayout layout;
    report::ShowRecorder shown;
    batch([&](frmBatchAllocation& w) {
        loadInvoice(w, "TI-2");
        w.txtORNumber->setText("OR7");
        w.cmdReceipt->click();
        EXPECT_EQ(w.grdPatient->GetText(1, 4), "500.00");
        w.grdPatient->SetRow(1);
        w.grdPatient->SetCol(11);
        modals.On<frmBatchInvoiceProf>([](frmBatchInvoiceProf& f) {
            QStringList rows;
            for (short r = 1; r < f.grdProf->Rows(); ++r) {
                QStringList cells;
                for (short c = 1; c < f.grdProf->Cols(); ++c)
                    cells << f.grdProf->GetText(r, c);
                rows << cells.join('|');
            }
            EXPECT_EQ(f.grdProf->GetText(1, 1), "1001") << rows.join(" / ").toStdString();
            EXPECT_EQ(f.grdProf->GetText(1, 3), "500.00") << rows.join(" / ").toStdString();
            EXPECT_TRUE(f.grdProf->GetText(1, 6) == "0.00" || f.grdProf->GetText(1, 6).isEmpty())
                << rows.join(" / ").toStdString();
            f.Unload();
        });
        emit w.grdPatient->Browse();
        EXPECT_EQ(w.grdPatient->GetText(1, 11), "0.00");
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("Lumpsum Payment has been successfully allocated!");
        w.cmdAllocate->click();
    });
    EXPECT_LE(posted("FP", "1001", "C002"), Currency(500)) << posted("FP", "1001", "C002").ToString().toStdString();
    EXPECT_EQ(posted("FP", "1001", "C001"), Currency());
    EXPECT_GE(ledgerOwed("100", "C002").fees, Currency()) << ledgerOwed("100", "C002");
    EXPECT_EQ(ledgerOwed("100", "C001"), (Share{Currency(6000), Currency(2500)}));
}

// An out-patient visit shared the same way: the partition account takes 500.50 of the visit's bill and 200.00 of its
// doctor's fee. Each invoice lists its account's part of the visit, and the partition account's allocation leaves
// the primary account's part owed and its own paid, on every reader.
TEST_F(BatchShareReview, AVisitSharedBetweenAccountsIsListedAndPaidPerAccount)
{
    exec({"UPDATE Patient_Data..tbOutPatient SET AdmDate = '2026-11-10 09:00:00' WHERE IDNum = 'P200'",
          "UPDATE Billing..tbTolvMaster SET PatientType = 'O', AccountStatus = '0', isMultiple = 0 WHERE IDNum = "
          "'P200'",
          "UPDATE Billing..tbBillOPDailyOut SET TransDate = '2026-11-10 09:00:00' WHERE IDNum = 'P200'"});
    partition("P200", "500.50", {{"1001", "200"}}, "00001235");
    invoice("TI-2", "C002", {"P200"});
    const Listed primary = listed("TI-1");
    EXPECT_EQ(primary.stays.value("P200"), (QStringList{"1,000.00", "300.00"}));
    EXPECT_EQ(primary.doctors.value("P200"), (QStringList{"1001", "300.00"}));
    const Listed other = listed("TI-2");
    EXPECT_EQ(other.stays.keys(), QStringList{"P200"});
    EXPECT_EQ(other.stays.value("P200"), (QStringList{"500.50", "200.00"}));
    EXPECT_EQ(other.doctors.value("P200"), (QStringList{"1001", "200.00"}));

    allocate("TI-2", "OR7");
    EXPECT_EQ(Currency::FromDouble(scalar("SELECT IsNull(Sum(Amount), 0) FROM Billing..tbBillOPDailyOut WHERE IDNum = "
                                          "'P200' AND RevenueID = 'FP' AND AccountNum = 'C002'")
                                       .toDouble()),
              Currency(200));
    EXPECT_EQ(ledgerOwed("P200", "C002"), Share{});
    EXPECT_EQ(agingOwed("P200", "C002"), Share{});
    EXPECT_EQ(ledgerOwed("P200", "C001"), (Share{Currency(1000), Currency(300)}));
    EXPECT_EQ(agingOwed("P200", "C001"), (Share{Currency(1000), Currency(300)}));
    EXPECT_EQ(listed("TI-1").stays.value("P200"), (QStringList{"1,000.00", "300.00"}));
}

// The partition account's share, already invoiced to it, is given to another company by saving the partition again:
// the invoice of the first partition account no longer offers anything of the stay, and its allocation pays nothing
// of it, while the new account owes the share.
TEST_F(BatchShareReview, AShareGivenToAnotherCompanyAfterItsInvoiceIsNoLongerOfferedByThatInvoice)
{
    exec({"INSERT INTO Build_File..tbCoCompany (AccountNum, Company, Status) VALUES ('C003', 'THIRD CARE', 'A')"});
    partition("100", "1000", {{"1001", "500"}});
    invoice("TI-2", "C002", {"100"});

    frmTransferAccount& w = frmTransferAccount::Default();
    w.HospNum = "00001234";
    w.AdmissionNumber = "100";
    w.Show(ui::Modeless);
    support::Activate(&w);
    const int first = w.Spec().partitionSlots[0];
    ASSERT_EQ(w.txtAccount[first]->text(), "C002");
    for (int tab = 0; tab < w.SSTab1->Tabs(); ++tab)
        if (w.SSTab1->Page(tab)->isAncestorOf(w.txtAccount[first]))
            w.SSTab1->SetTab(tab);
    support::Focus(w.cmdAccountCancel);
    support::Focus(w.txtAccount[first]);
    w.txtAccount[first]->selectAll();
    QTest::keyClicks(w.txtAccount[first], "C003");
    QTest::keyClick(w.txtAccount[first], Qt::Key_Tab);
    dialogs.Expect("Account successfully transferred... ");
    support::Focus(w.cmdAccountCancel);
    support::Click(w.cmdAccountOK);
    dialogs.Verify();
    EXPECT_FALSE(w.IsLoaded());

    const Listed second = listed("TI-2");
    EXPECT_TRUE(second.stays.value("100").isEmpty() || second.stays.value("100") == (QStringList{"0.00", "0.00"}))
        << second.stays.value("100").join('|').toStdString();
    EXPECT_TRUE(second.doctors.value("100").isEmpty() || second.doctors.value("100") == (QStringList{"1001", "0.00"}))
        << second.doctors.value("100").join('|').toStdString();
    allocate("TI-2", "OR7");
    EXPECT_EQ(ledgerOwed("100", "C002"), Share{});
    EXPECT_EQ(posted("FP", "1001", "C002"), Currency());
    EXPECT_EQ(Currency::FromDouble(scalar("SELECT Amount FROM Billing..tbCashLumpSum WHERE RefNum = 'OR7'").toDouble()),
              Currency(5000));
    EXPECT_EQ(ledgerOwed("100", "C003"), (Share{Currency(1000), Currency(500)}));
    EXPECT_EQ(ledgerOwed("100", "C001"), (Share{Currency(6000), Currency(2500)}));
}

// The partition account's clerk adds the stays by hand under the partition account, whose stays they are not by
// their admission: an invoiced one comes with its invoice and that account's share, one not yet invoiced with that
// account's share after the question.
TEST_F(BatchShareReview, StaysAddedByHandUnderThePartitionAccountShowItsShare)
{
    partition("100", "1000", {{"1001", "500"}});
    partition("300", "300");
    invoice("TI-2", "C002", {"100"});
    batch([&](frmBatchAllocation& w) {
        w.txtAccount->setText("C002");
        ASSERT_TRUE(w.AccountCheck());
        modals.On<frmSearchPatientBatch>([](frmSearchPatientBatch& pick) { pick.cmdSelect->click(); });
        w.txtIDNum->setText("100");
        w.cmdSearchPatient->click();
        EXPECT_EQ(w.PickedInvoiceNum, "TI-2");
        EXPECT_EQ(w.txtAccountNum->text(), "C002");
        EXPECT_EQ(row(*w.grdPatient, 1).mid(0, 4), (QStringList{"100", "CRUZ, JUAN P", "1,000.00", "500.00"}));

        modals.On<frmSearchPatientBatch>([](frmSearchPatientBatch& pick) { pick.cmdSelect->click(); });
        dialogs.Expect("This Patient was not yet invoiced. Do you still want to proceed?").Answer(ui::vbYes);
        w.txtIDNum->setText("300");
        w.cmdSearchPatient->click();
        EXPECT_EQ(w.txtAccountNum->text(), "C002");
        EXPECT_EQ(row(*w.grdPatient, 2).mid(0, 4), (QStringList{"300", "CRUZ, JUAN P", "300.00", "0.00"}));
        w.cmdCancel->click();
    });
    dialogs.Verify();
}

// Stay 100, not partitioned, overpaid by 1,000.00; the credit is issued to doctor 1001 on a refund voucher with his tax
// withheld (900.00 paid, 100.00 withheld). Both lines lower his fee: the HMO allocation windows show 1,000.00 paid of
// it, and the batch offers the 1,000.00 left.
TEST_F(BatchShareReview, ADoctorsVoucherFromTheStaysCreditCountsAsPaidOfHisFee)
{
    exec({"INSERT INTO Billing..tbBillRefundVoucherNumber (LastRVNum) VALUES (123)",
          "INSERT INTO Billing..tbTolvDoctorWithHolding (DoctorID, WithHoldTax) VALUES ('1001', 0.1)",
          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, Amount, DrCr, TransDate) VALUES ('100', "
          "'OR9', 'PY', 11000, 'C', '2026-11-06 09:00:00')"});
    report::ShowRecorder shows;
    ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
    frmRefundVoucher& v = frmRefundVoucher::Default();
    v.InitializeParms("100", "00001234", "C001", Currency(-1000));
    v.Show(ui::Modeless);
    v.cmdExit->setFocus();
    support::Click(v.cmdNew);
    ASSERT_EQ(v.txtAmount->text(), "1,000.00");
    v.optRefundType[2]->click();
    support::Type(v.txtDoctor, "1001");
    dialogs.Expect("Do you wish to withhold tax?").Answer(ui::vbYes);
    support::Press(v.txtDoctor, Qt::Key_Return);
    ASSERT_EQ(v.txtPayment->text(), "900.00");
    v.txtRecipient->setText("RAMON ALCANTARA");
    dialogs.Expect("Data was successfully saved.");
    support::Click(v.cmdIssue);
    dialogs.Verify();
    v.Unload();
    ASSERT_EQ(posted("FP", "1001", "C001") + posted("WD", "1001", "C001") +
                  Currency::FromDouble(scalar("SELECT IsNull(Sum(Amount), 0) FROM Billing..tbBillDailyBill WHERE "
                                              "RevenueID IN ('FP', 'WD') AND IsNull(AccountNum, '') = ''")
                                           .toDouble()),
              Currency(1000));

    EXPECT_EQ(paidInHMOWindows("1001", "ALCANTARA"), (QStringList{"1000.00", "1000.00", "1000.00"}));
    const Listed batch = listed("TI-1");
    EXPECT_EQ(batch.doctors.value("100"), (QStringList{"1001", "1,000.00", "1002", "1,000.00"}));
    EXPECT_EQ(ledgerOwed("100", "C001").fees, Currency(2000));
    EXPECT_EQ(agingOwed("100", "C001").fees, Currency(2000));
}

// The primary account's doctors applied in a batch that is closed without being cancelled; the partition then gives
// the partition account 500.00 more of doctor 1001's fee. The next batch of the same invoice, posted without opening
// the doctors' window again, pays ACME HEALTH's doctors no more than it now owes them.
TEST_F(BatchShareReview, DoctorsAppliedBeforeThePartitionChangedAreNotPaidAsTheyWere)
{
    partition("100", "1000", {{"1001", "500"}});
    invoice("TI-2", "C002", {"100"});
    batch([&](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        w.txtORNumber->setText("OR1");
        w.cmdReceipt->click();
        w.grdPatient->SetRow(1);
        w.grdPatient->SetCol(11);
        modals.On<frmBatchInvoiceProf>([](frmBatchInvoiceProf& f) {
            f.cmdApply->click();
            f.cmdSave->click();
        });
        emit w.grdPatient->Browse();
        ASSERT_EQ(w.grdPatient->GetText(1, 11), "2,500.00");
        w.Unload();
    });
    partition("100", "", {{"1001", "500"}});
    // Moved twice, doctor 1001's share of the partition account is one row of 1,000.00.
    EXPECT_EQ(listed("TI-2").doctors.value("100"), (QStringList{"1001", "1,000.00"}));
    EXPECT_EQ(listed("TI-1").doctors.value("100"), (QStringList{"1001", "1,000.00", "1002", "1,000.00"}));

    VerificationLayout layout;
    report::ShowRecorder shown;
    batch([&](frmBatchAllocation& w) {
        loadInvoice(w, "TI-1");
        EXPECT_EQ(w.grdPatient->GetText(1, 4), "2,000.00");
        w.txtORNumber->setText("OR1");
        w.cmdReceipt->click();
        EXPECT_TRUE(w.grdPatient->GetText(1, 11) == "0.00" || w.grdPatient->GetText(1, 11) == "2,000.00")
            << w.grdPatient->GetText(1, 11).toStdString();
        dialogs.Expect("Are you sure you want to save the allocated entries?").Answer(ui::vbYes);
        dialogs.Expect("Lumpsum Payment has been successfully allocated!");
        w.cmdAllocate->click();
    });
    EXPECT_LE(posted("FP", "1001", "C001"), Currency(1000)) << posted("FP", "1001", "C001").ToString().toStdString();
    EXPECT_GE(ledgerOwed("100", "C001").fees, Currency()) << ledgerOwed("100", "C001");
    EXPECT_EQ(ledgerOwed("100", "C002").fees, Currency(1000));
}
