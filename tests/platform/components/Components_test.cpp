/*
 * Exercises log-in, patient search, code search and billing against the embedded server, including
 * the modal dialogs they open. Most tests log in through clsCurrentUser, hand its connection to
 * another component, by connection string or through SharedConnection, and compare the result
 * members with demo rows or with rows that data_ inserted first. A dialog blocks its caller, so
 * its handler is registered with modals.On before the call that opens it, and values needed later
 * are captured by reference. The last two tests do without the fixture: one builds a demo folder
 * named by environment variables, the other checks connection attributes against saved settings.
 */
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Connections.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/frmCodeList.h"
#include "platform/components/frmLogin.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/settings/Settings.h"
#include "support/UiTest.h"
#include "support/db/LocalDemoServer.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <limits>

namespace {

// The components on the embedded demo hospital, reached as the log-in dialog reaches it: "(local)".
class ComponentsTest : public support::UiTest, protected support::LocalDemoServer {
protected:
    // The tests also use data_ and store_ directly; both are inherited, not declared here.
    void SetUp() override { OpenLocalDemo(); }
    void TearDown() override { CloseLocalDemo(); }

    // A logged-in administrator.
    std::unique_ptr<components::clsCurrentUser> admin()
    {
        auto user = std::make_unique<components::clsCurrentUser>();
        // The department must be set before LogIn, which accepts users of that department: once a
        // later test moves CLERK to department 5, the right password no longer logs in under 7.
        user->SetPasswordDeptCode("7");
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns void and cannot stand
        // in a function that returns a value.
        EXPECT_TRUE(user->LogIn("(local)", "ADMIN", "admin123"));
        return user;
    }
};

TEST_F(ComponentsTest, LogInGivesTheUserAndAnOpenConnection)
{
    components::clsCurrentUser user;
    user.SetPasswordDeptCode("7");
    // The blanks around the name are dropped: UserId below gives "ADMIN" without them.
    ASSERT_TRUE(user.LogIn("(local)", " ADMIN ", "admin123"));
    EXPECT_TRUE(user.Connected());
    EXPECT_EQ(user.employeecode(), "00101");
    EXPECT_EQ(user.employeename(), "SYSTEM ADMINISTRATOR");
    EXPECT_EQ(user.Position(), "Credit and Collection Head");
    EXPECT_EQ(user.ServerName(), "(local)");
    EXPECT_EQ(user.UserId(), "ADMIN");
    EXPECT_TRUE(user.CheckUserSettings());
    EXPECT_EQ(user.serverpassword(), "");
    // A count gives one row even for an empty table, so this proves that the connection answers
    // queries, not that the table holds anything.
    EXPECT_EQ(user.SQLConnection()->Execute("Select count(*) from Billing..tbTolvMaster").RecordCount(), 1);

    components::clsCurrentUser clerk;
    clerk.SetPasswordDeptCode("7");
    // Server name and user name are both accepted in another case than the one stored or used
    // above. CLERK logs in too, but CheckUserSettings tells it apart from the administrator.
    ASSERT_TRUE(clerk.LogIn("(LOCAL)", "clerk", "clerk123"));
    EXPECT_FALSE(clerk.CheckUserSettings());

    // Ending the program through the class object closes the connection that the user object
    // reports on.
    user.ovantaclassess().endprogram();
    EXPECT_FALSE(user.Connected());
}

TEST_F(ComponentsTest, RefusalNeverTellsWhichValueWasWrong)
{
    // Only the department changes, so the clerk123 case below fails for that reason and not for
    // its password.
    data_->Execute("Update Billing..tbTolvUser Set DeptCode = '5' Where UserName = 'CLERK'");
    // Copying ADMIN's stored hash gives GONE a log-in row without the test computing a hash;
    // employee 00999 is what it lacks.
    data_->Execute("Insert Into Billing..tbTolvUser (EmployeeID, UserName, PasswordHash, DeptCode) Select '00999', "
                   "'GONE', PasswordHash, '7' From Billing..tbTolvUser Where UserName = 'ADMIN'");
    const struct {
        const char* user;
        const char* password;
    } cases[] = {
        {"ADMIN", "wrong"},          {"ADMIN", ""}, {"NOBODY", "admin123"}, {"", ""},
        {"CLERK", "clerk123"},       // a user of another department
        {"GONE", "admin123"},        // a log-in of an employee the password module no longer has
        {"O'BRIEN", "x' OR '1'='1"}, // typed apostrophes stay inside their values
        {"ADMIN' --", "anything"},
    };
    // A fresh user object for each case keeps one refusal from colouring the next. Comparing each
    // reason with the same RefusalText is what shows that a wrong name, password, department or
    // missing employee cannot be told apart.
    for (const auto& c : cases) {
        components::clsCurrentUser user;
        user.SetPasswordDeptCode("7");
        QString reason;
        EXPECT_FALSE(user.LogIn("(local)", c.user, c.password, &reason)) << c.user;
        EXPECT_EQ(reason, components::clsCurrentUser::RefusalText()) << c.user;
        EXPECT_FALSE(user.Connected());
    }
}

TEST_F(ComponentsTest, ValuesTheDatabaseDriverCannotReceiveUnchangedAreRefusedBeforeConnecting)
{
    // Braces quote a value in an ODBC connection string. Put in as it stands, the first password
    // would end after "a" and bring in a Port and a second PWD of its own; the first user name
    // would likewise end at its brace.
    const struct {
        const char* user;
        const char* password;
        const char* said;
    } cases[] = {
        {"clerk", "a};Port=1;PWD={b", "The password cannot be sent"},
        {"a}Driver=x;b", "pw", "The user name cannot be sent"},
    };
    for (const auto& c : cases) {
        components::clsCurrentUser user;
        QString reason;
        // The refusal comes before any connection is tried, so no server called billing-srv has to
        // exist for this test.
        EXPECT_FALSE(user.LogIn("billing-srv", c.user, c.password, &reason));
        EXPECT_TRUE(reason.startsWith(c.said)) << reason.toStdString();
        // The message may name the field at fault but must not repeat the password, since it is
        // shown on screen.
        EXPECT_FALSE(reason.contains(c.password));
        EXPECT_FALSE(user.Connected());
    }
    // The embedded server takes any text: its values never pass through a connection string.
    components::clsCurrentUser local;
    QString reason;
    // The same brace and semicolon reach the password check here, so the answer is the ordinary
    // refusal and not "cannot be sent".
    EXPECT_FALSE(local.LogIn("(local)", "ADMIN", "a};b", &reason));
    EXPECT_EQ(reason, components::clsCurrentUser::RefusalText());
}

TEST_F(ComponentsTest, RefusalOfAnUnknownUserTakesAsLongAsOneOfAWrongPassword)
{
    // The processor time of this thread, which other programs on the machine do not stretch.
    const auto refusalTime = [](const char* name) {
        timespec start{}, end{};
        // This clock counts the calling thread alone; password work moved to another thread would
        // drop out of the measurement.
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        components::clsCurrentUser user;
        user.SetPasswordDeptCode("7");
        EXPECT_FALSE(user.LogIn("(local)", name, "wrong"));
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        // Seconds and nanoseconds are subtracted separately, so the second part may be negative:
        // from 1 s 900000000 ns to 2 s 100000000 ns gives 1000000000 - 800000000 = 200000000 ns.
        return (end.tv_sec - start.tv_sec) * 1000000000LL + (end.tv_nsec - start.tv_nsec);
    };
    // Starting at the largest value lets the first measurement replace it in std::min.
    qint64 wrongPassword = std::numeric_limits<qint64>::max();
    qint64 unknownUser = std::numeric_limits<qint64>::max();
    // The smallest of three runs is kept, which discards a run slowed by first-time loading or a
    // cold cache. The two names alternate so that both meet similar conditions.
    for (int i = 0; i < 3; ++i) {
        wrongPassword = std::min(wrongPassword, refusalTime("ADMIN"));
        unknownUser = std::min(unknownUser, refusalTime("NOBODY"));
    }
    // Half leaves room for noise: if a wrong password costs 80 ms, an unknown user must cost more
    // than 40 ms. A refusal that skipped the password work for a missing name would be expected to
    // fall well below that.
    EXPECT_GT(unknownUser, wrongPassword / 2) << unknownUser << " ns against " << wrongPassword << " ns";
}

TEST_F(ComponentsTest, LogInDialogRetriesAndRemembersServerAndUserButNotThePassword)
{
    QString firstRefusal;
    // Runs inside ShowMain while the dialog is open. The first click must leave the dialog up with
    // its message and an emptied password box; the second logs in and lets ShowMain return.
    modals.On<components::frmLogin>([&](components::frmLogin& f) {
        EXPECT_EQ(f.txtServer->text(), "(local)");
        f.txtUserName->setText("ADMIN");
        f.txtPassword->setText("nope");
        f.cmdOK->click();
        // Copied out now, because the dialog's label is out of reach once ShowMain has returned.
        firstRefusal = f.lblMessage->text();
        EXPECT_TRUE(f.txtPassword->text().isEmpty());
        f.txtPassword->setText("admin123");
        f.cmdOK->click();
    });
    components::clsCurrentUser user;
    user.SetPasswordDeptCode("7");
    user.ShowMain();
    EXPECT_EQ(firstRefusal, components::clsCurrentUser::RefusalText());
    ASSERT_TRUE(user.Connected());
    EXPECT_EQ(settings::GetSetting("OvantaAR", "LOGIN", "UserName"), "ADMIN");
    EXPECT_EQ(settings::GetSetting("OvantaAR", "LOGIN", "Server"), "(local)");
    // Looks at the raw bytes of each file under store_, subfolders included, so the password would
    // be found under whatever section or key it had been saved.
    QDirIterator files(store_.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("admin123")) << file.fileName().toStdString();
    }

