/*
 * Checks how a vendor is looked up, picked from a list and saved. A lookup tries the text as a
 * code and then as a name: a single match is loaded at once, several open the pick-list, and none
 * is refused with a message. Saving chooses between insert and update by the code after cutting it
 * to eight characters, so the tests compare both the statements sent and the columns stored.
 */
#include "DoctorsFixture.h"

#include "doctors/clsVendor.h"
#include "lookup/frmSearchVend.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>
#include <QPushButton>

namespace {

// V2 and V3 share the beginning DRUG, which makes that text ambiguous, and they leave the flags,
// terms and rates unset. V1 has them filled.
class VendorRecord : public DoctorsTest {
protected:
    void SetUp() override
    {
        DoctorsTest::SetUp();
        exec({"INSERT INTO ACCOUNTING..VEND (VENDORID, COMPANY, CLASS, ADDR1, TIN, Active, APType, APTerm, WTXRate) "
              "VALUES ('V1', 'DELA CRUZ, PEDRO', 'C', 'RIZAL ST.', '111-222', 1, 2, 30, 0.02)",
              "INSERT INTO ACCOUNTING..VEND (VENDORID, COMPANY, CLASS) VALUES ('V2', 'DRUGSTORE INC', 'S')",
              "INSERT INTO ACCOUNTING..VEND (VENDORID, COMPANY, CLASS) VALUES ('V3', 'DRUGMART', 'S')"});
    }
};

TEST_F(VendorRecord, OneMatchIsTakenAtOnceAndNullFlagsReadAsZero)
{
    clsVendor vendor;
    ASSERT_TRUE(vendor.Validate("V1", ""));
    EXPECT_EQ(modals.Shown<frmSearchVend>(), 0);
    EXPECT_EQ(vendor.VendorID, "V1");
    EXPECT_EQ(vendor.Company, "DELA CRUZ, PEDRO");
    EXPECT_EQ(vendor.Address1, "RIZAL ST.");
    EXPECT_EQ(vendor.ClassificationID, "C");
    EXPECT_TRUE(vendor.Active);
    EXPECT_EQ(vendor.APTerm, 30);
    EXPECT_DOUBLE_EQ(vendor.WTXRate, 0.02);
    // The search by code found the vendor, so no second search by name was sent. The last argument
    // is the class to search in, empty for any.
    EXPECT_EQ(sentLike("sp_Search_Vend"), QStringList{"ACCOUNTING..sp_Search_Vend '1','V1',''"});

    clsVendor unset;
    // DRUGMART is no vendor's code, so it is found by name.
    ASSERT_TRUE(unset.Validate("DRUGMART", "S"));
    EXPECT_EQ(unset.VendorID, "V3");
    EXPECT_FALSE(unset.Active);
    EXPECT_EQ(unset.APType, 0);
    EXPECT_DOUBLE_EQ(unset.INRate, 0);
}

TEST_F(VendorRecord, SeveralMatchesArePickedAndNoneIsRefused)
{
    modals.On<frmSearchVend>([](frmSearchVend& w) {
        EXPECT_EQ(w.SearchCaption, "Vendors");
        EXPECT_EQ(w.Criteria, "DRUG");
        // Selecting without moving takes the row the list opens on.
        w.cmdSelect->click();
    });
    clsVendor vendor;
    ASSERT_TRUE(vendor.Validate("DRUG", ""));
    EXPECT_EQ(vendor.VendorID, "V3") << "the pick-list lists by name: DRUGMART first";
    EXPECT_EQ(sentLike("'2','DRUG',''").size(), 1);

    modals.On<frmSearchVend>([](frmSearchVend& w) {
        // The caption follows the class asked for: class C lists disbursing officers, an empty
        // class lists vendors.
        EXPECT_EQ(w.SearchCaption, "Disbursing Officers");
        w.Unload();
    });
    clsVendor cancelled;
    EXPECT_FALSE(cancelled.Validate("D", "C"));
    EXPECT_EQ(cancelled.VendorID, "");

    // A vendor picked from the list but removed meanwhile is refused.
    modals.On<frmSearchVend>([this](frmSearchVend& w) {
        // The row disappears while the list is still open. The refusal shows that a pick is read
        // again from the file and not taken from the list.
        exec({"DELETE FROM ACCOUNTING..VEND WHERE VENDORID = 'V3'"});
        w.cmdSelect->click();
    });
    clsVendor removed;
    EXPECT_FALSE(removed.Validate("DRUG", ""));
    EXPECT_EQ(removed.VendorID, "");

    dialogs.Expect("Item does not exists.").WithStyle(ui::vbExclamation);
    EXPECT_FALSE(clsVendor().Validate("ZZ'", ""));
    // The quote in the typed text is doubled, so it reaches the procedure as part of the value and
    // does not end the literal.
    EXPECT_EQ(sentLike("'1','ZZ''',''").size(), 1);
}

TEST_F(VendorRecord, UpdateTableInsertsAndUpdatesKeepingBackticks)
{
    clsVendor vendor;
    const QString longName = QString(60, QLatin1Char('N'));
    vendor.UpdateTable("V9ABCDEFG", "O'BRIEN " + longName, "O'BRIEN", "ANA", "B", "", "", "", "", "", "", "", "", "",
                       "C");
    // The code loses its ninth character, and apostrophes become backticks. The company is cut to
    // 50 characters: "O`BRIEN " takes 8, which leaves room for 42 of the 60 letters N.
    EXPECT_EQ(sent().last(), "INSERT INTO VEND (VENDORID, COMPANY, ADDR1, ADDR2, PHONE, VAT, CITY, PROV, ZIP, TIN, "
                             "CONTACT, ACCT, FAX, class, WTAX, LASTNAME, FIRSTNAME, MIDDLENAME) VALUES ('V9ABCDEF','O`"
                             "BRIEN " +
                                 QString(42, QLatin1Char('N')) +
                                 "','','','','','','','','','','','','C','','O`BRIEN',"
                                 "'ANA','B' )");
    // Fills three columns that the update statement does not name. The search further down must
    // find them unchanged.
    exec({"UPDATE ACCOUNTING..VEND SET PROV = 'LAGUNA', ZIP = '4000', WTAX = '2' WHERE VENDORID = 'V9ABCDEF'"});
    vendor.UpdateTable("V9ABCDEF", "OBRIEN CLINIC", "", "", "", "", "0917", "", "", "", "", "", "", "", "S");
    EXPECT_EQ(sent().last(), "UPDATE VEND SET COMPANY = 'OBRIEN CLINIC', ADDR1 = '', ADDR2 = '', PHONE = '0917', "
                             "VAT = '', CITY = '', TIN = '', CONTACT = '', ACCT = '', FAX = '', CLASS = 'S', "
                             "LASTNAME = '', FIRSTNAME = '', MIDDLENAME = '' WHERE VENDORID = 'V9ABCDEF' ");
    // The code searched for is cut to eight characters too, so V9ABCDEF-X finds V9ABCDEF.
    vendor.Search("V9ABCDEF-X");
    EXPECT_TRUE(vendor.Found);
    EXPECT_EQ(vendor.Company, "OBRIEN CLINIC");
    EXPECT_EQ(vendor.Province, "LAGUNA");
    EXPECT_EQ(vendor.ZipCode, "4000");
    EXPECT_EQ(vendor.WithholdingTax, "2");
    vendor.Search("NOPE");
    EXPECT_FALSE(vendor.Found);
    EXPECT_EQ(vendor.Company, "OBRIEN CLINIC") << "a code not on file keeps the values";
}

// Each value of the record goes to its own column of the vendor file, cut to that column's width, on a new
// vendor and on an update alike.
TEST_F(VendorRecord, EachValueIsStoredInItsOwnColumnCutToItsWidth)
{
    // The columns stand in the order of UpdateTable's arguments, so one index serves both the
    // value and its column.
    const struct {
        const char* column;
        int width;
    } columns[] = {{"VENDORID", 8}, {"COMPANY", 50}, {"LASTNAME", 50}, {"FIRSTNAME", 50}, {"MIDDLENAME", 50},
                   {"CONTACT", 50}, {"PHONE", 25},   {"TIN", 30},      {"VAT", 30},       {"ADDR1", 70},
                   {"ADDR2", 70},   {"CITY", 40},    {"FAX", 25},      {"ACCT", 12},      {"CLASS", 1}};
    // Argument i of the record is a run of one letter, longer than any column.
    auto record = [](char first) {
        // Each argument gets its own letter, A to O on the insert and a to o on the update, so a
        // value in the wrong column or left over from the first pass shows. Eighty characters
        // exceed the widest column, which holds 70.
        QStringList values;
        for (int i = 0; i < 15; ++i)
            values << QString(80, QLatin1Char(char(first + i)));
        return values;
    };
    auto save = [](const QStringList& v) {
        clsVendor().UpdateTable(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13],
                                v[14]);
    };
    for (const char first : {'A', 'a'}) {
        SCOPED_TRACE(first == 'A' ? "a new vendor" : "an update");
        // The code is cut to eight characters before it is looked up: the update finds the new vendor.
        QStringList values = record(first);
        // Both passes use the same code, so the second one must update the row of the first.
        values[0] = QString(80, QLatin1Char('V'));
        save(values);
        ASSERT_EQ(count("SELECT count(*) FROM ACCOUNTING..VEND WHERE VENDORID LIKE 'VVVV%'"), 1);
        // Starts at 1 because the code is already proved by the lookup, which asks for its first
        // eight characters.
        for (int i = 1; i < 15; ++i)
            EXPECT_EQ(scalar(QString("SELECT %1 FROM ACCOUNTING..VEND WHERE VENDORID = '%2'")
                                 .arg(QLatin1String(columns[i].column), values[0].left(columns[0].width)))
                          .toString(),
                      values[i].left(columns[i].width))
                << columns[i].column;
    }
}

} // namespace
