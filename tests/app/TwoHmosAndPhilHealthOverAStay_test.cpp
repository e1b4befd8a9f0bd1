#include "Answers.h"
#include "ReceivableStay.h"
#include "breakdown/frmSOABreakDownPartition.h"
#include "breakdown/frmSOABreakDownPartitionVer2.h"
#include "breakdown/frmSOABreakdownPerItem.h"
#include "core/frmReportViewervbModal.h"
#include "lookup/ctlGrid.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/report/ShowRecorder.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/PinnedClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

using lang::Currency;

// A stay of an employees' account (7000771, its laboratory of 1,000.00 and doctor 1001's fee of 500.00) which
// PhilHealth pays 400.00 of, credited to the stay as PhilHealth's payments are, on no charge line; the clerk shares the
// hospital bill among the employer and two HMOs (C0021 300.00, C0001 200.00) in the partition window, then gives each
// HMO its share line by line in the statement's HMO allocation windows.
class TwoHmosAndPhilHealthOverAStay : public app_tests::ReceivableStay {
protected:
    void SetUp() override
    {
        ReceivableStay::SetUp();
        server_->SetClock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        laboratoryAndFee();
        data_->Execute(
            "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
            "TransDate) VALUES ('7000771', 'PHIC7771', 'MC', '', 1, 400, 'C', '2026-12-08 10:00:00')");
        partitionFromLedger({{"C0021", "300", ""}, {"C0001", "200", ""}});
        hmos = QStringList{"C0021", "C0001"};
    }

    QStringList hmos;

    static Currency cell(ctlGrid& grid, int row, int col) { return lang::CurrencyOrZero(grid.GetText(row, col)); }

    // What a grid's line rows hold in a column, summed (the rows whose description is a line, ">>" on the hospital's).
    static Currency column(ctlGrid& grid, int col)
    {
        Currency sum;
        for (int row = 1; row < grid.Rows(); ++row)
            if (!grid.GetText(row, 0).trimmed().isEmpty())
                sum += cell(grid, row, col);
        return sum;
    }

    static std::string dump(ctlGrid& grid)
    {
        std::string out;
        for (int row = 0; row < grid.Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < 8; ++col)
                cells << grid.GetText(row, col);
            out += cells.join(" | ").toStdString() + "\n";
        }
        return out;
    }

    // The departmental allocation window of the stay's statement, the account `account` chosen in its combo; `work`
    // then works the window.
    template <class Window>
    void allocation(const QString& account, const std::function<void(Window&)>& work)
    {
        app_tests::Answers answers(app_tests::Answers::Questions::Yes);
        modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
        modals.On<frmStatementOfAccountOptions>([=, this](frmStatementOfAccountOptions& w) {
            modals.On<Window>([=](Window& b) {
                const QString name =
                    scalar("Select Company From Build_File..tbCoCompany Where AccountNum = " + db::Quote(account))
                        .toString()
                        .trimmed();
                int index = -1;
                for (int i = 0; i < b.cboAccount->count(); ++i)
                    if (b.cboAccount->itemText(i).trimmed() == name)
                        index = i;
                ASSERT_GE(index, 0) << name.toStdString();
                b.cboAccount->setFocus();
                b.cboAccount->setCurrentIndex(index);
                emit b.cboAccount->activated(index);
                ASSERT_EQ(b.txtAccountNum->text().trimmed(), account);
                work(b);
            });
            if (std::is_same_v<Window, frmSOABreakDownPartition>)
                w.mnuDepartmental->trigger();
            else
                w.mnuItemized->trigger();
            w.Unload();
        });
        openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
        told = answers.told;
    }
    QStringList told;
};

