/*
 * Checks how a section code leads to an exam listing and how the picked item is kept.
 * ValidateExams passes the section and criteria to the shared ModTOLV::CodeSearch, and a pick ends
 * up in ExamItemCode and ExamItemName, which outlast the call. Listing 21, for other revenue, is
 * registered by the fixture with an optional hook, so that a test can make the listing fail at
 * will.
 */
#include "LookupFixture.h"

#include "lookup/clsRevenue.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/frmCodeList.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"

TEST(ExamListing, SectionCodesChooseTheListing)
{
    struct Case {
        const char* section;
        int kind;
        bool other;
    };
    // Case does not matter, as lb and Us show. A code without a listing of its own, RN or the
    // empty text here, falls to listing 21 with the other flag set.
    const Case cases[] = {{"HS", 17, false}, {"lb", 18, false}, {"PT", 23, false}, {"Us", 27, false},
                          {"XR", 29, false}, {"CT", 14, false}, {"NU", 20, false}, {"PA", 25, false},
                          {"AU", 12, false}, {"RN", 21, true},  {"", 21, true}};
    for (const Case& c : cases) {
        const lookup::ExamListing listing = lookup::ExamListingOf(c.section);
        EXPECT_EQ(listing.kind, c.kind) << c.section;
        EXPECT_EQ(listing.other, c.other) << c.section;
    }
}

class ValidateExamsTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        // The search object is shared by the process, so each test installs a fresh one tied to
        // its own connection.
        ModTOLV::CodeSearch = std::make_shared<components::clsCodeSearch>();
        ModTOLV::CodeSearch->SetConnection(connection_);
        exec({"INSERT INTO Build_File..tbCoExam (RevenueID, ExamID, Description) VALUES ('LB', 'CBC', 'COMPLETE BLOOD "
              "COUNT')",
              "INSERT INTO Build_File..tbCoExam (RevenueID, ExamID, Description) VALUES ('dx', 'D1', 'DIALYSIS')"});
    }
    void TearDown() override
    {
        // Listings are registered for the whole process; without this a throwing hook would stay
        // in place for the tests that follow.
        RegisterOtherRevenue();
        LookupTest::TearDown();
    }
    // The "other revenue" listing as the component defines it.
    static void RegisterOtherRevenue(std::function<void(const QString&)> before = {})
    {
        // The hook is captured by value because the listing is run long after this function has
        // returned.
        components::clsCodeSearch::RegisterListing(
            21, components::ListingKind{"Other Revenue Items",
                                        [before](const components::clsCodeSearch& search, const QString& criteria) {
                                            // By default the hook is empty, and calling an empty
                                            // std::function would throw.
                                            if (before)
                                                before(criteria);
                                            return "Build_File.dbo.Help_SearchExams '2', " +
                                                   db::Quote(search.OtherSectionID) + ", " + db::Quote(criteria);
                                        },
                                        "Code",
                                        "Description",
                                        {"Code", "Description"},
                                        {"Code", "Description"}});
    }
};

TEST_F(ValidateExamsTest, APickedItemIsKeptProcessWide)
{
    clsRevenue revenue;
    // Both arguments are named variables because ValidateExams can write to the caller's criteria.
    QString section = "lb";
    QString criteria = "CBC";
    EXPECT_TRUE(revenue.ValidateExams(section, criteria));
    EXPECT_EQ(ExamItemCode, "CBC");
    EXPECT_EQ(ExamItemName, "COMPLETE BLOOD COUNT");
    EXPECT_TRUE(ModTOLV::CodeSearch->SearchMode);

    // Another section code goes to the other-revenue listing exactly as typed.
    section = "dx";
    criteria = "D1";
    EXPECT_TRUE(revenue.ValidateExams(section, criteria));
    EXPECT_EQ(ModTOLV::CodeSearch->OtherSectionID, "dx");
    EXPECT_EQ(ExamItemCode, "D1");

    // A listing that picks nothing keeps the last item.
    modals.On<components::frmCodeList>([](components::frmCodeList& w) { w.cmdCancel->click(); });
    section = "LB";
    criteria = "ZZZ";
    // The old item stays in place after a cancel, so the return value is the only sign that
    // nothing was picked.
    EXPECT_FALSE(revenue.ValidateExams(section, criteria));
    EXPECT_EQ(ExamItemCode, "D1");
    EXPECT_EQ(ExamItemName, "DIALYSIS");
}

TEST_F(ValidateExamsTest, NoCurrentRecordRetriesOnceWithEmptyCriteria)
{
    int runs = 0;
    RegisterOtherRevenue([&runs](const QString&) {
        ++runs;
        // The hook throws on every run, so a count of two proves that the retry happens once and
        // does not loop. The second failure gives false without a message box.
        throw db::Error("Either BOF or EOF is True, or the current record has been deleted. "
                        "Requested operation requires a current record.");
    });
    clsRevenue revenue;
    QString section = "dx";
    QString criteria = "D";
    EXPECT_FALSE(revenue.ValidateExams(section, criteria));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(criteria, ""); // the caller's variable

    // Any other error is shown and gives false.
    RegisterOtherRevenue([](const QString&) { throw db::Error("Timeout expired"); });
    dialogs.Expect("Timeout expired").WithStyle(ui::vbCritical);
    criteria = "D";
    EXPECT_FALSE(revenue.ValidateExams(section, criteria));
    // The untouched criteria show that this error did not take the path of the retry, which would
    // have emptied them.
    EXPECT_EQ(criteria, "D");
}
