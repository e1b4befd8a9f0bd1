/*
 * Tests the patient search of the main window, from the typed text to the opened ledger. The first
 * tests take the two pure steps alone: reading the box into a name, a hospital number and an
 * admission number, and building the procedure call from them. The fixture tests then drive the
 * real window against seeded stays, checking the statements sent, the rows listed and the messages
 * shown. A selected row travels on through the ModTOLV variables or, by a single match, Enter or a
 * double-click, to the ledger command.
 */
#include "core/MainWindowFixture.h"
#include "core/Openers.h"
#include "lookup/frmSearcher.h"
#include "platform/ui/TextRowsModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// In Advanced mode the text is trimmed and classified by its shape. H or h followed by digits
// alone is a hospital number and loses its prefix, a number is an admission number, even with a
// trailing B, and the rest is a name in capitals. H12A fails the digit test and so stays whole, as
// a name.
TEST(ClassifySearchText, ReadsNumbersHospitalNumbersAndNames)
{
    // The expected values stand in the order name, hospital number, admission number, the order in
    // which the procedures take them.
    struct Case {
        const char* typed;
        SearchValues expected;
    };
    const Case cases[] = {
        {"12345", {"", "", "12345"}},  {"12345B", {"", "", "12345B"}},
        {"H12345", {"", "12345", ""}}, {"h12345", {"", "12345", ""}},
        {"  H77  ", {"", "77", ""}},   {"H12A", {"H12A", "", ""}},
        {"H", {"H", "", ""}},          {"B", {"B", "", ""}},
        {"H123B", {"H123B", "", ""}},  {"-5", {"", "", "-5"}},
        {"1.5", {"", "", "1.5"}},      {" dela cruz, juan ", {"DELA CRUZ, JUAN", "", ""}},
        {"   ", {"", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookup::ReadSearchBox("Advanced", c.typed), c.expected) << c.typed;
}

// A named mode neither trims nor strips the H: H123 stays H123. The mode's own spelling counts
// too, so LAST NAME matches none and yields three empty values.
TEST(ClassifySearchText, NamedModesTakeTheTextUnchanged)
{
    EXPECT_EQ(lookup::ReadSearchBox("Hospital #", "H123"), (SearchValues{"", "H123", ""}));
    EXPECT_EQ(lookup::ReadSearchBox("Admission #", " 12 "), (SearchValues{"", "", " 12 "}));
    EXPECT_EQ(lookup::ReadSearchBox("Last Name", "  "), (SearchValues{"  ", "", ""}));
    EXPECT_EQ(lookup::ReadSearchBox("LAST NAME", "SANTOS"), (SearchValues{}));
}

// Trimming happens here, not in the named modes, and a quote inside a value is doubled to keep the
// SQL literal whole: O'BRIEN is sent as 'O''BRIEN'.
TEST(PatientSearchStatement, NamesTheFiltersProcedureWithTrimmedQuotedValues)
{
    EXPECT_EQ(lookup::PatientSearchStatement(lookup::InPatientFilter, {" DELA CRUZ ", "", ""}),
              "Billing..sp_TOLV_LoadInPatients 'DELA CRUZ','',''");
    EXPECT_EQ(lookup::PatientSearchStatement(lookup::OutPatientFilter, {"", "1001", ""}),
              "Billing..sp_TOLV_LoadOutPatients '','1001',''");
    EXPECT_EQ(lookup::PatientSearchStatement(lookup::BothFilter, {"", "", "501"}),
              "Billing..sp_TOLV_LoadAllAdmissions '','','501'");
    EXPECT_EQ(lookup::PatientSearchStatement(lookup::MasterFileFilter, {"O'BRIEN", "", ""}),
              "Billing..sp_TOLV_LoadMasterFile 'O''BRIEN','',''");
}

// The searcher inside the main window, on two patients: one with an in-patient stay (discharged)
// and an out-patient visit, one with a stay still open.
class Searcher : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // 0000501 has a discharge date and 0000502 has none, which later decides
        // SelectedIsDischarged. P0000701 sorts after both as text, because a letter follows the
        // digits.
        exec(
            {"Insert Into Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate) Values "
             "('00001001', 'DELA CRUZ', 'JUAN', 'LOPEZ', '01/15/1970')",
             "Insert Into Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate) Values "
             "('00001002', 'SANTOS', 'MARIA', 'GONZALES', '02/20/1985')",
             "Insert Into Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate) Values "
             "('0000501', '00001001', 'C0001', '09/03/2026 08:13:00', '09/05/2026', '09/05/2026 09:00:00')",
             "Insert Into Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate) "
             "Values ('P0000701', '00001001', '', '10/01/2026 09:00:00', '10/01/2026 16:00:00', '10/01/2026 15:00:00')",
             "Insert Into Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate) Values "
             "('0000502', '00001002', 'C0003', '09/10/2026 10:00:00')"});
        showMain();
        searcher = &frmSearcher::Default();
    }

    // Clears the hint or the previous text first, then types key by key so that the box's key
    // filter takes part. Tests that call setText instead bypass that filter.
    void search(const QString& text)
    {
        searcher->txtSearch->clear();
        support::Type(searcher->txtSearch, text);
        support::Click(searcher->cmdFind);
    }

    // An index past the last row gives an empty list, so comparing a whole row fails cleanly.
    // Taking an element such as row(1)[1] needs that row to exist, so check the row count first.
    QStringList row(int index) const
    {
        QStringList texts;
        const ui::TextRowsModel& rows = *searcher->lvwLookUpRows;
        for (int c = 0; index < rows.rowCount() && c < rows.columnCount(); ++c)
            texts << rows.Text(index, c);
        return texts;
    }
    QStringList headers() const
    {
        QStringList texts;
        for (int c = 0; c < searcher->lvwLookUpRows->columnCount(); ++c)
            texts << searcher->lvwLookUpRows->HeaderText(c);
        return texts;
    }

    // Points at the form's default instance, fetched in SetUp once the main window is shown. The
    // fixture does not own it.
    frmSearcher* searcher = nullptr;
};

