#include "AccountsFixture.h"
#include "accounts/frmARRegistration.h"
#include "accounts/frmCIFile.h"
#include "accounts/frmManualPosting.h"
#include "accounts/frmPatientProfile.h"
#include "accounts/frmUpDateAccountNum.h"
#include "accounts/frmZoningEntry.h"
#include "lookup/frmKelvane.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MaskedEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kNothingSaved = "Nothing was saved: please close the window and open it again.";

} // namespace

class WorkstationsReview : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        exec({"INSERT INTO Billing..tbTolvApprover (ApprovedBy, ApproveByName) VALUES ('AP01', 'SANTOS, LINA')",
              "INSERT INTO Build_File..tbCoBarangay (Barangay, Zone) VALUES ('SAN ROQUE', 'Z07')",
              "INSERT INTO Build_File..tbCoBarangay (Barangay, Zone) VALUES ('POBLACION', 'Z08')"});
    }
    QString value(const QString& sql)
    {
        db::Recordset rs = connection_->Execute(sql);
        return rs.Eof() ? QString("(no row)") : rs.Fields(0).Text();
    }

    // The credit-investigation file of admission 0000501 as the toolbar opens it, modeless for a second window.
    static void openFile(frmCIFile& w)
    {
        w.HospNum = "00001001";
        w.AdmissionNumber = "0000501";
        w.Show(ui::Modeless);
    }
    static void approver(frmCIFile& w, const QString& code)
    {
        support::Focus(w.txtApproved[0]);
        w.txtApproved[0]->setText(code);
        QTest::keyClick(w.txtApproved[0], Qt::Key_Tab);
    }

    static void openZoning(frmZoningEntry& w, const QString& stay)
    {
        w.Open("00001001", stay, ui::Modeless);
        support::Activate(&w);
    }
    static void zone(frmZoningEntry& w, const QString& barangay)
    {
        support::Focus(w.txtBarangay[0]);
        w.txtBarangay[0]->setText(barangay);
        QTest::keyClick(w.txtBarangay[0], Qt::Key_Tab);
        // The code found stays in the box while the clerk goes on to Save, as the zoning tests leave it.
        const QString code = w.txtBarangay[0]->text();
        support::Focus(w.txtBarangay[0]);
        w.txtBarangay[0]->setText(code);
    }

    static void openHeader(frmManualPosting& w)
    {
        w.HospNum = "00001001";
        w.AdmissionNumber = "0000501";
        w.Show(ui::Modeless);
        support::Activate(&w);
    }

    // The registration of an opening balance for the patient the master search finds as 00001001.
    frmARRegistration& register00001001()
    {
        frmARRegistration& w = frmARRegistration::Default();
        w.Show(ui::Modeless);
        support::Activate(&w);
        w.txtPatientName[1]->setText("JUAN");
        modals.On<frmKelvane>([](frmKelvane& f) {
            f.HospNumber = "00001001";
            f.Hide();
        });
        w.txtPatientName[0]->clear();
        support::Type(w.txtPatientName[0], "cruz");
        support::Press(w.txtPatientName[0], Qt::Key_Return);
        support::Activate(&w);
        w.txtAmount->setText("5000");
        w.grdProfFee->SetCellText(1, 2, "1001");
        w.grdProfFee->SetCellText(1, 4, "1500.00");
        w.dtpAdmDate->SetValue(QDate(2026, 12, 1));
        w.dtpDcrDate->SetValue(QDate(2026, 12, 5));
        return w;
    }
    int openingLines() { return scalar("SELECT count(*) FROM Billing..tbBillOPDailyOut").toInt(); }
};

// Two clerks open one admission's credit-investigation file; the second names the approving officer only, the
// remark as it was. The first clerk's remark save would write the approver back empty: it is refused.
TEST_F(WorkstationsReview, AnApproverNamedElsewhereIsNotWrittenOverByARemark)
{
    exec({"INSERT INTO Patient_Data..tbPatient2 (IDNum, Remarks) VALUES ('0000501', 'PAYS LATE')"});
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmCIFile second;
    modals.On<frmCIFile>([&](frmCIFile& first) {
        support::Type(first.txtRemark, " OFTEN");
        AsWorkstation(other, [&] {
            openFile(second);
            approver(second, "AP01");
            ASSERT_EQ(second.txtApproved[1]->text(), "SANTOS, LINA");
            dialogs.Expect("Data was successfully saved!");
            support::Click(second.cmdSave);
        });
        dialogs
            .Expect("The remark of admission 0000501 was changed on another workstation since it was loaded "
                    "(ApprovedBy). " +
                    kNothingSaved + "\nThere was an error in saving!")
            .WithStyle(ui::vbCritical)
            .WithTitle("Error");
        support::Click(first.cmdSave);
        EXPECT_TRUE(first.IsLoaded());
        if (first.IsLoaded())
            first.Unload();
    });
    frmCIFile& w = frmCIFile::Default();
    w.HospNum = "00001001";
    w.AdmissionNumber = "0000501";
    w.Show(ui::Modal);
    EXPECT_EQ(value("SELECT ApprovedBy FROM Billing..tbTolvRemarkApproval WHERE IDNum = '0000501'"), "AP01");
    EXPECT_EQ(value("SELECT Remarks FROM Patient_Data..tbPatient2 WHERE IDNum = '0000501'"), "PAYS LATE");
}

