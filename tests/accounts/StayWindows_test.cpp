/*
 * Drives the windows that work on one stay as a clerk would: account-number update, zoning,
 * credit-investigation file and emergency-room findings. The tests open a window, type and click,
 * then check its boxes, the Billing calls in order, the stored rows and the clerk's log remarks.
 * An expected message is queued before the action that raises it, and the checks of a modal window
 * are registered before Show, because they run while it is up. Failures come from refused
 * procedures, unconnected components or a second connection that changes the stay between load and
 * save.
 */
#include "AccountsFixture.h"
#include "accounts/StayAccountMove.h"
#include "accounts/frmCIFile.h"
#include "accounts/frmERFile.h"
#include "accounts/frmUpDateAccountNum.h"
#include "accounts/frmZoningEntry.h"
#include "platform/db/Error.h"
#include "platform/lang/Amounts.h"
#include "platform/localserver/Registry.h"
#include "platform/ui/MaskedEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

// The statements are compared as whole strings because the window tests below look for the same
// texts in the call log. The blanks count: two follow the stay number in the account and zoning
// calls, and three stand before the hospital bill.
TEST(StayWindowStatements, TheirTextsWithTheirBlanks)
{
    EXPECT_EQ(accounts::UpdateAccountNumSql("0000501", "C0002", "00123"),
              "Billing..sp_TOLV_UpdateAccountNum '0000501',  'C0002', '00123'");
    EXPECT_EQ(accounts::SaveZoningSql("0000501", "Z1", "", "1500", "250.5"),
              "Billing..sp_TOLV_SaveZoning '0000501',  'Z1', '',   '1500', '250.5'");
    // An apostrophe is doubled, so D'ARC travels as 'D''ARC' and does not end the SQL text early.
    // An empty argument is still sent, as ''.
    EXPECT_EQ(accounts::UpdateRemarksSql("0000501", "D'ARC", ""),
              "Billing..sp_TOLV_UpdateRemarks '0000501', 'D''ARC', ''");
    EXPECT_EQ(accounts::LoadERFindingsSql("P0000701"), "Billing..sp_TOLV_LoadERFindings 'P0000701'");
}

// Gives clerk 00123 a log row with empty Remarks, so each test counts the remarks its windows
// write from nothing.
class StayWindowsTest : public AccountsTest {
protected:
    // Splits the row's Remarks at the semicolons in the order they stand. Empty parts are dropped,
    // so an untouched row gives an empty list and a closing semicolon adds no entry.
    QStringList logRemarks()
    {
        return scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE EmployeeID = '00123'")
            .toString()
            .split(';', Qt::SkipEmptyParts);
    }
    void SetUp() override
    {
        // The base class goes first, since the log row is added to the database it prepares.
        AccountsTest::SetUp();
        exec({"INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, LogInDate, Remarks) VALUES ('00123', '2026-12-13 "
              "08:00:00', '')"});
    }
};