TEST_F(Searcher, StartsWithItsModesTheHintAndADisabledStayList)
{
    QStringList modes;
    for (int i = 0; i < searcher->cboSearch->count(); ++i)
        modes << searcher->cboSearch->itemText(i);
    EXPECT_EQ(modes, QStringList({"Advanced", "Last Name", "Hospital #", "Admission #"}));
    EXPECT_EQ(searcher->cboSearch->currentText(), "Advanced");
    // The hint is real text in the box, not a placeholder, so a search started now would use it as
    // input.
    EXPECT_EQ(searcher->txtSearch->text(),
              "Enter the Name (Last, First, Middle), Admission No. OR Hospital No. (prefixed by an H)");
    EXPECT_TRUE(searcher->optPatientType[lookup::BothFilter]->isChecked());
    EXPECT_FALSE(searcher->optPatientType[lookup::MasterFileFilter]->isVisible());
    EXPECT_FALSE(searcher->lvwLookUp->isEnabled());
    EXPECT_EQ(headers(), QStringList({"Hosp #", "Adm #", "Last Name", "First Name", "Middle Name", "Adm Date",
                                      "Disc. Date", "Billing Date", "Acct #"}));
}

TEST_F(Searcher, ABothSearchListsEveryStayOfTheNameInOrderOfTheStayNumber)
{
    search("dela cruz");
    EXPECT_EQ(sent().last(), "Billing..sp_TOLV_LoadAllAdmissions 'DELA CRUZ','',''");
    ASSERT_EQ(searcher->lvwLookUpRows->rowCount(), 2);
    // Dates lose their leading zeros, and a value without a time of day shows the date alone: the
    // discharge is 9/5/2026 while the billing date keeps its 9:00:00 AM.
    EXPECT_EQ(row(0), QStringList({"00001001", "0000501", "DELA CRUZ", "JUAN", "LOPEZ", "9/3/2026 8:13:00 AM",
                                   "9/5/2026", "9/5/2026 9:00:00 AM", "C0001"}));
    EXPECT_EQ(row(1)[1], "P0000701");
    EXPECT_EQ(searcher->RowIconKey(0), "In");
    EXPECT_EQ(searcher->RowIconKey(1), "Out");
    EXPECT_TRUE(searcher->lvwLookUp->isEnabled());
    EXPECT_FALSE(searcher->pbProgress->isVisible());
    // The bar counts hundredths of the rows and ended full.
    EXPECT_EQ(searcher->pbProgress->maximum(), 100);
    EXPECT_EQ(searcher->pbProgress->value(), 100);
}

