/*
 * Pins the SQL text that the build-file windows send, then drives those windows against the
 * embedded server through typed text, clicks and focus changes. The two coded windows share a base
 * form, so one scenario runs over both, with the table and column names taken from a Twin. Message
 * boxes are queued before the action that raises them, and what was saved is read back with SQL
 * rather than trusted from the window. The receivable head window has scenarios of its own, one of
 * which swaps server procedures and must put them back.
 */
#include "AccountsFixture.h"
#include "accounts/CodedBuildFileForm.h"
#include "accounts/frmARInfo.h"
#include "platform/db/Error.h"
#include "platform/localserver/Registry.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

TEST(BuildFileStatements, ValuesQuotedTwinsUntrimmedHeadTrimmed)
{
    // The expected statements show just the last two texts, the head of the look-up and the save
    // procedure, so the first four can stay blank.
    const accounts::CodedBuildFileTexts texts{"", "", "", "", "Select * from T where C = ", "Billing..sp_Save "};
    EXPECT_EQ(accounts::CodeCheckSql(texts, "O'K"), "Select * from T where C = 'O''K'");
    // The blanks around C1 must survive, the quote in D'ARC is doubled, and the false flag is sent
    // as 'N'.
    EXPECT_EQ(accounts::SaveCodedRowSql(texts, " C1 ", "", "D'ARC", false),
              "Billing..sp_Save ' C1 ', '', 'D''ARC', 'N'");
    EXPECT_EQ(accounts::SaveCodedRowSql(texts, "C1", "ANA", "AC", true), "Billing..sp_Save 'C1', 'ANA', 'AC', 'Y'");
    EXPECT_EQ(accounts::UpdateTOLVInfoSql("  MARIA O'HARA ", " Chief "),
              "Billing..sp_TOLV_UpdateTOLVInfo 'MARIA O''HARA', 'Chief'");
}

// Both twins over their own table: which window, its table, its code and third columns.
struct Twin {
    // A function rather than a reference, so the default window is fetched when a scenario asks
    // for it and not while the list is being built.
    std::function<accounts::CodedBuildFileForm&()> window;
    QString table;
    QString code;
    QString third;
};

class BuildFilesTest : public AccountsTest {
protected:
    std::vector<Twin> twins()
    {
        return {{[]() -> accounts::CodedBuildFileForm& { return frmCollectors::Default(); }, "Billing..tbCashCollector",
                 "CollectorID", "ShortName"},
                {[]() -> accounts::CodedBuildFileForm& { return frmSectionHeads::Default(); },
                 "Build_File..tbCoSectionHead", "Code", "Title"}};
    }
    // B2 gets status X, which is neither Y nor N, to show that the check box tests for Y alone.
    void seed(const Twin& t)
    {
        exec({QString("INSERT INTO %1 (%2, Name, %3, Status) VALUES ('A1', 'ANA', 'AN', 'Y')")
                  .arg(t.table, t.code, t.third),
              QString("INSERT INTO %1 (%2, Name, %3, Status) VALUES ('B2', 'BEN', 'BE', 'X')")
                  .arg(t.table, t.code, t.third)});
    }
    // Joins the three columns so one comparison covers the row: B2 as seeded reads "BEN|BE|X".
    // Only the name is guarded against null.
    QString row(const Twin& t, const QString& code)
    {
        return scalar(QString("SELECT isnull(Name, '') + '|' + %3 + '|' + Status FROM %1 WHERE %2 = '%4'")
                          .arg(t.table, t.code, t.third, code))
            .toString();
    }
    // The grid takes the focus first, as a real click would make it, so the box being left runs
    // its own leaving code before the row is loaded. The signal is then emitted directly, with no
    // mouse position needed.
    static void dblClick(accounts::CodedBuildFileForm& w, int gridRow)
    {
        support::Focus(w.grdSection);
        w.grdSection->SetRow(gridRow);
        emit w.grdSection->DblClick();
    }
};

TEST_F(BuildFilesTest, TwinsListEditAddAndSaveNewAndExistingRows)
{
    for (const Twin& t : twins()) {
        SCOPED_TRACE(t.table.toStdString());
        seed(t);
        accounts::CodedBuildFileForm& w = t.window();
        w.Show(ui::Modeless);
        support::Activate(&w);
        // One heading row plus the two seeded rows; saving C3 further down makes it four.
        ASSERT_EQ(w.grdSection->Rows(), 3);
        EXPECT_EQ(w.grdSection->TextMatrix(2, 1), "B2");

        // A status other than "Y" clears the box; Add then keeps the box as it was.
        dblClick(w, 1);
        EXPECT_TRUE(w.chkStatus->isChecked());
        dblClick(w, 2);
        EXPECT_EQ(w.txtName->text(), "BEN");
        EXPECT_EQ(w.txtTitle->text(), "BE");
        EXPECT_FALSE(w.txtCode->isEnabled());
        EXPECT_FALSE(w.chkStatus->isChecked());
        // Ticking the box before saving is what turns the stored X into Y in the row read back
        // below.
        w.chkStatus->setChecked(true);
        dialogs.Expect("Data successfully saved!").WithStyle(ui::vbInformation);
        support::Click(w.cmdSave);
        EXPECT_EQ(row(t, "B2"), "BEN|BE|Y");
        EXPECT_TRUE(w.txtCode->isEnabled());
        EXPECT_EQ(w.txtName->text(), "");

        // B2 is now stored with Y, so loading it ticks the box, and the tick seen after Add is the
        // one left by this row.
        dblClick(w, 2);
        support::Click(w.cmdAdd);
        EXPECT_TRUE(w.txtCode->isEnabled());
        EXPECT_TRUE(w.txtCode->hasFocus());
        EXPECT_TRUE(w.chkStatus->isChecked());

        // A new row, typed in upper case, inactive, its blank name sent as it is.
        support::Type(w.txtCode, "c'3");
        // The box drops the quote as well as raising the case, so c'3 becomes C3.
        EXPECT_EQ(w.txtCode->text(), "C3");
        support::Type(w.txtTitle, "ce ");
        w.chkStatus->setChecked(false);
        dialogs.Expect("Data successfully saved!");
        support::Click(w.cmdSave);
        // The name is empty, the title keeps its trailing blank, and the cleared box is stored as
        // N.
        EXPECT_EQ(row(t, "C3"), "|CE |N");
        EXPECT_EQ(w.grdSection->Rows(), 4);
        w.Unload();
    }
}

