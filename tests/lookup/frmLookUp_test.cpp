/*
 * Checks the admission look-up, which lists a patient's stays and passes the chosen one to the
 * next window according to the form type. Commands registered in SetUp note each request in the
 * opened list instead of showing a window, so a test can compare the values handed over. show()
 * sets form type and criteria before the modal Show, the script then works the controls, and
 * sent() gives the statements they caused. The report test uses the modal viewer and leaves the
 * opened list empty.
 */
#include "LookupFixture.h"

#include "core/Openers.h"
#include "core/frmReportViewervbModal.h"
#include "lookup/frmLookUp.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Two patients: CRUZ (two stays, one with a receivable header) and CRUZADO (one visit).
class AdmissionLookupTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        // The admission dates fix the list order, newest first: 101 in May, P500 in April, 100 in
        // March. Row 2 is therefore stay 100 when only CRUZ is listed, but visit P500 when the
        // prefix CRUZ brings in both patients. Only stay 100 gets a row in tbTolvMaster.
        exec({"INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('00001234', "
              "'CRUZ', 'JUAN', 'P')",
              "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('00005678', "
              "'CRUZADO', 'ANA', 'L')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate) VALUES ('100', '00001234', "
              "'C001', '2024-03-01')",
              "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate) VALUES ('101', '00001234', "
              "'00001234', '2024-05-01')",
              "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) VALUES ('P500', "
              "'00005678', 'C002', '2024-04-01')",
              "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('100', '00001234', 'C001')"});
        opened.clear();
        // The next window is shown with the normal pointer, after the look-up has closed.
        auto record = [this](const QStringList& values) {
            // Both states are checked at the moment of opening, because once show() has returned
            // the look-up is closed whatever the order was.
            EXPECT_FALSE(ui::Hourglass::Active());
            EXPECT_FALSE(frmLookUp::Default().IsLoaded());
            opened << values.join('|');
        };
        // The handlers hold a pointer to this test object, and each test has its own object, so
        // they are registered in SetUp and not once for the whole class.
        openers::RegisterCommand("frmPatientsLedger", [record](const openers::Request& r) {
            record({r.layout, r.hospNum, r.admissionNumber, r.accountNum});
        });
        openers::RegisterCommand("frmTransactionEntry", [record](const openers::Request& r) {
            record({"entry", r.hospNum, r.admissionNumber, r.formType});
        });
        openers::RegisterCommand("frmManualPosting", [record](const openers::Request& r) {
            record({"manual", r.hospNum, r.admissionNumber});
        });
    }
    void show(const QString& formType, const QString& criteria, std::function<void(frmLookUp&)> script)
    {
        modals.On<frmLookUp>(std::move(script));
        frmLookUp& w = frmLookUp::Default();
        // The form searches while it opens when criteria are given, so both fields must be filled
        // before Show; the script would be too late.
        w.FormType = formType;
        w.SearchCriteria = criteria;
        w.Show(ui::Modal);
    }
    QStringList opened;
};

TEST_F(AdmissionLookupTest, FromALedgerItListsThePatientsStaysAndOpensTheChosenOnesLedger)
{
    ModTOLV::ActivatePartitionV2 = 1;
    show("Patient's Ledger", "00001234", [this](frmLookUp& w) {
        EXPECT_EQ(sent(), QStringList{"Billing..sp_TOLV_Load_AllConsultationsInAndOut '00001234'"});
        EXPECT_EQ(w.RowCount(), 2);
        EXPECT_EQ(w.lblTotal->text(), "2");
        EXPECT_EQ(w.grdLookUp->ColWidth(0), 0);
        EXPECT_FALSE(w.cmdNew->isVisibleTo(&w));
        w.grdLookUp->SetRow(2); // the older stay
        w.grdLookUp->setFocus();
        QTest::keyClick(w.grdLookUp, Qt::Key_Return);
    });
    EXPECT_EQ(opened, QStringList{"frmPatientsLedger|00001234|100|C001"});
    EXPECT_FALSE(frmLookUp::Default().IsLoaded());
    // The criteria are blanked on the way out, so a later opening of the same form does not search
    // for this patient again.
    EXPECT_EQ(frmLookUp::Default().SearchCriteria, "");

    // The partition setting picks the ledger layout: 1 gave frmPatientsLedger, 0 gives
    // frmPatientsLedgerV1. No row is set this time, so the newest stay, 101, is taken; its account
    // number equals the hospital number.
    ModTOLV::ActivatePartitionV2 = 0;
    show("Patient's Ledger", "00001234", [](frmLookUp& w) { w.cmdSelect->click(); });
    EXPECT_EQ(opened.last(), "frmPatientsLedgerV1|00001234|101|00001234");
}