// Moves one stay twice, from C0001 to C0002 and then to the personal account, whose number is the
// patient's hospital number. The second opening must load what the first save stored.
TEST_F(StayWindowsTest, AccountUpdateToACompanyAndToPersonal)
{
    frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
    w.Open("00001001", "0000501", ui::Modeless);
    support::Activate(&w);
    EXPECT_EQ(billingCalls(), QStringList{"Billing..sp_TOLV_LoadAccountNumFromtbPatient '0000501'"});
    EXPECT_EQ(w.txtAccountNum->text(), "C0001");
    EXPECT_EQ(w.txtCompany->text(), "MABUHAY HEALTH PLAN");
    EXPECT_EQ(w.txtAccount[0]->text(), "");
    EXPECT_EQ(w.txtRoom->text(), "W101");
    // Save stays disabled until an account has been accepted; here that happens when Tab leaves
    // the account box and the lookup finds the company.
    EXPECT_FALSE(w.optOptions[0]->isEnabled());

    support::Focus(w.txtAccount[0]);
    // Typed in lower case on purpose: the lookup still finds the company, and the save sends
    // C0002.
    w.txtAccount[0]->setText("c0002");
    QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
    EXPECT_EQ(w.txtAccount[1]->text(), "LUNTIAN SHIPPING");
    ASSERT_TRUE(w.optOptions[0]->isEnabled());
    // Leaves only the save's own calls in the log, without those of the opening and the lookup.
    connection_->Log().Clear();
    dialogs.Expect("Data successfully saved!").WithTitle("Notification");
    support::Click(w.optOptions[0]);
    const QStringList calls = billingCalls();
    // The account name is read and the account changed inside the transaction, while the
    // receivable refresh comes after the commit. That order lets the account stand when the
    // refresh fails, as a later test checks. Only the first five calls are compared, so further
    // ones do not matter here.
    EXPECT_EQ(calls.mid(0, 5),
              (QStringList{"BEGIN TRANSACTION", "Billing..sp_Tolv_GetAccountName 'C0002'",
                           "Billing..sp_TOLV_UpdateAccountNum '0000501',  'C0002', '00123'", "COMMIT TRANSACTION",
                           "Billing..spTolv_UpdateReceivableInfo '0000501', NULL ,'00123'"}));
    EXPECT_EQ(scalar("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '0000501'").toString(), "C0002");
    // The remark names the account the window loaded, C0001, and not the new one.
    EXPECT_EQ(logRemarks(), QStringList{"Click Save (Update Account Number Form) C0001"});
    EXPECT_FALSE(w.IsLoaded());

    // The personal account: its remark at once, then the save names the account loaded (now C0002).
    w.Open("00001001", "0000501", ui::Modeless);
    support::Activate(&w);
    EXPECT_EQ(w.txtCompany->text(), "LUNTIAN SHIPPING");
    support::Click(w.cmdPersonal);
    EXPECT_EQ(w.txtAccount[0]->text(), "00001001");
    EXPECT_EQ(w.txtAccount[1]->text(), "PERSONAL");
    dialogs.Expect("Data successfully saved!");
    support::Click(w.optOptions[0]);
    // The first entry belongs to the save to C0002 and is skipped. The Personal button writes its
    // remark on the click, so that remark stands before the one of the save.
    EXPECT_EQ(logRemarks().mid(1),
              (QStringList{"Update Account PERSONAL #0000501", "Click Save (Update Account Number Form) C0002"}));
    w.Open("00001001", "0000501", ui::Modeless);
    EXPECT_EQ(w.txtCompany->text(), "PERSONAL");
    w.Unload();
}

TEST_F(StayWindowsTest, AccountUpdateRefusalsAndASecondOpening)
{
    frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
    w.Open("00001001", "0000501", ui::Modeless);
    support::Activate(&w);
    support::Focus(w.txtAccount[0]);
    w.txtAccount[0]->setText("ZZZ");
    dialogs.Expect("Account Code does not exist...");
    QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
    // An unknown code holds the focus in its box and leaves Save disabled, so the clerk has to
    // correct it before going on.
    EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtAccount[0]));
    EXPECT_FALSE(w.optOptions[0]->isEnabled());
    support::Activate(&w); // back from the company list
    // The hospital number typed exactly is the personal account, without the personal remark.
    w.txtAccount[0]->setText("00001001");
    QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
    EXPECT_EQ(w.txtAccount[1]->text(), "PERSONAL");
    EXPECT_TRUE(logRemarks().isEmpty());

    // Opened again for the visit: the window shows, and would save, the visit.
    w.Open("00001001", "P0000701", ui::Modeless);
    // The window was not unloaded in between and still held the admission with an account typed
    // in. Opening must replace the loaded account and the guarantor as well as the stay number.
    EXPECT_EQ(w.txtIDNum->text(), "P0000701");
    EXPECT_EQ(w.txtAccountNum->text(), "C0002");
    EXPECT_EQ(w.txtGuarantor[4]->text(), "PORT AREA");
    // Cancel asks first; once answered with Yes it writes its own remark and unloads the window
    // without a save.
    dialogs.Expect("Are you sure you want to exit w/o saving?").WithTitle("Vreification").Answer(ui::vbYes);
    support::Click(w.optOptions[1]);
    EXPECT_EQ(logRemarks(), QStringList{"Click Cancel (Update Account Number Form)"});
    EXPECT_FALSE(w.IsLoaded());
}

