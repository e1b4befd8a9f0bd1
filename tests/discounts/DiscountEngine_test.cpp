/*
 * Runs DiscountEngine against an in-memory DiscountData, so the rules are checked without a
 * database. A test fills the table with billed lines and rates, passes ComputeInputs to
 * ComputeDiscount, then compares the returned rows and the engine's Totals with amounts worked out
 * by hand. The later tests call the free functions that rework rows after the first computation: a
 * new rate, a retyped PhilHealth share. Client code and feature switches are ModTOLV globals,
 * assigned before the engine runs; they keep their value for whatever runs next in the same
 * process.
 */
#include "core/ModTOLV.h"
#include "discounts/DiscountEngine.h"
#include "platform/lang/Amounts.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace discounts;
using lang::Currency;

namespace {

// The text must be one that Parse accepts, because the result is dereferenced unchecked. Amounts
// are written as text so that values such as 0.30 are not first bent by a binary double.
Currency amt(const char* text)
{
    return *Currency::Parse(QString::fromLatin1(text));
}

// The database as the engine reads it, kept in memory; it notes what it was asked.
class TableDiscountData final : public DiscountData {
public:
    QList<RateRow> rates;
    QList<SearchedLine> lines;
    QString roomClass;
    RoomSettings settings;
    Currency classRate;
    Currency roomRate;
    double roomDays = 0;
    double perItemRate = 0;
    // Each statement received, in order of arrival, including those passed to Execute; Asked
    // counts over this list.
    QStringList asked;

    // The comma operator records the statement first and then yields the prepared member, so the
    // answer is the same whatever the statement says.
    QList<RateRow> Rates(const QString& statement) override { return note(statement), rates; }
    void Execute(const QString& statement) override { note(statement); }
    QList<SearchedLine> Lines(const QString& statement) override { return note(statement), lines; }
    QString RoomClass(const QString& statement) override { return note(statement), roomClass; }
    RoomSettings Settings(const QString& statement) override { return note(statement), settings; }
    Currency Amount(const QString& statement, const QString& field) override
    {
        note(statement);
        // Any field name other than RoomClassRate gets the room's own rate, so a renamed field in
        // the engine would silently receive roomRate here.
        return field == QLatin1String("RoomClassRate") ? classRate : roomRate;
    }
    double Number(const QString& statement, const QString& field) override
    {
        note(statement);
        // The day count is told apart by its field name, TransDate; every other number asked for
        // is answered with perItemRate.
        return field == QLatin1String("TransDate") ? roomDays : perItemRate;
    }
    // Counts statements by their opening text. The match is case-sensitive, so the prefix must be
    // spelled exactly as the engine writes it.
    int Asked(const QString& start) const
    {
        int n = 0;
        for (const QString& statement : asked)
            n += statement.startsWith(start) ? 1 : 0;
        return n;
    }

private:
    void note(const QString& statement) { asked << statement; }
};

// Item and description are built from the revenue code, so a row can be traced back to its line:
// "LB" gives "IT-LB" and "LINE LB". PhilHealth is zero unless given.
SearchedLine line(const char* revenue, const char* reportItem, const char* charges, const char* phic = "0")
{
    return {.revenue = revenue,
            .reportItem = reportItem,
            .item = QStringLiteral("IT-") + revenue,
            .description = QStringLiteral("LINE ") + revenue,
            .charges = amt(charges),
            .phic = amt(phic)};
}

// The rate here is a fraction, 0.1 for ten percent, while a RateRow holds the percentage itself,
// 10. The type is also used as the room type.
ComputeInputs inputs(const char* type, double rate = 0)
{
    return {.stay = "0009001", .stayText = "0009001", .room = "W150", .type = type, .roomType = type, .rate = rate};
}

// Comparing the displayed texts keeps apart an empty discount on a heading and a computed "0",
// which the amounts alone would not show.
QStringList discountTexts(const QList<DiscountRow>& rows)
{
    QStringList texts;
    for (const DiscountRow& row : rows)
        texts << row.DiscountText();
    return texts;
}

} // namespace

