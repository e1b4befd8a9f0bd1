/*
 * Checks the shared look-ups and save wrappers of ModTOLV and ModAR against an embedded database.
 * A test adds its rows, calls a function and compares the result, and in places also the exact SQL
 * text that went out. Results land partly in return values and partly in ModTOLV globals such as
 * the signatory names, which keep their value between calls. The last tests cover how values are
 * quoted, how errors are shown and what becomes of the mouse pointer.
 */
#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/localserver/LocalConnection.h"
#include "platform/localserver/LocalServer.h"
#include "platform/ui/Hourglass.h"
#include "support/ScriptedDialogs.h"
#include "support/db/EmbeddedDatabase.h"

#include <QApplication>
#include <QCursor>

#include <gtest/gtest.h>

namespace {

// The shared look-ups and wrappers on an embedded server holding only the rows each case adds.
class SharedQueryTest : public ::testing::Test, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
    }

    void run(const QString& sql) { connection_->Execute(sql); }
    // Has to be read straight after the call under test, since any later statement takes the last
    // place.
    QString lastSent() const { return sent().last(); }

    support::ScriptedDialogs dialogs;
};

// The form of the stay number picks the table: digits alone, as in 12345, read tbPatient, while a
// leading P or a trailing letter, as in 12345B, reads tbOutPatient. A stay without a row, 99999,
// counts as not multiple.
TEST_F(SharedQueryTest, MultipleAccountReadsTheTableOfTheStayKind)
{
    run("Insert Into Patient_Data..tbPatient (IDNum, isMultiple) Values ('12345', 1)");
    run("Insert Into Patient_Data..tbOutPatient (IDNum, isMultiple) Values ('P0001234', 0)");
    run("Insert Into Patient_Data..tbOutPatient (IDNum, isMultiple) Values ('12345B', 1)");
    const struct {
        const char* stay;
        const char* table;
        bool multiple;
    } cases[] = {
        {"12345", "PATIENT_DATA..tbPatient", true},
        {"P0001234", "PATIENT_DATA..tbOutPatient", false},
        {"12345B", "PATIENT_DATA..tbOutPatient", true},
        {"99999", "PATIENT_DATA..tbPatient", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModTOLV::IsMultipleAccount(c.stay), c.multiple) << c.stay;
        EXPECT_EQ(
            lastSent(),
            QString("Select ISNULL( isMultiple, 0) as isMultiple FROM %1 WHERE IDNum = '%2'").arg(c.table, c.stay));
    }
}

// Covers yes-or-no look-ups where a missing row, a blank value and a NULL each need a defined
// answer. An account counts as invoiced only if its number holds more than blanks.
TEST_F(SharedQueryTest, InvoicedAccountAndPendingRequests)
{
    run("Insert Into Billing..tbTolvLedger (IDNum, AccountNum, InvoiceNum) Values ('100', 'C0001', 'INV-7')");
    run("Insert Into Billing..tbTolvLedger (IDNum, AccountNum, InvoiceNum) Values ('100', 'C0002', '   ')");
    EXPECT_TRUE(ModTOLV::IsInvoiced("100", "C0001"));
    EXPECT_EQ(lastSent(), "Select Billing.dbo.fnGetInvoiceNum( '100','C0001') as InvoiceNum");
    EXPECT_FALSE(ModTOLV::IsInvoiced("100", "C0002")); // blanks only
    EXPECT_FALSE(ModTOLV::IsInvoiced("101", "C0001"));

    run("Insert Into Build_File..tbCoCompany (AccountNum, Company, Class, Status) Values ('C0001', 'A', 'H', 'A')");
    run("Insert Into Build_File..tbCoCompany (AccountNum, Company, Class, Status) Values ('C0002', 'B', NULL, 'a')");
    EXPECT_TRUE(ModTOLV::IsAccountActive("C0001"));
    EXPECT_EQ(lastSent(), "Billing..sp_Tolv_GetAccountName 'C0001'");
    EXPECT_FALSE(ModTOLV::IsAccountActive("C0002")); // a lower-case status is not "A"
    EXPECT_FALSE(ModTOLV::IsAccountActive("C0404"));
    EXPECT_EQ(ModAR::GetCompanyClass("C0001"), "H");
    // A NULL class and an unknown account both come back as an empty string, so callers cannot
    // tell them apart.
    EXPECT_EQ(ModAR::GetCompanyClass("C0002"), "");
    EXPECT_EQ(ModAR::GetCompanyClass("C0404"), "");

    EXPECT_FALSE(ModTOLV::HasPendingRequest("P0001"));
    EXPECT_EQ(lastSent(), "Billing..sp_BILLING_RepListOfPendingRequest 'P0001'");
    // Status S does not count as pending, whereas the NULL status added next does.
    run("Insert Into Billing..tbBillPendingRequest (IDNum, RequestNum, Status) Values ('P0001', 'R1', 'S')");
    EXPECT_FALSE(ModTOLV::HasPendingRequest("P0001"));
    run("Insert Into Billing..tbBillPendingRequest (IDNum, RequestNum, Status) Values ('P0001', 'R2', NULL)");
    EXPECT_TRUE(ModTOLV::HasPendingRequest("P0001"));
}