// Checks the zone twice: the lookup enables Save, and the save itself looks at the box again,
// since the zone can be emptied after a good lookup.
TEST_F(StayWindowsTest, ZoningSendsItsTextAndRefusesAnEmptyZone)
{
    exec({"INSERT INTO Build_File..tbCoBarangay (Barangay, Zone) VALUES ('SAN ROQUE', 'Z07')"});
    frmZoningEntry& w = frmZoningEntry::Default();
    w.Open("00001001", "P0000701", ui::Modeless);
    support::Activate(&w);
    EXPECT_EQ(w.txtAccountNum->text(), "C0002");
    EXPECT_EQ(w.txtdcrDate->Text(), "01/15/2026");
    EXPECT_EQ(w.txtHospNum->text(), "00001001");
    EXPECT_FALSE(w.optOptions[0]->isEnabled());
    support::Focus(w.txtBarangay[0]);
    w.txtBarangay[0]->setText("san roque");
    QTest::keyClick(w.txtBarangay[0], Qt::Key_Tab);
    // The clerk types the barangay's name into the first box. On leaving it, that box takes the
    // zone and the second box takes the name, so SAN ROQUE becomes Z07 beside SAN ROQUE.
    EXPECT_EQ(w.txtBarangay[0]->text(), "Z07");
    EXPECT_EQ(w.txtBarangay[1]->text(), "SAN ROQUE");
    // Save was enabled by the lookup and is still enabled with the box empty, so the click reaches
    // the check made on saving.
    w.txtBarangay[0]->clear();
    dialogs.Expect("Please enter patient's barangay!").WithTitle("Warning");
    support::Click(w.optOptions[0]);
    w.txtBarangay[0]->setText("Z07");
    connection_->Log().Clear();
    dialogs.Expect("Data successfully saved!").WithTitle("Notification");
    support::Click(w.optOptions[0]);
    // The third argument is the discharge date as its box shows it. The two amounts are taken from
    // the window's own boxes, so the expectation holds whatever the visit's bill comes to.
    EXPECT_EQ(billingCalls(), (QStringList{"BEGIN TRANSACTION",
                                           "Billing..sp_TOLV_SaveZoning 'P0000701',  'Z07', '01/15/2026',   '" +
                                               w.txtHospitalBill->text() + "', '" + w.txtMedicalFee->text() + "'",
                                           "COMMIT TRANSACTION"}));
    EXPECT_EQ(scalar("SELECT Zone FROM Billing..tbTolvZoning WHERE IDNum = 'P0000701'").toString(), "Z07");
}

// The zoning keeps the stay's amounts as the bill gives them: a figure typed over the hospital bill or the medical fee
// never reaches the zoning, which stores the amounts the window read.
TEST_F(StayWindowsTest, ZoningKeepsTheStaysAmountsWhateverIsTypedOverThem)
{
    exec({"INSERT INTO Build_File..tbCoBarangay (Barangay, Zone) VALUES ('SAN ROQUE', 'Z07')"});
    frmZoningEntry& w = frmZoningEntry::Default();
    w.Open("00001001", "P0000701", ui::Modeless);
    support::Activate(&w);
    const QString bill = w.txtHospitalBill->text();
    const QString fee = w.txtMedicalFee->text();
    // The figures are sent as key events because setText changes a QLineEdit even where a clerk's
    // keys would not. Both boxes must still show what they showed before.
    for (QLineEdit* box : {w.txtHospitalBill.data(), w.txtMedicalFee.data()})
        QTest::keyClicks(box, "100.125");
    EXPECT_EQ(w.txtHospitalBill->text(), bill);
    EXPECT_EQ(w.txtMedicalFee->text(), fee);
    support::Focus(w.txtBarangay[0]);
    w.txtBarangay[0]->setText("san roque");
    QTest::keyClick(w.txtBarangay[0], Qt::Key_Tab);
    w.txtBarangay[0]->clear();
    dialogs.Expect("Please enter patient's barangay!").WithTitle("Warning");
    support::Click(w.optOptions[0]);
    w.txtBarangay[0]->setText("Z07");
    dialogs.Expect("Data successfully saved!").WithTitle("Notification");
    support::Click(w.optOptions[0]);
    // Compared as amounts and not as texts, because the box and the database column may write the
    // same number differently.
    EXPECT_EQ(lang::CurrencyOrZero(
                  scalar("SELECT HospitalBill FROM Billing..tbTolvZoning WHERE IDNum = 'P0000701'").toString()),
              lang::CurrencyOrZero(bill));
    EXPECT_EQ(lang::CurrencyOrZero(
                  scalar("SELECT MedicalFee FROM Billing..tbTolvZoning WHERE IDNum = 'P0000701'").toString()),
              lang::CurrencyOrZero(fee));
}

