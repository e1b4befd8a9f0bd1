#include "AccountsFixture.h"
#include "accounts/frmARRegistration.h"
#include "accounts/frmPatientProfile.h"
#include "lookup/frmKelvane.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MaskedEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

TEST(OpeningBalanceRules, LinesHeaderAndCodes)
{
    const QList<accounts::FeeRow> fees = {{"1001", "1500.00"}, {"1002", ""}, {"", "0.00"}};
    const QList<QStringList> lines =
        accounts::BeginningBalanceLines("O", "P0000801", "00001001", "0", fees, "00123", "DEMO");
    ASSERT_EQ(lines.size(), 2); // no bill line for 0; the row without an amount is skipped
    EXPECT_EQ(lines[0],
              (QStringList{"O", "P0000801", "00001001", "", "MD", "1001", "1", "1500.00", "00123", "OPD", "P", ""}));
    EXPECT_EQ(lines[1][5], ""); // an amount without a doctor is still written
    const QList<QStringList> truo =
        accounts::BeginningBalanceLines("I", "0000600", "00001001", "2500.5", {}, "00123", "TRUO");
    ASSERT_EQ(truo.size(), 1);
    EXPECT_EQ(truo[0], (QStringList{"I", "0000600", "00001001", "", "BF", "", "1", "2500.5", "00123", "OPD", "D", ""}));
    EXPECT_EQ(accounts::BeginningBalanceLines("I", "1", "2", "5", {}, "3", "DEMO")[0][4], "B5");

    EXPECT_EQ(accounts::BeginningBalanceHeader("00001001", "P0000801", QDate(2026, 12, 1), QDate(2026, 1, 31), "",
                                               "00123", "46", "O"),
              (QStringList{"00001001", "P0000801", "1/31/2026", "1/31/2026", "00001001", "02/28/2026", "", "", "", "",
                           "", "00123", "12/01/2026", "46", "O"}));

    struct Case {
        const char* text;
        const char* code;
    } statuses[] = {{"Child", "0"}, {"Single", "1"}, {"Divorced", "5"}, {"SINGLE", ""}, {"", ""}};
    for (const Case& c : statuses)
        EXPECT_EQ(accounts::CivilStatusCode(c.text), c.code) << c.text;
    EXPECT_EQ(accounts::PatientTypeLetter("OUT-PATIENT"), "O");
    EXPECT_EQ(accounts::PatientTypeLetter("In-Patient"), "I");
}

class RegistrationTest : public AccountsTest {
protected:
    frmARRegistration& open()
    {
        frmARRegistration& w = frmARRegistration::Default();
        w.Show(ui::Modeless);
        support::Activate(&w);
        return w;
    }
    // Names the patient and lets the master search answer with a hospital number ("" for none).
    void name(frmARRegistration& w, const QString& last, const QString& first, const QString& found)
    {
        w.txtPatientName[1]->setText(first);
        modals.On<frmKelvane>([found](frmKelvane& f) {
            f.HospNumber = found;
            f.Hide();
        });
        // A last name the patient database does not know is confirmed.
        if (!last.isEmpty() && last.toUpper() != "CRUZ")
            dialogs
                .Expect("The last name ' " + last +
                        " ' may not be spelled correctly. Select the 'Yes' botton if "
                        "correct or 'No' botton if not...")
                .Answer(ui::vbYes);
        w.txtPatientName[0]->clear();
        support::Type(w.txtPatientName[0], last);
        support::Press(w.txtPatientName[0], Qt::Key_Return);
        support::Activate(&w); // back from the master search
    }
    void fees(frmARRegistration& w, const QString& bill, const QString& amount)
    {
        w.txtAmount->setText(bill);
        w.grdProfFee->SetCellText(1, 2, "1001");
        w.grdProfFee->SetCellText(1, 4, amount);
        w.dtpAdmDate->SetValue(QDate(2026, 12, 1));
        w.dtpDcrDate->SetValue(QDate(2026, 12, 5));
    }
    int rows(const QString& table) { return scalar("SELECT count(*) FROM " + table).toInt(); }
};