TEST(DiscountEngine, ConfiguredRatesGiveEachReportLineItsDiscountAndTheTotals)
{
    TableDiscountData data;
    // PH is flagged net of PhilHealth: 10% of 1800 - 500.005 is 129.9995, shown as 130. LB takes
    // 10% of its full 2500, and MD 20% of 1000.10, which is 200.02. CS has no row here.
    data.rates = {{"LB", 10, "N", 0}, {"PH", 10, "Y", 0}, {"MD", 20, "N", 0}};
    data.lines = {line("HD", "N", "0"), line("LB", "Y", "2500"), line("PH", "Y", "1800", "500.005"),
                  line("CS", "Y", "300.125"), line("MD", "Y", "1000.10")};
    DiscountEngine engine;
    const QList<DiscountRow> rows = engine.ComputeDiscount(data, inputs("EM"));
    ASSERT_EQ(rows.size(), 5);
    // A heading takes no discount; a line without a rate row takes a computed zero.
    EXPECT_EQ(discountTexts(rows), (QStringList{"", "250", "130", "0", "200.02"}));
    EXPECT_EQ(rows[2].netOfPhic, "Y");
    EXPECT_EQ(rows[3].netOfPhic, "N");
    EXPECT_DOUBLE_EQ(rows[2].rate, 10);
    // The grid's amounts are at two decimals, a half away from zero.
    EXPECT_EQ(rows[2].phic, amt("500.01"));
    EXPECT_EQ(rows[3].gross, amt("300.13"));
    EXPECT_EQ(rows[2].department, "    LINE PH");
    EXPECT_EQ(rows[0].department, "LINE HD");
    EXPECT_EQ(rows[1].item, "") << "an item code is shown for the doctors' lines only";
    EXPECT_EQ(rows[4].item, "IT-MD");

    // The totals add the amounts as billed, not the rounded ones in the rows: 2500 + 1800 +
    // 300.125 + 1000.10 is 5600.225, and PhilHealth stays 500.005 although its row shows 500.01.
    EXPECT_EQ(engine.Totals.charges, amt("5600.225"));
    EXPECT_EQ(engine.Totals.phic, amt("500.005"));
    EXPECT_EQ(engine.Totals.discount, amt("580.02"));
    // The MD line's share of the discount is also kept apart; it remains included in the 580.02
    // above.
    EXPECT_EQ(engine.Totals.profDiscount, amt("200.02"));
    EXPECT_EQ(SumOfDiscounts(rows), amt("580.02"));

    // A second computation starts its totals afresh.
    data.lines = {line("LB", "Y", "100")};
    engine.ComputeDiscount(data, inputs("EM"));
    EXPECT_EQ(engine.Totals.discount, amt("10"));
    EXPECT_EQ(engine.Totals.charges, amt("100"));
}

// One LB line with a 10% rate goes through each client's rules. At TRUO, 10% of 1000 is 100, but
// PhilHealth of 950 leaves 50 to discount; at HOJI the flag alone decides between 60 and 100.
TEST(DiscountEngine, EachClientsRulesOnTheRows)
{
    const struct {
        const char* client;
        const char* type;
        const char* charges;
        const char* phic;
        const char* netOfPhic;
        const char* expected;
        bool itemShown = true; // the clients that show every line's item code
    } cases[] = {
        {"GASPO", "EM", "1000", "400", "Y", "60", false},
        {"HOJI", "EM", "1000", "400", "Y", "60"},
        {"HOJI", "EM", "1000", "400", "N", "100"},
        {"TRUO", "EM", "1000", "950", "N", "50"}, // at most the charges net of PhilHealth
        {"TRUO", "EM", "500", "500", "N", "0"},   // fully covered
        {"TRUO", "EM", "0.30", "0.30", "Y", "0"},
        {"TRUO", "EM", "1000", "0", "N", "100"},
        {"QWT", "GD", "1000", "0", "N", "33.333"}, // the insurer's own discount on the laboratory
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.charges + " " + c.phic + " " + c.netOfPhic);
        ModTOLV::ClientCode = c.client;
        TableDiscountData data;
        data.rates = {{"LB", 10, c.netOfPhic, 0}};
        SearchedLine billed = line("LB", "Y", c.charges, c.phic);
        // Set in every case, not just for QWT, so the other clients' results also prove that they
        // ignore the insurer's discount.
        billed.gsisDiscount = amt("33.333");
        data.lines = {billed};
        DiscountEngine engine;
        const QList<DiscountRow> rows = engine.ComputeDiscount(data, inputs(c.type));
        EXPECT_EQ(discountTexts(rows), QStringList{c.expected});
        EXPECT_EQ(rows[0].item, c.itemShown ? "IT-LB" : "");
    }
}

