/*
 * Drives the collection notice window by clicks and key presses, and judges it by what its boxes
 * show, which SQL was sent, which rows remain and which reports were printed. A test seeds the
 * reminder row of stay 100 where it needs one, opens the window through openNotices and works on
 * it inside the callback. Stored rows and prints are mostly checked after that callback. Expected
 * messages are queued on dialogs before the click or key press that raises them. The dates in the
 * reminder row decide which notice the window proposes, so the order of seeding and opening
 * matters.
 */
#include "NotesFixture.h"

#include "notes/frmReminderLetter.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/localserver/Registry.h"
#include "platform/ui/DatePicker.h"
#include "support/OddAmounts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class NoticeTest : public NotesTest {
protected:
    // Tests that empty the table first can read 0 or 1 here as whether a save created the reminder
    // row.
    int reminderRows() { return scalar("SELECT COUNT(*) FROM Billing..tbTolvReminderDate").toInt(); }
};

// A date in the reminder row moves the proposal on by one notice: no dates give option 0, the
// first date gives 1, both give 2.
TEST_F(NoticeTest, TheNoticeProposedFollowsTheRemindersRecorded)
{
    struct Case {
        const char* name;
        const char* row; // "" no reminder row
        // Index into optReminderOption. The notice kind is this index plus one as text, so option
        // 1 goes with kind "2".
        int option;      // -1 none
        const char* kind;
        // True where the doctors' button must be enabled and their names and fees filled in, which
        // here is the third notice alone.
        bool doctors;
    };
    const Case cases[] = {
        {"no row", "", -1, "", false},
        {"nothing recorded", "INSERT INTO Billing..tbTolvReminderDate (IDNum) VALUES ('100')", 0, "1", false},
        {"first recorded",
         "INSERT INTO Billing..tbTolvReminderDate (IDNum, FirstReminderDate) VALUES ('100', '2026-11-01')", 1, "2",
         false},
        {"both recorded",
         "INSERT INTO Billing..tbTolvReminderDate (IDNum, FirstReminderDate, SecondReminderdate) VALUES ('100', "
         "'2026-11-01', '2026-11-20')",
         2, "3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so a row left by the case before would decide this
        // proposal too.
        exec({"DELETE FROM Billing..tbTolvReminderDate"});
        // A missing row is not the same as a row without dates: the first leaves every option
        // unchecked, the second proposes the first notice.
        if (*c.row)
            exec({c.row});
        openNotices([&](frmReminderLetter& w) {
            EXPECT_EQ(w.lblAdmissionNum->text(), "100");
            EXPECT_EQ(w.txtPayeeName->text(), "Juan Cruz");
            // The bill appears here as the plain "9000", while the total below is grouped as
            // "9,000.00".
            EXPECT_EQ(w.txtAmount->text(), "9000");
            // With option -1 the comparison is false for all six buttons, so the case without a
            // row demands that none is checked.
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(w.optReminderOption[i]->isChecked(), i == c.option) << i;
            EXPECT_EQ(w.NoticeKind, c.kind);
            EXPECT_EQ(w.cmdOptions[3]->isEnabled(), c.doctors);
            // Interest belongs to the second and third notices; for the first, or with nothing
            // chosen, the box stays hidden.
            EXPECT_EQ(w.txtInterest->isVisible(), c.option == 1 || c.option == 2);
            if (c.option >= 0) {
                EXPECT_EQ(w.txtNoticeDate->Value(), kBusinessDay);
                EXPECT_EQ(w.txtInterest->text(), "0.00");
                EXPECT_EQ(w.txtTotalAmount->text(), "9,000.00");
            }
            EXPECT_EQ(w.txtFileValue[0]->text(), c.doctors ? "DR. ALCANTARA, RAMON" : "");
            EXPECT_EQ(w.txtFileValue[5]->text(), c.doctors ? "3,000.00" : "");
        });
    }
}

// Follows one first notice from typing through the stored procedure, the print and the reminder
// date to the next opening, where it is read back.
TEST_F(NoticeTest, SaveStoresTheNoticePrintsItAndRecordsTheReminder)
{
    exec({"INSERT INTO Billing..tbTolvReminderDate (IDNum) VALUES ('100')"});
    openNotices([&](frmReminderLetter& w) {
        w.txtPayeeName->clear();
        support::Type(w.txtPayeeName, "Maria Cruz");
        w.txtAddress1->clear();
        support::Type(w.txtAddress1, "45 Mabini St.");
        // The apostrophe would end the quoted SQL argument. It is sent, printed and read back as a
        // backquote, while the text keeps its lower case, unlike the payee and address.
        support::Type(w.txtSettlement, "pay o'clock");
        // Both dates differ from the 12/14/2026 sent in other arguments, so a mixed-up argument
        // would show in the statement below.
        w.txtDueDate->SetValue(QDate(2026, 12, 31));
        w.txtNoticeDate->SetValue(QDate(2026, 12, 12));
        // Drops the statements sent while opening, so that the log holds what the save and
        // anything after it sent.
        connection_->Log().Clear();
        dialogs.Expect("Collection Notice is successfully saved.").WithStyle(ui::vbInformation).WithTitle("Message");
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
    });
    const QStringList sent = connection_->Log().Texts();
    EXPECT_TRUE(
        sent.contains("Billing..sp_TOLV_UpdateNotice '1', '100', '45 MABINI ST.', 'Makati', 'MARIA CRUZ', "
                      "'12/31/2026', '12/12/2026', 9000.00, '12/14/2026', 'pay o`clock', 0.00, 9000.00, "
                      "'12/14/2026', '12/14/2026', '12/14/2026', '', '', '', '', '', 0.00, 0.00, 0.00, 0.00, 0.00, "
                      "'00123'"))
        << sent.join("\n").toStdString();
    // Being last shows that the reminder is recorded after the notice is stored. 'A' fills
    // FirstReminderDate, as the next query confirms.
    EXPECT_EQ(sent.last(), "Billing..sp_TOLV_UpdateReminderDate '100', 'A'");
    EXPECT_EQ(scalar("SELECT FirstReminderDate FROM Billing..tbTolvReminderDate").toString().left(10), "2026-12-14");
    ASSERT_EQ(shows.Records().size(), 1);
    const report::ShowRecord& shown = shows.Records()[0];
    EXPECT_TRUE(shown.layoutPath.endsWith("\\FirstNotice.rpt"));
    // The patient stays "Juan Cruz" though the payee was retyped, and the amount is passed as
    // grouped text although the procedure received 9000.00.
    EXPECT_EQ(shown.parameters, (QVariantList{"100", "Juan Cruz", "12/12/2026", "12/31/2026", "9,000.00", "MARIA CRUZ",
                                              "45 MABINI ST.", "Makati", "12/01/2026 - ", "pay o`clock", "Clerk"}));
    EXPECT_EQ(shown.caption, "First Collection Notice");
    // The parameters show what was handed to the report; this shows that the layout really prints
    // the settlement.
    EXPECT_TRUE(printedText(shown).contains("pay o`clock"));

    // The next opening proposes the second notice; the first reads back as stored.
    openNotices([&](frmReminderLetter& w) {
        EXPECT_TRUE(w.optReminderOption[1]->isChecked());
        // Choosing the first notice again loads the stored one, so the boxes now hold the capitals
        // and the backquote that were saved, and the amount comes back grouped.
        w.optReminderOption[0]->click();
        EXPECT_EQ(w.txtSettlement->text(), "pay o`clock");
        EXPECT_EQ(w.txtDueDate->Value(), QDate(2026, 12, 31));
        EXPECT_EQ(w.txtNoticeDate->Value(), QDate(2026, 12, 12));
        EXPECT_EQ(w.txtPayeeName->text(), "MARIA CRUZ");
        EXPECT_EQ(w.txtAddress1->text(), "45 MABINI ST.");
        EXPECT_EQ(w.txtAmount->text(), "9,000.00");
    });
}

TEST_F(NoticeTest, EachNoticePrintsItsListUnderItsCaption)
{
    struct Case {
        int option;
        // The client code changes the list of values, not the layout: the second notice takes 16
        // for DEMO and 11 for GASPO, the third 25 and 11.
        const char* client;
        const char* file;
        int values;
        const char* caption;
        // Empty where the notice records no reminder. The test uses it just to tell whether a
        // reminder row is expected.
        const char* reminder;
    };
    const Case cases[] = {
        {1, "DEMO", "\\SecondNotice.rpt", 16, "Second Collection Notice", "B"},
        {1, "GASPO", "\\SecondNotice.rpt", 11, "Second Collection Notice", "B"},
        {2, "DEMO", "\\ThirdNotice.rpt", 25, "Third Collection Notice", ""},
        {2, "GASPO", "\\ThirdNotice.rpt", 11, "Third Collection Notice", ""},
        {3, "DEMO", "\\DemandLetter.rpt", 11, "Demand Letter", ""},
        {4, "DEMO", "\\FinalNotice.rpt", 26, "Third Collection Notice", ""},
        {5, "DEMO", "\\Reminder.rpt", 11, "First Collection Notice", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.file + QString(" ") + c.client).toStdString());
        // Set before the window opens, since the same option prints a different list for another
        // client.
        ModTOLV::ClientCode = c.client;
        exec({"DELETE FROM Billing..tbTolvReminderDate"});
        // The show records pile up over the cases, so each case must add exactly one to this
        // count.
        const qsizetype before = shows.Records().size();
        openNotices([&](frmReminderLetter& w) {
            w.optReminderOption[c.option]->click();
            dialogs.Expect("Collection Notice is successfully saved.");
            support::Click(w.cmdOptions[0]);
        });
        ASSERT_EQ(shows.Records().size(), before + 1);
        const report::ShowRecord& shown = shows.Records().last();
        EXPECT_TRUE(shown.layoutPath.endsWith(c.file));
        EXPECT_EQ(shown.parameters.size(), c.values);
        EXPECT_EQ(shown.caption, c.caption);
        // The table was emptied above, so a notice that records a reminder has to create the row
        // itself, not just update one.
        EXPECT_EQ(reminderRows(), *c.reminder ? 1 : 0);
        EXPECT_FALSE(printedText(shown).isEmpty());
        if (c.values == 25)
            EXPECT_EQ(shown.parameters[13], "DR. ALCANTARA, RAMON");
        // Text with a thousands separator does not convert: "9,000.00" would give 0 here, so the
        // value must arrive without the comma.
        if (c.values == 16)
            EXPECT_EQ(shown.parameters[4].toDouble(), 9000.0) << "the amount prints whole, thousands included";
    }
}

