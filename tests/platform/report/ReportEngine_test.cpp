/*
 * Checks how a report layout turns into database commands, printed lines and pages, with prepared
 * rows in place of a server. A typical test writes a small XML layout to a folder, opens it as a
 * Report, logs its tables on to a FakeConnection holding an answer for a table name, sets
 * parameter values and fills it. The filled Document is then compared as text, or the connection's
 * log is read for the command that was sent. Logging on has to come before Fill, which throws
 * otherwise, and a filled report keeps its rows until something they depend on changes. Other
 * tests call the lower steps directly: CommandText for slots, ParseLayout, ParameterField,
 * FormatValue and the free function Fill.
 */
#include "Fixtures.h"

#include "platform/documents/CashierDocuments.h"
#include "platform/documents/StandingDiscounts.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/receivable/LineAccount.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/PartitionShares.h"
#include "platform/receivable/StayKind.h"
#include "platform/report/Error.h"
#include "platform/report/Fill.h"
#include "platform/report/Format.h"

namespace {

using report::Report;

// A collections report ready to fill: layout opened, tables logged on and all three parameters
// set. Members are built in the order declared, so the folder and the connection exist before the
// constructor body uses them. Tests that need other rows log the same report on to a second
// connection instead of building this again.
struct OpenedCollections {
    LayoutFolder folder;
    std::shared_ptr<FakeConnection> db = std::make_shared<FakeConnection>();
    std::shared_ptr<Report> report;