TEST_F(SharedQueryTest, NamesOfClerksAndPlaces)
{
    run("Insert Into Password..tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName) "
        "Values ('00123', 'CRUZ', 'ANA', 'LIM')");
    // The name is put together as first, middle, last, although the row lists the last name first.
    EXPECT_EQ(ModAR::GetClerkName("00123"), "ANA LIM CRUZ");
    EXPECT_EQ(lastSent(), "Patient_Data..sp_Adm_GetClerkName '00123'");
    EXPECT_EQ(ModAR::GetClerkName("99999"), "");
    connection_->Close();
    EXPECT_EQ(ModAR::GetClerkName("00123"), ""); // errors give "" without a message
}

TEST_F(SharedQueryTest, ZipCodeDescription)
{
    run("Insert Into Build_File..tbcoAddress (ZipCode, Town, Province) Values ('1000', 'MANILA', 'METRO MANILA')");
    run("Insert Into Build_File..tbcoAddress (ZipCode, Town, Province) Values ('2000', NULL, NULL)");
    EXPECT_EQ(ModAR::GetZipCodeDesc("1000"), "MANILA, METRO MANILA");
    // The comma is added whenever a row is found, so NULL town and province leave just the
    // separator. Only a missing row gives an empty string.
    EXPECT_EQ(ModAR::GetZipCodeDesc("2000"), ", ");
    EXPECT_EQ(ModAR::GetZipCodeDesc("3000"), "");
}

TEST_F(SharedQueryTest, SignatoriesOfReports)
{
    // Old names are planted in the first and fifth slots to show that loading from an empty table
    // clears them and does not leave former signatories on a report.
    ModTOLV::CollectorName1 = ModTOLV::CollectorName5 = "OLD";
    ModTOLV::LoadCollectorNames();
    EXPECT_EQ(ModTOLV::CollectorName1, "");
    EXPECT_EQ(ModTOLV::CollectorName5, "");
    run("Insert Into Billing..tbCashCollector (CollectorID, Name, Status) Values ('01', 'ANA', 'Y')");
    // Status N is passed over without leaving a gap: CARLO, the third row, moves up into
    // CollectorName2.
    run("Insert Into Billing..tbCashCollector (CollectorID, Name, Status) Values ('02', 'BEN', 'N')");
    run("Insert Into Billing..tbCashCollector (CollectorID, Name, Status) Values ('03', 'CARLO', 'Y')");
    ModTOLV::LoadCollectorNames();
    EXPECT_EQ(ModTOLV::CollectorName1, "ANA");
    EXPECT_EQ(ModTOLV::CollectorName2, "CARLO");
    EXPECT_EQ(ModTOLV::CollectorName3, "");

    // No head row: the signatory stays empty instead of stopping the print.
    ModTOLV::ClientCode = "KRV";
    // A marker value: it shows whether the load touched HeadName at all, which an empty string
    // could not.
    ModTOLV::HeadName = "KEPT";
    ModTOLV::LoadCollectionHead();
    EXPECT_EQ(ModTOLV::CollectionHead, "");
    EXPECT_EQ(ModTOLV::CollectionHeadTitle, "");
    EXPECT_EQ(ModTOLV::HeadName, "KEPT");

    // The NULL title must arrive as an empty string, while the head's name is filled in to prove
    // that KRV ignores it.
    run("Insert Into Billing..tbTolvHeadInfo (CollectionHead, Title, HeadName) Values ('MARIA SANTOS', NULL, 'DR. "
        "LIM')");
    ModTOLV::LoadCollectionHead();
    EXPECT_EQ(ModTOLV::CollectionHead, "MARIA SANTOS");
    EXPECT_EQ(ModTOLV::CollectionHeadTitle, "");
    EXPECT_EQ(ModTOLV::HeadName, "KEPT"); // only JELTO reads the head's name
    ModTOLV::ClientCode = "JELTO";
    ModTOLV::LoadCollectionHead();
    EXPECT_EQ(ModTOLV::HeadName, "DR. LIM");
}