TEST_F(RegistrationTest, AnExistingPersonIsLoadedLockedAndSavedInOneTransaction)
{
    // The province is shown as stored, blanks and all.
    exec({"UPDATE Patient_Data..tbMaster SET Town = ' PASIG ', Province = ' METRO MANILA ' "
          "WHERE HospNum = '00001001'"});
    frmARRegistration& w = open();
    EXPECT_EQ(w.txtHospNum->text(), "TO BE GENERATED");
    EXPECT_FALSE(w.cmdOptions[0]->isEnabled());
    EXPECT_EQ(w.dtpAdmDate->Value(), QDate(2026, 12, 12));
    name(w, "cruz", "JUAN", "00001001");
    EXPECT_EQ(w.txtHospNum->text(), "00001001");
    EXPECT_EQ(w.txtAddress[3]->text(), "PASIG,  METRO MANILA ");
    EXPECT_EQ(w.cboCivilStatus->currentText(), "Married");
    EXPECT_EQ(w.txtBirthDate->Text(), "03/07/1980");
    EXPECT_FALSE(w.txtPatientName[0]->isEnabled());
    EXPECT_TRUE(w.cmdOptions[0]->isEnabled());
    fees(w, "5000", "1500.00");
    connection_->Log().Clear();
    dialogs.Expect("Data successfully saved!");
    support::Click(w.cmdOptions[0]);
    QStringList calls = billingCalls();
    ASSERT_EQ(calls.size(), 7) << calls.join("\n").toStdString();
    EXPECT_EQ(calls[0], "BEGIN TRANSACTION");
    // The found person's record is read again inside the save, which writes it back only over what was loaded.
    EXPECT_EQ(calls[1], "Billing..sp_Tolv_Load_Master_File_Info '00001001'");
    calls.removeAt(1);
    EXPECT_TRUE(calls[1].startsWith("Billing..sp_TOLV_UpdateMasterFile '00001001', 'CRUZ', 'JUAN', 'PEREZ'"));
    EXPECT_EQ(calls[2], "Billing..sp_Tolv_ManualPosting  '00001001' , 'P0000001', '12/5/2026', '12/5/2026', "
                        "'00001001',  '01/05/2027', '', '', '', '', '', '00123', '12/01/2026', '46', 'O'");
    EXPECT_TRUE(
        calls[3].startsWith("BILLING..sp_TOLV_SaveCharges 'O', 'P0000001', '00001001', '', 'B5', '', '1', '5000'"));
    EXPECT_TRUE(calls[4].contains("'MD', '1001', '1', '1500.00'"));
    EXPECT_EQ(calls[5], "COMMIT TRANSACTION");
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(rows("Billing..tbBillOPDailyOut"), 2);
}

// Printed: "Data successfully saved!" for a stay discharged on November 30 and admitted on December 1. A discharge
// before the admission is refused before anything is sent; the same day is a stay of one day.
TEST_F(RegistrationTest, ADischargeBeforeTheAdmissionIsRefused)
{
    frmARRegistration& w = open();
    name(w, "SANTOS", "MARIA", "");
    fees(w, "5000", "");
    w.dtpDcrDate->SetValue(QDate(2026, 11, 30));
    connection_->Log().Clear();
    dialogs.Expect("Discharge date must not be earlier than the admission date...");
    support::Click(w.cmdOptions[0]);
    EXPECT_TRUE(billingCalls().isEmpty()) << billingCalls().join("\n").toStdString();
    EXPECT_EQ(rows("Billing..tbTolvMaster"), 0);
    w.dtpDcrDate->SetValue(QDate(2026, 12, 1));
    dialogs.Expect("Data successfully saved!");
    support::Click(w.cmdOptions[0]);
    EXPECT_EQ(rows("Billing..tbTolvMaster"), 1);
}