// "Apply All" for the second HMO in the departmental window: PhilHealth's 400.00 is taken off first, so the HMO is
// given at most what the lines leave after the discount and PhilHealth (600.00 of the laboratory, as the partition
// window says the patient owes after PhilHealth); the PHIC column carries PhilHealth's 400.00, credited to the stay on
// no charge line.
TEST_F(TwoHmosAndPhilHealthOverAStay, ApplyAllGivesAnHmoNothingPhilHealthPays)
{
    ASSERT_EQ(scalar("Select count(*) From Billing..tbTolvPartition Where IDNum = '7000771' And AccountNum In "
                     "('C0021', 'C0001')")
                  .toInt(),
              2);
    allocation<frmSOABreakDownPartition>(hmos[1], [](frmSOABreakDownPartition& b) {
        b.chkHMO->click();
        ctlGrid& hospital = *b.grdHospCharges;
        EXPECT_EQ(column(hospital, 4), Currency(400)) << dump(hospital);
        EXPECT_LE(column(hospital, 5), column(hospital, 2) - column(hospital, 3) - Currency(400)) << dump(hospital);
        b.Unload();
    });
}

// The same "Apply All" in the itemized window, for the second HMO: 600.00 at most on the laboratory.
TEST_F(TwoHmosAndPhilHealthOverAStay, ApplyAllItemByItemGivesAnHmoNothingPhilHealthPays)
{
    allocation<frmSOABreakdownPerItem>(hmos[1], [](frmSOABreakdownPerItem& b) {
        b.chkHMO->click();
        // The itemized grid: department, item code and name, then Amount, Discount, PHIC and HMO/Comp.
        ctlGrid& hospital = *b.grdHospCharges;
        EXPECT_EQ(column(hospital, 6), Currency(400)) << dump(hospital);
        EXPECT_LE(column(hospital, 7), column(hospital, 4) - column(hospital, 5) - Currency(400)) << dump(hospital);
        b.Unload();
    });
}

// The first HMO given its 300.00 of the laboratory and saved; then "Apply All" for the second HMO, saved. The
// laboratory's 1,000.00, of which PhilHealth pays 400.00, is not allocated beyond the 600.00 left: the second HMO is
// given no more than what PhilHealth and the first HMO left, or its save is refused.
TEST_F(TwoHmosAndPhilHealthOverAStay, ALineSharedByTwoHmosIsNotAllocatedBeyondWhatPhilHealthLeaves)
{
    allocation<frmSOABreakDownPartition>("C0021", [](frmSOABreakDownPartition& b) {
        ctlGrid& hospital = *b.grdHospCharges;
        int row = 0;
        for (int r = 1; r < hospital.Rows() && row == 0; ++r)
            if (hospital.GetText(r, 0).trimmed() == "LB")
                row = r;
        ASSERT_GT(row, 0) << dump(hospital);
        EXPECT_EQ(lang::CurrencyOrZero(typeInGrid(hospital, row, 5, "300")), Currency(300));
        support::Click(b.optOptions);
        if (b.IsLoaded())
            b.Unload();
    });
    const QStringList first = told;
    const QString shares =
        "Select IsNull(Sum(HMO), 0) From Billing..tbBillHMOCharges_Ver1 Where IDNum = '7000771' And RevenueID = 'LB'";
    ASSERT_EQ(lang::CCur(scalar(shares)), Currency(300)) << first.join(" | ").toStdString();
    allocation<frmSOABreakDownPartition>("C0001", [](frmSOABreakDownPartition& b) {
        b.chkHMO->click();
        support::Click(b.optOptions);
        if (b.IsLoaded())
            b.Unload();
    });
    EXPECT_LE(lang::CCur(scalar(shares)), Currency(600)) << told.join(" | ").toStdString();
}

// Each account of the shared stay billed what the partition gives it: the transmittal of each HMO offers its share,
// and each account's statement states it as due from the account; the patient owes what PhilHealth and the HMOs
// leave (1,500.00 less 400.00, 300.00 and 200.00, the doctor's fee on the employer's part as the partition left it).
TEST_F(TwoHmosAndPhilHealthOverAStay, EachHmosTransmittalAndStatementBillItsShare)
{
    EXPECT_EQ(transmittalOffer("C0021", stay), Currency(300));
    EXPECT_EQ(transmittalOffer("C0001", stay), Currency(200));
    EXPECT_EQ(statementOf("C0021", 10), Currency(300));
    EXPECT_EQ(statementOf("C0001", 10), Currency(200));
    const Currency employer = statementOf("E0777", 10);
    EXPECT_EQ(employer + Currency(300) + Currency(200) + Currency(400), Currency(1500))
        << lang::PlainAmount(employer).toStdString();
}