TEST_F(NoticeTest, AFeeThatIsNoNumberIsRefusedAndNothingIsSent)
{
    // With both dates on file the window opens on the third notice, which enables the doctors'
    // button used below.
    exec({"INSERT INTO Billing..tbTolvReminderDate (IDNum, FirstReminderDate, SecondReminderdate) VALUES ('100', "
          "'2026-11-01', '2026-11-20')"});
    openNotices([&](frmReminderLetter& w) {
        support::Click(w.cmdOptions[3]);
        EXPECT_TRUE(w.fraDoctors->isVisible());
        EXPECT_FALSE(w.cmdOptions[3]->isEnabled());
        // The middle character is the letter O, so the text looks like a number but cannot be read
        // as one.
        w.txtFileValue[6]->setText("1O0");
        // Hides the doctors' frame again, leaving the bad fee out of sight when the save is tried.
        support::Click(w.cmdOptions[2]);
        EXPECT_FALSE(w.fraDoctors->isVisible());
        EXPECT_TRUE(w.cmdOptions[3]->isEnabled());
        connection_->Log().Clear();
        dialogs.Expect("Invalid amount entered.").WithStyle(ui::vbCritical).WithTitle("Warning!");
        support::Click(w.cmdOptions[0]);
        // The refused save brings the frame back, so the clerk can see the fee that has to be
        // corrected.
        EXPECT_TRUE(w.fraDoctors->isVisible());
        // An empty log means that the fees are checked before the first statement goes out, so no
        // part of the notice is stored.
        EXPECT_TRUE(connection_->Log().Texts().isEmpty());
        EXPECT_TRUE(shows.Records().isEmpty());
    });
}

