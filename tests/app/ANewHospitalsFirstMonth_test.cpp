// A hospital that starts its own books on the embedded database, as its first administrator does from the README:
// the program started on an empty data folder, "Start a new hospital" chosen, the hospital's name and administrator
// typed, its masters and the starts of its number series imported through the window, its receivable password set,
// a clerk given his own log-in, and the clerk's first month: the first admission and visit registered (numbered from
// the imported starts), charged, paid (a receipt allocated), the first statement, transmittal, refund voucher and
// aging printed. Nothing of the demo may be found anywhere, and no log-in the hospital did not
// make may open it.
#include "NewHospitalFolder.h"

#include "core/Session.h"

namespace {

using app_tests::AnsweringDialogs;
using app_tests::Hospital;
using app_tests::NewHospitalFolder;

// The demo's published log-ins.
const std::pair<const char*, const char*> kDemoLogIns[] = {{"ADMIN", "admin123"}, {"CLERK", "clerk123"}};

// Steps 1 to 3: the folder holds the hospital's settings, its administrator and nothing of the demo; the log-in
// offers the administrator, and the demo's published log-ins open nothing, before and after the administrator's.
TEST_F(NewHospitalFolder, ANewHospitalHoldsItsOwnSettingsAndNoDemo)
{
    startTheHospital();
    EXPECT_EQ(offeredUser_, "BAQUINO");
    EXPECT_EQ(scalar("Select Company From Patient_Data..tbHospitalInfo").toString(), "SAN RAFAEL MERCY HOSPITAL");
    EXPECT_EQ(scalar("Select Address1 From Patient_Data..tbHospitalInfo").toString(),
              "14 Mabini St., Malolos, Bulacan");
    EXPECT_EQ(scalar("Select FinanceOfficer From Patient_Data..tbHospitalInfo").toString(), "TERESITA GARCIA");
    EXPECT_EQ(scalar("Select ClientName From Patient_Data..tbHospitalInfo").toString(), "SRMH");
    EXPECT_NE(scalar("Select ReceivablePassword From Patient_Data..tbHospitalInfo").toString(), "receivable123");
    EXPECT_EQ(ModTOLV::ClientCode, "SRMH");
    for (const char* table : {"Patient_Data..tbMaster", "Patient_Data..tbPatient", "Patient_Data..tbOutPatient",
                              "Billing..tbTolvMaster", "Billing..tbTolvLedger", "Billing..tbBillDailyBill",
                              "Build_File..tbCoCompany", "Build_File..tbCoDoctor", "Billing..tbCashLumpSum"})
        EXPECT_EQ(scalar(QString("Select count(*) From %1").arg(table)).toInt(), 0) << table;
    leave();
    EXPECT_EQ(cellsHolding("DEMO"), QStringList());
    EXPECT_EQ(cellsHolding("admin123"), QStringList());
    for (const auto& [user, password] : kDemoLogIns) {
        EXPECT_FALSE(logIn(user, password)) << user;
        EXPECT_FALSE(refusal_.isEmpty()) << user;
        ui::DestroyDefaultInstances();
    }
    // The administrator's own password with another's name, and his name with the demo's password, are refused too.
    EXPECT_FALSE(logIn("BAQUINO", "admin123"));
    ui::DestroyDefaultInstances();
    EXPECT_FALSE(logIn("ADMIN", "Malolos#2026"));
    ui::DestroyDefaultInstances();
    // A second start of the same folder asks nothing more and opens for the administrator.
    EXPECT_TRUE(logIn("BAQUINO", "Malolos#2026")) << refusal_.toStdString();
    EXPECT_EQ(firstStarts_, 1);
}

// What the hospital's page refuses: each case leaves the folder without a hospital, and the next start asks again.
TEST_F(NewHospitalFolder, ThePageRefusesWhatCannotMakeAHospital)
{
    struct Case {
        const char* what;
        Hospital hospital;
    };
    QList<Case> cases;
    {
        Hospital h;
        h.password = h.confirm = "short7";
        cases.append({"a password of 6 characters", h});
    }
    {
        Hospital h;
        h.password = h.confirm = "Seven77";
        cases.append({"a password of 7 characters", h});
    }
    {
        Hospital h;
        h.confirm = "Malolos#2027";
        cases.append({"a confirmation that differs", h});
    }
    {
        Hospital h;
        h.clientCode = "SR-MH";
        cases.append({"a client code with a dash", h});
    }
    {
        Hospital h;
        h.clientCode = "../X";
        cases.append({"a client code naming another folder", h});
    }
    {
        Hospital h;
        h.name = "";
        cases.append({"no name", h});
    }
    {
        Hospital h;
        h.user = "";
        cases.append({"no user name", h});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pageMessage_.clear();
        firstStarts_ = 0;
        answerNewHospital(c.hospital);
        EXPECT_FALSE(logIn(c.hospital.user.isEmpty() ? "X" : c.hospital.user, c.hospital.password));
        EXPECT_GE(firstStarts_, 1);
        EXPECT_FALSE(pageMessage_.isEmpty());
        EXPECT_TRUE(localserver::LocalServer::IsNewFolder(dataFolder()));
        ui::DestroyDefaultInstances();
    }
    // Then a sound page makes it.
    firstStarts_ = 0;
    startTheHospital();
}

// Esc half-way through the hospital's page gives up: the folder stays new and the next start asks again; a client
// code in small letters is the hospital's own and prints from the shipped layouts.
TEST_F(NewHospitalFolder, EscHalfWayLeavesTheFolderNew)
{
    modals.On<components::frmFirstStart>([this](components::frmFirstStart& w) {
        ++firstStarts_;
        QTest::keyClick(&w, Qt::Key_N);
        support::Focus(w.txtName);
        QTest::keyClicks(w.txtName, "HALF WAY HOSPITAL");
        QTest::keyClick(w.txtName, Qt::Key_Return);
        QTest::keyClicks(w.txtAddress, "Somewhere");
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
        if (w.IsLoaded())
            QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_FALSE(logIn("ADMIN", "admin123"));
    EXPECT_GE(firstStarts_, 1);
    EXPECT_TRUE(localserver::LocalServer::IsNewFolder(dataFolder()));
    EXPECT_EQ(cellsHolding("HALF WAY"), QStringList());
    const int asked = firstStarts_;
    ui::DestroyDefaultInstances();
    // Esc at the question itself.
    modals.On<components::frmFirstStart>([this](components::frmFirstStart& w) {
        ++firstStarts_;
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_FALSE(logIn("ADMIN", "admin123"));
    EXPECT_GT(firstStarts_, asked);
    EXPECT_TRUE(localserver::LocalServer::IsNewFolder(dataFolder()));
    ui::DestroyDefaultInstances();
    firstStarts_ = 0;
    Hospital own;
    own.clientCode = "srmh2";
    startTheHospital(own);
    EXPECT_FALSE(QDir(qEnvironmentVariable("AR_SOURCE_DIR") + "/reports/REPORTS_srmh2").exists());
    EXPECT_FALSE(QDir(qEnvironmentVariable("AR_SOURCE_DIR") + "/reports/REPORTS_SRMH2").exists());
}

// Step 5: a clerk's log-in with his own password; a short one is refused; the clerk then logs in with his own, and
// no other password opens his name.
TEST_F(NewHospitalFolder, TheAdministratorMakesAClerksLogIn)
{
    startTheHospital();
    const QStringList shortTold = makeClerk("JREYES", "abc1234", "abc1234", false);
    EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvUser").toInt(), 1) << shortTold.join(" | ").toStdString();
    // The administrator's own user name is taken already.
    const QStringList takenTold = makeClerk("BAQUINO", "Reyes!2026", "Reyes!2026", false);
    EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvUser").toInt(), 1) << takenTold.join(" | ").toStdString();
    const QStringList told = makeClerk("JREYES", "Reyes!2026", "Reyes!2026", true);
    EXPECT_EQ(scalar("Select count(*) From Billing..tbTolvUser").toInt(), 2) << told.join(" | ").toStdString();
    EXPECT_EQ(clerkShown_, "90002") << told.join(" | ").toStdString();
    leave();
    EXPECT_FALSE(logIn("JREYES", "clerk123"));
    ui::DestroyDefaultInstances();
    EXPECT_FALSE(logIn("JREYES", "Malolos#2026"));
    ui::DestroyDefaultInstances();
    ASSERT_TRUE(logIn("JREYES", "Reyes!2026")) << refusal_.toStdString();
    EXPECT_EQ(scalar("Select count(*) From Billing..tbFinancialUserSettings Where UserID = '90002' And FormType = '3' "
                     "And PatientLedger = 1 And Allocation = 1 And SOA = 1")
                  .toInt(),
              1);
    // The clerk may not make log-ins.
    dialogs.Expect("You are not authorized to edit USER SETTINGS.");
    run("mnuUserSettings");
}

// The whole first month from the README: the hospital started, its masters imported through the window, the clerk's
// log-in made, and the clerk's month: the first admission (an HMO's) and visit registered, found, charged, the visit
// paid over its bill, the HMO's receipt allocated, the first statement, transmittal, refund voucher and aging printed
// from their windows, each naming this hospital and every debtor, and nothing of the demo anywhere.
TEST_F(NewHospitalFolder, TheFirstMonthOfANewHospital)
{
    clerksHospital();
    registerFirstStays();
    const QString admission = stays_.value(0), visit = stays_.value(1);
    // The first admission, visit and patients are numbered from the starts of the imported series.csv.
    EXPECT_EQ(admission, "0007001");
    EXPECT_EQ(visit, "P0009001");
    EXPECT_EQ(scalar("Select HospNum From Billing..tbTolvMaster Where IDNum = '" + admission + "'").toString(),
              "00005001");
    EXPECT_EQ(scalar("Select HospNum From Billing..tbTolvMaster Where IDNum = '" + visit + "'").toString(), "00005002");
    {
        AnsweringDialogs told;
        EXPECT_TRUE(openLedger(admission, [](PatientsLedgerBase& w) { w.Unload(); }))
            << told.messages.join(" | ").toStdString();
    }
    clerksMonth(admission, visit);
    checkFirstAging(admission);
    leave();
    EXPECT_EQ(cellsHolding("DEMO"), QStringList());
    for (const auto& [user, password] : kDemoLogIns) {
        EXPECT_FALSE(logIn(user, password)) << user;
        ui::DestroyDefaultInstances();
    }
}

// A hospital that prints its statements in sequence (the print sequence switched on in its settings) numbers its
// first final statement of account from the imported series: the statement of the first registered admission,
// printed from its ledger and answered final, is 00001001.
TEST_F(NewHospitalFolder, TheFirstStatementOfAccountIsNumberedFromTheImportedStart)
{
    startTheHospital();
    importMasters(qEnvironmentVariable("AR_SOURCE_DIR") + "/tools/samples/masters");
    session::Connection().Execute("UPDATE Billing..tbHospitalInfo SET ActivateBIRPrintSequence = 1");
    makeClerk("JREYES", "Reyes!2026", "Reyes!2026", true);
    leave();
    ASSERT_TRUE(logIn("JREYES", "Reyes!2026")) << refusal_.toStdString();
    registerStay("DIMAGIBA", "ROSARIO", "In-Patient", "H0001", "12000", "2001", "3000", first_, today_);
    const QString admission = stays_.value(0);
    ASSERT_EQ(admission, "0007001") << registrationTold_.join(" | ").toStdString();
    report::ShowRecorder shows;
    AnsweringDialogs told; // "Yes" to the final statement's question
    modals.On<frmStatementOfAccountOptions>([](frmStatementOfAccountOptions& w) { w.optOptions[11]->click(); });
    EXPECT_TRUE(openLedger(admission, [](PatientsLedgerBase& w) { w.cmdOptions[0]->click(); }));
    EXPECT_TRUE(told.messages.contains("Are You Sure You Want To Print Final Statement Of Account?"))
        << told.messages.join(" | ").toStdString();
    EXPECT_EQ(shows.Records().size(), 1) << told.messages.join(" | ").toStdString();
    QStringList numbered;
    for (const QList<QVariant>& row : rowsOf("Select IDNum, SOANumber, IsFinal From Billing..tbBillSOANumber"))
        numbered << row[0].toString() + " " + row[1].toString() + " " + row[2].toString();
    EXPECT_EQ(numbered, QStringList{"0007001 00001001 Y"});
}

// The administrator sets the hospital's receivable password from the user settings (a short one refused), and the
// User Settings Password window opens with it at the next log-in: before, no password anyone knows opened it, and the
// folder keeps only its salted derived key.
TEST_F(NewHospitalFolder, TheAdministratorSetsTheReceivablePasswordThatTheGateAsks)
{
    startTheHospital();
    const auto gate = [this](const QString& password) {
        const int opened = modals.Shown<frmUserSettings>();
        modals.On<frmUserSettings>([](frmUserSettings& s) {
            EXPECT_EQ(s.FormType, "TOLV");
            s.Unload();
        });
        AnsweringDialogs told;
        frmUserPassword& w = frmUserPassword::Default();
        w.Show(ui::Modeless);
        support::Focus(w.txtPassword);
        QTest::keyClicks(w.txtPassword, password);
        QTest::keyClick(w.txtPassword, Qt::Key_Return);
        if (w.IsLoaded())
            w.Unload();
        return modals.Shown<frmUserSettings>() > opened ? QString() : told.messages.join(" | ");
    };
    for (const char* guess : {"receivable123", "Malolos#2026", ""})
        EXPECT_EQ(gate(guess), "Invalid Password!") << guess;

    const auto receivablePage = [this](const QString& password, const QString& confirm) {
        const auto told = std::make_shared<QStringList>();
        modals.On<frmUserSettings>([this, told, password, confirm](frmUserSettings& s) {
            modals.On<frmUserLogIn>([told, password, confirm](frmUserLogIn& w) {
                EXPECT_FALSE(w.txtEmployeeId->isVisible());
                EXPECT_FALSE(w.txtCurrent->isVisible());
                for (const auto& [box, text] :
                     QList<std::pair<QLineEdit*, QString>>{{w.txtPassword, password}, {w.txtConfirm, confirm}}) {
                    support::Focus(box);
                    QTest::keyClicks(box, text);
                    QTest::keyClick(box, Qt::Key_Return);
                }
                if (w.IsLoaded()) {
                    *told << "page: " + w.lblMessage->text();
                    QTest::keyClick(&w, Qt::Key_Escape);
                }
            });
            AnsweringDialogs messages;
            EXPECT_TRUE(s.cmdReceivablePassword->isEnabled());
            support::Click(s.cmdReceivablePassword);
            *told << messages.messages;
            s.Unload();
        });
        run("mnuUserSettings");
        return *told;
    };
    EXPECT_EQ(receivablePage("Gate#77", "Gate#77"), QStringList{"page: " + crypto::PasswordRefusal("Gate#77")});
    EXPECT_EQ(receivablePage("Rafael#Gate1", "Rafael#Gate2"),
              QStringList{"page: The two new passwords differ: please type the same password twice."});
    EXPECT_EQ(receivablePage("Rafael#Gate1", "Rafael#Gate1"), QStringList{"The receivable password has been set."});
    leave();
    EXPECT_EQ(cellsHolding("Rafael#Gate1"), QStringList());
    ASSERT_TRUE(logIn("BAQUINO", "Malolos#2026")) << refusal_.toStdString();
    EXPECT_EQ(gate("rafael#gate1"), "Invalid Password!") << "compared case and all";
    EXPECT_EQ(gate("Rafael#Gate1"), "");
}

// The searcher finds a registered stay by its number and by its patient's name, as the README says.
TEST_F(NewHospitalFolder, TheSearcherFindsTheRegisteredStays)
{
    clerksHospital();
    registerFirstStays();
    AnsweringDialogs told;
    EXPECT_TRUE(openLedger(stays_.value(0), [](PatientsLedgerBase& w) { w.Unload(); }));
    EXPECT_TRUE(openLedger(stays_.value(1), [](PatientsLedgerBase& w) { w.Unload(); }));
    EXPECT_TRUE(openLedgerOf("DIMAGIBA, ROSARIO", false, [](PatientsLedgerBase& w) { w.Unload(); }));
    EXPECT_TRUE(openLedgerOf("MAGSAYSAY, LORENZO", true, [](PatientsLedgerBase& w) { w.Unload(); }));
    EXPECT_EQ(told.messages, QStringList());
}

// The first month's aging names every debtor the clerk registered, the HMO and its patient.
TEST_F(NewHospitalFolder, TheFirstAgingNamesEveryRegisteredDebtor)
{
    clerksHospital();
    registerFirstStays();
    checkFirstAging(stays_.value(0));
    leave();
    EXPECT_EQ(cellsHolding("DEMO"), QStringList());
}

// The clerk's month on stays the admitting office wrote (the stay's and the patient's rows, as another system of the
// hospital keeps them), so that the searcher reaches them: every number of the month comes from the new hospital's
// own series, each print names this hospital, and nothing of the demo appears.
TEST_F(NewHospitalFolder, TheClerksFirstMonthOnTheAdmittingOfficesStays)
{
    clerksHospital();
    const QString day = today_.toString("yyyy-MM-dd"), firstDay = first_.toString("yyyy-MM-dd");
    for (
        const QString& sql : QStringList{
            QString("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                    "VALUES ('00000101', 'DIMAGIBA', 'ROSARIO', 'CRUZ', 'F', '1961-05-02')"),
            QString("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                    "VALUES ('00000102', 'MAGSAYSAY', 'LORENZO', 'DIAZ', 'M', '1988-11-20')"),
            "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, DcrDate) VALUES "
            "('0000101', '00000101', 'H0001', 'W100', '" +
                firstDay + " 08:00:00', '" + day + " 08:00:00')",
            "INSERT INTO Patient_Data..tbPatient2 (IDNum) VALUES ('0000101')",
            "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, ARDate, AccountStatus) VALUES "
            "('0000101', '00000101', 'H0001', 'I', '" +
                day + " 08:00:00', 'A')",
            "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, DcrDate, BillingDate) VALUES "
            "('P0000102', '00000102', '00000102', '" +
                day + " 08:30:00', '" + day + " 15:00:00', '" + day + " 14:00:00')",
            "INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum, PatientType, ARDate, AccountStatus) VALUES "
            "('P0000102', '00000102', '00000102', 'O', '" +
                day + " 15:00:00', 'A')",
        })
        session::Connection().Execute(sql);
    // The visit's bill of 1,500.00 posted first, so that its payment of 2,000.00 leaves a credit.
    const QStringList visitCharge = transactionEntry("P0000102", {"RB", "", "1", "1500", ""});
    EXPECT_EQ(linesOf("P0000102", "RB"), 1) << visitCharge.join(" | ").toStdString();
    clerksMonth("0000101", "P0000102");
    checkFirstAging("0000101");
    // Every print came from the shipped layouts: the hospital has no reports folder of its own.
    EXPECT_FALSE(QDir(qEnvironmentVariable("AR_APP_PATH") + "/REPORTS_SRMH").exists());
    leave();
    EXPECT_EQ(cellsHolding("DEMO"), QStringList());
}

// The HMO's receipt lists the admission registered on the HMO's account, to allocate it (no ledger needed).
TEST_F(NewHospitalFolder, TheHMOsReceiptListsItsRegisteredAdmission)
{
    clerksHospital();
    registerFirstStays();
    session::Connection().Execute("INSERT INTO Billing..tbCashLumpSum (RefNum, AccountNum, CompanyID, CollectorID, "
                                  "CheckNum, TransDate, Amount) VALUES ('OR200001', 'H0001', 'H0001', '', '', '" +
                                  today_.toString("yyyy-MM-dd") + " 10:00:00', 5000)");
    QStringList listed;
    modals.On<frmShowAllocation>([&](frmShowAllocation& picker) {
        support::Activate(&picker);
        support::Type(picker.txtORNum, "OR200001");
        support::Click(picker.cmdFind[1]);
        ASSERT_EQ(picker.lvwLookUp->Count(), 1);
        support::Click(picker.cmdFind[0]);
        for (int row = 1; row < picker.lvwPatients->Rows(); ++row)
            listed << picker.lvwPatients->TextMatrix(row, 6);
        picker.Unload();
    });
    run("mnuSubAllocationOfPayment");
    EXPECT_EQ(listed, QStringList{stays_.value(0)});
}

// A password is changed only by those the README names: the administrator resets the clerk's, and changes his own
// giving the current one; each old password then opens nothing, and a wrong current password changes nothing.
TEST_F(NewHospitalFolder, PasswordsAreResetAndChangedFromTheUserSettings)
{
    startTheHospital();
    makeClerk("JREYES", "Reyes!2026", "Reyes!2026", true);
    const auto passwordPage = [this](const QStringList& typed) {
        modals.On<frmUserLogIn>([this, typed](frmUserLogIn& w) {
            int next = 0;
            for (QLineEdit* box : {w.txtCurrent.data(), w.txtPassword.data(), w.txtConfirm.data()}) {
                if (!w.IsLoaded() || !box || !box->isVisible() || next >= typed.size())
                    continue;
                support::Focus(box);
                QTest::keyClicks(box, typed[next++]);
                QTest::keyClick(box, Qt::Key_Return);
            }
            if (w.IsLoaded()) {
                pageMessage_ = w.lblMessage->text();
                QTest::keyClick(&w, Qt::Key_Escape);
            }
        });
    };
    modals.On<frmUserSettings>([&](frmUserSettings& s) {
        AnsweringDialogs told;
        support::Focus(s.txtFileValue[0]);
        QTest::keyClicks(s.txtFileValue[0], "90002");
        QTest::keyClick(s.txtFileValue[0], Qt::Key_Return);
        EXPECT_EQ(s.FoundUserId(), "90002");
        passwordPage({"Jose#Reset1", "Jose#Reset1"});
        support::Click(s.cmdResetPassword);
        pageMessage_.clear();
        passwordPage({"wrong-current", "Aquino#New1", "Aquino#New1"});
        support::Click(s.cmdOwnPassword);
        EXPECT_FALSE(pageMessage_.isEmpty()) << told.messages.join(" | ").toStdString();
        pageMessage_.clear();
        passwordPage({"Malolos#2026", "Aquino#New1", "Aquino#New1"});
        support::Click(s.cmdOwnPassword);
        EXPECT_TRUE(pageMessage_.isEmpty()) << pageMessage_.toStdString();
        s.Unload();
    });
    run("mnuUserSettings");
    leave();
    for (const auto& [user, password] : QList<std::pair<QString, QString>>{
             {"JREYES", "Reyes!2026"}, {"BAQUINO", "Malolos#2026"}, {"BAQUINO", "wrong-current"}}) {
        EXPECT_FALSE(logIn(user, password)) << user.toStdString() << " " << password.toStdString();
        ui::DestroyDefaultInstances();
    }
    EXPECT_TRUE(logIn("JREYES", "Jose#Reset1")) << refusal_.toStdString();
    leave();
    EXPECT_TRUE(logIn("BAQUINO", "Aquino#New1")) << refusal_.toStdString();
}

// An unattended install's AR_FIRST_START=new opens the hospital's page at once: no question, and the hospital made
// from the page is the hospital's own.
TEST_F(NewHospitalFolder, AnUnattendedInstallOpensTheHospitalsPageAtOnce)
{
    qputenv("AR_FIRST_START", "new");
    bool pageAtOnce = false;
    modals.On<components::frmFirstStart>([this, &pageAtOnce](components::frmFirstStart& w) {
        ++firstStarts_;
        pageAtOnce = w.fraHospital && w.fraHospital->isVisible() && w.txtName->isVisible();
        const Hospital h;
        for (QLineEdit* box :
             {w.txtName.data(), w.txtAddress.data(), w.txtFinanceOfficer.data(), w.txtClientCode.data(),
              w.txtEmployeeId.data(), w.txtLastName.data(), w.txtFirstName.data(), w.txtUserName.data(),
              w.txtPassword.data(), w.txtConfirm.data()}) {
            const QString text = box == w.txtName             ? h.name
                                 : box == w.txtAddress        ? h.address
                                 : box == w.txtFinanceOfficer ? h.officer
                                 : box == w.txtClientCode     ? h.clientCode
                                 : box == w.txtEmployeeId     ? h.employee
                                 : box == w.txtLastName       ? h.lastName
                                 : box == w.txtFirstName      ? h.firstName
                                 : box == w.txtUserName       ? h.user
                                                              : h.password;
            if (!w.IsLoaded())
                break;
            support::Focus(box);
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        }
        if (w.IsLoaded())
            QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_TRUE(logIn("BAQUINO", "Malolos#2026")) << refusal_.toStdString();
    EXPECT_TRUE(pageAtOnce);
    EXPECT_EQ(firstStarts_, 1);
    EXPECT_EQ(scalar("Select Company From Patient_Data..tbHospitalInfo").toString(), "SAN RAFAEL MERCY HOSPITAL");
}

} // namespace