    // The next log-in offers the same user and waits in the password box; Enter there logs in once.
    modals.On<components::frmLogin>([](components::frmLogin& f) {
        EXPECT_EQ(f.txtUserName->text(), "ADMIN");
        // The user name is already filled in, so Return here has a complete name to work with; an
        // empty message shows that no log-in with a blank password was attempted.
        QTest::keyClick(f.txtUserName, Qt::Key_Return);
        EXPECT_TRUE(f.lblMessage->text().isEmpty()); // Enter in a box moves on, it does not log in
        QTest::keyClicks(f.txtPassword, "admin123");
        QTest::keyClick(f.txtPassword, Qt::Key_Return);
    });
    components::clsCurrentUser second;
    second.SetPasswordDeptCode("7");
    second.ShowMain();
    EXPECT_TRUE(second.Connected());

    // Cancel gives up and leaves the component unconnected.
    modals.On<components::frmLogin>([](components::frmLogin& f) { f.cmdCancel->click(); });
    // The remembered user name does not log anyone in by itself: with the dialog cancelled,
    // ShowMain returns and Connected stays false.
    components::clsCurrentUser third;
    third.SetPasswordDeptCode("7");
    third.ShowMain();
    EXPECT_FALSE(third.Connected());
}

TEST_F(ComponentsTest, PatientSearchSharesTheLogInConnection)
{
    auto user = admin();
    components::clsPatientSearch search;
    // A string that matches no connection is reported by the return value, not by an exception.
    EXPECT_FALSE(search.InitConnection("no such connection", ""));
    ASSERT_TRUE(search.InitConnection(user->SQLConnection()->ConnectionString(), "(local)"));
    // Being handed the user's connection string yields the very same connection, not a second one
    // to the same data.
    EXPECT_EQ(search.Connection(), user->SQLConnection());

    // The expected values are read from the first row by IDNum, so the test does not depend on
    // which patients the demo contains.
    db::Recordset rs = search.PatientClass().ExecuteCommand(
        "Select IDNum, HospNum, AccountNum From Patient_Data..tbPatient Order By IDNum");
    ASSERT_FALSE(rs.Eof());
    const QString stay = rs.Fields("IDNum").Text();
    const QString hospNum = rs.Fields("HospNum").Text();
    const QString account = rs.Fields("AccountNum").Text();

    components::clsAdmission& admission = search.Admission();
    ASSERT_TRUE(admission.OpenAdmission(stay, hospNum));
    EXPECT_EQ(admission.Account.AccountNumber, account);
    EXPECT_EQ(admission.Patient.HospitalNumber, hospNum);
    EXPECT_FALSE(admission.Patient.LastName.isEmpty());
    EXPECT_FALSE(admission.AdmissionDate.isNull());
    // The stay exists but does not belong to this hospital number, so both must match. The failed
    // call also empties the record, or the account of the patient opened before would still be
    // showing.
    EXPECT_FALSE(admission.OpenAdmission(stay, "NOSUCH"));
    EXPECT_TRUE(admission.Account.AccountNumber.isEmpty());

    db::Recordset visit = search.PatientClass().ExecuteCommand("Select top 1 IDNum From Patient_Data..tbOutPatient");
    ASSERT_FALSE(visit.Eof());
    EXPECT_TRUE(search.PatientClass().clsoutpatient().OpenOutPatient(visit.Fields("IDNum").Text()));
    EXPECT_FALSE(search.PatientClass().clsoutpatient().OpenOutPatient("P-NONE"));

    // An SQL failure surfaces as db::Error, so callers cannot mistake it for an empty recordset.
    EXPECT_THROW(search.PatientClass().ExecuteCommand("Select * From Patient_Data..tbNoSuchTable"), db::Error);
}