// The zoning keeps the stay's amounts as its window read them: a charge posted on another workstation while it
// was open would leave the zoning a hospital bill the stay no longer has. The save is refused naming both amounts.
TEST_F(StayWindowsTest, AZoningOverAmountsChangedOnAnotherWorkstationIsRefused)
{
    // The visit starts with one charge of 1,000, which is the hospital bill the window reads on
    // opening.
    exec({"INSERT INTO Build_File..tbCoBarangay (Barangay, Zone) VALUES ('SAN ROQUE', 'Z07')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) VALUES "
          "('P0000701', 'C000020AR', 'LB', 1, 1000, '2026-12-12 09:30', 'D')"});
    frmZoningEntry& w = frmZoningEntry::Default();
    w.Open("00001001", "P0000701", ui::Modeless);
    support::Activate(&w);
    support::Focus(w.txtBarangay[0]);
    w.txtBarangay[0]->setText("san roque");
    QTest::keyClick(w.txtBarangay[0], Qt::Key_Tab);
    ASSERT_EQ(w.txtBarangay[0]->text(), "Z07");
    support::Focus(w.txtBarangay[0]);
    w.txtBarangay[0]->setText("Z07");
    // Posted after the window has read its amounts and before Save, which makes the bill 1,000 +
    // 500 = 1,500.00. Posted before the opening, it would be part of what the window loaded and
    // there would be nothing to refuse.
    SecondWorkstation()->Execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, "
                                 "TransDate, DrCr) VALUES ('P0000701', 'C000021AR', 'LB', 1, 500, '2026-12-13 09:30', "
                                 "'D')");
    // Both amounts are named, now and then, even though only the hospital bill changed; the
    // medical fee is 0.00 both times.
    dialogs
        .Expect("The amounts of stay P0000701 were changed on another workstation since they were loaded: the "
                "hospital bill is 1,500.00 now, 1,000.00 then; the medical fee 0.00 now, 0.00 then. Nothing was saved: "
                "please close the window and open it again.\nThere was an error in saving the data!")
        .WithStyle(ui::vbCritical)
        .WithTitle("Error");
    support::Click(w.optOptions[0]);
    EXPECT_TRUE(w.IsLoaded());
    // Counts the whole table, so a row left under another stay number would fail too.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvZoning").toInt(), 0);
    w.Unload();
}

TEST_F(StayWindowsTest, CreditInvestigationRemarkIsSavedAndSeenNextTime)
{
    modals.On<frmCIFile>([this](frmCIFile& f) {
        EXPECT_EQ(f.txtAccount[0]->text(), "C0001");
        EXPECT_EQ(f.txtPatientName[0]->text(), "CRUZ");
        support::Type(f.txtRemark, "pays o'clock");
        // The remark box puts letters in upper case and drops the apostrophe as they are typed:
        // pays o'clock becomes PAYS OCLOCK. The statement below therefore has no doubled quote.
        EXPECT_EQ(f.txtRemark->text(), "PAYS OCLOCK");
        connection_->Log().Clear();
        dialogs.Expect("Data was successfully saved!").WithTitle("Notifiction");
        support::Click(f.cmdSave);
        EXPECT_EQ(billingCalls(),
                  (QStringList{"BEGIN TRANSACTION", "Billing..sp_TOLV_UpdateRemarks '0000501', 'PAYS OCLOCK', ''",
                               "COMMIT TRANSACTION"}));
    });
    frmCIFile& w = frmCIFile::Default();
    // Both numbers are set before Show, which loads the stay they name.
    w.HospNum = "00001001";
    w.AdmissionNumber = "0000501";
    w.Show(ui::Modal);
    // The second showing gets a handler that only reads, so the saved remark must appear without
    // being typed again.
    modals.On<frmCIFile>([](frmCIFile& f) { EXPECT_EQ(f.txtRemark->text(), "PAYS OCLOCK"); });
    w.Show(ui::Modal);
}