TEST_F(BuildFilesTest, TwinsRefuseATakenCodeOnLeavingAndABlankCodeOnSave)
{
    for (const Twin& t : twins()) {
        SCOPED_TRACE(t.table.toStdString());
        seed(t);
        accounts::CodedBuildFileForm& w = t.window();
        w.Show(ui::Modeless);
        support::Activate(&w);
        // Queued before the typing because the check runs when the click on Save takes the focus
        // out of the code box. The code is then emptied and the focus returns, and A1 keeps its
        // stored values.
        dialogs.Expect("Code already exists!\nPlease use another code").WithStyle(ui::vbInformation);
        support::Type(w.txtCode, "a1");
        support::Click(w.cmdSave);
        EXPECT_EQ(w.txtCode->text(), "");
        EXPECT_TRUE(w.txtCode->hasFocus());
        EXPECT_EQ(row(t, "A1"), "ANA|AN|Y");

        // Add leaves a taken code unchecked; Save then refuses a blank code and sends nothing.
        support::Click(w.cmdAdd);
        support::Type(w.txtName, "NONAME");
        // Emptying the log here leaves sent() with just the statements that the click on Save
        // causes.
        connection_->Log().Clear();
        dialogs.Expect("Please enter a code.");
        support::Click(w.cmdSave);
        for (const QString& sql : sent())
            EXPECT_FALSE(sql.contains("Update")) << sql.toStdString();
        w.Unload();
    }
}

TEST_F(BuildFilesTest, ReceivableHeadSavesTrimmedAndReloads)
{
    frmARInfo& w = frmARInfo::Default();
    w.Show(ui::Modeless);
    EXPECT_EQ(w.txtHead->text(), "");
    support::Type(w.txtHead, "  Maria O'Hara ");
    // Typing drops the quote but keeps the outer blanks; they go when the save statement is built,
    // which is why the stored head is 'Maria OHara'.
    EXPECT_EQ(w.txtHead->text(), "  Maria OHara ");
    support::Type(w.txtTitle, "Credit Head");
    dialogs.Expect("Data Successfully Save!").WithStyle(ui::vbInformation);
    support::Click(w.cmdOptions[0]);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvHeadInfo WHERE CollectionHead = 'Maria OHara' AND "
                     "Title = 'Credit Head' AND HeadName IS NOT NULL")
                  .toInt(),
              1);

    w.Show(ui::Modeless);
    EXPECT_EQ(w.txtHead->text(), "Maria OHara");
    EXPECT_EQ(w.txtTitle->text(), "Credit Head");
    // Typing adds to the reloaded title, giving "Credit Head II". The count of one below shows
    // that a second save changes the existing row instead of adding another.
    support::Type(w.txtTitle, " II");
    dialogs.Expect("Data Successfully Save!");
    support::Click(w.cmdOptions[0]);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing..tbTolvHeadInfo").toInt(), 1);
    EXPECT_EQ(scalar("SELECT Title FROM Billing..tbTolvHeadInfo").toString(), "Credit Head II");
}

TEST_F(BuildFilesTest, ReceivableHeadFailuresKeepTheWindow)
{
    using localserver::Registry;
    // The server refuses both the read and the save with its own text.
    const auto failing = [](localserver::ProcedureContext&,
                            const localserver::Arguments&) -> localserver::ProcedureResult {
        throw db::Error("Server is down.");
    };
    // The registry is shared by the whole process, so the real procedures are kept in the same
    // order as their names and put back by index at the end. Otherwise later tests would meet the
    // failing ones.
    const QStringList names{"sp_TOLV_GetHeadInfo", "sp_TOLV_UpdateTOLVInfo"};
    std::vector<localserver::ProcedureFn> kept;
    for (const QString& name : names) {
        kept.push_back(Registry::FindProcedure("Billing", name));
        Registry::AddProcedure("Billing", name, failing);
    }
    frmARInfo& w = frmARInfo::Default();
    // The same server text arrives in two styles: critical when the read fails on showing, plain
    // when the save fails.
    dialogs.Expect("Server is down.").WithStyle(ui::vbCritical);
    w.Show(ui::Modeless);
    EXPECT_EQ(w.txtHead->text(), "");
    support::Type(w.txtHead, "ANA");
    dialogs.Expect("Server is down.").WithStyle(ui::vbOKOnly);
    support::Click(w.cmdOptions[0]);
    // A successful save closes this window, so staying loaded with ANA still in the box is the
    // sign that the failure lost nothing.
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.txtHead->text(), "ANA");
    w.Unload();
    for (int i = 0; i < names.size(); ++i)
        Registry::AddProcedure("Billing", names[i], kept[i]);
}