// The rate of 0.2 would give 200 and 20, so the expected texts show that the database's figures
// win for type CF. The row and the total keep 178.125, while the doctors' total is rounded to
// 178.12; a half rounded away from zero would give 178.13.
TEST(DiscountEngine, SeniorTypesTakeTheDatabasesDiscountAndTheDoctorsShareAtTheEvenCent)
{
    TableDiscountData data;
    SearchedLine md = line("MD", "Y", "1000");
    md.seniorDiscount = amt("178.125");
    SearchedLine lab = line("LB", "Y", "100");
    lab.seniorDiscount = amt("17.857");
    data.lines = {md, lab};
    DiscountEngine engine;
    const QList<DiscountRow> rows = engine.ComputeDiscount(data, inputs("CF", 0.2));
    EXPECT_EQ(discountTexts(rows), (QStringList{"178.125", "17.857"}));
    EXPECT_EQ(rows[1].netOfPhic, "N");
    EXPECT_EQ(engine.Totals.profDiscount, amt("178.12"));
    EXPECT_EQ(engine.Totals.discount, amt("195.982"));
}

TEST(DiscountEngine, RateStepsRecomputeTheReportLinesNetOfPhilHealth)
{
    TableDiscountData data;
    data.lines = {line("HD", "N", "0"), line("LB", "Y", "2500"), line("PH", "Y", "1800", "500"),
                  line("CS", "Y", "0.25")};
    DiscountEngine engine;
    // No rate rows are loaded, so the rate comes from the inputs and PH is discounted on its
    // gross: 10% of 1800 is 180.
    QList<DiscountRow> rows = engine.ComputeDiscount(data, inputs("XX", 0.1));
    EXPECT_EQ(discountTexts(rows), (QStringList{"", "250", "180", "0.02"})); // 0.025 to the even cent
    rows[0].discount = amt("5");                                             // a heading holds no discount after a step

    // Unlike the first computation, the step takes PhilHealth off PH: half of 1800 - 500 is 650.
    // CS gives 0.125, which goes to 0.12, and the texts now carry two decimals. The last argument
    // is the total shown before the step.
    const Currency total = ApplyDiscountRate(rows, 0.5, amt("430.02"));
    EXPECT_EQ(discountTexts(rows), (QStringList{"", "1250.00", "650.00", "0.12"}));
    EXPECT_EQ(total, amt("1900.12"));
    EXPECT_EQ(SumOfDiscounts(rows), amt("1900.12"));

    QList<DiscountRow> none;
    // With no rows to recompute, the total passed in comes back unchanged instead of dropping to
    // zero.
    EXPECT_EQ(ApplyDiscountRate(none, 0.2, amt("12.34")), amt("12.34"));
}