TEST_F(NoticeTest, ARefusedSaveOrAMissingLayoutRecordsNoReminder)
{
    exec({"INSERT INTO Billing..tbTolvReminderDate (IDNum) VALUES ('100')"});
    {
        // The refusal lasts for this block alone; the second half of the test needs the same
        // procedure to succeed.
        ProcedureRefused refused("sp_TOLV_UpdateNotice");
        openNotices([&](frmReminderLetter& w) {
            dialogs.Expect("Server is down.").WithStyle(ui::vbCritical);
            support::Click(w.cmdOptions[0]);
            EXPECT_TRUE(w.IsLoaded());
        });
    }
    EXPECT_TRUE(shows.Records().isEmpty());
    EXPECT_TRUE(scalar("SELECT FirstReminderDate FROM Billing..tbTolvReminderDate").isNull());
    // From here the notice itself can be stored but its layout cannot be found, so the success
    // message comes first and the file message second.
    ModTOLV::ReportsFolder = "/nowhere";
    openNotices([&](frmReminderLetter& w) {
        dialogs.Expect("Collection Notice is successfully saved.");
        dialogs.Expect(
            "Please contact IT Department for update. Reference (File not found. /nowhere\\FirstNotice.rpt)");
        support::Click(w.cmdOptions[0]);
    });
    // The notice stays stored, but the date is recorded only once the print has worked. With the
    // date still null, the next opening proposes the first notice again.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvNotice").toInt(), 1);
    EXPECT_TRUE(scalar("SELECT FirstReminderDate FROM Billing..tbTolvReminderDate").isNull());
}