// A remark stored without a row, as NULL, with trailing blanks or in small letters is not a change of another
// workstation: the clerk's save is told done, and so is the same clerk's next save of the file unchanged.
TEST_F(WorkstationsReview, ARemarkStoredOddlySavesTwiceWhenNobodyElseChangedIt)
{
    const QStringList stores[] = {
        {},
        {"INSERT INTO Patient_Data..tbPatient2 (IDNum) VALUES ('0000501')"},
        {"INSERT INTO Patient_Data..tbPatient2 (IDNum, Remarks) VALUES ('0000501', 'PAYS LATE  ')",
         "INSERT INTO Billing..tbTolvRemarkApproval (IDNum, ApprovedBy) VALUES ('0000501', NULL)"},
        {"INSERT INTO Patient_Data..tbPatient2 (IDNum, Remarks) VALUES ('0000501', 'pays late')",
         "INSERT INTO Billing..tbTolvRemarkApproval (IDNum, ApprovedBy) VALUES ('0000501', 'AP01')"},
    };
    for (const QStringList& store : stores) {
        SCOPED_TRACE(store.join("; ").toStdString());
        exec({"DELETE FROM Patient_Data..tbPatient2", "DELETE FROM Billing..tbTolvRemarkApproval"});
        if (!store.isEmpty())
            exec(store);
        for (const char* typed : {"X", ""}) {
            modals.On<frmCIFile>([&](frmCIFile& f) {
                support::Type(f.txtRemark, typed);
                dialogs.Expect("Data was successfully saved!");
                support::Click(f.cmdSave);
                EXPECT_FALSE(f.IsLoaded());
                if (f.IsLoaded())
                    f.Unload();
            });
            frmCIFile& w = frmCIFile::Default();
            w.HospNum = "00001001";
            w.AdmissionNumber = "0000501";
            w.Show(ui::Modal);
        }
        EXPECT_TRUE(value("SELECT Remarks FROM Patient_Data..tbPatient2 WHERE IDNum = '0000501'").endsWith("X"));
    }
}