TEST_F(AdmissionLookupTest, ALastNameNarrowsToTheChosenPatientFirst)
{
    show("Transaction Entry", "", [this](frmLookUp& w) {
        EXPECT_TRUE(sent().isEmpty()); // no search without criteria
        QTest::keyClicks(w.txtSearch, "cru'z");
        // Typing turns letters into upper case and drops the apostrophe, so it never reaches the
        // statement.
        EXPECT_EQ(w.txtSearch->text(), "CRUZ");
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        EXPECT_EQ(sent().last(), "Billing..sp_TOLV_Load_AllConsultationsInAndOut 'CRUZ'");
        EXPECT_EQ(w.RowCount(), 3);
        w.grdLookUp->SetRow(2); // CRUZADO's visit (newest stays first)
        // After a search by name, the first Select only puts the patient's hospital number in the
        // box and searches again. It takes a second Select, on a list made by hospital number, to
        // go on to the next window.
        w.cmdSelect->click();
        EXPECT_EQ(w.txtSearch->text(), "00005678");
        EXPECT_EQ(w.RowCount(), 1);
        EXPECT_TRUE(opened.isEmpty());
        // A stay without a receivable header cannot take charges.
        dialogs.Expect("Sorry you can't post charges to non-AR patients!")
            .WithStyle(ui::vbInformation)
            .WithTitle("Notification");
        w.cmdSelect->click();
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(sent().last(), "Select * from Billing..tbTolvMaster where IDNum = 'P500'");
        // One with a header opens transaction entry with the look-up's own form type.
        w.txtSearch->setText("00001234");
        w.cmdFind->click();
        // Row 2 is now stay 100, the one with a row in tbTolvMaster, so the check that stopped
        // P500 lets it through.
        w.grdLookUp->SetRow(2);
        w.cmdSelect->click();
    });
    EXPECT_EQ(opened, QStringList{"entry|00001234|100|Transaction Entry"});
}

TEST_F(AdmissionLookupTest, SelectDoesNothingWithoutADataRowAndOtherFormTypesStayOpen)
{
    show("RECEIVABLE LEDGER", "", [this](frmLookUp& w) {
        w.grdLookUp->setFocus();
        QTest::keyClick(w.grdLookUp, Qt::Key_Return); // no rows yet: nothing is read or sent
        EXPECT_TRUE(sent().isEmpty());
        w.txtSearch->setText("NOBODY");
        w.cmdFind->click();
        EXPECT_EQ(w.lblTotal->text(), "0");
        EXPECT_FALSE(w.cmdSelect->isEnabled());
        QTest::mouseDClick(w.grdLookUp->viewport(), Qt::LeftButton);
        // The one statement is the search for NOBODY; the double click on the empty grid added
        // none.
        EXPECT_EQ(sent().size(), 1);
        w.txtSearch->setText("00001234");
        w.cmdFind->click();
        w.cmdSelect->click(); // a hospital number with an unknown form type: nothing
        EXPECT_TRUE(w.IsLoaded());
        QTest::keyClick(w.txtSearch, Qt::Key_Escape);
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AdmissionLookupTest, AddNewIsForManualPostingWithAKnownHospitalNumber)
{
    show("Manual Posting", "", [this](frmLookUp& w) {
        EXPECT_TRUE(w.cmdNew->isVisibleTo(&w));
        EXPECT_FALSE(w.cmdNew->isEnabled());
        w.txtSearch->setText("CRUZ");
        EXPECT_FALSE(w.cmdNew->isEnabled());
        // The button depends on the trimmed text looking like a hospital number: CRUZ leaves it
        // disabled, while the leading space here does no harm and is gone from the statement
        // below.
        w.txtSearch->setText(" 99999999");
        EXPECT_TRUE(w.cmdNew->isEnabled());
        dialogs.Expect("Hospital Number doesn't exist in the masterfile.\nPlease type another Hosp. Number")
            .WithStyle(ui::vbInformation)
            .WithTitle("Warning");
        w.cmdNew->click();
        EXPECT_EQ(sent().last(), "Select hospNum from Patient_Data..tbMaster where HospNum = '99999999'");
        w.txtSearch->setText("00001234");
        w.cmdNew->click();
    });
    // A new posting has no stay yet, so "NEW" is handed over in place of the admission number.
    EXPECT_EQ(opened, QStringList{"manual|00001234|NEW"});
}

TEST_F(AdmissionLookupTest, ListOfAREntriesPrintsTheChosenStayAfterClosing)
{
    // The reports are found below the folder named by AR_SOURCE_DIR, so that variable must be set
    // for the run; unset, the path would start at "/reports".
    ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
    bool lookupClosed = false;
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& f) {
        // The state is noted inside the viewer's script, because after show() the look-up is
        // closed in either order and the check would prove nothing.
        lookupClosed = !frmLookUp::Default().IsLoaded();
        EXPECT_EQ(f.Caption(), "List of AR Entries");
    });
    show("List Of AR Entries", "00001234", [](frmLookUp& w) {
        w.grdLookUp->SetRow(2);
        w.cmdSelect->click();
    });
    EXPECT_EQ(modals.Shown<frmReportViewervbModal>(), 1);
    EXPECT_TRUE(lookupClosed);
    EXPECT_TRUE(opened.isEmpty());
}