// Two clerks open one admission's credit-investigation file before either saves: the second save would put the
// first clerk's remark away. It is refused naming what changed, and not told as done.
TEST_F(StayWindowsTest, ARemarkRewrittenOnAnotherWorkstationIsNotWrittenOver)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    // An instance of its own, so that both files are open at once while the first clerk has the
    // default one.
    frmCIFile second;
    // The order carries the test: the first window has loaded, then the second loads, saves and
    // closes, and only then does the first save with the remark it loaded out of date.
    modals.On<frmCIFile>([&](frmCIFile& first) {
        support::Type(first.txtRemark, "pays late");
        AsWorkstation(other, [&] {
            second.HospNum = "00001001";
            second.AdmissionNumber = "0000501";
            second.Show(ui::Modeless);
            support::Type(second.txtRemark, "pays cash");
            dialogs.Expect("Data was successfully saved!");
            support::Click(second.cmdSave);
            EXPECT_FALSE(second.IsLoaded());
        });
        dialogs
            .Expect("The remark of admission 0000501 was changed on another workstation since it was loaded "
                    "(Remarks). Nothing was saved: please close the window and open it again.\nThere was an error "
                    "in saving!")
            .WithStyle(ui::vbCritical)
            .WithTitle("Error");
        support::Click(first.cmdSave);
        EXPECT_TRUE(first.IsLoaded());
        // The refused save leaves the window loaded, so the test unloads it itself.
        first.Unload();
    });
    frmCIFile& w = frmCIFile::Default();
    w.HospNum = "00001001";
    w.AdmissionNumber = "0000501";
    w.Show(ui::Modal);
    // The second clerk's remark is what remains, in the upper case its box gave it.
    EXPECT_EQ(scalar("SELECT Remarks FROM Patient_Data..tbPatient2 WHERE IDNum = '0000501'").toString(), "PAYS CASH");
}

// The row exists but its findings are NULL, which must read as empty text and not as a failed
// load, so no message is expected.
TEST_F(StayWindowsTest, EmergencyRoomFindingsShowNullAsEmpty)
{
    exec({"INSERT INTO Patient_Data..tbERFindings (IDNum, Findings) VALUES ('P0000701', NULL)"});
    modals.On<frmERFile>([this](frmERFile& f) {
        EXPECT_EQ(billingCalls(), QStringList{"Billing..sp_TOLV_LoadERFindings 'P0000701'"});
        // One box holds the whole name here, put together as last name, comma, first and middle
        // name; the credit-investigation file has separate boxes.
        EXPECT_EQ(f.txtPatientName->text(), "CRUZ, JUAN PEREZ");
        EXPECT_EQ(f.txtFindings->toPlainText(), "");
    });
    frmERFile& w = frmERFile::Default();
    w.AdmissionNumber = "P0000701";
    w.Show(ui::Modal);
}