// The zoning of an admission (not a visit): a doctor's fee or a charge posted on
// another workstation while the zoning was open changes the amounts it keeps; the save is refused and writes no
// zone.
TEST_F(WorkstationsReview, AnAdmissionsZoningOverAFeeOrChargePostedElsewhereIsRefused)
{
    struct Case {
        const char* name;
        const char* posted;
        const char* amounts; // as the refusal names them
    };
    const Case cases[] = {
        {"doctor's fee",
         "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('0000501', "
         "'R3', 'MD', '1001', 750, 'D')",
         "the hospital bill is 2,000.00 now, 2,000.00 then; the medical fee 750.00 now, 0.00 then"},
        {"charge",
         "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES ('0000501', "
         "'R4', 'LB', '', 300, 'D')",
         "the hospital bill is 2,300.00 now, 2,000.00 then; the medical fee 0.00 now, 0.00 then"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec({"DELETE FROM Billing..tbBillDailyBill",
              "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, DrCr) VALUES "
              "('0000501', 'R1', 'RB', '', 2000, 'D')"});
        frmZoningEntry& w = frmZoningEntry::Default();
        openZoning(w, "0000501");
        zone(w, "san roque");
        ASSERT_EQ(w.txtBarangay[0]->text(), "Z07");
        SecondWorkstation()->Execute(c.posted);
        dialogs
            .Expect(QString("The amounts of stay 0000501 were changed on another workstation since they were loaded: "
                            "%1. ")
                        .arg(c.amounts) +
                    kNothingSaved + "\nThere was an error in saving the data!")
            .WithStyle(ui::vbCritical)
            .WithTitle("Error");
        support::Click(w.optOptions[0]);
        EXPECT_TRUE(w.IsLoaded());
        w.Unload();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbTolvZoning").toInt(), 0);
    }
}

// Amounts whose sums are not exact in binary (0.10 + 0.20, a half centavo) are the same when read again: a zoning
// nobody else touched saves.
TEST_F(WorkstationsReview, AZoningOverOddAmountsSavesWhenNothingChanged)
{
    exec({"INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) VALUES "
          "('P0000701', 'A1', 'LB', 1, 0.10, '2026-12-12 09:30', 'D')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) VALUES "
          "('P0000701', 'A2', 'LB', 1, 0.20, '2026-12-12 09:31', 'D')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, Quantity, Amount, TransDate, DrCr) VALUES "
          "('P0000701', 'A3', 'RX', 1, 1234.565, '2026-12-12 09:32', 'D')",
          "INSERT INTO Billing..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, DrCr) "
          "VALUES ('P0000701', 'A4', 'MD', '1001', 1, 333.335, '2026-12-12 09:33', 'D')"});
    frmZoningEntry& w = frmZoningEntry::Default();
    openZoning(w, "P0000701");
    zone(w, "poblacion");
    ASSERT_EQ(w.txtBarangay[0]->text(), "Z08");
    dialogs.Expect("Data successfully saved!").WithTitle("Notification");
    support::Click(w.optOptions[0]);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(value("SELECT Zone FROM Billing..tbTolvZoning WHERE IDNum = 'P0000701'"), "Z08");
}

// Two clerks zone one visit: the second saves Z08 while the first still shows no zone; the first's Z07 would be
// written over the zone the other clerk gave, told as saved. A record written whole over one changed since is
// refused.
TEST_F(WorkstationsReview, AZoneGivenElsewhereIsNotWrittenOver)
{
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmZoningEntry& first = frmZoningEntry::Default();
    openZoning(first, "P0000701");
    zone(first, "san roque");
    frmZoningEntry second;
    AsWorkstation(other, [&] {
        ConnectComponents(other); // the components of that workstation
        openZoning(second, "P0000701");
        zone(second, "poblacion");
        dialogs.Expect("Data successfully saved!");
        support::Click(second.optOptions[0]);
    });
    ConnectComponents(connection_);
    support::Activate(&first);
    zone(first, "san roque");
    ASSERT_EQ(first.txtBarangay[0]->text(), "Z07");
    dialogs
        .Expect("The zoning of stay P0000701 was changed on another workstation since it was loaded (Zone, DcrDate, "
                "HospitalBill, MedicalFee). " +
                kNothingSaved + "\nThere was an error in saving the data!")
        .WithStyle(ui::vbCritical)
        .WithTitle("Error");
    support::Click(first.optOptions[0]);
    const QStringList told = dialogs.Messages();
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[1].contains("Nothing was saved")) << told[1].toStdString();
    EXPECT_EQ(value("SELECT Zone FROM Billing..tbTolvZoning WHERE IDNum = 'P0000701'"), "Z08");
    if (first.IsLoaded())
        first.Unload();
}

// Two clerks open one stay's receivable header; the second gives only the guarantor's employer (not the credit
// row), the first the check amount. The first save would put the employer back empty: it is refused.
TEST_F(WorkstationsReview, AGuarantorCorrectedElsewhereIsNotWrittenOverByTheCreditRow)
{
    exec({"Billing..sp_Tolv_ManualPosting '00001001', '0000501', '', '', 'C0001', '', '', '', '', '', '', '00123', "
          "'12/01/2026', '46', 0, 300, 1000, 200"});
    {
        // Saved once through the window, unchanged, so that the credit row stands as the window writes it.
        frmManualPosting& w = frmManualPosting::Default();
        openHeader(w);
        w.txtDueDate->SetText("01/31/2027");
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.optOptions[0]);
    }
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmManualPosting& first = frmManualPosting::Default();
    openHeader(first);
    frmManualPosting second;
    AsWorkstation(other, [&] {
        openHeader(second);
        ASSERT_TRUE(second.txtGuarantor[3]->isEnabled());
        second.txtGuarantor[3]->setText("MERALCO");
        dialogs.Expect("Data has been successfully saved!");
        support::Click(second.optOptions[0]);
    });
    support::Activate(&first);
    first.txtCheck->setText("2000");
    dialogs
        .Expect("The receivable header of stay 0000501 was changed on another workstation since it was loaded "
                "(GuarantorEmployer). " +
                kNothingSaved)
        .WithStyle(ui::vbCritical)
        .WithTitle("Error!");
    support::Click(first.optOptions[0]);
    EXPECT_EQ(value("SELECT GuarantorEmployer FROM Billing..tbTolvMaster WHERE IDNum = '0000501'"), "MERALCO");
    EXPECT_EQ(scalar("SELECT CheckAmount FROM Billing..tbTolvMaster WHERE IDNum = '0000501'").toDouble(), 1000);
    if (first.IsLoaded())
        first.Unload();
}