    OpenedCollections()
    {
        db->Answer("tbPayments", CollectionRows());
        report = Report::Open(folder.Write("collections.rpt", kCollectionsLayout));
        // Each table is logged on separately, and all of them share the one connection, so its log
        // holds every command the report sends.
        for (report::DatabaseTable& t : report->Tables())
            t.LogOnServer("(local)", "Billing", "ADMIN", db);
        report->HeaderText1 = "ST. JUDE GENERAL HOSPITAL";
        report->HeaderText2 = "12 Rizal Avenue, Quezon City";
        // The apostrophe is there on purpose: it shows whether a value is escaped when it becomes
        // a SQL literal. The year and the date are handed over as text as well, so the parameters'
        // declared types have to convert them.
        report->ParameterFields()[0].SetCurrentValue("O'BRIEN TRADING");
        report->ParameterFields()[1].SetCurrentValue("2026");
        report->ParameterFields()[2].SetCurrentValue("03/31/2026");
    }
};

TEST(ReportFill, SortsGroupsAndTotalsInMoneyExactSums)
{
    OpenedCollections c;
    const report::Document& doc = c.report->Fill();
    // The last figure of a detail line runs on through the whole report, while the subtotal starts
    // again with each account. A gives 1,234.50 + 65.40 = 1,299.90. B's first row carries on to
    // 1,299.90 + 100.10 = 1,400.00 and then 1,400.20, yet its subtotal is only 100.10 + 0.20 =
    // 100.30.
    EXPECT_EQ(BodyTexts(doc), QStringList({
                                  "Account: A",
                                  "CRUZ, JUAN|03/02/2026|1,234.50|1,234.50",
                                  "DIAZ, MARIA|03/04/2026|65.40|1,299.90",
                                  "Subtotal|1,299.90",
                                  "Account: B",
                                  "SANTOS, ANA|03/01/2026|100.10|1,400.00",
                                  "REYES, LITO|03/03/2026|0.20|1,400.20",
                                  "Subtotal|100.30",
                                  "Grand Total|1,400.20|4",
                              }));
    // An assertion that ends the test, because the lines below index both groups.
    ASSERT_EQ(doc.groupTree.size(), 2);
    EXPECT_EQ(doc.groupTree[0].text, "A");
    EXPECT_EQ(doc.groupTree[1].text, "B");
    // A group node's line is an index into doc.body and points at the group's header line, which
    // is how a reader of the tree can jump to the group.
    EXPECT_EQ(doc.body[doc.groupTree[1].line].cells[0].text, "Account: B");
    EXPECT_EQ(LineText(doc.pageHeader[0]), "ST. JUDE GENERAL HOSPITAL");
}

TEST(ReportFill, ParametersReachTheCommandOnlyAsLiterals)
{
    OpenedCollections c;
    c.report->Fill();
    // The apostrophe in O'BRIEN is doubled, so the whole value stays inside one literal. The year
    // was given as the text "2026" but is written bare, as a number, and the date is written in
    // quotes.
    EXPECT_EQ(c.db->Log().Texts().last(),
              "SELECT * FROM Patient_Data.dbo.tbPayments WHERE Company = 'O''BRIEN TRADING' AND Yr = 2026 "
              "AND Dt <= '03/31/2026'");

    // A parameter without a value is NULL; the re-pointed location is what the command reads.
    c.report->ParameterFields()[0].ClearCurrentValue();
    c.report->Tables()[0].SetLocation("Billing.dbo.tbPayments");
    // Filling again has to send a new command here, since both the parameter and the location
    // differ from those the kept rows were read with.
    c.report->Fill();
    EXPECT_EQ(c.db->Log().Texts().last(),
              "SELECT * FROM Billing.dbo.tbPayments WHERE Company = NULL AND Yr = 2026 AND Dt <= '03/31/2026'");
}

// A quarter's fees are those disbursed from its first day to the end of its last; a year or quarter that names no
// quarter reads none as disbursed, and no literal a server's datetime could not hold reaches it.
TEST(ReportFill, AQuartersDisbursementIsReadFromItsFirstDayToItsLast)
{
    // CommandText works from the table definition alone, so no report or connection is needed. The
    // slot takes the column prefix first and then the names of the parameters that hold the year
    // and the quarter.
    const report::TableDef table{.name = "W",
                                 .location = "Billing.dbo.tbBillDoctorsFee",
                                 .command = "SELECT 1 WHERE {DisbursedIn:f.,Year,Quarter}"};
    const QList<report::ParameterDef> parameters{{.name = "Year"}, {.name = "Quarter"}};
    // Each case names a fragment the command has to contain. Quarter 1 of 2026 is listed twice to
    // check both ends: the day after 12/31/2025 is 01/01/2026, where it starts, and the day after
    // 03/31/2026 is where it stops. Quarter 5, year 24 and a NULL year each give (1 = 0), a
    // condition no row can meet, instead of a date literal.
    const struct {
        QVariant year, quarter;
        const char* reads;
    } cases[] = {
        {2026, 1, "< DATEADD(day, 1, '12/31/2025')"},
        {2026, 1, "< DATEADD(day, 1, '03/31/2026')"},
        {short(2026), short(4), "< DATEADD(day, 1, '12/31/2026')"},
        {2024, 5, "(1 = 0)"},
        {24, 4, "(1 = 0)"},
        {QVariant(), 2, "(1 = 0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reads);
        // The values are keyed by the parameter's name in lower case, while the definitions and
        // the slot spell it Year and Quarter. A key in another case would not match what the
        // callers here rely on.
        const QString command =
            report::CommandText(table, table.location, parameters, {{"year", c.year}, {"quarter", c.quarter}});
        EXPECT_TRUE(command.contains(QLatin1String(c.reads))) << command.toStdString();
    }
}

// A layout's slots of what a line, a cashier's document or a doctor's fee counts as are written from the one
// definition's forms, whatever the case of the slot's name and the blanks around its qualifiers; a slot of a fee with
// the wrong number of qualifiers is refused, and a brace that names no slot, or never closes, stays as it is.
TEST(ReportFill, TheDefinitionsSlotsAreWrittenFromItsForms)
{
    // The expected text is built by calling the same functions the slots stand for, so a change to
    // their SQL does not break this test; what it pins is which function a slot reaches and with
    // which qualifiers. An empty qualifier, as in {DoctorsSide:}, is passed on as an empty prefix,
    // whereas {Owed} with no colon is left untouched.
    const struct {
        const char* slot;
        QString written;
    } cases[] = {
        {"{DoctorsSideKinds}", receivable::DoctorsSideKinds()},
        {"{paidkinds}", receivable::PaidKinds()},
        {"{Owed:B.}", receivable::OwedSql("B.")},
        {"{KIND: B. }", receivable::KindSql("B.")},
        {"{DoctorsSide:}", receivable::DoctorsSideSql("")},
        {"{Lowers:L.}", receivable::LowersSql("L.")},
        {"{LedgerKind:L.}", "ISNULL(L.Kind, " + receivable::ReceivableKindSql("L.") + ")"},
        {"{ReceiptHoldsMoney:R.RefNum}", documents::ReceiptHoldsMoneySql("R.RefNum", "Billing.dbo.tbCashLumpSum")},
        {"{ReceiptPaidOut:B.}", documents::ReceiptPaidOutSql("B.")},
        {"{ReceiptCollected:LS.}", documents::ReceiptCollectedSql("LS.", "Billing.dbo")},
        {"{ListedRefundType:V.}", documents::ListedRefundTypeSql("V.")},
        {"{FeeRate:f., d.}", fees::RateSql("f.", "d.")},
        {"{FeeTax:f.,d.}", fees::TaxSql("f.", "d.")},
        {"{FeeCharge:f.}", fees::ChargeSql("f.")},
        {"{FeeNet:f.,d.}", fees::NetSql("f.", "d.")},
        {"{FinalTakes:f.}", fees::FinalTakesSql("f.")},
        {"{PostedBy:h.,f.}", fees::PostedBySql("h.", "f.")},
        {"{StayKind: T.IDNum }", staykind::PatientTypeSql("T.IDNum")},
        {"{Unknown:B.}", "{Unknown:B.}"},
        {"{Owed}", "{Owed}"},
        {"{Owed:B.", "{Owed:B."},
    };
    const QList<report::ParameterDef> none;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // The slot is set between fixed text on both sides, so the comparison also shows that what
        // surrounds it is kept. For the unclosed {Owed:B. this means the rest of the command is
        // not swallowed.
        const report::TableDef table{.name = "L",
                                     .location = "Billing.dbo.tbTolvLedger",
                                     .command = QString("SELECT 1 WHERE ") + c.slot + " AND 2"};
        EXPECT_EQ(report::CommandText(table, table.location, none, {}), "SELECT 1 WHERE " + c.written + " AND 2");
    }
    // The slots of a period read the day each date parameter names to its end.
    const QList<report::ParameterDef> period{{.name = "StartDate", .type = report::ParameterType::Date},
                                             {.name = "EndDate", .type = report::ParameterType::Date}};
    const QHash<QString, QVariant> days{{"startdate", QDate(2026, 12, 1)}, {"enddate", QDate(2026, 12, 31)}};
    // The end of a day is written as the midnight that follows it: 12/31/2026 becomes 01/01/2027
    // 00:00. A moment late on the last day, such as 23:59:59.99, still lies before that bound.
    const QString endOfDay = "DATEADD(day, 1, '12/31/2026')";
    // With two names {StandingDiscounts} takes the start day as a plain literal, '12/01/2026',
    // besides the end; with one name it takes the end alone. The separator belongs to the slot: a
    // colon between the two dates here, a comma after the prefix in {DisbursedBy}. In {StaysAsOf}
    // the colon ends the day's name and commas part the columns, the expected list keeping the
    // blank before AccountNum.
    const struct {
        const char* slot;
        QString written;
    } periods[] = {
        {"{StandingDiscounts:StartDate:EndDate}",
         documents::StandingDiscountsSql(documents::ServerTables(), QString(), endOfDay, "'12/01/2026'")},
        {"{StandingDiscounts:EndDate}",
         documents::StandingDiscountsSql(documents::ServerTables(), QString(), endOfDay)},
        {"{DisbursedBy:f.,EndDate}", fees::DisbursedBeforeSql("f.", endOfDay)},
        {"{Disbursed:f.}", fees::DisbursedSql("f.")},
        {"{StaysAsOf:EndDate:IDNum, AccountNum}", staykind::StaysAsOfSql({"IDNum", " AccountNum"}, endOfDay)},
        {"{StayAccountAsOf:EndDate:B.IDNum}", receivable::StayAccountAtSql("B.IDNum", endOfDay)},
        {"{partitionasof: EndDate}", receivable::PartitionAsOfSql("Billing.dbo.tbTolvPartitionHistory", endOfDay)},
        {"{PartitionFeesAsOf:EndDate}",
         receivable::PartitionFeesAsOfSql("Billing.dbo.tbTolvPartitionPFHistory", endOfDay)},
    };
    for (const auto& c : periods) {
        SCOPED_TRACE(c.slot);
        const report::TableDef table{
            .name = "D", .location = "Billing.dbo.tbBillDoctorsFee", .command = QString("SELECT 1 WHERE ") + c.slot};
        EXPECT_EQ(report::CommandText(table, table.location, period, days), "SELECT 1 WHERE " + c.written);
    }
    // These throw instead of being left in the command as an unknown slot would be. {FeeTax} and
    // {PostedBy} take two qualifiers and {FeeCharge} one, so one too few or too many is an error.
    // A blank qualifier is refused for {StayKind}, and the slots that read a day refuse a missing
    // name or one that no parameter has.
    for (const char* refused : {"{FeeTax:f.}", "{FeeCharge:f.,d.}", "{PostedBy:h.,f.,x.}", "{StayKind: }",
                                "{PartitionAsOf: }", "{PartitionFeesAsOf:}", "{PartitionAsOf:NoSuchDay}",
                                "{StayAccountAsOf:EndDate}", "{StayAccountAsOf:NoSuchDay:B.IDNum}"}) {
        SCOPED_TRACE(refused);
        const report::TableDef table{
            .name = "F", .location = "Billing.dbo.tbBillDoctorsFee", .command = QString("SELECT 1 WHERE ") + refused};
        EXPECT_THROW(report::CommandText(table, table.location, none, {}), report::Error);
    }
}

TEST(ReportFill, SavedDataIsReusedUntilSomethingChangesOrItIsTurnedOff)
{
    OpenedCollections c;
    c.report->Fill();
    c.report->Fill();
    // The layout reads one table, so each reading of the data adds one entry to the log. Two fills
    // with nothing changed in between leave it at one.
    EXPECT_EQ(c.db->Log().Entries().size(), 1);
    // A new parameter value makes the kept rows stale, because the command would now select other
    // rows. The next Fill therefore reads again and the count goes to 2.
    c.report->ParameterFields()[1].SetCurrentValue(2025);
    c.report->Fill();
    EXPECT_EQ(c.db->Log().Entries().size(), 2);
    // Filling for output uses the kept rows too, as long as UseSavedData is left on. Once it is
    // turned off, the same call reads the table again even though no parameter, location or
    // connection has changed.
    c.report->FillForOutput();
    EXPECT_EQ(c.db->Log().Entries().size(), 2);
    c.report->UseSavedData = false;
    c.report->FillForOutput();
    EXPECT_EQ(c.db->Log().Entries().size(), 3);
}

TEST(ReportFill, GroupResetsDescendingOrderPageBreaksAndEmptyData)
{
    LayoutFolder folder;
    auto db = std::make_shared<FakeConnection>();
    auto r = Report::Open(folder.Write("x.rpt", R"(<Report>
        <Tables><Table name="Pay" location="Billing.dbo.tbPayments"/></Tables>
        <Groups><Group source="Pay.Account" sort="desc">
          <Header><Row><Field x="0" w="1000" source="#GroupValue"/></Row></Header>
          <Footer newPageAfter="true"><Row><Total x="0" w="1000" source="Pay.Name" function="distinctcount"/></Row></Footer>
        </Group></Groups>
        <Detail><Row><Field x="0" w="1000" source="#RecordNumber"/><Total x="1000" w="1000" source="Pay.Amount" reset="group" format="0.00"/></Row></Detail>
        <ReportFooter><Row><Total x="0" w="1000" source="Pay.Amount" format="#,##0.00"/><Field x="1000" w="500" source="#RecordCount"/></Row></ReportFooter>
        </Report>)"));
    r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
    db->Answer("tbPayments", CollectionRows());
    // B comes first because the group sorts descending. The record number runs on from 1 to 4
    // across groups, while the total with reset="group" starts over: 100.10 and 100.30 for B, then
    // 1234.50 and 1299.90 for A. Each footer counts 2 distinct names, and the report footer adds
    // up all 4 rows.
    EXPECT_EQ(BodyTexts(r->Fill()),
              QStringList({"B", "1|100.10", "2|100.30", "2", "A", "3|1234.50", "4|1299.90", "2", "1,400.20|4"}));
    EXPECT_EQ(r->Pages().size(), 3); // a page after each group, then the grand total

    auto empty = std::make_shared<FakeConnection>();
    empty->Answer("tbPayments", Rows({"Account", "Name", "Dt", "Amount"}, {}));
    // Logging on to another connection also drops the kept rows, so the next Fill reads the empty
    // answer and not the four rows from before.
    r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", empty);
    // With no rows there is no group, so neither its header nor its footer prints and the tree
    // stays empty. The report footer still prints, with a sum of 0.00 and not a blank, and it
    // takes up one page.
    EXPECT_EQ(BodyTexts(r->Fill()), QStringList({"0.00|0"}));
    EXPECT_TRUE(r->Fill().groupTree.isEmpty());
    EXPECT_EQ(r->Pages().size(), 1);
}

// Groups of texts follow one another without regard to case, as Qt's own comparison orders them, texts beyond ASCII
// (and texts that differ only after a letter beyond it) among them; texts that differ only in case are one group.
TEST(ReportFill, TextGroupsFollowOneAnotherWithoutRegardToCase)
{
    // Fourteen names make eleven groups: A joins a, Ab joins ab, and the two spellings of élan
    // that differ only in case join each other. Elan stays apart from élan, the two names starting
    // with Ñ stay apart because one ends in ú and the other in U, and "Zeta " with its trailing
    // blank is not Zeta.
    const QStringList names{"b",         "Zeta", "a",         "ab",  "A",    "\u00d1and\u00fa", "\u00f1ANDU", "Ab", "N",
                            "\u00e9lan", "Elan", "\u00c9LAN", "abc", "Zeta "};
    QList<QList<QVariant>> rows;
    for (const QString& name : names)
        rows.append({name});
    LayoutFolder folder;
    auto db = std::make_shared<FakeConnection>();
    auto r = Report::Open(folder.Write("x.rpt", R"(<Report>
        <Tables><Table name="P" location="Billing.dbo.tbPayments"/></Tables>
        <Groups><Group source="P.Name"><Header><Row><Field x="0" w="1000" source="#GroupValue"/></Row></Header></Group></Groups>
        </Report>)"));
    r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
    db->Answer("tbPayments", Rows({"Name"}, rows));
    // The expected order is worked out with Qt's own comparison: the first spelling of each name
    // is kept and the list is then sorted ascending. The layout gives no sort attribute, so this
    // also pins ascending as the order a group takes by default.
    QStringList expected;
    for (const QString& name : names)
        if (std::none_of(expected.begin(), expected.end(),
                         [&](const QString& seen) { return seen.compare(name, Qt::CaseInsensitive) == 0; }))
            expected << name;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList groups;
    for (const report::GroupNode& node : r->Fill().groupTree)
        groups << node.text;
    EXPECT_EQ(groups.size(), expected.size());
    // A difference in size is reported above without ending the test, so the loop stops at the
    // shorter list to keep its indexes in range. Names are compared without regard to case because
    // the spelling that stands for a group is not what is being checked.
    for (qsizetype i = 0; i < std::min(groups.size(), expected.size()); ++i)
        EXPECT_EQ(groups[i].compare(expected[i], Qt::CaseInsensitive), 0) << i;
}

// Each total function over a group and over the whole report. Account A has a NULL amount, which no
// function counts, and amounts (9, 12, -3) that order differently as numbers and as text.
TEST(ReportFill, TotalFunctionsOverAGroupInItsHeaderAndFooterAndTheWholeReport)
{
    struct Case {
        const char* function;
        QStringList texts; // account A's, account B's (in each group's header and footer), the report's
    };
    // A's amounts are 9, 12 and -3: the sum is 18 and the average 18 / 3 = 6. The report's average
    // is 118 / 4 = 29.50; counting the NULL row would give 118 / 5 = 23.60. Compared as text, 9
    // would be the largest of A's amounts, so a maximum of 12.00 shows they are compared as
    // numbers.
    const Case cases[] = {
        {"sum", {"18.00", "100.00", "118.00"}},   {"count", {"3", "1", "4"}},
        {"average", {"6.00", "100.00", "29.50"}}, {"min", {"-3.00", "100.00", "-3.00"}},
        {"max", {"12.00", "100.00", "100.00"}},   {"distinctcount", {"3", "1", "4"}},
    };
    const db::ResultSet rows = Rows({"Account", "Amount"}, {{QString("A"), 9.0},
                                                            {QString("A"), QVariant()},
                                                            {QString("A"), 12.0},
                                                            {QString("A"), -3.0},
                                                            {QString("B"), 100.0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        const QString format = QString(c.function).contains("count") ? "0" : "0.00";
        const QString total = QString(R"(<Total x="0" w="1000" source="Pay.Amount" function="%1" format="%2"/>)")
                                  .arg(QLatin1String(c.function), format);
        LayoutFolder folder;
        auto db = std::make_shared<FakeConnection>();
        db->Answer("tbPayments", rows);
        // The same total is put in three places by one arg call, since QString::arg replaces every
        // occurrence of %1. In the group's header it has to cover rows that come after it, so it
        // must show the same figure as in the footer.
        auto r = Report::Open(folder.Write("totals.rpt", QString(R"(<Report>
            <Tables><Table name="Pay" location="Billing.dbo.tbPayments"/></Tables>
            <Groups><Group source="Pay.Account"><Header><Row>%1</Row></Header><Footer><Row>%1</Row></Footer></Group></Groups>
            <ReportFooter><Row>%1</Row></ReportFooter>
            </Report>)")
                                                             .arg(total)
                                                             .toUtf8()));
        r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
        // The layout has no detail section, so the body is just five lines: header and footer of
        // A, header and footer of B, and the report footer.
        EXPECT_EQ(BodyTexts(r->Fill()), QStringList({c.texts[0], c.texts[0], c.texts[1], c.texts[1], c.texts[2]}));
    }
}

// A text that wraps makes its line as high as the lines it takes in its own font: bold letters are wider, so
// the same words in the same box take more lines bold than plain.
TEST(ReportFill, AWrappedTextTakesTheLinesOfItsOwnFont)
{
    QStringList heights;
    for (const char* bold : {"false", "true"}) {
        LayoutFolder folder;
        auto db = std::make_shared<FakeConnection>();
        db->Answer("tbNotes", Rows({"Note"}, {{QString("WWW MMM ").repeated(40)}}));
        auto r = Report::Open(folder.Write("notes.rpt", QString(R"(<Report>
            <Tables><Table name="N" location="Billing.dbo.tbNotes"/></Tables>
            <Detail><Row><Field x="0" w="3000" wrap="true" bold="%1" source="N.Note"/></Row></Detail>
            </Report>)")
                                                            .arg(QLatin1String(bold))
                                                            .toUtf8()));
        r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
        const report::Document& doc = r->Fill();
        // Wrapping does not add lines to the document: one row stays one body line, and its height
        // grows instead. Anything that adds up a page has to go by height and not by the number of
        // lines.
        ASSERT_EQ(doc.body.size(), 1);
        heights << QString::number(doc.body[0].height);
    }
    // Only the order of the two heights is checked, because the exact figures depend on the fonts
    // of the machine. They are kept as text just so that both can be joined into the failure
    // message.
    EXPECT_GT(heights[1].toInt(), heights[0].toInt()) << heights.join(' ').toStdString();
}

TEST(ReportParameters, ValuesMustFitTheDeclaredType)
{
    struct Case {
        const char* type;
        QVariant given;
        bool fits;
        QVariant stored;
    };
    // A NULL given to a String is stored as empty text and counts as a value, which is not the
    // same as clearing the field. Numbers may carry blanks and thousands separators, so " 1,234.5
    // " gives 1234.5, but an empty text is refused. Currency keeps four decimals: 10.123456
    // becomes 10.1235. 02/30/2026 is refused, not rolled over into March, and .99 of a second is
    // 990 milliseconds.
    const Case cases[] = {
        {"String", QString("abc"), true, QString("abc")},
        {"String", QVariant(), true, QString("")},
        {"String", 12, true, QString("12")},
        {"Number", QString("2026"), true, 2026.0},
        {"Number", QString(" 1,234.5 "), true, 1234.5},
        {"Number", QString("abc"), false, {}},
        {"Number", QString(""), false, {}},
        {"Currency", 10.123456, true, 10.1235},
        {"Boolean", QString("True"), true, true},
        {"Boolean", QString("maybe"), false, {}},
        {"Date", QString("12/31/2026"), true, QDate(2026, 12, 31)},
        {"Date", QString("02/30/2026"), false, {}},
        {"DateTime", QString("12/31/2026 23:59:59.99"), true, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 990))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " <- " + c.given.toString().toStdString());
        report::LayoutDef probe =
            report::ParseLayout(QString("<Report><Parameters><Parameter name=\"P\" type=\"%1\"/></Parameters></Report>")
                                    .arg(c.type)
                                    .toUtf8(),
                                "probe");
        // A new field for each case starts without a value. That is what lets the last check show
        // that a refused value leaves nothing behind in it.
        report::ParameterField field(probe.parameters[0]);
        if (c.fits) {
            field.SetCurrentValue(c.given);
            EXPECT_TRUE(field.HasCurrentValue());
            EXPECT_EQ(field.CurrentValue(), c.stored);
        } else {
            EXPECT_THROW(field.SetCurrentValue(c.given), report::Error);
            EXPECT_FALSE(field.HasCurrentValue());
        }
    }
}

TEST(ReportLayout, MissingAndBrokenFilesSayWhy)
{
    LayoutFolder folder;
    try {
        Report::Open(folder.Path("nothere.rpt"));
        FAIL() << "opened a missing file";
    } catch (const report::Error& e) {
        EXPECT_EQ(e.Description(), "File not found.");
    }
    // The text stops on its third line with Detail and Report still open, so that is the line the
    // parser's error has to name.
    const QString broken = folder.Write("broken.rpt", "<Report>\n<Detail>\n<Row><Field x=\"0\" w=\"10\"/></Row>");
    try {
        Report::Open(broken);
        FAIL() << "opened a broken file";
    } catch (const report::Error& e) {
        EXPECT_TRUE(e.Description().startsWith("The report file " + broken + " is not valid:")) << e.what();
        EXPECT_TRUE(e.Description().contains("(line 3)")) << e.what();
    }
}

TEST(ReportLayout, FieldsNamingUnknownColumnsFailWhenFilled)
{
    LayoutFolder folder;
    auto db = std::make_shared<FakeConnection>();
    db->Answer("tbPayments", CollectionRows());
    auto r = Report::Open(
        folder.Write("x.rpt", R"(<Report><Tables><Table name="Pay" location="Billing.dbo.tbPayments"/></Tables>
        <Detail><Row><Field x="0" w="100" source="Pay.NoSuch"/></Row></Detail></Report>)"));
    EXPECT_THROW(r->Fill(), report::Error); // not logged on yet
    r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
    try {
        r->Fill();
        FAIL();
    } catch (const report::Error& e) {
        // The message uses the column and table names as the layout spells them, so whoever wrote
        // the layout can find the field.
        EXPECT_EQ(e.Description(), "The column NoSuch was not returned by table Pay.");
    }
    // A table without a Command of its own reads every column of its location. The command is in
    // the log although the fill failed, because a missing column can only be noticed once the rows
    // are back.
    EXPECT_EQ(db->Log().Texts().last(), "SELECT * FROM Billing.dbo.tbPayments");
}

TEST(ReportSubreports, OpenByNameWithTheirOwnParametersAndPrintInline)
{
    LayoutFolder folder;
    auto db = std::make_shared<FakeConnection>();
    db->Answer("tbMain", Rows({"Code"}, {{QString("X1")}}));
    db->Answer("tbNotes", Rows({"Note"}, {{QString("first note")}, {QString("second note")}}));
    auto r = Report::Open(folder.Write("main.rpt", R"(<Report>
        <Tables><Table name="M" location="Billing.dbo.tbMain"/></Tables>
        <Detail><Row><Field x="0" w="1000" source="M.Code"/></Row></Detail>
        <ReportFooter><Subreport name="Notes"/></ReportFooter>
        <Subreports><Report name="Notes">
          <Parameters><Parameter name="Code"/></Parameters>
          <Tables><Table name="N" location="Billing.dbo.tbNotes"><Command>SELECT Note FROM {Location} WHERE Code = {?Code}</Command></Table></Tables>
          <Detail><Row><Field x="200" w="3000" source="N.Note"/></Row></Detail>
        </Report></Subreports></Report>)"));
    EXPECT_THROW(r->OpenSubreport("Nope"), report::Error);
    auto sub = r->OpenSubreport("notes");
    // The name is matched without regard to case and the same object comes back each time. The
    // logon and the parameter set on sub below therefore reach the subreport that the main report
    // prints.
    EXPECT_EQ(sub, r->OpenSubreport("Notes"));
    r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
    // Logging on the main report's table does not stand in for the subreport's; here each report's
    // tables and parameters are set on that report itself.
    sub->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
    sub->ParameterFields()[0].SetCurrentValue("X1");
    // The subreport's lines land in the main document's body at the place where the footer names
    // it, after the main report's own detail line.
    EXPECT_EQ(BodyTexts(r->Fill()), QStringList({"X1", "first note", "second note"}));
    EXPECT_TRUE(db->Log().Texts().contains("SELECT Note FROM Billing.dbo.tbNotes WHERE Code = 'X1'"));
}

TEST(ReportFormat, PatternsOfTheLanguageAndDatabaseDates)
{
    struct Case {
        QVariant value;
        const char* pattern;
        const char* text;
    };
    // In a pattern nn stands for minutes, as mm is the month. -0.004 rounds to zero and loses its
    // minus sign. Without a pattern a moment at midnight prints as its date alone, and a text
    // ending in 23:59:59.99 prints as its day, but one ending in 23:59:59 keeps its time because
    // only the first form marks the end of a period.
    const Case cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {-0.004, "#,##0.00", "0.00"},
        {QString("2026-03-02 14:05:09.000"), "mm/dd/yyyy", "03/02/2026"},
        {QString("2026-03-02 14:05:09.000"), "hh:nn AM/PM", "02:05 PM"},
        {QDateTime(QDate(2026, 3, 2), QTime(0, 0)), "", "03/02/2026"},
        {2.5, "", "2.5"},
        {QVariant(), "#,##0.00", ""},
        {QString("ABC"), "", "ABC"},
        // The end of a period as a window sends it reads as its day.
        {QString("12/10/2026 23:59:59.99"), "", "12/10/2026"},
        {QString("12/10/2026 23:59:59"), "", "12/10/2026 23:59:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::FormatValue(c.value, c.pattern), c.text)
            << c.pattern << " " << c.value.toString().toStdString();
}

// The fields of a long report repeat their values from line to line: each line still prints its own value in
// its own item's pattern, whether the same value comes as a number, as text or in another item's pattern.
TEST(ReportFormat, RepeatedValuesPrintInTheirOwnItemsPattern)
{
    LayoutFolder folder;
    auto db = std::make_shared<FakeConnection>();
    const QDateTime morning(QDate(2026, 3, 2), QTime(8, 0)), evening(QDate(2026, 3, 2), QTime(20, 0));
    // Code holds the same seven as text, as an integer and as a double, and all three must print
    // as 007. The first two rows differ in At only by the time, so a text remembered for the day
    // alone would show up in the second row. The last row repeats the first after a different one.
    db->Answer("tbLines", Rows({"Dt", "Amount", "Code", "At"},
                               {{QString("2026-03-02 00:00:00.000"), 1234.5, QString("7"), morning},
                                {QString("2026-03-02 00:00:00.000"), 1234.5, 7, evening},
                                {QString("2026-03-03 00:00:00.000"), 0.5, 7.0, morning},
                                {QString("2026-03-02 00:00:00.000"), 1234.5, QString("7"), morning}}));
    auto r = Report::Open(folder.Write("lines.rpt", R"(<?xml version="1.0" encoding="UTF-8"?>
<Report name="lines" size="9">
  <Tables><Table name="L" location="Billing.dbo.tbLines"/></Tables>
  <Detail>
    <Row>
      <Field x="0" w="1500" source="L.Dt" format="mm/dd/yyyy"/>
      <Field x="1500" w="2000" source="L.Dt" format="mmmm d, yyyy"/>
      <Field x="3500" w="1500" source="L.Amount" format="#,##0.00"/>
      <Field x="5000" w="1500" source="L.Amount" format="0.0"/>
      <Field x="6500" w="1000" source="L.Code" format="000"/>
      <Field x="7500" w="1000" source="L.Code"/>
      <Field x="8500" w="2000" source="L.At" format="mm/dd/yyyy hh:nn AM/PM"/>
      <Field x="10500" w="1000" source="L.At" format="mm/dd/yyyy"/>
      <Field x="11500" w="1000" source="L.At" format="0.00"/>
    </Row>
  </Detail>
</Report>
)"));
    r->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
    // A moment prints its time only where its pattern has one (a number pattern prints it as a fraction).
    const QString am = "|03/02/2026 08:00 AM|03/02/2026|46083.33", pm = "|03/02/2026 08:00 PM|03/02/2026|46083.83";
    // Under a number pattern a moment is the count of days since 12/30/1899 plus the part of the
    // day gone by. 03/02/2026 is day 46083, so 08:00 gives 8 / 24 = .33 and 20:00 gives 20 / 24 =
    // .83.
    EXPECT_EQ(BodyTexts(r->Fill()), QStringList({"03/02/2026|March 2, 2026|1,234.50|1234.5|007|7" + am,
                                                 "03/02/2026|March 2, 2026|1,234.50|1234.5|007|7" + pm,
                                                 "03/03/2026|March 3, 2026|0.50|0.5|007|7" + am,
                                                 "03/02/2026|March 2, 2026|1,234.50|1234.5|007|7" + am}));
}

// A heading's pattern shapes the values it fits (the end of a period prints as its day, not the moment the
// query ends on); an item with a condition prints only when its source holds a value; a part's page
// heading prints the title and subtitle of the layout that includes it.
TEST(ReportHeadings, PatternsConditionsAndTheLayoutsTitle)
{
    LayoutFolder folder;
    // The part is written before the layout that includes it and into the same folder, since the
    // Include names it without a path.
    folder.Write("heading.part", R"(<Parts><PageHeader>
        <Row><Field x="0" w="4000" source="#ReportTitle"/><Field x="4000" w="4000" source="#ReportSubtitle"/></Row>
      </PageHeader></Parts>)");
    auto r = Report::Open(folder.Write("period.rpt", R"(<Report title="COLLECTIONS" subtitle="By day">
        <Parameters><Parameter name="Start"/><Parameter name="End"/><Parameter name="Who"/>
          <Parameter name="Title"/><Parameter name="Count" type="Number"/></Parameters>
        <Include file="heading.part"/>
        <ReportHeader>
          <Row><Text x="0" w="6000" format="mm/dd/yyyy">{?Who}: {?Start} to {?End}, {?Count} rows</Text></Row>
          <Row><Text x="0" w="6000" format="#,##0.00">{?Count} {?End}</Text></Row>
          <Row><Text x="0" w="3000" when="?Who">Certified by: {?Who}</Text><Text x="3000" w="3000" when="?Title">{?Title}</Text></Row>
        </ReportHeader></Report>)"));
    // Values are set by position, in the order the layout declares the parameters: Start, End,
    // Who, Title, Count. Under the date pattern 1500 prints as it is, and under the number pattern
    // it becomes 1,500.00 while End prints as its day. In the second case a Who of blanks and an
    // empty Title count as no value; their items stay in the line as cells with empty text, hence
    // the two empty strings at the end.
    const struct {
        QVariantList values;
        QStringList lines;
    } cases[] = {
        {{"12/01/2026", "12/10/2026 23:59:59.99", "CRUZ", "HEAD", 1500},
         {"COLLECTIONS", "By day", "CRUZ: 12/01/2026 to 12/10/2026, 1500 rows", "1,500.00 12/10/2026",
          "Certified by: CRUZ", "HEAD"}},
        {{"12/01/2026", "12/10/2026", "  ", "", 0},
         {"COLLECTIONS", "By day", "  : 12/01/2026 to 12/10/2026, 0 rows", "0.00 12/10/2026", "", ""}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < c.values.size(); ++i)
            r->ParameterFields()[i].SetCurrentValue(c.values[i]);
        const report::Document& doc = r->Fill();
        QStringList lines;
        // The title and subtitle come from the page header, which is held apart from the body, so
        // both lists are read, header first, to match the expected order.
        for (const QList<report::Line>* section : {&doc.pageHeader, &doc.body})
            for (const report::Line& line : *section)
                for (const report::Cell& cell : line.cells)
                    lines << cell.text;
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(ReportPages, LongReportsBreakIntoPagesUnderTheHeader)
{
    OpenedCollections c;
    db::ResultSet many = Rows({"Account", "Name", "Dt", "Amount"}, {});
    for (int i = 0; i < 150; ++i)
        many.rows.append({QString("A"), QString("PATIENT %1").arg(i, 3, 10, QChar('0')), QString("2026-03-01"), 1.0});
    auto db = std::make_shared<FakeConnection>();
    db->Answer("tbPayments", many);
    // The new logon replaces the connection given by the fixture, so the 150 rows are read in
    // place of its four.
    c.report->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
    const auto& pages = c.report->Pages();
    ASSERT_GE(pages.size(), 3);
    int lines = 0;
    for (const report::PageRange& p : pages) {
        EXPECT_GT(p.count, 0);
        EXPECT_EQ(p.first, lines);
        lines += p.count;
    }
    EXPECT_EQ(lines, c.report->Fill().body.size());
}

// Whatever the number of rows, the totals never open a page of their own: the last row they close goes
// over with them.
TEST(ReportPages, TotalsNeverStandAloneOnAPage)
{
    OpenedCollections c;
    // Every extra row pushes the subtotal and the grand total one line further down, so the range
    // carries them across page ends, where they would be left alone on a new page. A page break
    // that a layout asks for is another matter: with newPageAfter the grand total does get a page
    // to itself.
    for (int count = 40; count <= 130; ++count) {
        db::ResultSet many = Rows({"Account", "Name", "Dt", "Amount"}, {});
        for (int i = 0; i < count; ++i)
            many.rows.append(
                {QString("A"), QString("PATIENT %1").arg(i, 3, 10, QChar('0')), QString("2026-03-01"), 1.0});
        auto db = std::make_shared<FakeConnection>();
        db->Answer("tbPayments", many);
        c.report->Tables()[0].LogOnServer("(local)", "Billing", "ADMIN", db);
        const report::Document& doc = c.report->Fill();
        int lines = 0;
        for (const report::PageRange& p : c.report->Pages()) {
            SCOPED_TRACE(QString("%1 rows, page from line %2").arg(count).arg(p.first).toStdString());
            EXPECT_EQ(p.first, lines);
            lines += p.count;
            // A page passes if at least one of its lines is a detail line; headers, footers and
            // totals alone are not enough.
            bool row = false;
            for (int i = p.first; i < p.first + p.count; ++i)
                row = row || doc.body[i].kind == report::LineKind::Detail;
            EXPECT_TRUE(row);
        }
        EXPECT_EQ(lines, doc.body.size());
    }
}

// Everything a filled report prints and keeps of each cell, one line a cell, for comparing two fills.
QStringList PrintedCells(const report::Document& doc)
{
    QStringList out;
    // A null text is written as null so that it differs from an empty one, and the number is
    // written with 17 significant digits, enough to tell any two different doubles apart. Two
    // fills that merely look alike on paper can therefore still be told apart here.
    for (const report::Line& l : doc.body) {
        out << QString("line %1 %2 %3").arg(int(l.kind)).arg(l.level).arg(l.height);
        for (const report::Cell& c : l.cells)
            out << QString("  %1 [%2] %3%4%5 %6 %7 %8")
                       .arg(c.x)
                       .arg(c.text.isNull() ? QString("null") : c.text)
                       .arg(c.value.IsNumber())
                       .arg(c.value.IsAmount())
                       .arg(c.value.IsMoment())
                       .arg(c.value.ToDouble(), 0, 'g', 17)
                       .arg(c.value.Moment().toString(Qt::ISODateWithMs))
                       .arg(c.style->format);
    }
    // Just the top level of the tree is written, with the number of children under each node,
    // which is enough for the single grouping compared below.
    for (const report::GroupNode& g : doc.groupTree)
        out << QString("group [%1] %2 %3").arg(g.text).arg(g.line).arg(g.children.size());
    return out;
}

// A long listing's rows are read in place, packed, where a short one's are values: the same rows print the same
// either way: texts, NULLs, the end of a period (printed as its day), whole and binary numbers with and without a
// pattern, dates, the groups' breaks under a case-blind sort of rows that come out of order, and their sums of numbers,
// NULLs and texts.
TEST(ReportFill, RowsReadPackedPrintAsTheSameRowsHeldAsValues)
{
    // The layout is parsed and filled without a Report or a connection, so both forms of the rows
    // can be handed straight to Fill.
    const report::LayoutDef layout = report::ParseLayout(R"(<?xml version="1.0" encoding="UTF-8"?>
<Report name="packed" size="9">
  <Tables><Table name="T" location="Billing.dbo.tbT"/></Tables>
  <Groups>
    <Group source="T.Account" sort="asc">
      <Header><Row><Text x="0" w="6000">{T.Account} / {T.Name} / {T.Day}</Text></Row></Header>
      <Footer><Row><Field x="0" w="2000" source="T.Account"/><Total x="6000" w="2000" source="T.Amount" format="#,##0.00"/><Total x="8000" w="1000" source="T.Count"/><Total x="9000" w="1000" source="T.Note" format="#,##0.00"/></Row></Footer>
    </Group>
  </Groups>
  <Detail>
    <Row>
      <Field x="0" w="2000" source="T.Name"/>
      <Field x="2000" w="1500" source="T.Day"/>
      <Field x="3500" w="1500" source="T.Day" format="mm/dd/yyyy"/>
      <Field x="5000" w="1000" source="T.Amount"/>
      <Field x="6000" w="2000" source="T.Amount" format="#,##0.00"/>
      <Field x="8000" w="1000" source="T.Count" format="0"/>
      <Field x="9000" w="1000" source="T.Note" format="#,##0.00"/>
    </Row>
  </Detail>
</Report>
)",
                                                         "packed");
    const QDateTime moment(QDate(2026, 3, 4), QTime(10, 30));
    // The accounts come in the order b, A, a, B, b, so the rows must be sorted without regard to
    // case before they group. The columns mix NULLs, texts, whole numbers and doubles, so one
    // column can hold a different type from row to row.
    const QList<QList<QVariant>> rows = {
        {QString("b"), QString("SANTOS, ANA"), QString("12/31/2026 23:59:59.99"), 100.1, qlonglong(3), QString("x")},
        {QString("A"), QString("CRUZ/JUAN: ST"), QVariant(), 1234.5, qlonglong(0), QVariant()},
        {QString("a"), QVariant(), moment, 0.0, qlonglong(-2), QString("12.50")},
        {QString("B"), QString("PEÑA, NIÑO"), QString("2026-03-03"), -0.004, QVariant(), 7.0},
        {QString("b"), QString(""), QString("03/05/2026"), 100.1, qlonglong(3), qlonglong(4)},
    };
    report::FillTable values;
    values.columns = {"Account", "Name", "Day", "Amount", "Count", "Note"};
    values.rows = rows;
    report::FillTable packed;
    packed.columns = values.columns;
    // The packed form is told the number of columns at the start and is then filled cell by cell.
    // Each row must add exactly one value per column, NULLs included, before EndRow, or the later
    // cells would fall under the wrong columns.
    auto cells = std::make_shared<db::PackedRows>(int(values.columns.size()));
    for (const QList<QVariant>& row : rows) {
        for (const QVariant& value : row)
            cells->AddValue(value);
        cells->EndRow();
    }
    packed.packed = cells;

    // The input holds only a pointer to the layout, which therefore has to outlive both fills. The
    // table is entered under its name in lower case, and entering the packed table under the same
    // key puts it in place of the first one.
    report::FillInput input;
    input.layout = &layout;
    input.tables.insert("t", values);
    const report::Document asValues = report::Fill(input);
    input.tables.insert("t", packed);
    const report::Document asPacked = report::Fill(input);

    EXPECT_EQ(PrintedCells(asPacked), PrintedCells(asValues));
    // Comparing the two fills would miss a mistake they share, so the texts are pinned as well.
    // Headers show the group's first row and footers its last, hence A above and a below. For b
    // the amounts give 100.1 - 0.004 + 100.1 = 200.196, printed 200.20; the counts 3, NULL and 3
    // give 6; and the notes x, 7.0 and 4 give 11.00, as a text that is no number adds nothing.
    EXPECT_EQ(BodyTexts(asPacked), QStringList({
                                       "A / CRUZ/JUAN: ST / ",
                                       "CRUZ/JUAN: ST|1234.5|1,234.50|0",
                                       "03/04/2026 10:30:00 AM|03/04/2026|0|0.00|-2|12.50",
                                       "a|1,234.50|-2|12.50",
                                       "b / SANTOS, ANA / 12/31/2026",
                                       "SANTOS, ANA|12/31/2026|12/31/2026|100.1|100.10|3|x",
                                       "PEÑA, NIÑO|2026-03-03|03/03/2026|-0.004|0.00|7.00",
                                       "03/05/2026|03/05/2026|100.1|100.10|3|4.00",
                                       "b|200.20|6|11.00",
                                   }));
}

} // namespace