// Each window fails in a block of its own, so a refused procedure is in force for that window
// only. The windows still open after the message, because the clerk needs to see which stay it was
// about.
TEST_F(StayWindowsTest, AFailedLoadIsToldAndShowsNothingButTheStaysNumbers)
{
    {
        // The account-number update: an account can still be given to the stay.
        ProcedureRefused refused("sp_TOLV_LoadAccountNumFromtbPatient");
        frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
        dialogs.Expect("Server is down.").WithStyle(ui::vbCritical);
        w.Open("00001001", "0000501", ui::Modeless);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(w.txtIDNum->text(), "0000501");
        // The stay number comes from Open and survives; these boxes depend on the load that
        // failed, so they stay empty.
        for (QLineEdit* box : {w.txtAccountNum.data(), w.txtPatientName[0], w.txtGuarantor[0], w.txtRoom.data()})
            EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
        // The personal account needs only the hospital number, which Open was given, so the button
        // works without the loaded data.
        EXPECT_TRUE(w.cmdPersonal->isEnabled());
        w.Unload();
    }
    {
        // Zoning: the bill totals fail after the stay's boxes were filled; none of them stays.
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        frmZoningEntry& w = frmZoningEntry::Default();
        dialogs.Expect("The billing component is not connected.").WithStyle(ui::vbCritical);
        w.Open("00001001", "P0000701", ui::Modeless);
        EXPECT_TRUE(w.IsLoaded());
        // These boxes had been filled and must be emptied again, even the hospital number, so that
        // half a stay is not taken for a whole one.
        for (QLineEdit* box : {w.txtHospNum.data(), w.txtAccountNum.data(), w.txtPatientName[0], w.txtAddress[0]})
            EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
        EXPECT_EQ(w.txtdcrDate->Text(), "  /  /    ");
        EXPECT_FALSE(w.optOptions[0]->isEnabled());
        w.Unload();
    }
    {
        // The credit-investigation file, with the patient search gone.
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        // This pointer leads into the patient search object, so it is set again as soon as that
        // object is replaced. Left as it was, it would point into the old one, which the
        // assignment may have destroyed.
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        modals.On<frmCIFile>([](frmCIFile& f) {
            EXPECT_EQ(f.txtIDNum->text(), "0000501");
            EXPECT_EQ(f.txtPatientName[0]->text(), "");
            EXPECT_EQ(f.txtRemark->text(), "");
        });
        frmCIFile& w = frmCIFile::Default();
        w.HospNum = "00001001";
        w.AdmissionNumber = "0000501";
        dialogs.Expect("The patient search is not connected.").WithStyle(ui::vbCritical);
        w.Show(ui::Modal);
        // The checks sit in the handler and would be skipped without a sound if the window never
        // appeared, so the count confirms that it was shown once.
        EXPECT_EQ(modals.Shown<frmCIFile>(), 1);
    }
    {
        ProcedureRefused refused("sp_TOLV_LoadERFindings");
        modals.On<frmERFile>([](frmERFile& f) {
            EXPECT_EQ(f.txtIDNum->text(), "P0000701");
            EXPECT_EQ(f.txtPatientName->text(), "");
            EXPECT_EQ(f.txtFindings->toPlainText(), "");
        });
        frmERFile& w = frmERFile::Default();
        w.AdmissionNumber = "P0000701";
        dialogs.Expect("Server is down.").WithStyle(ui::vbCritical);
        w.Show(ui::Modal);
        EXPECT_EQ(modals.Shown<frmERFile>(), 1);
    }
}

// One message says why and what it means: the server's text, then the window's sentence.
TEST_F(StayWindowsTest, ARefusedSaveShowsTheServersTextWithTheWindowsSentenceAndKeepsTheWindow)
{
    {
        // Only the update procedure is refused, so the opening and the lookup work as usual and
        // the failure comes at the save itself.
        ProcedureRefused refused("sp_TOLV_UpdateAccountNum");
        frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
        w.Open("00001001", "0000501", ui::Modeless);
        support::Activate(&w);
        support::Focus(w.txtAccount[0]);
        w.txtAccount[0]->setText("c0002");
        QTest::keyClick(w.txtAccount[0], Qt::Key_Tab);
        dialogs.Expect("Server is down.\nThere was an error in saving the data!")
            .WithStyle(ui::vbCritical)
            .WithTitle("Error");
        support::Click(w.optOptions[0]);
        // The window stays loaded after the refusal, so the clerk does not lose the stay and can
        // try again.
        EXPECT_TRUE(w.IsLoaded());
        w.Unload();
    }
    {
        ProcedureRefused refused("sp_TOLV_UpdateRemarks");
        modals.On<frmCIFile>([this](frmCIFile& f) {
            support::Type(f.txtRemark, "pays late");
            dialogs.Expect("Server is down.\nThere was an error in saving!")
                .WithStyle(ui::vbCritical)
                .WithTitle("Error");
            support::Click(f.cmdSave);
            EXPECT_TRUE(f.IsLoaded());
            f.Unload();
        });
        frmCIFile& w = frmCIFile::Default();
        w.HospNum = "00001001";
        w.AdmissionNumber = "0000501";
        w.Show(ui::Modal);
    }
}