TEST_F(NoticeTest, AmountChecksOnLeavingTheBoxes)
{
    openNotices([&](frmReminderLetter& w) {
        EXPECT_EQ(w.NoticeKind, "");
        // The second notice is chosen because it shows the interest box, which the later steps
        // need.
        w.optReminderOption[1]->click();
        // The check runs when the focus leaves the box, so the box must hold the focus before Tab
        // is pressed.
        support::Focus(w.txtAmount);
        w.txtAmount->setText("0");
        dialogs.Expect("Amount entered is less than zero.\nIs this correct?")
            .WithStyle(ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2)
            .WithTitle("Warning!")
            .Answer(ui::vbYes);
        support::Press(w.txtAmount, Qt::Key_Tab);
        EXPECT_EQ(w.txtAmount->text(), "0.00");
        // Any amount above zero, however small, is taken without the question.
        support::Focus(w.txtAmount);
        w.txtAmount->setText("0.75");
        support::Press(w.txtAmount, Qt::Key_Tab);
        EXPECT_EQ(w.txtAmount->text(), "0.75");
        support::Focus(w.txtAmount);
        w.txtAmount->setText("0");
        // Zero raises the same question as a negative amount. Accepting it leaves an amount of
        // 0.00, so the total below is the interest alone: 0.00 + 1,250.50 = 1,250.50.
        dialogs.Expect("Amount entered is less than zero.\nIs this correct?").Answer(ui::vbYes);
        support::Press(w.txtAmount, Qt::Key_Tab);
        support::Focus(w.txtInterest);
        w.txtInterest->setText("1,250.5");
        support::Press(w.txtInterest, Qt::Key_Tab);
        EXPECT_EQ(w.txtInterest->text(), "1,250.50");
        EXPECT_EQ(w.txtTotalAmount->text(), "1,250.50");
        support::Focus(w.txtInterest);
        // An empty interest box is not read as zero: it is refused and the focus stays in it.
        w.txtInterest->setText("");
        dialogs.Expect("Invalid amount entered.").WithStyle(ui::vbCritical).WithTitle("Warning!");
        support::Press(w.txtInterest, Qt::Key_Tab);
        EXPECT_TRUE(w.txtInterest->hasFocus());
    });
}