TEST_F(Searcher, EachFilterSendsItsProcedure)
{
    searcher->cboSearch->setCurrentIndex(2); // Hospital #
    // The number goes out as typed, without padding, and still finds the stored 00001002.
    searcher->txtSearch->setText("1002");
    // Clicking a filter runs the search by itself, without cmdFind.
    support::Click(searcher->optPatientType[lookup::InPatientFilter]);
    // A search that finds one stay reads the ledger right after it.
    EXPECT_EQ(sent().filter("sp_TOLV_Load").last(), "Billing..sp_TOLV_LoadInPatients '','1002',''");
    // An open stay shows empty texts for its discharge and billing dates.
    EXPECT_EQ(row(0), QStringList({"00001002", "0000502", "SANTOS", "MARIA", "GONZALES", "9/10/2026 10:00:00 AM", "",
                                   "", "C0003"}));

    searcher->cboSearch->setCurrentIndex(3); // Admission #
    searcher->txtSearch->setText("P0000701");
    support::Click(searcher->optPatientType[lookup::OutPatientFilter]);
    EXPECT_EQ(sent().filter("sp_TOLV_Load").last(), "Billing..sp_TOLV_LoadOutPatients '','','P0000701'");
    EXPECT_EQ(row(0)[1], "P0000701");

    searcher->cboSearch->setCurrentIndex(0);

    searcher->txtSearch->setText("SANTOS");
    // This option is hidden, and setChecked emits no clicked signal, so the test checks it and
    // then calls the handler itself.
    searcher->optPatientType[lookup::MasterFileFilter]->setChecked(true);
    searcher->optPatientType_Click(lookup::MasterFileFilter);
    EXPECT_EQ(sent().last(), "Billing..sp_TOLV_LoadMasterFile 'SANTOS','',''");
    // The master file lists patients, not stays: the admission columns give way to the birth date,
    // and the row has neither an in-patient nor an out-patient icon.
    EXPECT_EQ(headers(), QStringList({"Hosp #", "Last Name", "First Name", "Middle Name", "Birth Date", "Acct #"}));
    EXPECT_EQ(row(0), QStringList({"00001002", "SANTOS", "MARIA", "GONZALES", "2/20/1985", "C0003"}));
    EXPECT_EQ(searcher->RowIconKey(0), "");
}

TEST_F(Searcher, EmptySearchesStopWithTheirMessageAndNoMatchEmptiesTheList)
{
    search("dela cruz");
    // Emptying the log lets the later isEmpty check prove that neither Enter nor the button sent a
    // statement.
    connection_->Log().Clear();

    searcher->txtSearch->setText("   ");
    support::Press(searcher->txtSearch, Qt::Key_Return); // Enter with blanks alone does nothing
    // An expected message has to be announced before the click that raises it.
    dialogs.Expect("Please enter Patient's Last Name, Admission Number or Hospital Number!")
        .WithStyle(ui::vbInformation);
    support::Click(searcher->cmdFind);
    EXPECT_TRUE(sent().isEmpty());
    // A refused search leaves the earlier result in place, while one that runs and finds nothing
    // empties and disables the list.
    EXPECT_EQ(searcher->lvwLookUpRows->rowCount(), 2);

    dialogs.Expect("No patient match was found.").WithStyle(ui::vbOKOnly).WithTitle("Patient Search");
    search("nobody");
    EXPECT_EQ(searcher->lvwLookUpRows->rowCount(), 0);
    EXPECT_FALSE(searcher->lvwLookUp->isEnabled());

    // "Last Name" mode: blanks pass the emptiness test and the procedure gets three empty values.
    searcher->cboSearch->setCurrentIndex(1);
    searcher->txtSearch->setText("   ");
    support::Click(searcher->cmdFind);
    EXPECT_EQ(sent().last(), "Billing..sp_TOLV_LoadAllAdmissions '','',''");
}