TEST_F(RegistrationTest, ARefusedLineLeavesNothingAndARetryReusesTheHospitalNumber)
{
    frmARRegistration& w = open();
    name(w, "SANTOS", "MARIA", "");
    EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.txtPatientName[2]));
    EXPECT_TRUE(w.cmdOptions[0]->isEnabled());
    fees(w, "0", "ABC");
    dialogs.Expect("Error converting data type varchar to money.").WithTitle("Error!");
    dialogs.Expect("There was an error in saving the data!");
    support::Click(w.cmdOptions[0]);
    const QString issued = w.HospNumber();
    EXPECT_FALSE(issued.isEmpty());
    EXPECT_EQ(w.txtHospNum->text(), "TO BE GENERATED");
    for (const char* table :
         {"Patient_Data..tbMaster WHERE HospNum <> '00001001'", "Billing..tbTolvMaster", "Billing..tbBillOPDailyOut"})
        EXPECT_EQ(rows(table), 0) << table;

    w.grdProfFee->SetCellText(1, 4, "750.00");
    dialogs.Expect("Data successfully saved!");
    support::Click(w.cmdOptions[0]);
    EXPECT_EQ(scalar("SELECT HospNum FROM Billing..tbTolvMaster").toString(), issued);
    EXPECT_EQ(scalar("SELECT LastName FROM Patient_Data..tbMaster WHERE HospNum = '" + issued + "'").toString(),
              "SANTOS");
    EXPECT_EQ(rows("Billing..tbBillOPDailyOut"), 1); // a bill of 0 writes no line
}

TEST_F(RegistrationTest, ANumberWithoutARecordIsToldAndThePersonEnteredAsNew)
{
    frmARRegistration& w = open();
    dialogs.Expect("Patient record could not be loaded.").WithStyle(ui::vbExclamation);
    name(w, "CRUZ", "JUAN", "00007777");
    EXPECT_EQ(w.txtHospNum->text(), "TO BE GENERATED");
    EXPECT_EQ(w.HospNumber(), "");
    for (QLineEdit* box : {w.txtAddress[0], w.txtZipCode.data(), w.txtAccount[0]})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_TRUE(w.txtPatientName[0]->isEnabled());
    EXPECT_TRUE(w.txtAddress[0]->isEnabled());
    EXPECT_TRUE(w.cmdOptions[0]->isEnabled());
    fees(w, "100", "200");
    dialogs.Expect("Data successfully saved!");
    support::Click(w.cmdOptions[0]);
    const QString issued = scalar("SELECT HospNum FROM Billing..tbTolvMaster").toString();
    EXPECT_NE(issued, "00007777");
    EXPECT_EQ(scalar("SELECT LastName FROM Patient_Data..tbMaster WHERE HospNum = '" + issued + "'").toString(),
              "CRUZ");
}

TEST_F(RegistrationTest, AnIssuerWithoutANumberStopsBeforeTheTransaction)
{
    exec({"INSERT INTO Patient_Data..tbNumberCounter (CounterName, LastNumber) VALUES ('HospNum', 99999999)"});
    frmARRegistration& w = open();
    name(w, "SANTOS", "MARIA", "");
    fees(w, "100", "200");
    connection_->Log().Clear();
    dialogs.Expect("Unable to assign a new hospnum").WithTitle("Error");
    support::Click(w.cmdOptions[0]);
    EXPECT_FALSE(billingCalls().contains("BEGIN TRANSACTION"));
    EXPECT_EQ(rows("Billing..tbTolvMaster"), 0);
    EXPECT_TRUE(w.IsLoaded());
}