// The two-HMO window of the statement (the client that bills two HMOs on one statement): the laboratory's 1,000.00
// shared 300.00 to the primary account and 200.00 to the second HMO; the patient's excess on the hospital bill is what
// PhilHealth's 400.00 and the two HMOs leave, 100.00, on the line and in the window's total.
TEST_F(TwoHmosAndPhilHealthOverAStay, ThePatientsExcessOverTwoHmosCountsWhatPhilHealthPays)
{
    const QString was = ModTOLV::ClientCode;
    ModTOLV::ClientCode = "YUTE";
    const auto lineExcess = std::make_shared<QString>(), hbExcess = std::make_shared<QString>();
    app_tests::Answers answers(app_tests::Answers::Questions::Yes);
    modals.On<frmReportViewervbModal>([](frmReportViewervbModal&) {});
    modals.On<frmStatementOfAccountOptions>([=, this](frmStatementOfAccountOptions& w) {
        modals.On<frmSOABreakDownPartitionVer2>([=](frmSOABreakDownPartitionVer2& b) {
            support::Activate(&b);
            if (!b.chkMultipleCompany->isChecked())
                b.chkMultipleCompany->click();
            support::Focus(b.txtAccount);
            b.txtAccount->selectAll();
            support::Type(b.txtAccount, "C0001");
            support::Press(b.txtAccount, Qt::Key_Tab);
            ctlGrid& hospital = *b.grdHospCharges;
            int row = 0;
            for (int r = 1; r < hospital.Rows() && row == 0; ++r)
                if (hospital.GetText(r, 0).trimmed() == "LB")
                    row = r;
            ASSERT_GT(row, 0) << dump(hospital);
            typeInGrid(hospital, row, 5, "300");
            typeInGrid(hospital, row, 6, "200");
            *lineExcess = hospital.GetText(row, 7);
            *hbExcess = b.txtHBExcess->text();
            b.Unload();
        });
        w.mnuDepartmental->trigger();
        w.Unload();
    });
    openLedger(stay, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); });
    ModTOLV::ClientCode = was;
    EXPECT_EQ(lang::CurrencyOrZero(*lineExcess), Currency(100)) << lineExcess->toStdString();
    EXPECT_EQ(lang::CurrencyOrZero(*hbExcess), Currency(100)) << hbExcess->toStdString() << " " << answers.all();
}

// Two laboratory items of one revenue code (LB101 1,000.00 and LB102 800.00) given the first HMO's 300.00 item by item
// in the itemized window, 200.00 and 100.00, and saved: opened again, each item shows its own share, and the stored
// allocation holds each item's own.
TEST_F(TwoHmosAndPhilHealthOverAStay, EachItemOfARevenueCodeKeepsItsOwnShare)
{
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                   "TransDate) VALUES ('7000771', 'CS7772', 'LB', 'LB102', 1, 800, 'D', '2026-12-03 09:00:00')");
    const auto rowOfItem = [](ctlGrid& grid, const QString& item) {
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.GetText(r, 2).trimmed() == item)
                return r;
        return 0;
    };
    allocation<frmSOABreakdownPerItem>("C0021", [&](frmSOABreakdownPerItem& b) {
        ctlGrid& hospital = *b.grdHospCharges;
        const int first = rowOfItem(hospital, "LB101"), second = rowOfItem(hospital, "LB102");
        ASSERT_TRUE(first > 0 && second > 0) << dump(hospital);
        typeInGrid(hospital, first, 7, "200");
        typeInGrid(hospital, second, 7, "100");
        support::Click(b.optOptions);
        if (b.IsLoaded())
            b.Unload();
    });
    const QStringList saved = told;
    QString shown;
    allocation<frmSOABreakdownPerItem>("C0021", [&](frmSOABreakdownPerItem& b) {
        ctlGrid& hospital = *b.grdHospCharges;
        const int first = rowOfItem(hospital, "LB101"), second = rowOfItem(hospital, "LB102");
        ASSERT_TRUE(first > 0 && second > 0) << dump(hospital);
        shown = hospital.GetText(first, 7) + " " + hospital.GetText(second, 7);
        b.Unload();
    });
    EXPECT_EQ(shown, "200.00 100.00") << saved.join(" | ").toStdString();
}