TEST_F(ComponentsTest, CodeSearchTakesAnExactCodeWithoutAListAndListsAnythingElse)
{
    auto user = admin();
    components::clsCodeSearch search;
    search.SetConnection(user->SharedConnection());
    // SearchMode permits the pick-list; the last part of this test turns it off to show the
    // difference.
    search.SearchMode = true;

    QString criteria = "1002";
    // Kind 1 looks up doctors and leaves its result in DoctorRecord.
    ASSERT_TRUE(search.SearchListing(criteria, 1));
    EXPECT_EQ(modals.Shown<components::frmCodeList>(), 0);
    EXPECT_EQ(search.DoctorRecord().ResultCode, "1002");
    EXPECT_EQ(search.DoctorRecord().LastName(), "BUENAVENTURA");
    EXPECT_EQ(search.DoctorRecord().FirstName(), "CARMELA");

    // A name lists the matches; the user picks the first.
    modals.On<components::frmCodeList>([](components::frmCodeList& f) {
        EXPECT_EQ(f.txtSearch->text(), "MAG");
        // In a handler ASSERT returns from the lambda alone: it keeps Return from being sent to a
        // list of the wrong length, but the test body goes on after the dialog.
        ASSERT_EQ(f.lvwList->topLevelItemCount(), 1);
        QTest::keyClick(f.lvwList, Qt::Key_Return);
    });
    criteria = "MAG";
    ASSERT_TRUE(search.SearchListing(criteria, 1));
    EXPECT_EQ(search.DoctorRecord().ResultCode, "1005");

    // Esc picks nothing and keeps the record.
    modals.On<components::frmCodeList>(
        [](components::frmCodeList& f) { QTest::keyClick(f.txtSearch, Qt::Key_Escape); });
    // An empty criterion is no exact code, so it opens the list as well.
    criteria = "";
    EXPECT_FALSE(search.SearchListing(criteria, 1));
    // Still the doctor picked from the "MAG" list, since the cancelled search did not touch the
    // record.
    EXPECT_EQ(search.DoctorRecord().ResultCode, "1005");

    // Without search mode only an exact code is taken.
    search.SearchMode = false;
    // Shown is a running count and the searches above already opened two lists, so the check
    // compares before and after instead of expecting zero.
    const int shown = modals.Shown<components::frmCodeList>();
    criteria = "ALC";
    EXPECT_FALSE(search.SearchListing(criteria, 1));
    EXPECT_EQ(modals.Shown<components::frmCodeList>(), shown);

    criteria = "1001";
    // Kind 99 raises an error instead of returning false, which keeps an unsupported kind distinct
    // from a search without a match.
    EXPECT_THROW(search.SearchListing(criteria, 99), db::Error);
}