// A limited room line takes the smaller of its net charges and the limit, not 10% of its charges.
// With a class rate of 1000, a room rate of 1200, three covered days and five stayed, the limit is
// 3000. The last two cases differ in the beyond figure: at 4, 4% of the remaining 2500 adds 100;
// at 5, equal to the days stayed, nothing is added.
TEST(DiscountEngine, TheRoomLimitCapsTheRoomLineByClassRateRoomRateAndDays)
{
    ModTOLV::IsAllowDiscountRange = true;
    const struct {
        const char* name;
        const char* classRate;
        const char* roomRate;
        double covered;
        double stayDays;
        double beyond;
        const char* charges;
        const char* expected;
        // How often the stay's days are looked up: not at all when the class rate is above the
        // room rate, since the covered days then settle the limit.
        int dayLookups;
    } cases[] = {
        {"class above room: the room rate for the covered days", "1500", "1200", 3, 9, 0, "6000", "3600", 0},
        {"at most the charges net of PhilHealth", "1500", "1200", 3, 9, 0, "3000", "2500", 0},
        {"class at most room: the class rate for the stay's days", "1000", "1200", 3, 2, 0, "6000", "2000", 1},
        {"the covered days at most", "1000", "1200", 3, 5, 0, "6000", "3000", 1},
        {"beyond: the rest net of PhilHealth at the percentage", "1000", "1200", 3, 5, 4, "6000", "3100", 1},
        {"beyond not reached", "1000", "1200", 3, 5, 5, "6000", "3000", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableDiscountData data;
        data.roomClass = "B";
        data.classRate = amt(c.classRate);
        data.roomRate = amt(c.roomRate);
        data.settings = {.noOfDays = c.covered, .beyondDiscount = c.beyond};
        data.roomDays = c.stayDays;
        data.lines = {line("RA", "Y", c.charges, "500"), line("LB", "Y", "100")};
        DiscountEngine engine;
        const QList<DiscountRow> rows = engine.ComputeDiscount(data, inputs("EM", 0.1));
        EXPECT_EQ(rows[0].DiscountText(), c.expected);
        EXPECT_EQ(rows[1].DiscountText(), "10") << "only the room line is capped";
        EXPECT_EQ(data.Asked("Select count(z.transdate)"), c.dayLookups);
        // The total must be built from the limited room discount; adding the line's discount
        // before the limit would make it disagree with the rows.
        EXPECT_EQ(engine.Totals.discount, amt(c.expected) + amt("10"));
    }

    // Supplies and medicines cap at the lower rate, with the beyond step whatever the days.
    TableDiscountData data;
    data.roomClass = "B";
    data.classRate = amt("1000");
    data.roomRate = amt("800");
    // The days stayed are left at their default of 0, and the beyond part is still expected.
    data.settings = {.noOfDays = 2, .beyondDiscount = 10};
    data.lines = {line("RA", "Y", "5000")};
    DiscountEngine engine;
    ComputeInputs supplies = inputs("EM", 0.1);
    supplies.category = Category::Supplies;
    EXPECT_EQ(engine.ComputeDiscount(data, supplies)[0].DiscountText(), "1940"); // 1600 + 10% of 3400
    // The beyond part is also kept by itself on the engine, besides being included in the row's
    // discount: 5000 - 1600 leaves 3400, of which 10% is 340.
    EXPECT_EQ(engine.RABeyondAmount, amt("340"));

    // No room class for the type: the rate stands.
    data.roomClass.clear();
    EXPECT_EQ(engine.ComputeDiscount(data, inputs("EM", 0.1))[0].DiscountText(), "500");
}

TEST(DiscountEngine, APhilHealthBreakdownThatAddsUpToTheDeductionIsTaken)
{
    // Two shares typed on two lines whose PhilHealth starts at nothing, against the stay's deduction.
    const struct {
        const char* first;
        const char* second;
        const char* deduction;
    } splits[] = {{"0.10", "0.20", "0.30"}, {"83.43", "16.70", "100.13"}, {"200.30", "400.61", "600.91"}};
    for (const auto& s : splits) {
        SCOPED_TRACE(s.deduction);
        // The third argument is the breakdown so far, with the share being typed already included;
        // the first line therefore passes its own share as the running total.
        const Currency running = amt(s.first);
        EXPECT_EQ(PhicShareRefusal(amt("1000"), amt(s.first), running, amt(s.deduction)), nullptr);
        EXPECT_EQ(PhicShareRefusal(amt("1000"), amt(s.second), running + amt(s.second), amt(s.deduction)), nullptr);
        EXPECT_STREQ(PhicShareRefusal(amt("1000"), amt(s.second) + amt("0.01"), running + amt(s.second) + amt("0.01"),
                                      amt(s.deduction)),
                     "PHIC Breakdown cannot be greater than actual PHIC Deduction.");
    }
    // Every two-way split in cents of every deduction up to 10.00.
    int refused = 0;
    // Covers 499,500 splits, each adding up exactly to its deduction. In binary doubles 0.10 +
    // 0.20 comes out above 0.30, and a comparison made that way would refuse valid breakdowns.
    for (qint64 total = 1; total <= 1000; ++total)
        for (qint64 first = 1; first < total; ++first) {
            // Raw units are ten-thousandths, so one cent is 100 of them.
            const Currency a = Currency::FromRaw(first * 100), b = Currency::FromRaw((total - first) * 100);
            refused += PhicShareRefusal(amt("1000"), b, a + b, Currency::FromRaw(total * 100)) != nullptr;
        }
    EXPECT_EQ(refused, 0);

    EXPECT_STREQ(PhicShareRefusal(amt("100"), amt("100.01"), amt("0"), amt("1000")),
                 "PhilHealth Amount should not be greater than total charges.");
    EXPECT_STREQ(PhicShareRefusal(amt("100"), amt("-0.01"), amt("0"), amt("1000")), "Negative Amount is not allowed.");
    // Both limits are inclusive: a share equal to the charges and a breakdown equal to the
    // deduction are accepted, and acceptance is a null message.
    EXPECT_EQ(PhicShareRefusal(amt("100"), amt("100"), amt("1000"), amt("1000")), nullptr);
}

TEST(DiscountEngine, ARetypedPhilHealthShareRecomputesTheRowsDiscount)
{
    // The row's rate is a percentage: 10% of 1800 - 400 is 140. The result is not rounded to the
    // cent, as 179.995 shows, and with the flag at N the retyped share has no effect.
    DiscountRow row{.gross = amt("1800"), .netOfPhic = "Y", .rate = 10};
    EXPECT_EQ(DiscountWithPhic(row, amt("400")), amt("140"));
    EXPECT_EQ(DiscountWithPhic(row, amt("0.05")), amt("179.995"));
    row.netOfPhic = "N";
    EXPECT_EQ(DiscountWithPhic(row, amt("400")), amt("180"));
}

TEST(DiscountEngine, TheSpecialRateLegendIsARedDotOnAClearGround)
{
    // Qt needs a QGuiApplication before a QPixmap is made, so the test program has to create one
    // first.
    const QImage picture = SpecialRatePicture().toImage();
    EXPECT_EQ(picture.pixelColor(6, 6), QColor(200, 30, 30));
    for (const QPoint clear : {QPoint(0, 0), QPoint(0, 6), QPoint(11, 6), QPoint(6, 11)})
        EXPECT_EQ(picture.pixelColor(clear).alpha(), 0) << clear.x() << "," << clear.y();
}

// PH and CS add up to 30.005, expected as 30.01, so the half cent goes up; the laboratory's 40
// stays out. Clearing includeVat on the same engine must bring the total back to zero.
TEST(DiscountEngine, TheAutomaticVatCountsThePharmacyAndCentralSupplyLinesOfASeniorStay)
{
    ModTOLV::ActivateAutoVatPharmacy = 1;
    TableDiscountData data;
    data.lines = {line("PH", "Y", "100"), line("CS", "Y", "100"), line("LB", "Y", "100")};
    data.lines[0].computedVat = amt("10.005");
    data.lines[1].computedVat = amt("20");
    data.lines[2].computedVat = amt("40");
    ComputeInputs in = inputs("CF");
    in.includeVat = true;
    DiscountEngine engine;
    engine.ComputeDiscount(data, in);
    EXPECT_EQ(engine.Totals.vat, amt("30.01"));
    in.includeVat = false;
    engine.ComputeDiscount(data, in);
    EXPECT_EQ(engine.Totals.vat, amt("0"));
}