// While the receivable header is open, the other workstation gives the stay another account through the
// account-number update (another window writing the same header row). The header's save would put the old account
// back: it is refused and the stay keeps the account given.
TEST_F(WorkstationsReview, AnAccountGivenElsewhereIsNotWrittenBackByTheHeader)
{
    exec({"Billing..sp_Tolv_ManualPosting '00001001', '0000501', '', '', 'C0001', '', '', '', '', '', '', '00123', "
          "'12/01/2026', '46', 0, 300, 1000, 200"});
    const std::shared_ptr<db::Connection> other = SecondWorkstation();
    frmManualPosting& first = frmManualPosting::Default();
    openHeader(first);
    ASSERT_EQ(first.txtAccount[0]->text(), "C0001");
    frmUpDateAccountNum update;
    AsWorkstation(other, [&] {
        ConnectComponents(other);
        update.Open("00001001", "0000501", ui::Modeless);
        support::Activate(&update);
        support::Focus(update.txtAccount[0]);
        update.txtAccount[0]->setText("C0002");
        QTest::keyClick(update.txtAccount[0], Qt::Key_Tab);
        ASSERT_EQ(update.txtAccount[1]->text(), "LUNTIAN SHIPPING");
        dialogs.Expect("Data successfully saved!");
        support::Click(update.optOptions[0]);
    });
    ConnectComponents(connection_);
    support::Activate(&first);
    first.txtDueDate->SetText("01/31/2027");
    first.txtCheck->setText("2000");
    const int before = dialogs.Messages().size();
    dialogs
        .Expect("The receivable header of stay 0000501 was changed on another workstation since it was loaded "
                "(AccountNum). " +
                kNothingSaved)
        .WithStyle(ui::vbCritical)
        .WithTitle("Error!");
    support::Click(first.optOptions[0]);
    const QStringList told = dialogs.Messages().mid(before);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("Nothing was saved")) << told[0].toStdString();
    EXPECT_EQ(value("SELECT AccountNum FROM Billing..tbTolvMaster WHERE IDNum = '0000501'"), "C0002");
    EXPECT_EQ(value("SELECT AccountNum FROM Patient_Data..tbPatient WHERE IDNum = '0000501'"), "C0002");
    if (first.IsLoaded())
        first.Unload();
}