TEST_F(ComponentsTest, SectionItemsAreListedByTheirKindOrTheOtherSection)
{
    auto user = admin();
    // Two different rates, so that reading the wrong rate column gives 250 instead of 300 below.
    data_->Execute("Insert Into Build_File..tbCoExam (RevenueID, ExamID, Description, RateA, RateE) "
                   "Values ('LB', 'CBC', 'COMPLETE BLOOD COUNT', 250, 300)");
    data_->Execute("Insert Into Build_File..tbCoExam (RevenueID, ExamID, Description, RateA) "
                   "Values ('dn', 'EXT', 'TOOTH EXTRACTION', 800)");
    components::clsCodeSearch search;
    search.SetConnection(user->SharedConnection());
    search.SearchMode = true;

    QString criteria = "CBC";
    ASSERT_TRUE(search.SearchListing(criteria, 18));
    EXPECT_EQ(search.LABExamRecord().ResultCode, "CBC");
    EXPECT_EQ(search.LABExamRecord().Name, "COMPLETE BLOOD COUNT");
    // The rate letter may be lower case: 'e' reads RateE.
    EXPECT_EQ(search.LABExamRecord().Rate('e').toDouble(), 300);
    EXPECT_EQ(components::clsCodeSearch::SectionOfKind(18), "LB");

    // The X-ray section has no such item: nothing matches and the user closes the empty list.
    modals.On<components::frmCodeList>([](components::frmCodeList& f) {
        EXPECT_EQ(f.lvwList->topLevelItemCount(), 0);
        f.cmdCancel->click();
    });
    // The criterion is still "CBC", found under kind 18 a moment ago. Kind 29 searches another
    // section, so the item must not leak across.
    EXPECT_FALSE(search.SearchListing(criteria, 29));

    // Kind 21 has no section of its own; it takes the one in OtherSectionID, which therefore has
    // to be set before the search.
    search.OtherSectionID = "dn";
    criteria = "EXT";
    ASSERT_TRUE(search.SearchListing(criteria, 21));
    EXPECT_EQ(search.OtherRevenueRecord().Name, "TOOTH EXTRACTION");
}