// Runs a shared list of awkward entries through the box. Each entry carries the amount that must
// be stored, or empty text when the box must refuse it.
TEST_F(NoticeTest, TheAmountDueShowsWhatTheNoticeStoresOrIsRefused)
{
    for (const support::OddAmount& odd : support::OddAmounts()) {
        SCOPED_TRACE(odd.typed);
        // Without this, choosing the first notice would load the amount stored by the entry
        // before, and the sum below would not belong to this entry alone.
        exec({"DELETE FROM Billing..tbTolvNotice"});
        const QString stored = odd.stored;
        openNotices([&](frmReminderLetter& w) {
            w.optReminderOption[0]->click();
            support::Focus(w.txtAmount);
            w.txtAmount->selectAll();
            support::Type(w.txtAmount, odd.typed);
            if (stored.isEmpty()) {
                dialogs.Expect("Invalid amount entered.");
                support::Press(w.txtAmount, Qt::Key_Tab);
                EXPECT_TRUE(w.txtAmount->hasFocus());
                // Leaves the callback, not the test: the check on the stored amount still runs and
                // must find nothing.
                return;
            }
            if (stored.startsWith('-'))
                dialogs.Expect("Amount entered is less than zero.\nIs this correct?").Answer(ui::vbYes);
            support::Press(w.txtAmount, Qt::Key_Tab);
            EXPECT_EQ(w.txtAmount->text(), lang::GroupedAmount(lang::CurrencyOrZero(stored)));
            dialogs.Expect("Collection Notice is successfully saved.");
            support::Click(w.cmdOptions[0]);
        });
        // A sum over no rows is null, which becomes empty text and so matches the empty
        // expectation of a refused entry.
        const QVariant kept = scalar("SELECT sum(Amount) FROM Billing..tbTolvNotice");
        EXPECT_EQ(kept.isNull() ? QString() : lang::PlainAmount(lang::CCur(kept)), stored);
    }
}

TEST_F(NoticeTest, ThePayeeAddressesAndSettlementTakeNoMoreThanTheirColumnsHold)
{
    openNotices([&](frmReminderLetter& w) {
        w.optReminderOption[0]->click();
        const struct {
            QLineEdit* box;
            int width;
        } boxes[] = {{w.txtPayeeName, 160}, {w.txtAddress1, 200}, {w.txtAddress2, 200}, {w.txtSettlement, 1000}};
        for (const auto& b : boxes) {
            support::Focus(b.box);
            b.box->selectAll();
            // Types 20 letters more than fit, so the payee box gets 180 and must keep 160.
            // Capitals are used because the payee and addresses are stored in capitals.
            support::Type(b.box, QString(b.width + 20, 'A'));
            EXPECT_EQ(b.box->text().size(), b.width) << b.box->objectName().toStdString();
        }
        dialogs.Expect("Collection Notice is successfully saved.");
        support::Click(w.cmdOptions[0]);
    });
    // The full width must also survive the save, which shows that nothing between box and column
    // cuts it shorter.
    EXPECT_EQ(scalar("SELECT PayeeName FROM Billing..tbTolvNotice").toString(), QString(160, 'A'));
    EXPECT_EQ(scalar("SELECT Settlement FROM Billing..tbTolvNotice").toString(), QString(1000, 'A'));
}

