/*
 * Drives the posting and revoking of doctors' referral discounts through their windows, then
 * checks the report parameters, the statements sent and the rows left behind. A helper scripts the
 * period window and the report viewer, and the revoke tests start from the posting it makes.
 * Window handlers are registered before the command that opens the window, and expected messages
 * before the click that raises them. The last two tests call the posting function directly to
 * check that the document counter is locked among workstations.
 */
#include "DoctorsFixture.h"

#include "core/Session.h"
#include "core/frmReportViewervbModal.h"
#include "doctors/ReferralPosting.h"
#include "doctors/frmReportDocNumRevoke.h"
#include "doctors/frmReportPeriodDocReferral.h"
#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/DatePicker.h"
#include "support/UiDriver.h"
#include "support/db/ServerConnection.h"
#include "support/db/Workstations.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>

namespace {

// The two seeded lines lie on different days, so a period can take one, both or neither: December
// 1 to 2 takes only stay 26000101, December 1 to 3 takes both, and December 16 to 31 takes none.
class ReferralDiscount : public DoctorsTest {
protected:
    void SetUp() override
    {
        DoctorsTest::SetUp();
        // DocNum is not given, so both lines start without a document number. The posting stamps
        // it on the lines whose date lies in the period.
        exec({"INSERT INTO Billing..TbDoctorsReferral (DoctorID, IDNum, PatientName, TransDate, Amount, Discount) "
              "VALUES ('1001', '26000101', 'DELA CRUZ, JUAN', '2026-12-01 10:00', 5000, 250)",
              "INSERT INTO Billing..TbDoctorsReferral (DoctorID, IDNum, PatientName, TransDate, Amount, Discount) "
              "VALUES ('1002', '26000102', 'SANTOS, MARIA', '2026-12-03 10:00', 2000, 100)"});
    }