TEST_F(RegistrationTest, NameBirthDateAgeAndFeeGrid)
{
    frmARRegistration& w = open();
    // A label in the last name is refused and nothing opens.
    dialogs.Expect("Please enter labels like Jr, Sr, II, VI or the like in the patient's firstname...");
    support::Type(w.txtPatientName[0], "CRUZ JR");
    support::Press(w.txtPatientName[0], Qt::Key_Return);
    EXPECT_EQ(modals.Shown<frmKelvane>(), 0);
    name(w, "", "", "");
    EXPECT_EQ(modals.Shown<frmKelvane>(), 0); // an empty last name opens nothing

    w.txtPatientName[0]->setText("SANTOS");
    support::Focus(w.txtBirthDate);
    w.txtBirthDate->SetText("12/31/2026");
    dialogs.Expect("Invalid date...");
    QTest::keyClick(w.txtBirthDate, Qt::Key_Tab);
    w.cboCivilStatus->setCurrentText("Married");
    w.txtBirthDate->SetText("06/15/1990");
    QTest::keyClick(w.txtBirthDate, Qt::Key_Tab);
    EXPECT_EQ(w.txtAge->text(), "36");
    EXPECT_EQ(w.cboCivilStatus->currentText(), "Single");
    EXPECT_FALSE(w.txtAge->isEnabled());

    // Enter on the amount goes to the fee grid; a doctor's code and Enter pick the doctor, the amount
    // and Enter go to the next row, adding one after the tenth.
    exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1001', 'REYES', 'ANA')"});
    support::Type(w.txtAmount, "1a5");
    EXPECT_EQ(w.txtAmount->text(), "15");
    support::Press(w.txtAmount, Qt::Key_Return);
    ui::BillingGrid& g = *w.grdProfFee;
    EXPECT_EQ(g.CurrentCol(), 2);
    g.SetCurrentRow(10);
    g.SetCurrentCol(2);
    support::Type(g.Entry(), "1001");
    support::Press(g.Entry(), Qt::Key_Return);
    EXPECT_EQ(g.CellText(10, 3), "DR. REYES, ANA");
    EXPECT_EQ(g.CellText(10, 1), "MD");
    EXPECT_EQ(g.CurrentCol(), 4);
    support::Type(g.Entry(), "1250");
    support::Press(g.Entry(), Qt::Key_Return);
    EXPECT_EQ(g.CellText(10, 4), "1250.00");
    EXPECT_EQ(g.GridRows(), 12);
    EXPECT_EQ(g.CurrentRow(), 11);
    EXPECT_EQ(g.CellText(11, 0), "");

    support::Click(w.cmdPersonal);
    EXPECT_EQ(w.txtAccount[0]->text(), "");
    EXPECT_EQ(w.txtAccount[1]->text(), "PERSONAL ACCOUNT");
}

// The registration writes the found person's names back with the opening balance: a name corrected on another
// workstation while it was open would be put back as it was. The save is refused naming it.
TEST_F(RegistrationTest, ANameCorrectedOnAnotherWorkstationIsNotWrittenBack)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmARRegistration& w = open();
    name(w, "cruz", "JUAN", "00001001");
    fees(w, "5000", "1500.00");
    frmPatientProfile profile;
    AsWorkstation(other, [&] {
        profile.HospNum = "00001001";
        profile.Show(ui::Modeless);
        profile.txtPatientName[1]->setText("JUANITO");
        dialogs.Expect("Patient/Company profile was successfully saved!");
        support::Click(profile.optOptions[0]);
    });
    dialogs
        .Expect("The record of patient 00001001 was changed on another workstation since it was loaded (FirstName). "
                "Nothing was saved: please close the window and open it again.")
        .WithStyle(ui::vbCritical);
    support::Click(w.cmdOptions[0]);
    EXPECT_TRUE(w.IsLoaded());
    w.Unload();
    EXPECT_EQ(scalar("SELECT FirstName FROM Patient_Data..tbMaster WHERE HospNum = '00001001'").toString(), "JUANITO");
    EXPECT_EQ(rows("Billing..tbBillOPDailyOut"), 0);
}