TEST_F(NoticeTest, AStoredThirdNoticeShowsTheDoctorsNamesOnFile)
{
    exec({"INSERT INTO Billing..tbTolvReminderDate (IDNum, FirstReminderDate, SecondReminderdate) VALUES ('100', "
          "'2026-11-01', '2026-11-20')"});
    openNotices([&](frmReminderLetter& w) {
        // A name typed over the one on file goes into this print, but the next opening shows the
        // name on file again.
        w.txtFileValue[0]->setText("SOMEONE ELSE");
        dialogs.Expect("Collection Notice is successfully saved.");
        support::Click(w.cmdOptions[0]);
    });
    EXPECT_EQ(shows.Records().last().parameters[13], "SOMEONE ELSE");
    openNotices([&](frmReminderLetter& w) {
        EXPECT_TRUE(w.optReminderOption[2]->isChecked());
        EXPECT_EQ(w.txtTotalAmount->text(), "9,000.00");
        EXPECT_EQ(w.txtFileValue[0]->text(), "DR. ALCANTARA, RAMON");
        // A fee read back from a stored notice appears as plain "3000"; a notice not yet stored
        // shows "3,000.00".
        EXPECT_EQ(w.txtFileValue[5]->text(), "3000");
        // The final notice reads the same stored notice.
        w.optReminderOption[4]->click();
        EXPECT_EQ(w.txtFileValue[0]->text(), "DR. ALCANTARA, RAMON");
        EXPECT_TRUE(w.cmdOptions[3]->isEnabled());
    });
}

TEST_F(NoticeTest, LargeAmountsKeepTheirCentsAndAnAmountBeyondMoneyIsRefused)
{
    openNotices([&](frmReminderLetter& w) {
        w.optReminderOption[1]->click();
        support::Focus(w.txtAmount);
        w.txtAmount->setText("12345678901234.56");
        support::Press(w.txtAmount, Qt::Key_Tab);
        EXPECT_EQ(w.txtAmount->text(), "12,345,678,901,234.56");
        support::Focus(w.txtInterest);
        w.txtInterest->setText("0.03");
        support::Press(w.txtInterest, Qt::Key_Tab);
        // 12,345,678,901,234.56 + 0.03: a sum that lost precision would not end in .59.
        EXPECT_EQ(w.txtTotalAmount->text(), "12,345,678,901,234.59");

        support::Focus(w.txtInterest);
        // The SQL Server money type ends at 922,337,203,685,477.5807, so this value is just too
        // large. It is refused before it reaches the total, which keeps its earlier value.
        w.txtInterest->setText("922337203685477.59");
        dialogs.Expect("Invalid amount entered.").WithStyle(ui::vbCritical).WithTitle("Warning!");
        support::Press(w.txtInterest, Qt::Key_Tab);
        EXPECT_TRUE(w.txtInterest->hasFocus());
        EXPECT_EQ(w.txtTotalAmount->text(), "12,345,678,901,234.59");
    });
}

// The notice's boxes stand each after its caption, on its line, inside the window.
TEST_F(NoticeTest, EachNoticeBoxStandsAfterItsCaption)
{
    openNotices([&](frmReminderLetter& w) {
        support::Activate(&w);
        // The frames stand one under another, in this order.
        const QWidget* frames[] = {w.lblTitle, w.lblAdmissionNum->parentWidget(), w.fraOptions, w.fraPayee,
                                   w.fraNotice};
        // Starts at 1 because each frame is compared with the one before it. The positions are
        // relative to the parent, so the frames must share one.
        for (int i = 1; i < int(std::size(frames)); ++i)
            EXPECT_GE(frames[i]->geometry().top(), frames[i - 1]->geometry().bottom()) << i;
        const std::pair<const char*, QWidget*> lines[] = {
            {"Adm. No.", w.lblAdmissionNum}, {"Name", w.lblPatientName}, {"Confinement", w.lblConfinement},
            {"Amount", w.txtAmount},         {"Due Date", w.txtDueDate}, {"Notice Date", w.txtNoticeDate},
            {"Settlement", w.txtSettlement}};
        for (const auto& [caption, box] : lines) {
            SCOPED_TRACE(caption);
            ASSERT_TRUE(w.isAncestorOf(box));
            EXPECT_TRUE(box->isVisible());
            // Empty text means the caption stands properly before its box; any other result
            // appears in the failure message.
            EXPECT_EQ(support::CaptionBeforeBox(box->parentWidget(), caption, box), QString());
        }
    });
}

