/*
 * Turns a revenue code into a department name or a table number, and asks the billing server
 * whether an examination item is fixed. Codes are upper-trimmed before they are compared, so the
 * entries in both tables must be upper-case and without blanks. ReturnExamLocking passes the
 * number from ExamTableType to the procedure and reads the answer through the shared search result
 * set.
 */
#include "dataclasses/clsTransactionValidations.h"

#include "core/ModCompany.h"
#include "dataclasses/DataClass.h"

#include <array>
#include <utility>

namespace {

// The array size is fixed, so the 9 must grow with each added row.
const std::array<std::pair<const char*, const char*>, 9> kRevenueCenterNames = {{
    {"LB", "LABORATORY DEPARTMENT"},
    {"XR", "XRAY DEPARTMENT"},
    {"PT", "PHYSICAL THERAPY DEPARTMENT"},
    {"CT", "CT-SCAN DEPARTMENT"},
    {"PA", "PULMONARY DEPARTMENT"},
    {"HS", "HEART STATION DEPARTMENT"},
    {"US", "ULTRASCAN DEPARTMENT"},
    {"NU", "NUCLEAR MEDICINE DEPARTMENT"},
    {"AU", "AUDIOMETRY DEPARTMENT"},
}};

// Tested in this order; the first that holds the code decides. Any other code reads table 11.
struct TableTypeRule {
    // The list only refers to its elements. They live as long as the rule because kTableTypes is
    // initialised directly; a rule copied from a temporary would be left dangling.
    std::initializer_list<const char*> codes;
    int tableType;
};
const TableTypeRule kTableTypes[] = {
    {{"LB"}, 1},  {{"XR"}, 2},        {{"CT"}, 3},  {{"US"}, 4},  {{"PA"}, 5},
    {{"HS"}, 6},  {{"AU"}, 7},        {{"NU"}, 8},  {{"PT"}, 9},  {{"MD", "FP", "09", "MF", "FD", "WD", "FS"}, 10},
    {{"CP"}, 13}, {{"PH", "CS"}, 14}, {{"FF"}, 15}, {{"OS"}, 16}, {{"DS"}, 17},
    {{"IO"}, 18}, {{"CC"}, 20},
};

} // namespace

// For example, " cs " becomes "CS", matches the {"PH", "CS"} rule and gives 14.
int dataclasses::ExamTableType(const QString& RevenueID)
{
    const QString code = ModCompany::UpperTrim(RevenueID);
    for (const TableTypeRule& rule : kTableTypes)
        for (const char* candidate : rule.codes)
            if (code == QLatin1String(candidate))
                return rule.tableType;
    return 11;
}

clsTransactionValidations::clsTransactionValidations()
{
    shared::SearchRecordset().SetCursorLocation(db::CursorLocation::Client);
}

QString clsTransactionValidations::ReturnRevenueCenterName(const QString& RevenueID)
{
    const QString code = ModCompany::UpperTrim(RevenueID);
    for (const auto& [candidate, name] : kRevenueCenterNames)
        if (code == QLatin1String(candidate))
            return QString::fromLatin1(name);
    // A code can have a table number and still no name: "MD" gives 10 in ExamTableType but ends
    // here.
    return QString();
}

bool clsTransactionValidations::ReturnExamLocking(const QString& strParamRevenueID, const QString& strParamItemID)
{
    // The set is shared, so its cursor location is set again before the lookup instead of relying
    // on the constructor.
    shared::SearchRecordset().SetCursorLocation(db::CursorLocation::Client);
    // Named without its database: the connection's current database is the billing database.
    const std::optional<db::Field> fixed = dataclasses::FirstRowField(
        dataclasses::Build(QStringLiteral("sp_billing_see_exam_status '{RevenueID:U}','{ItemID:U}',{TableType:I}"),
                           {{"RevenueID", strParamRevenueID},
                            {"ItemID", strParamItemID},
                            {"TableType", dataclasses::ExamTableType(strParamRevenueID)}}),
        QStringLiteral("Fixed"));
    // Testing the optional first keeps a missing field from being read; such an item counts as not
    // locked.
    return fixed && ModCompany::UpperTrim(fixed->Text()) == QLatin1String("Y");
}