TEST_F(ComponentsTest, BillingPickListsFillTheirResultMembers)
{
    auto user = admin();
    components::clsBilling billing;
    ASSERT_TRUE(billing.InitConnection(user->SQLConnection()->ConnectionString()));

    components::clsSearch& search = billing.clsSearch();
    // Typed in lower case, the code still counts as exact, and CompanyCode receives it as stored.
    ASSERT_TRUE(search.SearchCompany("c0003"));
    EXPECT_EQ(search.CompanyCode, "C0003");
    EXPECT_EQ(search.CompanyName, "LUNTIAN SHIPPING LINES");

    // A name is not a code: the matches are listed and the user picks one.
    modals.On<components::frmCodeList>([](components::frmCodeList& f) {
        EXPECT_EQ(f.Caption(), "Companies");
        ASSERT_EQ(f.lvwList->topLevelItemCount(), 1);
        f.cmdSelect->click();
    });
    ASSERT_TRUE(search.SearchCompany("KALINGA"));
    EXPECT_EQ(search.CompanyCode, "C0002");

    modals.On<components::frmCodeList>([](components::frmCodeList& f) { f.cmdCancel->click(); });
    // Giving up empties the company members, although C0002 was there from the search before. This
    // differs from clsCodeSearch, which keeps its last record after Esc.
    EXPECT_FALSE(search.SearchCompany("NO SUCH COMPANY"));
    EXPECT_TRUE(search.CompanyCode.isEmpty());
    EXPECT_TRUE(search.CompanyName.isEmpty());

    data_->Execute("Insert Into Build_File..tbCoBusinessClass (Code, Description) Values ('BC1', 'BANKS')");
    // The result is read through further calls of clsSearch(), which works because each call
    // returns the same object and not a new one.
    EXPECT_TRUE(billing.clsSearch().SearchBusinessClass("bc1"));
    EXPECT_EQ(billing.clsSearch().BusinessClassCode, "BC1");
    EXPECT_EQ(billing.clsSearch().BusinessClass, "BANKS");
}