// The opening balance stores what its boxes show once left. The bill's box takes digits and the point only, so
// some odd amounts change as they are typed ("1e15" arrives as "115", "1-2" as "12"); a doctor's fee cell takes
// the minus too. Text that is still no amount keeps the clerk in the box or cell, and nothing is stored.
TEST_F(RegistrationTest, EveryTypedAmountIsStoredAsItsBoxShowsItOrRefused)
{
    exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('1001', 'REYES', 'ANA')"});
    const struct {
        const char* typed;
        const char* bill; // what the bill's box shows once left, nullptr where it is refused
        const char* fee;  // what the fee's cell shows once entered, nullptr where it is refused
    } cases[] = {
        {"-0.01", "0.01", "-0.01"},
        {"0.005", "0.01", "0.01"},
        {"100.125", "100.13", "100.13"},
        {"1,000.50", "1000.50", "1000.50"},
        {"1e15", "115.00", "115.00"},
        {"-", "0", nullptr},
        {"abc", "0", ""},
        {"1-2", "12.00", nullptr},
        {"1.2.3", nullptr, nullptr},
    };
    auto stored = [this](const char* revenue) {
        return QString::number(
            scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM Billing..tbBillOPDailyOut WHERE RevenueID = "
                                  "'%1'")
                       .arg(QLatin1String(revenue)))
                .toDouble(),
            'f', 2);
    };
    auto asStored = [](const char* shown) { return QString::number(QString::fromLatin1(shown).toDouble(), 'f', 2); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        exec({"DELETE FROM Billing..tbBillOPDailyOut"});
        frmARRegistration& w = open();
        name(w, "CRUZ", "MARIA", ""); // a new patient of a known last name
        support::Focus(w.txtAmount);
        w.txtAmount->selectAll();
        support::Type(w.txtAmount, c.typed);
        if (!c.bill)
            dialogs.Expect("Invalid amount!").WithStyle(ui::vbCritical);
        support::Press(w.txtAmount, Qt::Key_Tab);
        dialogs.Verify();
        if (!c.bill) {
            // Kept in the box: Save is not pressed and nothing is stored.
            EXPECT_EQ(QApplication::focusWidget(), w.txtAmount.data());
            dialogs.Expect("Invalid amount!").WithStyle(ui::vbCritical);
            support::Click(w.cmdOptions[0]);
            dialogs.Verify();
            EXPECT_TRUE(w.IsLoaded());
            EXPECT_EQ(rows("Billing..tbBillOPDailyOut"), 0);
            w.txtAmount->setText("0");
        } else {
            EXPECT_EQ(w.txtAmount->text(), c.bill);
        }

        ui::BillingGrid& g = *w.grdProfFee;
        g.setFocus(Qt::TabFocusReason);
        g.SetCurrentRow(1);
        g.SetCurrentCol(2);
        support::Type(g.Entry(), "1001");
        support::Press(g.Entry(), Qt::Key_Return);
        ASSERT_EQ(g.CurrentCol(), 4);
        support::Type(g.Entry(), c.typed);
        if (!c.fee)
            dialogs.Expect("Please enter a valid amount!").WithStyle(ui::vbCritical);
        support::Press(g.Entry(), Qt::Key_Return);
        dialogs.Verify();
        if (!c.fee) {
            EXPECT_EQ(g.CurrentRow(), 1);
            EXPECT_EQ(g.CellText(1, 4), "");
            w.Unload();
            EXPECT_EQ(rows("Billing..tbBillOPDailyOut"), 0);
            continue;
        }
        EXPECT_EQ(g.CellText(1, 4), c.fee);
        dialogs.Expect("Data successfully saved!");
        support::Click(w.cmdOptions[0]);
        dialogs.Verify();
        EXPECT_FALSE(w.IsLoaded());
        if (c.bill)
            EXPECT_EQ(stored("B5"), asStored(c.bill));
        EXPECT_EQ(stored("MD"), asStored(c.fee));
    }
}
