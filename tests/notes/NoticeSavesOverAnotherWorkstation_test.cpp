#include "NotesFixture.h"

#include "notes/frmReminderLetter.h"
#include "platform/ui/DatePicker.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class NoticeWorkstationsReview : public NotesTest {
protected:
    // The same stay's notices on a window of the other workstation, the notice of `option` chosen.
    static void openSecond(frmReminderLetter& w, int option)
    {
        w.AdmissionNumber = "100";
        w.PatientName = "Juan Cruz";
        w.HospitalBill = 9000;
        w.Show(ui::Modeless);
        w.optReminderOption[option]->click();
    }
    QString stored(const QString& column, const QString& kind)
    {
        db::Recordset rs = connection_->Execute(
            "SELECT " + column + " FROM Billing..tbTolvNotice WHERE IDNum = '100' AND NoticeType = '" + kind + "'");
        return rs.Eof() ? QString("(no row)") : rs.Fields(0).Text();
    }
};

// Neither window found a second notice stored; the other workstation saves one first (and records the second
// reminder). The first clerk's save would write its own notice over it: it is refused, nothing of it stored,
// printed or recorded as a reminder.
TEST_F(NoticeWorkstationsReview, ANoticeFirstSavedElsewhereIsNotWrittenOver)
{
    exec({"INSERT INTO Billing..tbTolvReminderDate (IDNum, FirstReminderDate) VALUES ('100', '2026-11-01')"});
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmReminderLetter second;
    openNotices([&](frmReminderLetter& first) {
        ASSERT_TRUE(first.optReminderOption[1]->isChecked());
        ASSERT_EQ(stored("PayeeName", "2"), "(no row)");
        AsWorkstation(other, [&] {
            openSecond(second, 1);
            second.txtPayeeName->clear();
            support::Type(second.txtPayeeName, "Maria Cruz");
            dialogs.Expect("Collection Notice is successfully saved.");
            support::Click(second.cmdOptions[0]);
            second.Unload();
        });
        // The refused save comes on a later day: a reminder it recorded would show.
        server_->SetClock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        support::Type(first.txtSettlement, "weekly");
        dialogs
            .Expect("The collection notice of stay 100 was changed on another workstation since it was loaded "
                    "(IDNUM, PayeeName, Addressee, AmountDue, OutstandingAccount, HospitalBill, DueDate, NoticeDate, "
                    "OutstandingAccountAsOf, Interest, StartDate, EndDate, InterestStartDate, InterestEndDate, "
                    "TotalOutstandingAccount, TotalAccountDue, TotalOutstandingAccountAsOf, TotalAccountDueAsOf, "
                    "DoctorFee1, DoctorFee2, DoctorFee3, DoctorFee4, DoctorFee5). Nothing was saved: please close "
                    "the window and open it again.")
            .WithStyle(ui::vbCritical);
        support::Click(first.cmdOptions[0]);
        EXPECT_TRUE(first.IsLoaded());
    });
    EXPECT_EQ(stored("PayeeName", "2"), "MARIA CRUZ");
    EXPECT_EQ(stored("Settlement", "2"), "");
    EXPECT_EQ(scalar("SELECT SecondReminderdate FROM Billing..tbTolvReminderDate").toString().left(10), "2026-12-14");
    EXPECT_EQ(shows.Records().size(), 1);
}

// A notice stored with its columns NULL (as older data holds it) is no change of another workstation: the clerk's
// save is told done, and so is the next opening's save of it unchanged.
TEST_F(NoticeWorkstationsReview, ANoticeStoredWithNullsSavesTwice)
{
    exec({"INSERT INTO Billing..tbTolvReminderDate (IDNum) VALUES ('100')",
          "INSERT INTO Billing..tbTolvNotice (IDNum, NoticeType) VALUES ('100', '1')"});
    for (const char* typed : {"weekly", ""}) {
        SCOPED_TRACE(typed);
        openNotices([&](frmReminderLetter& w) {
            w.optReminderOption[0]->click();
            support::Type(w.txtSettlement, typed);
            dialogs.Expect("Collection Notice is successfully saved.");
            support::Click(w.cmdOptions[0]);
        });
    }
    EXPECT_EQ(stored("Settlement", "1"), "weekly");
    EXPECT_EQ(shows.Records().size(), 2);
}

// The other workstation changes the stored notice's due date or amount (not the payee); the first clerk's
// settlement save would put them back: it is refused naming what changed.
TEST_F(NoticeWorkstationsReview, ADueDateOrAmountChangedElsewhereIsNotWrittenOver)
{
    struct Case {
        const char* name;
        std::function<void(frmReminderLetter&)> change;
        const char* named; // as the refusal names it
        const char* column;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"due date", [](frmReminderLetter& w) { w.txtDueDate->SetValue(QDate(2027, 1, 15)); }, "DueDate", "2027-01-15"},
        {"amount",
         [](frmReminderLetter& w) {
             w.txtAmount->clear();
             support::Type(w.txtAmount, "8500");
         },
         "AmountDue, OutstandingAccount, HospitalBill, TotalOutstandingAccount, TotalAccountDue", "Amount", "8500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec({"DELETE FROM Billing..tbTolvNotice", "DELETE FROM Billing..tbTolvReminderDate",
              "INSERT INTO Billing..tbTolvReminderDate (IDNum) VALUES ('100')"});
        openNotices([&](frmReminderLetter& w) {
            w.txtDueDate->SetValue(QDate(2026, 12, 31));
            dialogs.Expect("Collection Notice is successfully saved.");
            support::Click(w.cmdOptions[0]);
        });
        const std::shared_ptr<db::Connection> other = SecondWorkstation();
        frmReminderLetter second;
        openNotices([&](frmReminderLetter& first) {
            first.optReminderOption[0]->click();
            AsWorkstation(other, [&] {
                openSecond(second, 0);
                c.change(second);
                dialogs.Expect("Collection Notice is successfully saved.");
                support::Click(second.cmdOptions[0]);
                second.Unload();
            });
            support::Type(first.txtSettlement, "weekly");
            dialogs
                .Expect(QString("The collection notice of stay 100 was changed on another workstation since it was "
                                "loaded (%1). Nothing was saved: please close the window and open it again.")
                            .arg(c.named))
                .WithStyle(ui::vbCritical);
            support::Click(first.cmdOptions[0]);
            EXPECT_TRUE(first.IsLoaded());
        });
        EXPECT_TRUE(stored(c.column, "1").startsWith(c.storedAfter)) << stored(c.column, "1").toStdString();
        EXPECT_EQ(stored("Settlement", "1"), "");
    }
}