// Every pick-list finds its row by exact code, on the tables of the embedded server.
TEST_F(ComponentsTest, EveryPickListTakesAnExactCode)
{
    auto user = admin();
    components::clsBilling billing;
    // Takes the connection itself, where the test before this one found it by its connection
    // string.
    billing.UseConnection(user->SharedConnection());
    components::clsSearch& s = billing.clsSearch();
    // Gives the searches below rows with known codes. They go in through data_ and are read over
    // the user's connection, so both must work on the same databases.
    for (const char* row :
         {"Insert Into Build_File..tbCoSectionHead (Code, Name, Title, Status) Values ('SH1', 'ROSA LIM', 'HEAD', 'Y')",
          "Insert Into Build_File..tbCoBarangay (Barangay, Zone, CollectorID) Values ('SAN ROQUE', 'Z2', 'C01')",
          "Insert Into Billing..tbCashCollector (CollectorID, Name, Status) Values ('C01', 'JUAN REYES', 'Y')",
          "Insert Into Billing..tbTolvApprover (ApprovedBy, ApproveByName) Values ('AP1', 'DR. CRUZ')",
          "Insert Into Billing..tbTolvRemarks (RemarkCode, Remark) Values ('R1', 'FOR FOLLOW-UP')",
          // A longer code that begins with the code typed does not hide the exact one.
          "Insert Into Billing..tbTolvRemarks (RemarkCode, Remark) Values ('R10', 'PAID IN FULL')",
          "Insert Into Billing..tbTolvCoMaker (Code, LastName, FirstName, MiddleName) Values ('CM1', 'DELA CRUZ', "
          "'JOSE', 'P')",
          // The guarantor answers to the account of the stay it answers for.
          "Insert Into Patient_Data..tbPatient (IDNum, HospNum, AccountNum) Values ('1', 'H0001', 'G01')",
          "Insert Into Patient_Data..tbPatientGuarantor (IDNum, GuarantorName) Values ('1', 'ACME')",
          "Insert Into Patient_Data..tbOutPatient (IDNum, HospNum) Values ('P7777777', 'H7777')"})
        data_->Execute(row);

    ASSERT_TRUE(s.SearchSectionHead("SH1"));
    // Comparing the members as one list reports them together when any of them differs.
    EXPECT_EQ(QStringList({s.ResultCode, s.SectionHead, s.SectionHeadTitle}), QStringList({"SH1", "ROSA LIM", "HEAD"}));
    ASSERT_TRUE(s.SearchBarangay("SAN ROQUE"));
    // One search by barangay also fills the zone and collector from the same row.
    EXPECT_EQ(QStringList({s.Barangay, s.Zone, s.CollectorID}), QStringList({"SAN ROQUE", "Z2", "C01"}));
    ASSERT_TRUE(s.SearchCollector("C01"));
    EXPECT_EQ(s.CollectorName, "JUAN REYES");
    ASSERT_TRUE(s.SearchApprovedBy("AP1"));
    EXPECT_EQ(s.ApproveByName, "DR. CRUZ");
    // R1 must be taken at once: no handler is registered for a list here, though R10 begins with
    // the same characters.
    ASSERT_TRUE(s.SearchRemarks("R1"));
    EXPECT_EQ(s.Remark, "FOR FOLLOW-UP");
    ASSERT_TRUE(s.SearchCoMaker("CM1"));
    // The description is put together from three columns as last name, comma, first name, middle
    // name.
    EXPECT_EQ(QStringList({s.CoMakerCode, s.CoMakerDesc}), QStringList({"CM1", "DELA CRUZ, JOSE P"}));
    // G01 is stored only in the tbPatient row; the guarantor is reached from there through their
    // common IDNum, '1'.
    ASSERT_TRUE(s.SearchGuarantor("G01"));
    EXPECT_EQ(s.ResultCode, "G01");

    // The visits of a patient are always listed for the user to choose.
    modals.On<components::frmCodeList>([](components::frmCodeList& f) {
        ASSERT_EQ(f.lvwList->topLevelItemCount(), 1);
        f.cmdSelect->click();
    });
    // The search goes by hospital number, but what the choice fills in is the visit's own IDNum.
    ASSERT_TRUE(s.SearchOPDForConsolidation("H7777"));
    EXPECT_EQ(s.IDNUM, "P7777777");
}

TEST_F(ComponentsTest, RevenueCodesAndPostedLinesOfAStay)
{
    auto user = admin();
    components::clsBilling billing;
    billing.UseConnection(user->SharedConnection());
    components::clsRevenueCode& revenue = billing.clsRevenueCode();
    // Sets the columns whose values are checked below, so the test does not lean on what the demo
    // gives LB.
    data_->Execute("Update Build_File..tbCoRevenueCode Set WithItems = 'Y', LocationID = 'LAB', DrCr = 'D', "
                   "ARCode = 'AR1' Where RevenueID = 'LB'");
    data_->Execute("Update Build_File..tbCoRevenueCode Set RecordStatus = 'I' Where RevenueID = 'ER'");

    QLineEdit box;
    box.setText("lb");
    // Validating through the box also rewrites it: "lb" becomes the stored "LB", so the form shows
    // the code that was matched.
    ASSERT_TRUE(revenue.ValidateRevenue(&box));
    EXPECT_EQ(box.text(), "LB");
    EXPECT_EQ(revenue.Revenue, "LABORATORY");
    EXPECT_EQ(revenue.WithItems, "Y");
    EXPECT_TRUE(revenue.SearchInventory);
    EXPECT_EQ(revenue.LocationID, "LAB");
    EXPECT_EQ(revenue.ARCode, "AR1");

    modals.On<components::frmCodeList>([](components::frmCodeList& f) {
        EXPECT_EQ(f.lvwList->topLevelItemCount(), 0); // a code out of use is not offered
        f.cmdCancel->click();
    });
    EXPECT_FALSE(revenue.ValidateBillingRevenue("ER"));
    // A refused code must not leave LB from the validation above in place, or a caller could post
    // to the wrong section.
    EXPECT_TRUE(revenue.RevenueID.isEmpty());

    // This line and the next belong to the same stay but to different sections, so the list is
    // right only if it filters by section as well as stay.
    data_->Execute("Insert Into Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr) "
                   "Values ('9000002', 'C000901AR', 'LB', 'CBC', 2, 500, 'D')");
    data_->Execute("Insert Into Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, DrCr) "
                   "Values ('9000002', 'C000902AR', 'XR', 'CXR', 1, 800, 'D')");
    modals.On<components::frmCodeList>([](components::frmCodeList& f) {
        ASSERT_EQ(f.lvwList->topLevelItemCount(), 1); // only the laboratory line of the stay
        f.cmdSelect->click();
    });
    ASSERT_TRUE(revenue.ValidatePostedTransactions("I", "LB", "9000002"));
    EXPECT_EQ(revenue.RefNum, "C000901AR");
    EXPECT_EQ(revenue.Itemid, "CBC");
    EXPECT_EQ(revenue.Quantity, 2);
    // Compared as text, which checks the decimal value exactly, without a floating-point
    // tolerance.
    EXPECT_EQ(revenue.Amount.ToString(), "500");
    // RevenueID was emptied by the refused ER, so this LB was set by picking the posted line.
    EXPECT_EQ(revenue.RevenueID, "LB");
}