// A header stored with its credit parts and guarantor NULL (as older data holds it) is no change of another
// workstation: saved, opened again and saved unchanged, each save is told done.
TEST_F(WorkstationsReview, AHeaderWithNullsSavesTwiceWhenNobodyElseChangedIt)
{
    exec({"INSERT INTO Billing..tbTolvMaster (IDNum, HospNum, AccountNum) VALUES ('0000501', '00001001', 'C0001')"});
    for (const char* due : {"01/31/2027", ""}) {
        SCOPED_TRACE(due);
        frmManualPosting& w = frmManualPosting::Default();
        openHeader(w);
        if (*due)
            w.txtDueDate->SetText(due);
        dialogs.Expect("Data has been successfully saved!");
        support::Click(w.optOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
        if (w.IsLoaded())
            w.Unload();
    }
}

// A registration over a found person whose record holds NULLs or blanks where the window shows empty boxes: nobody
// else changed it, and the opening balance is saved.
TEST_F(WorkstationsReview, ARegistrationOverARecordWithNullsOrBlanksSaves)
{
    const char* stores[] = {
        "UPDATE Patient_Data..tbMaster SET MiddleName = NULL, BirthDate = NULL, Sex = NULL",
        "UPDATE Patient_Data..tbMaster SET FirstName = 'JUAN ', MiddleName = ' PEREZ'",
        "UPDATE Patient_Data..tbMaster2 SET Address1 = NULL, Address2 = NULL, ZipCode = NULL, CivilStatus = NULL, "
        "SSSNo = NULL, Age = NULL",
        "DELETE FROM Patient_Data..tbMaster2",
    };
    for (const char* store : stores) {
        SCOPED_TRACE(store);
        exec({store});
        frmARRegistration& w = register00001001();
        dialogs.Expect("Data successfully saved!");
        support::Click(w.cmdOptions[0]);
        EXPECT_FALSE(w.IsLoaded());
        if (w.IsLoaded())
            w.Unload();
    }
    EXPECT_EQ(openingLines(), 2 * 4);
}

// The other workstation corrects the person's address, birth date or SSS number (not a name) while the registration
// is open; the registration would write them back as it read them. It is refused and writes nothing.
TEST_F(WorkstationsReview, ARegistrationOverAnAddressOrBirthDateCorrectedElsewhereIsRefused)
{
    struct Case {
        const char* name;
        std::function<void(frmPatientProfile&)> change;
        const char* named; // as the refusal names it
        const char* column;
        const char* stored;
    };
    const Case cases[] = {
        {"address", [](frmPatientProfile& p) { p.txtAddress[0]->setText("99 MABINI ST"); }, "Street",
         "SELECT Address1 FROM Patient_Data..tbMaster2", "99 MABINI ST"},
        {"birth date", [](frmPatientProfile& p) { p.txtBirthDate->SetText("03/08/1980"); }, "Birthdate",
         "SELECT BirthDate FROM Patient_Data..tbMaster", "3/8/1980"},
        {"SSS number", [](frmPatientProfile& p) { p.txtSSSNum->setText("33-9999"); }, "SSS",
         "SELECT SSSNo FROM Patient_Data..tbMaster2", "33-9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<db::Connection> other = SecondWorkstation();
        frmARRegistration& w = register00001001();
        frmPatientProfile profile;
        AsWorkstation(other, [&] {
            profile.HospNum = "00001001";
            profile.Show(ui::Modeless);
            c.change(profile);
            dialogs.Expect("Patient/Company profile was successfully saved!");
            support::Click(profile.optOptions[0]);
        });
        support::Activate(&w);
        dialogs
            .Expect(QString("The record of patient 00001001 was changed on another workstation since it was loaded "
                            "(%1). ")
                        .arg(c.named) +
                    kNothingSaved)
            .WithStyle(ui::vbCritical);
        support::Click(w.cmdOptions[0]);
        EXPECT_TRUE(value(c.column).startsWith(c.stored)) << value(c.column).toStdString();
        EXPECT_EQ(openingLines(), 0);
        if (w.IsLoaded())
            w.Unload();
        if (profile.IsLoaded())
            profile.Unload();
    }
}

// Workstation B has the credit-investigation file open while workstation A starts up on an older folder and adds the
// switch column its hospital settings lack. B's save lands, and B holds the new column to its width as the hospital's
// server does: what B knew of the tables is made again from what A changed, not kept until B logs in again.
TEST_F(WorkstationsReview, AColumnAnotherWorkstationAddsAtStartUpIsHeldToItsWidthWhereAWindowIsOpen)
{
    // The folder of an older program, whose settings lack a switch.
    static_cast<localserver::LocalConnection&>(*connection_)
        .RunNative("ALTER TABLE Billing.tbHospitalInfo DROP COLUMN ActivatePHICPNF");
    connection_->Execute("INSERT INTO Billing..tbHospitalInfo (ActivateVatDoctor) VALUES ('0')");
    const std::shared_ptr<db::Connection> a = SecondWorkstation();
    modals.On<frmCIFile>([&](frmCIFile& f) {
        support::Type(f.txtRemark, "pays late");
        ModTOLV::AddMissingSwitchColumns(*a);
        dialogs.Expect("Data was successfully saved!");
        support::Click(f.cmdSave);
        EXPECT_FALSE(f.IsLoaded());
    });
    frmCIFile& w = frmCIFile::Default();
    w.HospNum = "00001001";
    w.AdmissionNumber = "0000501";
    w.Show(ui::Modal);
    EXPECT_EQ(value("SELECT Remarks FROM Patient_Data..tbPatient2 WHERE IDNum = '0000501'"), "PAYS LATE");
    try {
        connection_->Execute("UPDATE Billing..tbHospitalInfo SET ActivatePHICPNF = '" + QString(11, '1') + "'");
        ADD_FAILURE() << "eleven characters kept in a column of ten";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Description(), "String or binary data would be truncated in table 'Billing.dbo.tbHospitalInfo', "
                                   "column 'ActivatePHICPNF'. Truncated value: '" +
                                       QString(10, '1') + "'.");
    }
}