// The refresh runs after the commit, so its failure is told with the server's text alone, without
// the sentence about an error in saving. The window closes as after any finished save.
TEST_F(StayWindowsTest, ARefreshFailingAfterTheAccountCommitIsToldAndTheAccountStands)
{
    frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
    w.Open("00001001", "0000501", ui::Modeless);
    support::Activate(&w);
    support::Click(w.cmdPersonal);
    ProcedureRefused refused("spTolv_UpdateReceivableInfo");
    dialogs.Expect("Server is down.").WithStyle(ui::vbCritical);
    support::Click(w.optOptions[0]);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(scalar("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '0000501'").toString(), "00001001");
    // The save leaves its remark although the refresh failed, and names C0001, the account loaded,
    // though the stay now has the personal one.
    EXPECT_EQ(logRemarks(),
              (QStringList{"Update Account PERSONAL #0000501", "Click Save (Update Account Number Form) C0001"}));
}

TEST_F(StayWindowsTest, AStayThatCannotBeReadShowsItsNumbersAndTheServersText)
{
    // The registry is shared beyond this test, so the working procedure is kept here and
    // registered again right after the opening. A replacement left in place would refuse the load
    // to whatever runs next.
    const auto loadAccount = localserver::Registry::FindProcedure("Billing", "sp_TOLV_LoadAccountNumFromtbPatient");
    localserver::Registry::AddProcedure(
        "Billing", "sp_TOLV_LoadAccountNumFromtbPatient",
        [](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
            // The text is unlike the usual refusal, which shows that the clerk reads the server's
            // own words and not a fixed sentence.
            throw db::Error("The stay is locked by another workstation.");
        });
    frmUpDateAccountNum& w = frmUpDateAccountNum::Default();
    dialogs.Expect("The stay is locked by another workstation.");
    w.Open("00001001", "0000501", ui::Modeless);
    localserver::Registry::AddProcedure("Billing", "sp_TOLV_LoadAccountNumFromtbPatient", loadAccount);
    EXPECT_EQ(w.txtIDNum->text(), "0000501");
    EXPECT_EQ(w.txtHospNum->text(), "00001001");
    for (QLineEdit* box : {w.txtAccountNum.data(), w.txtRoom.data(), w.txtPatientName[0], w.txtGuarantor[0]})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    // An empty date box still holds its mask, so it is compared with the blank mask and not with
    // empty text.
    EXPECT_EQ(w.txtAdmDate->Text(), accounts::kEmptyDateBox);
    // No account has been chosen yet, so there is nothing to save.
    EXPECT_FALSE(w.optOptions[0]->isEnabled());
    w.Unload();
}

TEST_F(StayWindowsTest, ABarangayTypedWithAnEnyeIsUpperCasedWholeAndFound)
{
    exec({QStringLiteral("INSERT INTO Build_File..tbCoBarangay (Barangay, Zone) VALUES ('STO. NIÑO', 'Z09')")});
    frmZoningEntry& w = frmZoningEntry::Default();
    w.Open("00001001", "P0000701", ui::Modeless);
    support::Activate(&w);
    support::Focus(w.txtBarangay[0]);
    // Each key event takes its code from the upper-case letter but carries the text as typed: ñ
    // (U+00F1) goes with the code of Ñ (U+00D1). The capitals checked below are therefore the
    // window's own work.
    for (const QChar typed : QStringLiteral("sto. niño"))
        QTest::sendKeyEvent(QTest::Click, w.txtBarangay[0], Qt::Key(typed.toUpper().unicode()), QString(typed),
                            Qt::NoModifier);
    // Raising only the letters A to Z would leave NIñO here, which is not the name stored with the
    // zone.
    EXPECT_EQ(w.txtBarangay[0]->text(), QStringLiteral("STO. NIÑO"));
    QTest::keyClick(w.txtBarangay[0], Qt::Key_Tab);
    EXPECT_EQ(w.txtBarangay[0]->text(), "Z09");
    EXPECT_EQ(w.txtBarangay[1]->text(), QStringLiteral("STO. NIÑO"));
    w.Unload();
}