TEST_F(ComponentsTest, BillTotalsAndBalancesOfAStay)
{
    auto user = admin();
    components::clsBilling billing;
    ASSERT_TRUE(billing.InitConnection(user->SQLConnection()->ConnectionString()));
    // Each stay has its lines in a different table, yet the billing calls receive the stay number
    // alone: the number, with or without its leading P, has to lead to the right table.
    const struct {
        const char* table;
        const char* stay;
    } stays[] = {{"Billing..tbBillDailyBill", "9000001"}, {"Billing..tbBillOPDailyOut", "P9000001"}};
    for (const auto& s : stays) {
        // A doctor's lines carry class P: the fee and its VAT in group F, a payment of it (as typed) in S.
        for (const char* line :
             {"'LB', 1000, 'D', NULL", "'XR', 500.5, 'D', NULL", "'MD', 300, 'D', NULL", "'PY', 400, 'C', NULL",
              "'MD', 100, 'C', NULL", "'MD', 250, 'P', 'F'", "'VT', 30, 'P', 'F'", "'FP', 200, 'P', 'S'"})
            data_->Execute(QString("Insert Into %1 (IDNum, RevenueID, Amount, DrCr, LGRP) Values ('%2', %3)")
                               .arg(s.table, s.stay, line));
        // 1000 + 500.5 = 1500.5: the hospital's debits, without the doctor's MD 300 and without
        // taking off the PY credit of 400.
        EXPECT_EQ(billing.HospitalBill(s.stay).ToString(), "1500.5") << s.stay;
        // MD 300 as a debit, plus the class P fee of 250 and its VAT of 30, makes 580; the MD
        // credit of 100 and the FP payment of 200 are not taken off here.
        EXPECT_EQ(billing.MedicalFee(s.stay).ToString(), "580") << s.stay;
        // clsAR gives the balance instead of the total: 1500.5 less the PY credit of 400 is
        // 1100.5.
        EXPECT_EQ(billing.clsAR().HospitalBill(s.stay).ToString(), "1100.5") << s.stay;
        // 580 less the MD credit of 100 and the FP payment of 200 leaves 280, so a payment must be
        // recognised both as class C and as class P in group S.
        EXPECT_EQ(billing.clsAR().MedicalFee(s.stay).ToString(), "280") << s.stay;
    }
    // A stay without lines totals zero instead of failing.
    EXPECT_TRUE(billing.HospitalBill("9999999").IsZero());
}