// The second HMO given its 200.00 on the first laboratory item (LB101) in the departmental window and saved; then the
// first HMO given its 300.00 on the second item (LB102, 800.00, nobody's share yet) in the itemized window: the save
// is checked against LB102's own allocation, not the laboratory's earlier one, and is kept.
TEST_F(TwoHmosAndPhilHealthOverAStay, AnItemsShareIsCheckedAgainstThatItemsAllocation)
{
    data_->Execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr, "
                   "TransDate) VALUES ('7000771', 'CS7772', 'LB', 'LB102', 1, 800, 'D', '2026-12-03 09:00:00')");
    allocation<frmSOABreakDownPartition>("C0001", [](frmSOABreakDownPartition& b) {
        ctlGrid& hospital = *b.grdHospCharges;
        int row = 0;
        for (int r = 1; r < hospital.Rows() && row == 0; ++r)
            if (hospital.GetText(r, 7).trimmed() == "LB101")
                row = r;
        ASSERT_GT(row, 0) << dump(hospital);
        typeInGrid(hospital, row, 5, "200");
        support::Click(b.optOptions);
        if (b.IsLoaded())
            b.Unload();
    });
    ASSERT_EQ(lang::CCur(scalar("Select IsNull(Sum(HMO), 0) From Billing..tbBillHMOCharges_Ver1 Where IDNum = "
                                "'7000771' And AccountNum = 'C0001' And ItemID = 'LB101'")),
              Currency(200))
        << told.join(" | ").toStdString();
    const auto rowOfItem = [](ctlGrid& grid, const QString& item) {
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.GetText(r, 2).trimmed() == item)
                return r;
        return 0;
    };
    allocation<frmSOABreakdownPerItem>("C0021", [&](frmSOABreakdownPerItem& b) {
        ctlGrid& hospital = *b.grdHospCharges;
        const int second = rowOfItem(hospital, "LB102");
        ASSERT_GT(second, 0) << dump(hospital);
        typeInGrid(hospital, second, 7, "300");
        support::Click(b.optOptions);
        if (b.IsLoaded())
            b.Unload();
    });
    const QStringList saved = told;
    QString shown;
    allocation<frmSOABreakdownPerItem>("C0021", [&](frmSOABreakdownPerItem& b) {
        ctlGrid& hospital = *b.grdHospCharges;
        const int second = rowOfItem(hospital, "LB102");
        ASSERT_GT(second, 0) << dump(hospital);
        shown = hospital.GetText(second, 7);
        b.Unload();
    });
    EXPECT_EQ(shown, "300.00") << saved.join(" | ").toStdString();
}

// The stay's laboratory package saved after the partition (ten fecalyses for 500.00 against the laboratory's
// 1,000.00): the package deal lowers the bill, and the HMOs still bill their shares; the employer's statement states
// what is left of the lower bill after PhilHealth and the two HMOs.
TEST_F(TwoHmosAndPhilHealthOverAStay, APackageDealLowersTheBillAndLeavesEachHmoItsShare)
{
    const Currency moved = savePackageDeal();
    ASSERT_NE(moved, Currency());
    EXPECT_EQ(transmittalOffer("C0021", stay), Currency(300));
    EXPECT_EQ(transmittalOffer("C0001", stay), Currency(200));
    const Currency employer = statementOf("E0777", 10);
    EXPECT_EQ(employer + Currency(300) + Currency(200) + Currency(400), Currency(1500) + moved)
        << "employer " << lang::PlainAmount(employer).toStdString() << ", the deal moved "
        << lang::PlainAmount(moved).toStdString();
}

} // namespace
