/*
 * Checks the ledger's rules by calling them with literal input and comparing the text, row
 * positions or amounts they return; no window and no database take part. The statement tests fix
 * the exact SQL, the row tests fix which place of a layout each account row lands in, and the rest
 * fix how amounts, names and dates read. PlaceAccountRows and AccountRowAmounts both work from a
 * layout's plan, which decides the usable indexes and the primary one.
 */
#include "ledger/LedgerRules.h"
#include "platform/lang/Amounts.h"

#include <gtest/gtest.h>

namespace ledger {

TEST(LedgerRules, PartitionVariantFollowsTheSwitch)
{
    // The switch and the procedure's suffix do not match: 1 selects Ver3 and 2 selects Ver2.
    EXPECT_EQ(PartitionStatement("100", 1), "Billing..sp_TOLV_LoadMultipleCompanies_Ver3 '100'");
    EXPECT_EQ(PartitionStatement("100", 2), "Billing..sp_TOLV_LoadMultipleCompanies_Ver2 '100'");
}

TEST(LedgerRules, TypedValuesAreQuoted)
{
    EXPECT_EQ(RemarksStatement("100", "patient's son pays"),
              "Update Patient_Data..tbPatient2 Set Remarks ='patient''s son pays' WHERE Idnum = '100'");
    // The stay number picks the table: "100" goes to tbPatient2, "P5" to tbOutPatient.
    EXPECT_EQ(RemarksStatement("P5", "ok"), "Update Patient_Data..tbOutPatient Set Remarks ='ok' WHERE Idnum = 'P5'");
    EXPECT_EQ(CollectorSaveStatement("C'1", "100"),
              "Update Billing..tbTolvmaster Set ARCollectorID ='C''1' WHERE Idnum = '100'");
}

namespace {

PartitionRow Other(const QString& account, QVariant index = {})
{
    PartitionRow row;
    row.accountNum = account;
    row.accountIndex = index;
    return row;
}

QList<int> Indexes(const QList<SlotWrite>& writes)
{
    QList<int> out;
    for (const SlotWrite& w : writes)
        out << w.index;
    return out;
}

} // namespace

TEST(LedgerRules, PartitionRowsFollowEachLayoutsPlan)
{
    QList<PartitionRow> eleven;
    for (int i = 0; i < 11; ++i)
        eleven << Other(QString::number(i));
    EXPECT_EQ(Indexes(PlaceAccountRows(CurrentPlan(), eleven)), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Both plans have ten places for eleven rows, so the last row is dropped. The older one steps
    // over 3, its primary index, and therefore runs to 10.
    EXPECT_EQ(Indexes(PlaceAccountRows(OlderPlan(), eleven)), (QList<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10}));

    // A row's own index wins, and it still counts: the next row is the second.
    PartitionRow primary = Other("C1");
    primary.isPrimary = true;
    // A takes its own index 4 but uses up the first turn; the primary row goes to 13 and uses
    // none; B is second and gets 1; C's empty index counts as missing, so it gets 2.
    EXPECT_EQ(Indexes(PlaceAccountRows(CurrentPlan(), {Other("A", 4), primary, Other("B"), Other("C", "")})),
              (QList<int>{4, 13, 1, 2}));
    // Primary rows share one place: two of them both write index 3.
    EXPECT_EQ(Indexes(PlaceAccountRows(OlderPlan(), {primary, primary})), (QList<int>{3, 3}));
}

// Each account row shows what its account owes by its own lines; an account that owes and has no row takes the next
// empty one, and a primary row without an account stands for the stay's own account, or else what the others leave.
TEST(LedgerRules, EachAccountRowShowsWhatItsAccountOwes)
{
    using receivable::AccountBalance;
    // An account owes the sum of its two amounts, so C1 owes 600 + 100 = 700. All four together
    // make the 1,200 passed below as the total bill.
    const QList<AccountBalance> balances{{"C1", lang::Currency(600), lang::Currency(100)},
                                         {"C2", lang::Currency(300), lang::Currency()},
                                         {"C3", lang::Currency(200), lang::Currency()},
                                         {"C4", lang::Currency(), lang::Currency()}};
    const auto rows = [&](const QMap<int, QString>& accounts, const QString& stayAccount) {
        QStringList shown;
        for (const AccountRowAmount& row :
             AccountRowAmounts(CurrentPlan(), accounts, balances, lang::Currency(1200), stayAccount))
            shown << QString("%1 %2 %3%4").arg(row.index).arg(row.account, row.amount.ToString(), row.added ? "+" : "");
        return shown;
    };
    // Accounts match without regard to case or outer blanks: " c2 " finds C2 and is shown as "c2".
    // In the third case the primary row gets 1,200 - 300 - 700 - 200 = 0, because accounts added
    // to empty rows count among the others.
    const struct {
        const char* name;
        QMap<int, QString> accounts;
        QString stayAccount;
        QStringList shown;
    } cases[] = {
        {"a partition's rows, and an owing account in the next empty row",
         {{13, "C1"}, {0, " c2 "}},
         "C1",
         {"13 C1 700", "0 c2 300", "1 C3 200+"}},
        {"a primary row without an account stands for the stay's",
         {{13, ""}, {0, "C2"}, {1, "C3"}},
         "C1",
         {"13 C1 700", "0 C2 300", "1 C3 200"}},
        {"without the stay's account either, the rest of the total bill",
         {{13, ""}, {0, "C2"}},
         "",
         {"13  0", "0 C2 300", "1 C1 700+", "2 C3 200+"}},
        {"an account without a row and owing nothing is not shown", {{13, "C1"}, {0, "C2"}, {1, "C3"}}, "C1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList shown = rows(c.accounts, c.stayAccount);
        // An empty list marks the case that checks only that C4 stays out; its rows are not
        // compared.
        if (c.shown.isEmpty())
            EXPECT_FALSE(shown.join(',').contains("C4"));
        else
            EXPECT_EQ(shown, c.shown);
    }
}

TEST(LedgerRules, AmountsAndTexts)
{
    EXPECT_EQ(lang::GroupedAmount(TotalBill(10000, 2000, 3000, 1000)), "10,000.00");
    EXPECT_EQ(lang::GroupedAmount(-1234.5), "-1,234.50");
    // Grouping commas are accepted and the third decimal is rounded; empty or non-numeric text
    // counts as zero instead of failing.
    EXPECT_DOUBLE_EQ(lang::CentsOrZero("1,234.567"), 1234.57);
    EXPECT_DOUBLE_EQ(lang::CentsOrZero(""), 0);
    EXPECT_DOUBLE_EQ(lang::CentsOrZero("n/a"), 0);
    EXPECT_EQ(SalutationName("M", " Juan ", "Cruz "), "Mr. Juan Cruz");
    EXPECT_EQ(SalutationName("", "Ana", "Cruz"), "Ms. Ana Cruz");
    EXPECT_EQ(StatusCodeOf(" D.A. ").value_or("none"), "1");
    // An unknown text yields no value rather than a default code, so the caller has to decide what
    // to save.
    EXPECT_FALSE(StatusCodeOf("X").has_value());
    EXPECT_EQ(ConfinementPeriod("3/1/2020 8:00:00 AM", ""), "03/01/2020 - ");
    EXPECT_EQ(DateText(StayDate(QVariant("3/5/2026"))), "03/05/2026");
    EXPECT_EQ(TimeText(QDateTime(QDate(2026, 3, 1), QTime(14, 5))), "02:05 PM");
    EXPECT_EQ(DateText(StayDate(QVariant())), "");
}

TEST(LedgerRules, TheSixDateTextsOfAStayHeader)
{
    struct Case {
        const char* name;
        // Each moment may arrive as a QDateTime or as text, or be missing; a missing one must give
        // an empty date and an empty time.
        QVariant admitted, discharged, billed;
        StayDateTexts texts;
    } cases[] = {
        {"a discharged stay",
         QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
         QVariant("3/5/2026 2:30:00 PM"),
         QDateTime(QDate(2026, 3, 5), QTime(16, 45)),
         {"03/01/2026", "03/05/2026", "03/05/2026", "08:00 AM", "02:30 PM", "04:45 PM"}},
        {"still admitted, not billed",
         QVariant("12/31/2025 11:59:00 PM"),
         QVariant(),
         QVariant(),
         {"12/31/2025", "", "", "11:59 PM", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StayDateTexts t = StayDateTextsOf(c.admitted, c.discharged, c.billed);
        EXPECT_EQ(QStringList({t.admissionDate, t.dischargeDate, t.billingDate, t.admissionTime, t.dischargeTime,
                               t.billingTime}),
                  QStringList({c.texts.admissionDate, c.texts.dischargeDate, c.texts.billingDate, c.texts.admissionTime,
                               c.texts.dischargeTime, c.texts.billingTime}));
    }
}

} // namespace ledger