TEST_F(Searcher, TheKeyFilterDropsApostrophesAndAFilterClickSearchesTheHint)
{
    dialogs.Expect("No patient match was found.");
    // The untouched hint is neither a number nor an H with digits, so it is sent as a patient's
    // name in capitals.
    support::Click(searcher->optPatientType[lookup::InPatientFilter]);
    EXPECT_EQ(sent().last(), "Billing..sp_TOLV_LoadInPatients 'ENTER THE NAME (LAST, FIRST, MIDDLE), ADMISSION NO. "
                             "OR HOSPITAL NO. (PREFIXED BY AN H)','',''");

    searcher->txtSearch->clear();
    support::Type(searcher->txtSearch, "o'brien");
    EXPECT_EQ(searcher->txtSearch->text(), "OBRIEN");

    // Printed: "No patient match was found." for O'BRIEN, whose stored name keeps the apostrophe the box drops.
    exec({"Insert Into Patient_Data..tbMaster (HospNum, LastName, FirstName) Values ('00001003', 'O''BRIEN', 'ANA')",
          "Insert Into Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate) Values "
          "('0000503', '00001003', 'C0001', '09/12/2026 10:00:00')"});
    searcher->optPatientType[lookup::BothFilter]->setChecked(true);
    // The box turns this into OBRIEN, AN. That still finds O'BRIEN, ANA, so the stored apostrophe
    // does not hinder the match and part of the first name is enough.
    search("o'brien, an");
    ASSERT_EQ(searcher->lvwLookUpRows->rowCount(), 1);
    EXPECT_EQ(row(0).mid(0, 3), QStringList({"00001003", "0000503", "O'BRIEN"}));
}

// Qt counts header sections from 0 while HeaderIconKey counts columns from 1, so sectionClicked(1)
// changes the icon of column 2. ArrowDown marks descending order, ArrowUp ascending.
TEST_F(Searcher, HeaderClicksFlipTheOrderAndTheArrow)
{
    search("dela cruz");
    EXPECT_EQ(row(0)[1], "0000501");
    QHeaderView* header = searcher->lvwLookUp->horizontalHeader();

    emit header->sectionClicked(1); // column 2, which the search sorted ascending
    EXPECT_EQ(row(0)[1], "P0000701");
    EXPECT_EQ(searcher->HeaderIconKey(2), "ArrowDown");
    // After a header click the other columns carry the Blank icon, whereas a new search leaves an
    // empty key.
    EXPECT_EQ(searcher->HeaderIconKey(1), "Blank");
    emit header->sectionClicked(1);
    EXPECT_EQ(row(0)[1], "0000501");
    EXPECT_EQ(searcher->HeaderIconKey(2), "ArrowUp");

    emit header->sectionClicked(0);
    EXPECT_EQ(searcher->HeaderIconKey(1), "ArrowDown");
    // Without a reset by this search, the next click on column 1 would flip its descending order
    // back to ascending and show ArrowUp.
    search("dela cruz");
    EXPECT_EQ(searcher->HeaderIconKey(1), "");
    emit header->sectionClicked(0);
    EXPECT_EQ(searcher->HeaderIconKey(1), "ArrowDown"); // every search resets column 1's order
}