    // Posts the period from the referral window, as the toolbar's button opens it; returns the parameters of
    // the report shown (empty when none), rendering it.
    QVariantList post(const QDate& start, const QDate& end)
    {
        // The handlers copy their captures, so the list is shared through a pointer. When the
        // period is refused the viewer's handler is not called and may outlast this function, so
        // it must not hold a reference to a local.
        const auto parameters = std::make_shared<QVariantList>();
        // Runs only when a report opens. After a refusal the list stays empty, which is what
        // callers test with isEmpty().
        modals.On<frmReportViewervbModal>([=, this](frmReportViewervbModal& viewer) {
            EXPECT_EQ(viewer.Caption(), "Doctors Referral Discount Detailed Report");
            for (report::ParameterField& p : viewer.Report->ParameterFields())
                *parameters << p.CurrentValue();
            viewer.Report->Fill();
        });
        modals.On<frmReportPeriodDocReferral>([=, this](frmReportPeriodDocReferral& w) {
            EXPECT_EQ(w.label2[0]->text(), "DOCTOR REFERRAL DISCOUNT");
            // The window opens with OK shown and the post button hidden. Choosing the detailed
            // report hides OK, and the posting is clicked only after that choice.
            EXPECT_TRUE(w.cmdOkTrans->isVisible());
            EXPECT_FALSE(w.cmdPostTrans->isVisible());
            w.dtpPeriod[0]->SetValue(start);
            w.dtpPeriod[1]->SetValue(end);
            w.optDetailed->click();
            EXPECT_FALSE(w.cmdOkTrans->isVisible());
            support::Click(w.cmdPostTrans);
            // Closes the window so that the command run below can return, whether the period was
            // posted or refused.
            w.cmdCancel->click();
        });
        run("DocDiscRef");
        return *parameters;
    }
};

// The report's parameters are the start, the end, the new document number and the answer to the
// reprint question. A new posting fills the third and leaves the fourth empty, as no question was
// asked.
TEST_F(ReferralDiscount, NewPeriodsTakeTheNextNumbersWithTheirHeaders)
{
    EXPECT_EQ(post(QDate(2026, 12, 1), QDate(2026, 12, 2)), (QVariantList{"12/01/2026", "12/02/2026", "1", ""}));
    // The header statement carries its dates without leading zeros (12/1/2026), while the report
    // takes them padded (12/01/2026), so the two forms are checked separately.
    EXPECT_EQ(sentLike("Insert into Billing..tbDoctorsReferralHeader"),
              QStringList{"Insert into Billing..tbDoctorsReferralHeader values('1','00123','12/1/2026','12/2/2026',"
                          "'12/10/2026 9:00:00 AM','P')"});
    // count() returns the first value of the query, so this compares the counter's last number and
    // not a number of rows.
    EXPECT_EQ(count("SELECT DocNum FROM Billing..tbDoctorLastNum"), 1);
    EXPECT_EQ(scalar("SELECT DocNum FROM Billing..TbDoctorsReferral WHERE IDNum = '26000101'").toString(), "1");

    EXPECT_EQ(post(QDate(2026, 12, 3), QDate(2026, 12, 4)), (QVariantList{"12/03/2026", "12/04/2026", "2", ""}));
    EXPECT_EQ(sentLike("Update Billing..tbDoctorLastNum set DocNum = '"),
              QStringList{"Update Billing..tbDoctorLastNum set DocNum = '2'"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbDoctorsReferralHeader WHERE Status = 'P'"), 2);
}

// Two periods are posted first, so the counter stands at 2 while the question must name 1. The
// number therefore has to come from the period asked for and not from the counter.
TEST_F(ReferralDiscount, APostedPeriodWritesNothingAndAsksWithItsOwnNumber)
{
    post(QDate(2026, 12, 1), QDate(2026, 12, 2));
    post(QDate(2026, 12, 3), QDate(2026, 12, 4));
    dialogs.Expect("This Date Range has been Posted by Document Number: 1\r\nClick YES to REPRINT and NO to VIEW.")
        .WithStyle(ui::vbInformation | ui::vbYesNo)
        .Answer(ui::vbYes);
    // Yes passes "0" as the fourth parameter and No passes "1". The third stays empty because no
    // new number was drawn.
    EXPECT_EQ(post(QDate(2026, 12, 1), QDate(2026, 12, 2)), (QVariantList{"12/01/2026", "12/02/2026", "", "0"}));
    dialogs.Expect("This Date Range has been Posted by Document Number: 1\r\nClick YES to REPRINT and NO to VIEW.")
        .Answer(ui::vbNo);
    EXPECT_EQ(post(QDate(2026, 12, 1), QDate(2026, 12, 2)), (QVariantList{"12/01/2026", "12/02/2026", "", "1"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbDoctorsReferralHeader"), 2);
    EXPECT_EQ(count("SELECT DocNum FROM Billing..tbDoctorLastNum"), 2);
}

// The cases meet the posted December 1 to 15 in different ways: one contains it, one runs past its
// end, one shares only its first day and one only its last. Both end days therefore count as
// posted. The identical period is not among them, since it gets the reprint question instead.
TEST_F(ReferralDiscount, APeriodSharingDaysWithAPostedOneIsRefusedNamingItsDocument)
{
    EXPECT_EQ(post(QDate(2026, 12, 1), QDate(2026, 12, 15)).value(2), "1");
    const struct {
        QDate start, end;
    } overlapping[] = {{QDate(2026, 12, 1), QDate(2026, 12, 31)},
                       {QDate(2026, 12, 10), QDate(2026, 12, 20)},
                       {QDate(2026, 11, 20), QDate(2026, 12, 1)},
                       {QDate(2026, 12, 15), QDate(2026, 12, 15)}};
    for (const auto& p : overlapping) {
        SCOPED_TRACE(p.start.toString(Qt::ISODate).toStdString() + " " + p.end.toString(Qt::ISODate).toStdString());
        dialogs
            .Expect("This Date Range overlaps the period 12/01/2026 - 12/15/2026 posted by Document Number: 1. Its "
                    "referral discounts cannot be posted twice.")
            .WithStyle(ui::vbCritical);
        EXPECT_TRUE(post(p.start, p.end).isEmpty());
        // Verifying inside the loop ties a missing message to the period that should have raised
        // it, not to the end of the test.
        dialogs.Verify();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbDoctorsReferralHeader"), 1);
    EXPECT_EQ(count("SELECT DocNum FROM Billing..tbDoctorLastNum"), 1);
    // The line of December 3 lies in two of the refused periods and still carries document 1, so a
    // refusal stamps nothing.
    EXPECT_EQ(scalar("SELECT DocNum FROM Billing..TbDoctorsReferral WHERE IDNum = '26000102'").toString(), "1");

    // The next day on starts a document of its own.
    EXPECT_EQ(post(QDate(2026, 12, 16), QDate(2026, 12, 31)).value(2), "2");
}

// Takes three ways to end without a report: a header already on file, a start after the end, and
// an error from the server.
TEST_F(ReferralDiscount, RefusalsAndFailuresWriteNothingAndPrintNothing)
{
    // This header is entered directly, so no referral line carries its number 7 and the counter
    // was not moved for it. The answer is a plain notice, not the question whether to reprint or
    // view.
    exec({"INSERT INTO Billing..tbDoctorsReferralHeader VALUES ('7', '00123', '2026-12-01', '2026-12-02', "
          "'2026-12-02', 'P')"});
    dialogs.Expect("This Date Range has been Posted").WithStyle(ui::vbInformation);
    EXPECT_TRUE(post(QDate(2026, 12, 1), QDate(2026, 12, 2)).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbDoctorLastNum"), 1) << "the counter row made stays";

    dialogs.Expect("Invalid Report Period...");
    EXPECT_TRUE(post(QDate(2026, 12, 5), QDate(2026, 12, 4)).isEmpty());

    // The error is thrown by the procedure itself. December 3 to 4 is a valid period that no
    // header covers, so the failure is the only reason why no report opens.
    replaceProcedure("TOLV_CheckIfPosted",
                     [](localserver::ProcedureContext&, const localserver::Arguments&) -> localserver::ProcedureResult {
                         throw db::Error("The server is busy.");
                     });
    dialogs.Expect("The server is busy.");
    EXPECT_TRUE(post(QDate(2026, 12, 3), QDate(2026, 12, 4)).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbDoctorsReferralHeader"), 1);
    // The counter reads 1 although nothing was posted: the first attempt made the row, and the two
    // later failures did not advance it.
    EXPECT_EQ(count("SELECT DocNum FROM Billing..tbDoctorLastNum"), 1);
}

// OK prints without posting. Both seeded lines lie in the period, yet no header is written and the
// number parameter stays empty.
TEST_F(ReferralDiscount, OkPrintsTheSummaryOfThePeriod)
{
    QVariantList parameters;
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& viewer) {
        EXPECT_EQ(viewer.Caption(), "Doctors Referral Discount Summary Report");
        for (report::ParameterField& p : viewer.Report->ParameterFields())
            parameters << p.CurrentValue();
        viewer.Report->Fill();
    });
    modals.On<frmReportPeriodDocReferral>([&](frmReportPeriodDocReferral& w) {
        // The window opens on the test's current day. The end date is left as it is, and so
        // appears as 12/10/2026 in the parameters below.
        EXPECT_EQ(w.dtpPeriod[0]->Value(), QDate(2026, 12, 10));
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        // Detailed hides OK, so going back to Summary must show it again, or the click on it below
        // would have nothing to press.
        w.optDetailed->click();
        screenshot(w, "frmReportPeriodDocReferral");
        w.optSummary->click();
        support::Click(w.cmdOkTrans);
    });
    run("DocDiscRef");
    EXPECT_EQ(parameters, (QVariantList{"12/01/2026", "12/10/2026", "", "1"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbDoctorsReferralHeader"), 0);
}

// The clerk types the period and moves on with Enter: from the start date to the end date, and from there on
// to the report type.
TEST_F(ReferralDiscount, EnterInADatePickerMovesOn)
{
    modals.On<frmReportPeriodDocReferral>([&](frmReportPeriodDocReferral& w) {
        support::Focus(w.dtpPeriod[0]->Editor());
        support::Press(w.dtpPeriod[0]->Editor(), Qt::Key_Return);
        EXPECT_TRUE(w.dtpPeriod[1]->Editor()->hasFocus());
        support::Press(w.dtpPeriod[1]->Editor(), Qt::Key_Return);
        // The next control is not named. It is enough that the focus has left the second picker
        // and, by the next check, that it is still inside this window.
        EXPECT_FALSE(w.dtpPeriod[1]->isAncestorOf(QApplication::focusWidget()));
        EXPECT_TRUE(w.isAncestorOf(QApplication::focusWidget()));
        w.cmdCancel->click();
    });
    run("DocDiscRef");
}

// Inherits the seeded lines and post(), so a test can first post a period and then revoke it
// within one run.
class RevokeWindow : public ReferralDiscount {
protected:
    void revoke(const std::function<void(frmReportDocNumRevoke&)>& steps)
    {
        // The steps are copied into the handler. They may refer to the test's locals, because
        // run() returns only after the window has closed.
        modals.On<frmReportDocNumRevoke>([=, this](frmReportDocNumRevoke& w) { steps(w); });
        run("mnuPostedCancel");
    }
};

// An empty box and a letter are both answered in the status label, and neither reaches the
// referral lines.
TEST_F(RevokeWindow, OpensOnTheNumberEntryAndChecksTheNumberTyped)
{
    revoke([&](frmReportDocNumRevoke& w) {
        EXPECT_EQ(w.label2[0]->text(), "REVOKE DOCTOR NUM");
        EXPECT_EQ(w.dtpPaymentDate->Value(), QDate(2026, 12, 10));
        EXPECT_FALSE(w.cmdPostTrans->isVisible());
        EXPECT_FALSE(w.chkCutOff->isVisible());
        EXPECT_TRUE(w.chkPayment->isVisible());
        EXPECT_FALSE(w.chkPayment->isChecked());
        EXPECT_FALSE(w.lblStatus->isVisible());
        EXPECT_FALSE(w.fraRentals->isVisible()) << "a revoke has no report kind to choose";
        // The window's parts lie one under the other, none over another.
        const QList<QWidget*> parts = w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Comparing the pointers takes each pair once and never sets a part against itself. Hidden
        // parts are passed over, as they may share a place with a visible one.
        for (QWidget* one : parts)
            for (QWidget* other : parts)
                if (one < other && one->isVisible() && other->isVisible())
                    EXPECT_FALSE(one->geometry().intersects(other->geometry()))
                        << one->objectName().toStdString() << " over " << other->objectName().toStdString();
        // OK on the empty box tells that the number cannot be processed.
        dialogs.Expect("Do you really want to revoke Document Number:").Answer(ui::vbYes);
        // The question comes before the number is checked, so even an empty box must be confirmed
        // before the label refuses it.
        w.cmdOK->click();
        EXPECT_TRUE(w.lblStatus->isVisible());
        EXPECT_EQ(w.lblStatus->text(), "Unable to Process Character!");
        support::Type(w.txtDocNum, "12");
        EXPECT_FALSE(w.lblStatus->isVisible());
        support::Type(w.txtDocNum, "A");
        EXPECT_TRUE(w.lblStatus->isVisible());
        EXPECT_EQ(w.lblStatus->text(), "Invalid Character!");
        w.txtDocNum->selectAll();
        support::Press(w.txtDocNum, Qt::Key_Delete);
        // Emptying the box with Delete does not clear the message. It stays until OK replaces it,
        // whereas typing a digit hid the earlier one.
        EXPECT_EQ(w.lblStatus->text(), "Invalid Character!");
        dialogs.Expect("Do you really want to revoke Document Number:").Answer(ui::vbYes);
        w.cmdOK->click();
        EXPECT_EQ(w.lblStatus->text(), "Unable to Process Character!");
        w.chkPayment->click();
        EXPECT_TRUE(w.dtpPaymentDate->isVisible());
        EXPECT_EQ(w.dtpPaymentDate->x(), w.chkPayment->x()) << "the date stands over its check box";
        EXPECT_FALSE(w.chkCutOff->isVisible());
    });
    EXPECT_TRUE(sentLike("TbDoctorsReferral").isEmpty());
}

// The posting covers both seeded lines. A revoke keeps the header, marked C, but deletes its lines
// outright: they do not return to the unposted ones.
TEST_F(RevokeWindow, CancelsAPostedHeaderWithItsLinesTogether)
{
    post(QDate(2026, 12, 1), QDate(2026, 12, 3));
    revoke([&](frmReportDocNumRevoke& w) {
        support::Type(w.txtDocNum, "1");
        dialogs.Expect("Do you really want to revoke Document Number:1").Answer(ui::vbNo);
        w.cmdOK->click();
        EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..TbDoctorsReferral WHERE DocNum = '1'"), 2);

        dialogs.Expect("Do you really want to revoke Document Number:1").Answer(ui::vbYes);
        w.cmdOK->click();
        EXPECT_EQ(w.lblStatus->text(), "Document Number: 1 Revoked.");
        EXPECT_TRUE(w.lblStatus->isVisible());
        // The second revoke finds nothing posted under the number, and says so instead of
        // reporting success again.
        dialogs.Expect("Do you really want to revoke Document Number:1").Answer(ui::vbYes);
        w.cmdOK->click();
        EXPECT_EQ(w.lblStatus->text(), "Document Number: 1 has no posting to revoke.");
    });
    EXPECT_EQ(scalar("SELECT Status FROM Billing..tbDoctorsReferralHeader WHERE DocNum = '1'").toString(), "C");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..TbDoctorsReferral"), 0);
    // OK was confirmed with Yes twice but only one delete was sent, so the second attempt stopped
    // before the lines.
    EXPECT_EQ(sentLike("DELETE from Billing..TbDoctorsReferral"),
              QStringList{"DELETE from Billing..TbDoctorsReferral where DocNum = '1'"});
}

// The header is marked before the lines are deleted. Finding it at P again after the delete failed
// shows that both changes share one transaction and are rolled back together.
TEST_F(RevokeWindow, AFailureLeavesBothTablesUnchanged)
{
    post(QDate(2026, 12, 1), QDate(2026, 12, 3));
    // The server refuses to delete the lines after the header was marked.
    static_cast<localserver::LocalConnection&>(*connection_)
        .RunNative("CREATE TRIGGER Billing.trFailDelete BEFORE DELETE ON TbDoctorsReferral BEGIN SELECT "
                   "RAISE(ABORT, 'Lines are locked.'); END");
    revoke([&](frmReportDocNumRevoke& w) {
        support::Type(w.txtDocNum, "1");
        // The messages are expected in the order they appear: first the question, then the
        // server's own text.
        dialogs.Expect("Do you really want to revoke Document Number:1").Answer(ui::vbYes);
        dialogs.Expect("Lines are locked.");
        w.cmdOK->click();
    });
    EXPECT_EQ(scalar("SELECT Status FROM Billing..tbDoctorsReferralHeader WHERE DocNum = '1'").toString(), "P");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..TbDoctorsReferral WHERE DocNum = '1'"), 2);
}

// The demo hospital's unposted referral discounts of early December, posted from the toolbar's button.
using DemoReferral = DemoDoctorsTest;

TEST_F(DemoReferral, PostsTheFirstWeekOfDecemberUnderNumberOne)
{
    QStringList patients;
    modals.On<frmReportViewervbModal>([&](frmReportViewervbModal& viewer) {
        // A patient is recognised by the comma and space in a detail cell. Other texts with a
        // comma are collected too, so the checks below ask only whether a name is contained.
        for (const report::Line& line : viewer.Report->Fill().body)
            if (line.kind == report::LineKind::Detail)
                for (const report::Cell& cell : line.cells)
                    if (cell.text.contains(", "))
                        patients << cell.text;
        // The folder is removed when the handler ends, so the file's size must be read here. The
        // size shows only that something was written, not how it looks.
        QTemporaryDir out;
        report::WritePdf(*viewer.Report, out.filePath("referral.pdf"));
        EXPECT_GT(QFileInfo(out.filePath("referral.pdf")).size(), 1000);
    });
    modals.On<frmReportPeriodDocReferral>([](frmReportPeriodDocReferral& w) {
        w.dtpPeriod[0]->SetValue(QDate(2026, 12, 1));
        w.dtpPeriod[1]->SetValue(QDate(2026, 12, 5));
        w.optDetailed->click();
        support::Click(w.cmdPostTrans);
        w.cmdCancel->click();
    });
    openers::FindCommand("DocDiscRef")();
    for (const char* patient : {"DELA CRUZ, JUAN L", "SANTOS, MARIA G", "REYES, JOSE A"})
        EXPECT_TRUE(patients.contains(patient)) << patient << " in " << patients.join(" | ").toStdString();
    EXPECT_FALSE(patients.join(" ").contains("CASTILLO")) << "the line of December 6 lies outside the period";
    EXPECT_EQ(scalar("SELECT DocNum FROM Billing..tbDoctorLastNum").toString(), "1");
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM Billing..tbDoctorsReferralHeader WHERE DocNum = '1' AND Status = 'P'").toInt(), 1);
    // Three lines are stamped and one stays without a number, which accounts for the line of
    // December 6 in the table as well as in the report.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..TbDoctorsReferral WHERE DocNum = '1'").toInt(), 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..TbDoctorsReferral WHERE DocNum IS NULL").toInt(), 1);
}

} // namespace

// Workstations posting referral periods at the same time, from an empty counter on: every period gets a
// document number of its own, the very first included.
TEST(ReferralCounter, WorkstationsPostingAtOnceNeverShareADocumentNumber)
{
    QTemporaryDir folder;
    localserver::LocalServer::OpenFolder(folder.path(), localserver::Seed::None);
    constexpr int workstations = 3, each = 8;
    const QStringList numbers =
        support::DrawnAtOnce(folder.path(), workstations, each, [](db::Connection& connection, int w, int turn) {
            // Each posting a period of its own, one day long.
            const QDate day = QDate(2026, 1, 1).addDays(w * each + turn);
            // The days run from w * 8 + turn, so no two postings overlap and none is refused:
            // workstation 2 at turn 3 adds 19 days and posts January 20.
            doctors::ReferralPosting posting;
            // The posting runs in its caller's transaction, which keeps the counter locked until
            // the commit. The result is declared outside so that it can be returned afterwards.
            session::InTransaction(connection, [&] {
                posting = doctors::PostReferralPeriodOn(connection, day, day, QStringLiteral("00123"));
            });
            return posting.newNumber;
        });
    // A set drops duplicates, so its size of 3 * 8 = 24 means that no number was drawn twice.
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), workstations * each)
        << numbers.join(' ').toStdString();
    EXPECT_TRUE(numbers.contains("1"));
    EXPECT_TRUE(numbers.contains(QString::number(workstations * each)));
}

// On a server the counter is held with the exclusive table lock before it is read, even while it has no row.
TEST_F(ReferralDiscount, OnAServerTheCounterIsLockedBeforeItIsRead)
{
    // An empty table has no row to lock, so two workstations could both find it empty and both
    // take number 1. TABLOCKX locks the table itself and HOLDLOCK keeps that lock until the
    // transaction ends, which is why BEGIN must come first.
    support::ServerConnection server(connection_);
    server.BeginTrans();
    EXPECT_EQ(doctors::PostReferralPeriodOn(server, QDate(2026, 12, 1), QDate(2026, 12, 2), "00123").newNumber, "1");
    server.CommitTrans();
    EXPECT_EQ(server.calls.mid(0, 3),
              QStringList({"BEGIN", "SELECT COUNT(*) FROM Billing..tbDoctorLastNum WITH (TABLOCKX, HOLDLOCK)",
                           "Billing.dbo.[TOLV_GetLastDocNum]"}));
}