// The statement text is compared exactly, including the double blank after the procedure name and
// the blank before the second comma. Values one and five lose their outer blanks, while the second
// and the fourteenth keep theirs, as in ' 0000501' and ' 45'.
TEST_F(SharedQueryTest, ManualPostingStatementKeepsItsSpacingAndTrimsValuesOneAndFive)
{
    const QStringList values{" 00001001 ", " 0000501", "12/1/2026", "12/1/2026", " C0001 ",    "01/01/2027", "", "",
                             "",           "",         "",          "00123",     "11/28/2026", " 45",        "I"};
    EXPECT_EQ(ModAR::ManualPostingStatement(values),
              "Billing..sp_Tolv_ManualPosting  '00001001' , ' 0000501', '12/1/2026', '12/1/2026', 'C0001',  "
              "'01/01/2027', '', '', '', '', '', '00123', '11/28/2026', ' 45', 'I'");
    EXPECT_EQ(ModAR::SaveChargesStatement(
                  {"I", "0000501", "00001001", "", "B5", "", "1", "1500.00", "00123", "OPD", "D", ""}),
              "BILLING..sp_TOLV_SaveCharges 'I', '0000501', '00001001', '', 'B5', '', '1', '1500.00', '00123', 'OPD', "
              "'D', ''");
    // Dropping the first value leaves fourteen of the fifteen, and a short list must throw instead
    // of sending shifted arguments.
    EXPECT_THROW(ModAR::ManualPostingStatement(values.mid(1)), std::exception);
    // Trimming takes blanks only: a tab typed around the hospital number or the account is kept.
    QStringList tabbed = values;
    tabbed[0] = "\t00001001 ";
    tabbed[4] = " C0001\t";
    const QString sent =
        "Billing..sp_Tolv_ManualPosting  '\t00001001' , ' 0000501', '12/1/2026', '12/1/2026', 'C0001\t',  ";
    // Only the beginning up to the account is compared, as the remaining values are the same as
    // above.
    EXPECT_EQ(ModAR::ManualPostingStatement(tabbed).left(sent.size()).toStdString(), sent.toStdString());
}

TEST_F(SharedQueryTest, WrappersSaveTypedApostrophesAndReportServerErrors)
{
    // A name typed with an apostrophe reaches the server as one value.
    EXPECT_TRUE(ModAR::UpdateMasterFile(
        {"00001001", "O'HARA", "ANNE", "", "12 ST. JUDE'S ROAD", "", "1000", "F", "01/02/1980", "46", "2", "SSS-1"}));
    // Read back from the table, because a true result alone would not show that the name was
    // stored whole. Left unescaped, the apostrophe would end the SQL string after the O.
    EXPECT_EQ(connection_->Execute("Select LastName From Patient_Data..tbMaster Where HospNum = '00001001'")
                  .Fields("LastName")
                  .Text(),
              "O'HARA");

    EXPECT_TRUE(ModAR::SaveManualPosting({"00001001", "0000501", "12/1/2026", "12/1/2026", "C0001", "01/01/2027", "",
                                          "", "", "", "", "00123", "11/28/2026", "45", "I"}));
    // The second value of the list is the stay number and is stored as IDNum; the fifth is the
    // account.
    EXPECT_EQ(connection_->Execute("Select AccountNum From Billing..tbTolvMaster Where IDNum = '0000501'")
                  .Fields("AccountNum")
                  .Text(),
              "C0001");

    // The second value is empty here, so the posting fails, and the wrapper shows the error itself
    // and returns false instead of throwing.
    dialogs.Expect("The stay number of a manual posting is empty.").WithStyle(ui::vbCritical).WithTitle("Error!");
    EXPECT_FALSE(ModAR::SaveManualPosting({"00001001", "", "", "", "", "", "", "", "", "", "", "", "", "", "I"}));
}

// The two wrappers treat a caller's hourglass differently. Each block gives the hourglass its own
// scope, so its destructor runs before the next check.
TEST_F(SharedQueryTest, MasterDataWrappersGiveTheNormalPointerBack)
{
    {
        ui::Hourglass saving;
        ASSERT_TRUE(ModAR::SaveManualPosting({"1", "0000502", "", "", "1", "", "", "", "", "", "", "", "", "", "O"}));
        // The override is still in place and only its shape has changed to an arrow. The ASSERT
        // keeps the next line from reading through a null pointer.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    }
    {
        ui::Hourglass saving;
        // The ledger line's wrapper leaves the caller's hourglass up.
        ASSERT_TRUE(ModAR::SaveCharges({"I", "0000502", "1", "", "B5", "", "1", "10", "00123", "OPD", "D", ""}));
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // Both hourglasses have been released, so no override is left. Changing the shape in the first
    // block must not upset that balance.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