// The result comes back in shared ModTOLV variables, so each step checks that values of the
// previous selection are overwritten or emptied.
TEST_F(Searcher, GetSelectedPatientCopiesTheSelectedRowOrAsksForOne)
{
    const QString ask = "Please select patient's record from the grid!\nNote: Be sure you have searched records";
    dialogs.Expect(ask).WithStyle(ui::vbInformation).WithTitle("");
    EXPECT_FALSE(ModTOLV::GetSelectedPatient());

    search("dela cruz");
    // No row is clicked here: the search itself leaves the first one selected, which is 0000501.
    ASSERT_TRUE(ModTOLV::GetSelectedPatient());
    EXPECT_EQ(ModTOLV::SelectedHospNum, "00001001");
    EXPECT_EQ(ModTOLV::SelectedAdmissionNumber, "0000501");
    EXPECT_EQ(ModTOLV::SelectedAccountNum, "C0001");
    EXPECT_TRUE(ModTOLV::SelectedIsDischarged);

    search("santos");
    ASSERT_TRUE(ModTOLV::GetSelectedPatient());
    EXPECT_EQ(ModTOLV::SelectedAdmissionNumber, "0000502");
    EXPECT_FALSE(ModTOLV::SelectedIsDischarged);

    // The SANTOS stay has just set this to false. Raising it by hand shows that a master file row,
    // which has no stay, resets it.
    ModTOLV::SelectedIsDischarged = true;
    searcher->optPatientType[lookup::MasterFileFilter]->setChecked(true);
    searcher->optPatientType_Click(lookup::MasterFileFilter);
    ASSERT_TRUE(ModTOLV::GetSelectedPatient());
    EXPECT_EQ(ModTOLV::SelectedHospNum, "00001002");
    EXPECT_EQ(ModTOLV::SelectedAdmissionNumber, "");
    EXPECT_EQ(ModTOLV::SelectedAccountNum, "");
    EXPECT_FALSE(ModTOLV::SelectedIsDischarged);

    searcher->lvwLookUp->clearSelection();
    dialogs.Expect(ask);
    EXPECT_FALSE(ModTOLV::GetSelectedPatient());
    // A failed call returns false and also clears the hospital number, so the last patient does
    // not linger.
    EXPECT_EQ(ModTOLV::SelectedHospNum, "");
}

// A close from the control menu is refused: Unload returns false and the form stays loaded.
TEST_F(Searcher, StaysOpenAgainstItsCloseBoxAndKeyboard)
{
    EXPECT_FALSE(searcher->Unload(ui::vbFormControlMenu));
    EXPECT_TRUE(searcher->IsLoaded());
}

} // namespace

TEST_F(Searcher, EveryPathToTheLedgerNeedsThePatientLedgerRight)
{
    QStringList opened;
    // Puts a recorder in place of the ledger window. The check of the right comes before it, so a
    // refused attempt leaves the list empty.
    openers::RegisterCommand("frmPatientsLedger",
                             [&](const openers::Request& stay) { opened << stay.admissionNumber; });
    const auto enter = [this] { support::Press(searcher->lvwLookUp, Qt::Key_Return); };
    const auto doubleClick = [this] {
        QTableView& list = *searcher->lvwLookUp;
        // visualRect is in viewport coordinates, and an item view takes its mouse events there, so
        // both the position and the events belong to the viewport.
        const QPoint cell = list.visualRect(list.model()->index(0, 0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell);
    };
    // "santos" finds one stay, which opens at once; "dela cruz" finds two, one of them opened by a key or the
    // mouse.
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "with the right" : "without the right");
        // Removes the settings of the previous pass, so that each pass runs under its own rights
        // alone.
        exec({"Delete From Billing..tbFinancialUserSettings"});
        // The list names the rights withheld: empty allows everything, PatientLedger blocks the
        // ledger.
        rights("00123", true, allowed ? QStringList() : QStringList{"PatientLedger"});
        opened.clear();
        // The ledger's command refuses, and says why, whichever path asked.
        const auto refused = [&] {
            if (!allowed)
                dialogs.Expect("You are not authorized to use Patient Ledger.").WithTitle("Message");
        };
        refused();
        search("santos");
        EXPECT_EQ(opened, allowed ? QStringList({"0000502"}) : QStringList());
        // Two stays match, so this search opens nothing and needs no expected message.
        search("dela cruz");
        refused();
        enter();
        EXPECT_EQ(opened.size(), allowed ? 2 : 0);
        refused();
        doubleClick();
        EXPECT_EQ(opened, allowed ? QStringList({"0000502", "0000501", "0000501"}) : QStringList());
    }
}