TEST_F(NoticeTest, CancelLeavesWithoutCheckingTheBoxBeingTyped)
{
    openNotices([&](frmReminderLetter& w) {
        support::Activate(&w);
        support::Focus(w.txtAmount);
        // Leaving the box by Tab would have this text checked. No message is queued here, so
        // Cancel has to close the window without that check.
        w.txtAmount->setText("12abc");
        support::Click(w.cmdOptions[1]);
        EXPECT_FALSE(w.IsLoaded());
    });
    EXPECT_TRUE(shows.Records().isEmpty());
}

// Two clerks open one stay's stored notice before either saves; the second save would put the first clerk's payee
// away: it is refused naming what changed, and nothing of it is stored or printed.
TEST_F(NoticeTest, ANoticeSavedOnAnotherWorkstationIsNotWrittenOver)
{
    exec({"INSERT INTO Billing..tbTolvReminderDate (IDNum) VALUES ('100')"});
    // Stores a first notice, so that both windows below load the same existing row.
    openNotices([&](frmReminderLetter& w) {
        dialogs.Expect("Collection Notice is successfully saved.");
        support::Click(w.cmdOptions[0]);
    });
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmReminderLetter second;
    openNotices([&](frmReminderLetter& first) {
        first.optReminderOption[0]->click();
        AsWorkstation(other, [&] {
            // This window is opened without openNotices, so the stay, the patient and the bill
            // must be filled in by hand before Show.
            second.AdmissionNumber = "100";
            second.PatientName = "Juan Cruz";
            second.HospitalBill = 9000;
            // Modeless, so that Show returns at once and both windows stand open together with the
            // first one's loaded values already out of date.
            second.Show(ui::Modeless);
            second.optReminderOption[0]->click();
            second.txtPayeeName->clear();
            support::Type(second.txtPayeeName, "Maria Cruz");
            dialogs.Expect("Collection Notice is successfully saved.");
            support::Click(second.cmdOptions[0]);
            // What a window saved is not taken for another clerk's change when it saves again.
            support::Type(second.txtAddress2, " city");
            dialogs.Expect("Collection Notice is successfully saved.");
            support::Click(second.cmdOptions[0]);
            second.Unload();
        });
        // The first clerk changes a box the other never touched. The save is refused as a whole
        // all the same, rather than merging the two changes.
        support::Type(first.txtSettlement, "weekly");
        dialogs
            .Expect("The collection notice of stay 100 was changed on another workstation since it was loaded "
                    "(PayeeName, Addressee, Address2). Nothing was saved: please close the window and open it again.")
            .WithStyle(ui::vbCritical);
        support::Click(first.cmdOptions[0]);
        EXPECT_TRUE(first.IsLoaded());
    });
    EXPECT_EQ(scalar("SELECT PayeeName FROM Billing..tbTolvNotice WHERE IDNum = '100'").toString(), "MARIA CRUZ");
    EXPECT_EQ(scalar("SELECT Settlement FROM Billing..tbTolvNotice WHERE IDNum = '100'").toString(), "");
    // One print from the opening save and two from the second workstation make three.
    EXPECT_EQ(shows.Records().size(), 3); // the refused save printed nothing
}
