/*
 * Checks how a revenue centre code becomes a department name and a table type, and how the
 * exam-lock lookup puts that type into its statement. The first test calls the conversions
 * directly and needs no fixture. The second replaces the status procedure with a local one, so
 * that the item sent picks the rows that come back. Because the lookup reads through the shared
 * search recordset, that test also follows the set's cursor location and open state, and its
 * closing steps depend on their order.
 */
#include "DataClassFixture.h"

#include "dataclasses/clsTransactionValidations.h"

TEST(TransactionValidations, RevenueCentresHaveTheirNamesAndTableTypes)
{
    clsTransactionValidations checks;
    EXPECT_FALSE(checks.ActiveItemsFound);
    EXPECT_FALSE(checks.ItemsFound);
    struct Case {
        const char* code;
        const char* name;
        short tableType;
    };
    // " xr" and "pt " show that codes match whatever their case or outer spaces. A code may have a
    // table type and no name, as "MD" does, and an unknown or empty code falls to type 11 with an
    // empty name.
    const Case cases[] = {
        {"LB", "LABORATORY DEPARTMENT", 1},
        {" xr", "XRAY DEPARTMENT", 2},
        {"CT", "CT-SCAN DEPARTMENT", 3},
        {"US", "ULTRASCAN DEPARTMENT", 4},
        {"PA", "PULMONARY DEPARTMENT", 5},
        {"HS", "HEART STATION DEPARTMENT", 6},
        {"AU", "AUDIOMETRY DEPARTMENT", 7},
        {"NU", "NUCLEAR MEDICINE DEPARTMENT", 8},
        {"pt ", "PHYSICAL THERAPY DEPARTMENT", 9},
        {"MD", "", 10},
        {"09", "", 10},
        {"FS", "", 10},
        {"CP", "", 13},
        {"PH", "", 14},
        {"CS", "", 14},
        {"FF", "", 15},
        {"OS", "", 16},
        {"DS", "", 17},
        {"IO", "", 18},
        {"cc", "", 20},
        {"ZZ", "", 11},
        {"", "", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(checks.ReturnRevenueCenterName(QString::fromLatin1(c.code)), QString::fromLatin1(c.name));
        EXPECT_EQ(dataclasses::ExamTableType(QString::fromLatin1(c.code)), c.tableType);
    }
}

TEST_F(DataClassTest, AnExamIsLockedWhenTheStatusProcedureMarksItFixed)
{
    localserver::Arguments asked;
    OwnProcedure status("Billing", "sp_billing_see_exam_status",
                        [&](localserver::ProcedureContext& context, const localserver::Arguments& args) {
                            asked = args;
                            const QString item = args.value(1).toString();
                            localserver::ProcedureResult result;
                            // "NONE" yields no result set at all, while "EMPTY" yields one without
                            // rows; both must read as unlocked. The fallback puts 'N' before 'Y',
                            // so "open" stays unlocked only if the first row decides.
                            if (item != "NONE")
                                result.results.append(context.Query(item == "LOCKED"  ? "select ' y ' as Fixed"
                                                                    : item == "NULL"  ? "select null as Fixed"
                                                                    : item == "NOFIX" ? "select 'Y' as Locked"
                                                                    : item == "EMPTY"
                                                                        ? "select 'Y' as Fixed where 0"
                                                                        : "select 'N' as Fixed union all select 'Y'"));
                            return result;
                        });
    EXPECT_FALSE(shared::HasSearchRecordset());
    clsTransactionValidations checks;
    EXPECT_EQ(shared::SearchRecordset().CursorLocation(), db::CursorLocation::Client);
    struct Case {
        const char* revenue;
        const char* item;
        bool locked;
        QString sent;
    };
    // The statement carries cleaned values plus the derived type: " cc" and " locked " go out as
    // 'CC','LOCKED',20.
    const Case cases[] = {
        {" cc", " locked ", true, "sp_billing_see_exam_status 'CC','LOCKED',20"},
        {"CS", "open", false, "sp_billing_see_exam_status 'CS','OPEN',14"},
        {"md", "null", false, "sp_billing_see_exam_status 'MD','NULL',10"},
        {"ZZ", "empty", false, "sp_billing_see_exam_status 'ZZ','EMPTY',11"},
        {"", "none", false, "sp_billing_see_exam_status '','NONE',11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        connection_->Log().Clear();
        EXPECT_EQ(checks.ReturnExamLocking(QString::fromLatin1(c.revenue), QString::fromLatin1(c.item)), c.locked);
        EXPECT_EQ(sent(), QStringList{c.sent});
        EXPECT_FALSE(shared::SearchRecordset().IsOpen());
    }
    // The last row ran with an empty code, so the third argument received is the fallback type 11.
    EXPECT_EQ(asked.value(2).toInt(), 11);

    // A released search set is made anew client-side before the check.
    shared::ReleaseSearchRecordset();
    EXPECT_FALSE(checks.ReturnExamLocking("XR", "open"));
    EXPECT_EQ(shared::SearchRecordset().CursorLocation(), db::CursorLocation::Client);

    // Errors reach the caller and leave the set as the data layer left it.
    EXPECT_THROW(checks.ReturnExamLocking("XR", "nofix"), db::Error);
    // The missing Fixed column raised the error with the set still open, which makes the next call
    // throw too, although the same "open" item was answered above. Closing it by hand ends that
    // state.
    EXPECT_TRUE(shared::SearchRecordset().IsOpen());
    EXPECT_THROW(checks.ReturnExamLocking("XR", "open"), db::Error);
    shared::SearchRecordset().Close();
}
