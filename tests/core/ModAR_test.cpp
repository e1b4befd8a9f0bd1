/*
 * Table-driven tests pin the exact results of the text, date, key and progress-bar helpers,
 * including what they give for empty and unreadable input. The name check needs more set-up: a
 * fixture points the global patient query at an object working over a fake connection, which
 * answers from a short list of names and logs the statements it receives. Its tests then compare
 * three things: the returned flag, the dialogs raised and the SQL sent.
 */
#include "core/ModAR.h"

#include "core/ModTOLV.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Error.h"
#include "platform/ui/ProgressBar.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace ModAR;
using lang::Currency;

// The first character of the fill is the one repeated, so "0X" pads "123" to "00000123". Text
// longer than the length keeps its leading characters, an empty fill adds nothing, and length 0
// gives an empty result.
TEST(ModAR, PadLeft)
{
    const struct {
        const char* text;
        const char* fill;
        short length;
        const char* result;
    } cases[] = {
        {"123", "0X", 8, "00000123"},
        {"123456789", "0", 8, "12345678"},
        {"12345678", "0", 8, "12345678"},
        {"123", "", 8, "123"},
        {"", "*", 3, "***"},
        {"abc", "0", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadLeft(QString::fromLatin1(c.text), QString::fromLatin1(c.fill), c.length),
                  QString::fromLatin1(c.result))
            << c.text;
}

// Letters after a space, a hyphen or a comma stay capital and the others become lower case, but
// the first character is left as typed: "mcDONALD" becomes "mcdonald", not "Mcdonald".
TEST(ModAR, ProperCaseNeverChangesTheFirstCharacter)
{
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"MAIN ST., NORTH-WEST DISTRICT", "Main St., North-West District"},
        {"mcDONALD", "mcdonald"},
        {"DELA CRUZ,JUAN", "Dela Cruz,Juan"},
        {"", ""},
        {"a", "a"},
        {"  AB", "  Ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProperCase(QString::fromLatin1(c.text)), QString::fromLatin1(c.result)) << c.text;
}

// Text that reads as a number is normalised like one, so "1,234.50" loses its comma and last zero.
// Other text keeps its outer spaces unless it is entirely blank, which gives an empty string, as a
// null value does.
TEST(ModAR, VarToText)
{
    EXPECT_EQ(VarToText(QVariant(12)), "12");
    EXPECT_EQ(VarToText(QVariant(1234.5)), "1234.5");
    EXPECT_EQ(VarToText(QVariant(QStringLiteral("1,234.50"))), "1234.5");
    EXPECT_EQ(VarToText(QVariant::fromValue(Currency(1250))), "1250");
    EXPECT_EQ(VarToText(QVariant(QStringLiteral("   "))), "");
    EXPECT_EQ(VarToText(QVariant(QStringLiteral(" ABC "))), " ABC ");
    EXPECT_EQ(VarToText(QVariant(QDate(2026, 12, 13))), "12/13/2026");
    EXPECT_EQ(VarToText(QVariant()), "");
}

// The year difference drops by one until the birthday is reached: 12/13/1980 gives 45 on
// 12/12/2026 and 46 a day later. A birth on 02/29 counts from 03/01 in a common year. Future
// births and unreadable or empty dates give 0, never a negative age.
TEST(ModAR, ComputeAgeCountsWholeYearsByTheBirthday)
{
    const struct {
        const char* born;
        const char* asOf;
        short age;
    } cases[] = {
        {"01/01/2000", "12/31/2003", 3},  {"01/01/2000", "01/01/2004", 4}, {"12/13/1980", "12/12/2026", 45},
        {"12/13/1980", "12/13/2026", 46}, {"02/29/2000", "02/28/2001", 0}, {"02/29/2000", "03/01/2001", 1},
        {"12/23/2026", "12/13/2026", 0},  {"12/13/2030", "12/13/2026", 0}, {"  /  /    ", "12/13/2026", 0},
        {"abc", "12/13/2026", 0},         {"01/01/2000", "", 0},           {"12/13/2026", "12/13/2026", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeAge(QString::fromLatin1(c.born), QString::fromLatin1(c.asOf)), c.age)
            << c.born << " " << c.asOf;
}

// The result is text, so a month outside 1 to 12 can be answered with an empty string. The years
// 1900 and 2000 cover the century rule: only the one divisible by 400 has 29 days.
TEST(ModAR, DaysInMonth)
{
    const struct {
        short month, year;
        const char* days;
    } cases[] = {{1, 2026, "31"}, {4, 2026, "30"},  {2, 2024, "29"},  {2, 2023, "28"}, {2, 1900, "28"},
                 {2, 2000, "29"}, {12, 2026, "31"}, {11, 2026, "30"}, {13, 2026, ""},  {0, 2026, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(DaysInMonth(c.month, c.year), QString::fromLatin1(c.days)) << c.month << "/" << c.year;
}

namespace {

// A patient database that answers the name check from a list of known names.
class NameConnection final : public db::Connection {
public:
    explicit NameConnection(QStringList known) : db::Connection(QString()), known_(std::move(known)) {}

    QString ServerName() const override { return QStringLiteral("test"); }
    bool IsOpen() const override { return true; }
    void Close() override {}

protected:
    // The name check arrives as statement text, so it is answered here and not in RunProcedure. An
    // unknown name yields a result set with its column but no rows.
    db::ExecResult RunSql(const QString& sql) override
    {
        if (failing)
            throw db::Error(QStringLiteral("Could not find stored procedure."));
        db::ResultSet rows;
        rows.columns = {QStringLiteral("LastName")};
        for (const QString& name : known_) {
            // Comparing with the quoted form includes the opening quote, so a longer name that
            // merely ends in a known one does not match.
            if (sql.endsWith(db::Quote(name)))
                rows.rows.append({name});
        }
        return {{rows}, -1};
    }
    db::ExecResult RunProcedure(const QString&, QList<db::Parameter>&) override { return {}; }
    void StartTransaction() override {}
    void FinishTransaction(bool) override {}

public:
    bool failing = false;

private:
    QStringList known_;
};

class ValidateNameTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, and the destructor clears the global
    // before they are destroyed, so no later test finds a dangling pointer.
    ValidateNameTest() { ModTOLV::PatientQuery = &patientClass; }
    ~ValidateNameTest() override { ModTOLV::PatientQuery = nullptr; }

    QStringList Sent() { return database.Log().Texts(); }

    NameConnection database{{QStringLiteral("DELA CRUZ"), QStringLiteral("O'BRIEN")}};
    // Declared between the database and the patient class because members are initialised in
    // declaration order and each of these uses the one before.
    db::Connection* connection = &database;
    components::clsPatientClass patientClass{connection};
    support::ScriptedDialogs dialogs;
};

const QString kLabels =
    QStringLiteral("Please enter labels like Jr, Sr, II, VI or the like in the patient's firstname...");

} // namespace

// For a blank name the second argument is itself the answer, hence true and then false here.
TEST_F(ValidateNameTest, BlankNameGivesTheCallersResultWithoutAQuery)
{
    EXPECT_TRUE(ValidateName(QStringLiteral("   "), true, true));
    EXPECT_FALSE(ValidateName(QString(), false, true));
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(ValidateNameTest, LabelsAreRefused)
{
    // IVANOV and DE LA IVY contain no label as a separate word, yet they are refused too: the
    // check does not work by whole words.
    for (const char* name : {"DOE JR", "DOE SR", "DOE II", "IVANOV", "SANTOS III", "DE LA IVY"}) {
        dialogs.Expect(kLabels).WithStyle(ui::vbCritical);
        EXPECT_FALSE(ValidateName(QString::fromLatin1(name), true, true)) << name;
        dialogs.Verify();
    }
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(ValidateNameTest, KnownNamePassesUnknownNameAsksTheUser)
{
    EXPECT_TRUE(ValidateName(QStringLiteral(" DELA CRUZ "), false, true));
    // The outer spaces are trimmed before the name goes into the statement.
    EXPECT_EQ(Sent(), QStringList{QStringLiteral("Patient_Data..sp_Adm_ValidateLastName 'DELA CRUZ'")});
    // Labels are looked for case-sensitively: a lower-case "jr" goes on to the database.
    dialogs
        .Expect(QStringLiteral("The last name ' DELA CRUZ jr ' may not be spelled correctly. Select the 'Yes' "
                               "botton if correct or 'No' botton if not..."))
        .Answer(ui::vbYes);
    EXPECT_TRUE(ValidateName(QStringLiteral("DELA CRUZ jr"), false, true));

    dialogs
        .Expect(QStringLiteral("The last name ' XDOE ' may not be spelled correctly. Select the 'Yes' botton if "
                               "correct or 'No' botton if not..."))
        .WithStyle(ui::vbCritical | ui::vbYesNo)
        .Answer(ui::vbYes);
    EXPECT_TRUE(ValidateName(QStringLiteral("XDOE"), false, true));

    dialogs
        .Expect(QStringLiteral("The middle name ' XDOE ' may not be spelled correctly. Select the 'Yes' botton if "
                               "correct or 'No' botton if not..."))
        .Answer(ui::vbNo);
    // The third argument selects the wording, "last name" for true and "middle name" for false.
    // The user's No decides the result even though the second argument is true.
    EXPECT_FALSE(ValidateName(QStringLiteral("XDOE"), true, false));
}

TEST_F(ValidateNameTest, ApostropheInANameStaysInsideTheLiteral)
{
    EXPECT_TRUE(ValidateName(QStringLiteral("O'BRIEN"), false, true));
    // The apostrophe is doubled in the SQL literal, and the fake still recognises the name because
    // it quotes its own list before comparing.
    EXPECT_EQ(Sent().last(), "Patient_Data..sp_Adm_ValidateLastName 'O''BRIEN'");
}

TEST_F(ValidateNameTest, DatabaseFailurePassesToTheCaller)
{
    database.failing = true;
    EXPECT_THROW(ValidateName(QStringLiteral("XDOE"), false, true), db::Error);
}

// Besides letters, including accented ones, the apostrophe is changed to a backquote. Digits,
// capitals and control codes pass through.
TEST(ModAR, UpperCaseKey)
{
    const int cases[][2] = {{'a', 'A'}, {'z', 'Z'}, {'\'', '`'},  {'1', '1'},
                            {'A', 'A'}, {13, 13},   {0xE9, 0xC9}, {0xF1, 0xD1}};
    for (const auto& c : cases)
        EXPECT_EQ(UpperCaseKey(c[0]), c[1]) << c[0];
}

TEST(ModAR, InitProgressBarShowsOnlyForSeveralSteps)
{
    ui::ProgressBar bar;
    bar.SetMin(5);
    bar.setVisible(false);
    InitProgressBar(bar, 1, 1);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 1);
    EXPECT_TRUE(bar.isHidden());

    // The first call left the maximum at 1, so the range must be widened before 10 can be set. The
    // second call then changes the maximum and shows the bar but keeps that value.
    bar.SetMax(100);
    bar.SetValue(10);
    InitProgressBar(bar, 1, 25);
    EXPECT_EQ(bar.Max(), 25);
    EXPECT_EQ(bar.Value(), 10);
    EXPECT_FALSE(bar.isHidden());
}