TEST(LocalDataFolder, FirstLogInCreatesTheDemoDatabaseThatLaterLogInsReuse)
{
    QTemporaryDir folder;
    // Set before the first log-in, which is when the local folder is opened and, being empty,
    // filled.
    qputenv("AR_DATA_DIR", folder.path().toUtf8());
    // The unattended install's answer to the first start's question.
    qputenv("AR_FIRST_START", "demo");
    // Whether the first-start notice is up while the server writes the demo's rows.
    QStringList noticesWhileWriting;
    // Called with the server's statements while they run. It ignores those other than INSERT and
    // notes the notice's text if it is visible at that moment, so one entry proves the notice was
    // up during the writing.
    const auto traceNotice = [&noticesWhileWriting](const QString& sql) {
        if (!sql.trimmed().startsWith("INSERT", Qt::CaseInsensitive))
            return;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "firstStartNotice" && widget->isVisible())
                noticesWhileWriting << qobject_cast<QLabel*>(widget)->text();
    };
    // Does not ask for visibility, so the check below requires the notice to be gone and not
    // merely hidden.
    const auto noticeUp = [] {
        const QWidgetList widgets = QApplication::topLevelWidgets();
        return std::any_of(widgets.begin(), widgets.end(),
                           [](QWidget* w) { return w->objectName() == "firstStartNotice"; });
    };
    {
        // Installed before the log-in that builds the demo and removed right after it, so the
        // Update that follows is not traced.
        localserver::SetStatementTrace(traceNotice);
        components::clsCurrentUser first;
        first.SetPasswordDeptCode("7");
        ASSERT_TRUE(first.LogIn("(local)", "ADMIN", "admin123"));
        localserver::SetStatementTrace({});
        // Marks the folder's data: if the second log-in built the demo again, this value would be
        // lost.
        first.SQLConnection()->Execute("Update Billing..tbTolvHeadInfo Set CollectionHead = 'KEPT'");
    }
    // ASSERT, because first() on an empty list is not allowed.
    ASSERT_FALSE(noticesWhileWriting.isEmpty());
    EXPECT_EQ(noticesWhileWriting.first(), "Preparing the demo hospital for its first use…");
    EXPECT_FALSE(noticeUp());
    EXPECT_TRUE(QFile::exists(folder.filePath("Billing.db")));
    noticesWhileWriting.clear();
    localserver::SetStatementTrace(traceNotice);
    components::clsCurrentUser second;
    second.SetPasswordDeptCode("7");
    // An empty server name also leads to the local folder, and the other demo user can log in to
    // the reused data.
    ASSERT_TRUE(second.LogIn("", "CLERK", "clerk123"));
    localserver::SetStatementTrace({});
    EXPECT_TRUE(noticesWhileWriting.isEmpty());
    EXPECT_EQ(second.SQLConnection()->Execute("Select CollectionHead From Billing..tbTolvHeadInfo").Fields(0).Text(),
              "KEPT");
    // Lets go of the databases while the temporary folder still exists; it is deleted when the
    // test returns.
    second.Disconnect();
    // The environment belongs to the whole process, so a value left here would point later tests
    // at a deleted folder.
    qunsetenv("AR_DATA_DIR");
    qunsetenv("AR_FIRST_START");
}

} // namespace

TEST(OdbcAttributes, TheWorkstationsSettingsNameDriverPortProtocolAndDatabase)
{
    using Attributes = QList<std::pair<QString, QString>>;
    // With nothing saved under DATABASE the built-in values apply. The lists are compared in
    // order, so moving an attribute fails the test as much as changing one.
    EXPECT_EQ(components::OdbcAttributes("billing-srv", "CLERK", "pw"), (Attributes{{"Driver", "FreeTDS"},
                                                                                    {"Server", "billing-srv"},
                                                                                    {"Port", "1433"},
                                                                                    {"TDS_Version", "7.4"},
                                                                                    {"Database", "Billing"},
                                                                                    {"UID", "CLERK"},
                                                                                    {"PWD", "pw"}}));
    // These four saved values replace driver, port, protocol version and database; server, user
    // and password still come from the arguments.
    settings::SaveSetting("OvantaAR", "DATABASE", "OdbcDriver", "ODBC Driver 18 for SQL Server");
    settings::SaveSetting("OvantaAR", "DATABASE", "Port", "14330");
    settings::SaveSetting("OvantaAR", "DATABASE", "TdsVersion", "7.3");
    settings::SaveSetting("OvantaAR", "DATABASE", "Database", "BillingTest");
    EXPECT_EQ(components::OdbcAttributes("billing-srv", "CLERK", "pw"),
              (Attributes{{"Driver", "ODBC Driver 18 for SQL Server"},
                          {"Server", "billing-srv"},
                          {"Port", "14330"},
                          {"TDS_Version", "7.3"},
                          {"Database", "BillingTest"},
                          {"UID", "CLERK"},
                          {"PWD", "pw"}}));
}
