#include "ClerksAtTheWindows.h"
#include "accounts/frmARRegistration.h"

#include <QRadioButton>

// Stays a hospital meets every week: a discharge typed before the admission, a company closed while it still owes.
// Each window that keeps a stay's dates keeps them in order, and a closed company's debt is still owed and payable.
namespace app_tests {

class AnUnusualStaysDatesAndAccountStaySound : public ClerksAtTheWindows {
protected:
    // Stays kept with their discharge before their admission.
    int staysDischargedBeforeAdmitted()
    {
        return scalar("Select count(*) From Patient_Data..tbPatient Where DcrDate Is Not Null And DcrDate < AdmDate")
            .toInt();
    }

    // An opening balance registered from the main window for a new patient, admitted and discharged as given.
    void registerOpeningBalance(const QDate& admitted, const QDate& discharged)
    {
        frmMain::Default().Item("mnuManualPostingNew")->trigger();
        frmARRegistration& w = frmARRegistration::Default();
        ASSERT_TRUE(w.IsLoaded());
        support::Activate(&w);
        const auto typeIn = [](QLineEdit* box, const QString& text) {
            support::Focus(box);
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
        };
        typeIn(w.txtPatientName[0], "DELA CRUZ");
        typeIn(w.txtPatientName[1], "JUAN");
        typeIn(w.txtPatientName[2], "SANTOS");
        w.optSex[0]->click();
        typeIn(w.txtBirthDate, "01/15/1960");
        typeIn(w.txtAccount[0], "C0777");
        w.dtpAdmDate->SetValue(admitted);
        w.dtpDcrDate->SetValue(discharged);
        typeIn(w.txtAmount, "1000");
        if (w.IsLoaded())
            w.cmdOptions[0]->click();
        if (w.IsLoaded())
            w.Unload();
    }
    int staysOfDelaCruz()
    {
        return scalar("Select count(*) From Patient_Data..tbPatient p Join Patient_Data..tbMaster m On m.HospNum = "
                      "p.HospNum Where m.LastName = 'DELA CRUZ'")
            .toInt();
    }
};

// An opening balance whose discharge is typed before its admission is refused; typed in order, it is saved.
TEST_F(AnUnusualStaysDatesAndAccountStaySound, TheOpeningBalanceRegistrationRefusesADischargeBeforeTheAdmission)
{
    const int before = staysDischargedBeforeAdmitted();
    {
        Answers told(Answers::Questions::Yes);
        registerOpeningBalance(QDate(2026, 12, 5), QDate(2026, 12, 1));
        EXPECT_EQ(staysDischargedBeforeAdmitted(), before) << told.all();
        EXPECT_FALSE(told.saidSuccess()) << told.all();
    }
    Answers told(Answers::Questions::Yes);
    registerOpeningBalance(QDate(2026, 12, 1), QDate(2026, 12, 5));
    EXPECT_GE(staysOfDelaCruz(), 1) << "the registration saves no stay at all: " << told.all();
}

// A discharge typed in the receivable header of a stay not yet discharged is the stay's discharge: the admission
// stays as it was.
TEST_F(AnUnusualStaysDatesAndAccountStaySound, TheReceivableHeaderKeepsTheAdmissionWhenADischargeIsTyped)
{
    laboratoryOf(1000);
    data_->Execute("Update Patient_Data..tbPatient Set DcrDate = NULL Where IDNum = '7000771'");
    Answers told(Answers::Questions::Yes);
    typeInHeader(stay, {}, "12092026");
    EXPECT_EQ(scalar("Select AdmDate From Patient_Data..tbPatient Where IDNum = '7000771'").toDate(),
              QDate(2026, 12, 1))
        << told.all();
    // The header registers the same admission, not the discharge typed.
    const QVariant registered = scalar("Select AdmissionDate From Billing..tbTolvMaster Where IDNum = '7000771'");
    if (!registered.isNull())
        EXPECT_EQ(registered.toDate(), QDate(2026, 12, 1)) << told.all();
    EXPECT_EQ(scalar("Select DischargeDate From Billing..tbTolvMaster Where IDNum = '7000771'").toDate(),
              QDate(2026, 12, 9))
        << "the box showed " << headerDischargeShown.toStdString() << "; " << told.all();
}

// A discharge typed before the admission in the receivable header of a stay that has none yet is refused.
TEST_F(AnUnusualStaysDatesAndAccountStaySound, TheReceivableHeaderRefusesADischargeBeforeTheAdmission)
{
    data_->Execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate) VALUES "
                   "('7000772', '00007771', 'E0777', 'W100', '2026-12-05 08:00:00')");
    const int before = staysDischargedBeforeAdmitted();
    Answers told(Answers::Questions::Yes);
    typeInHeader("7000772", {}, "12012026");
    EXPECT_FALSE(told.told.contains("Please enter a valid Due date!")) << "refused for its due date: " << told.all();
    EXPECT_EQ(staysDischargedBeforeAdmitted(), before) << told.all();
    EXPECT_EQ(
        scalar("Select count(*) From Billing..tbTolvMaster Where IDNum = '7000772' And DischargeDate < AdmissionDate")
            .toInt(),
        0)
        << told.all();
}

// A company closed while it owes still owes: the aging shows its debt, and a payment of the stay is taken and
// settles it.
TEST_F(AnUnusualStaysDatesAndAccountStaySound, ACompanyClosedWhileItOwesStillOwesAndIsPaid)
{
    laboratoryOf(1000);
    data_->Execute("Update Build_File..tbCoCompany Set Status = 'I' Where AccountNum = 'E0777'");
    EXPECT_EQ(owes("E0777"), lang::Currency(1000));
    transactionEntry(3, {"PY", "PY7004", "1", "1000", ""});
    EXPECT_TRUE(owes("E0777").IsZero());
    EXPECT_TRUE(owes().IsZero());
}

// A closed company's stay is not moved onto another closed company by the header either, and the stay it owes
// keeps its account.
TEST_F(AnUnusualStaysDatesAndAccountStaySound, AClosedCompanysStayKeepsItsAccountWhenMovedToAnotherClosedOne)
{
    laboratoryOf(1000);
    data_->Execute("Update Build_File..tbCoCompany Set Status = 'I' Where AccountNum = 'E0777'");
    Answers told(Answers::Questions::Yes);
    typeInMoveWindow("C0888");
    typeInHeader(stay, "C0888");
    EXPECT_EQ(accountOfStay(), "E0777") << told.all();
    EXPECT_EQ(owes("E0777"), lang::Currency(1000)) << told.all();
}

} // namespace app_tests
