#include "core/UserRights.h"
#include "support/db/EmbeddedDatabase.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// Every form a flag of the rights row reaches the program in: the bit the hospital's server keeps (0 or 1, or true
// and false through a driver), a number, a text, NULL. What is no flag withholds the right.
TEST(UserRights, AFlagIsReadOneWayWhateverFormItIsStoredIn)
{
    const struct {
        const char* name;
        QVariant stored;
        bool granted;
    } cases[] = {
        {"NULL", QVariant(QMetaType::fromType<int>()), false},
        {"no value", QVariant(), false},
        {"bit 1", 1, true},
        {"bit 0", 0, false},
        {"true", true, true},
        {"false", false, false},
        {"-1", -1, true},
        {"a big number", qlonglong(2), true},
        {"1.0", 1.0, true},
        {"0.0", 0.0, false},
        {"text 1", QStringLiteral("1"), true},
        {"text 0", QStringLiteral("0"), false},
        {"text True", QStringLiteral("True"), true},
        {"text TRUE with blanks", QStringLiteral(" TRUE "), true},
        {"text False", QStringLiteral("False"), false},
        {"empty text", QStringLiteral(""), false},
        {"text that is no flag", QStringLiteral("abc"), false},
        {"yes", QStringLiteral("yes"), false},
        {"bytes 1", QByteArray("1"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rights::FlagOf(c.stored), c.granted);
    }
}

class UserRightsRow : public ::testing::Test, protected support::EmbeddedDatabase {
protected:
    void SetUp() override
    {
        Open();
        AdoptUser();
    }
};

// The row as the server keeps it: each stored form read back through the one reader; no row, another application's
// row and a column the row lacks grant nothing.
TEST_F(UserRightsRow, TheRowGrantsWhatItsStoredFlagsSay)
{
    exec({"Delete From Billing..tbFinancialUserSettings",
          "Insert Into Billing..tbFinancialUserSettings (UserID, FormType, Reports, SOA, Allocation, BadDebt, "
          "UpdateBill) Values ('00123', '3', 1, 0, NULL, 'True', 'False')",
          "Insert Into Billing..tbFinancialUserSettings (UserID, FormType, SOA) Values ('00123', '2', 1)"});
    const rights::Row row = rights::Row::Read("00123");
    ASSERT_TRUE(row.Found());
    EXPECT_TRUE(row.Holds("Reports"));
    EXPECT_TRUE(row.Holds("reports"));
    EXPECT_FALSE(row.Holds("SOA"));
    EXPECT_FALSE(row.Holds("Allocation"));
    EXPECT_TRUE(row.Holds("BadDebt"));
    EXPECT_FALSE(row.Holds("UpdateBill"));
    EXPECT_FALSE(row.Holds("NoSuchRight"));
    EXPECT_TRUE(rights::Held("Reports"));
    EXPECT_FALSE(rights::Held("SOA"));

    const rights::Row nobody = rights::Row::Read("00999");
    EXPECT_FALSE(nobody.Found());
    EXPECT_FALSE(nobody.Holds("Reports"));
    EXPECT_EQ(sent().last(),
              "Select * From BILLING..tbFinancialUserSettings WHERE UserID = '00999' and FormType = '3'");
}

// Which right a command needs: its own item's, its menu's, or that of the window it opens by name, the transaction
// entry by its form type.
TEST(UserRights, ACommandNeedsTheRightOfItsItemItsMenuOrItsWindow)
{
    const struct {
        const char* command;
        const char* formType;
        const char* right;
    } cases[] = {
        {"mnuPatientsLedger", "", "PatientLedger"},
        {"frmPatientsLedger", "", "PatientLedger"},
        {"mnuAgingDetailed(1)", "", "Reports"}, // under Reports > Aging
        {"mnuAdditionalReport", "", "Reports"}, // under Reports
        {"mnuBuildCoMaker", "", "BuildFile"},   // under Maintenance > Build File
        {"mnuCompanyInfo", "", ""},             // beside it under Maintenance
        {"mnuBatchPayment", "", "Allocation"},  // spends a receipt
        {"mnuDepositToPF", "", "Allocation"},   // spends a deposit
        {"frmRefundVoucher", "", "Allocation"}, // spends a stay's credit
        {"mnuRevoke", "", ""},                  // revokes a rental assessment: spends nothing
        {"frmTransactionEntry", "Transaction Entry", "UpdateBill"},
        {"frmTransactionEntry", "TRANSACTION CORRECTION ENTRY", "AdjustBill"},
        {"frmTransactionEntry", "", "UpdateBill"},
        {"frmOpenItemsReport", "", ""}, // the ledger's Confinement Balances
        {"mnuConsolidatedPatientsAR", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(rights::RightOf(c.command, c.formType), c.right);
    }
}

} // namespace
