/*
 * Works out the discount on a stay's billed lines and shows the result in a grid. ComputeDiscount
 * takes rates, lines and room figures from a DiscountData, turns each line into a DiscountRow and
 * adds up Totals on the way; SessionDiscountData supplies them by running the statements in the
 * logged-in session. Engine members such as PerItemRate and the room figures carry results from
 * one step to the next, so the order of the steps matters. A grid is laid out by InitDiscountGrid
 * or InitCategoryGrid before PaintRows fills it, and later changes work on the rows, not on the
 * grid's text.
 */
#include "discounts/DiscountEngine.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "discounts/DiscountRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QColor>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace discounts {

void YieldToPainting()
{
    // Clicks and keys stay queued, so the user cannot start another action in the middle of the
    // running one. Timers and other events are still delivered here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QPixmap SpecialRatePicture()
{
    QPixmap picture(12, 12);
    // A new pixmap holds undefined pixels, so it is cleared before the dot is drawn. The one-pixel
    // margin leaves room for the smoothed edge.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 30, 30));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 10, 10);
    return picture;
}

namespace {

// Empties the grid and sets its headings and widths. The table is indexed by column number without
// a check, so cols may not exceed its thirteen entries, and their order must match the col
// constants that PaintRow writes to.
void layOutGrid(ui::FlexGrid& grid, int cols)
{
    static const struct {
        int width;
        const char* header;
    } columns[] = {{1100, "REVENUEID ID"},
                   {3500, "DEPARTMENT"},
                   {1500, "GROSS AMOUNT"},
                   {1500, "PHILHEALTH"},
                   {0, ""},
                   {0, ""},
                   {1500, "DISCOUNT"},
                   {0, ""},
                   {0, ""},
                   {0, "ITEMID"},
                   {0, "LOCATIONID"},
                   {300, "S"},
                   {0, ""}};
    grid.setEnabled(true);
    grid.Clear();
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetCols(cols);
    grid.SetRows(2);
    // A shown column is at least as wide as its heading, so that "GROSS AMOUNT" prints whole in the
    // grid's font.
    const QFontMetrics metrics(grid.font());
    for (int col = 0; col < cols; ++col) {
        const QString header = QString::fromLatin1(columns[col].header);
        const int width = columns[col].width;
        // Width 0 hides a column that still carries data for later steps, so it must not be
        // widened to fit its heading.
        grid.SetColWidth(col, width == 0 ? 0 : std::max(width, ui::ToTwips(metrics.horizontalAdvance(header) + 8)));
        grid.SetTextMatrix(0, col, header);
    }
}

} // namespace

void InitDiscountGrid(ui::FlexGrid& grid)
{
    layOutGrid(grid, colSpecial + 1);
}

// Stops one column short of the discount grid's colSpecial, which is how PaintRows tells the two
// grids apart.
void InitCategoryGrid(ui::FlexGrid& grid)
{
    layOutGrid(grid, colSpecialPicture + 1);
}

// A row without a discount gives empty text, which keeps it distinct from a computed discount of
// zero.
QString DiscountRow::DiscountText() const
{
    if (!discount)
        return QString();
    return form == DiscountForm::Cents ? lang::PlainAmount(*discount) : lang::CStr(*discount);
}

// The amount that totals must add, so that they agree with the column on screen. A discount of
// 12.3456 counts as 12.35 in the Cents form and as 12.3456 in the Computed form; a row with none
// counts as zero.
lang::Currency DiscountRow::ShownDiscount() const
{
    if (!discount)
        return lang::Currency();
    return form == DiscountForm::Cents ? lang::RoundHalfAway(*discount, 2) : *discount;
}

QList<RateRow> SessionDiscountData::Rates(const QString& statement)
{
    db::Recordset rs = session::OpenClient(statement);
    return ReadRateTable(rs);
}

void SessionDiscountData::Execute(const QString& statement)
{
    session::Connection().Execute(statement);
}

QList<SearchedLine> SessionDiscountData::Lines(const QString& statement)
{
    QList<SearchedLine> lines;
    db::Recordset rs = session::OpenClient(statement);
    const auto text = [&rs](const char* field) { return rs.Fields(QLatin1String(field)).Text(); };
    const auto amount = [&rs](const char* field) {
        return lang::CurrencyOrZero(rs.Fields(QLatin1String(field)).Text());
    };
    // Columns that only some of the searches return.
    const auto optionalText = [&rs, &text](const char* field) {
        // Asking for a column the search did not return is avoided by testing for it first; the
        // line then gets empty text here, or a zero amount below.
        return rs.HasField(QLatin1String(field)) ? text(field) : QString();
    };
    const auto optionalAmount = [&rs, &amount](const char* field) {
        return rs.HasField(QLatin1String(field)) ? amount(field) : lang::Currency();
    };
    // The initialisers must stay in the order in which SearchedLine declares its fields, as the
    // language requires of designated initialisers.
    for (; rs.RecordCount() > 0 && !rs.Eof(); rs.MoveNext())
        lines.append({.revenue = text("RevenueID"),
                      .reportItem = text("ReportItem"),
                      .item = text("Itemid"),
                      .isSpecial = optionalText("IsSpecial"),
                      .description = text("Description"),
                      .reportOrder = text("ReportOrder"),
                      .location = optionalText("LocationID"),
                      .charges = amount("Charges"),
                      .phic = amount("PHIC"),
                      .seniorDiscount = amount("SeniorDiscount"),
                      .stockHolder = amount("StockHolder"),
                      .gsisDiscount = amount("GSISDiscount"),
                      .wardRate = optionalAmount("WardRate"),
                      .computedVat = optionalAmount("ComputedVat")});
    return lines;
}

// Reads the first five columns by position as flags for classes A to E, so the statement must
// return them in that order. The first flag set wins: 0, 0, 1, 0, 1 gives "C". No row or no flag
// gives an empty string, which ApplyRoomLimit takes to mean that no limit applies.
QString SessionDiscountData::RoomClass(const QString& statement)
{
    db::Recordset rs = session::OpenClient(statement);
    if (rs.Eof())
        return QString();
    static const char* const classes[] = {"A", "B", "C", "D", "E"};
    // A flag may arrive as a non-zero number or as the word True, so both readings are accepted.
    for (int i = 0; i < 5; ++i)
        if (lang::NumberOrZero(rs.FieldText(i)) != 0 ||
            rs.FieldText(i).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(classes[i]);
    return QString();
}

RoomSettings SessionDiscountData::Settings(const QString& statement)
{
    db::Recordset rs = session::OpenClient(statement);
    if (rs.Eof())
        return {};
    return {.noOfDays = lang::NumberOrZero(rs.Fields(QStringLiteral("NoofDays")).Text()),
            .beyondDiscount = lang::NumberOrZero(rs.Fields(QStringLiteral("BeyondDiscount")).Text())};
}

lang::Currency SessionDiscountData::Amount(const QString& statement, const QString& field)
{
    db::Recordset rs = session::OpenClient(statement);
    return rs.Eof() ? lang::Currency() : lang::CurrencyOrZero(rs.Fields(field).Text());
}

// Reads the first row alone. No row gives zero, which IsDiscountPerItem relies on to mean that no
// rate is set for the item.
double SessionDiscountData::Number(const QString& statement, const QString& field)
{
    db::Recordset rs = session::OpenClient(statement);
    return rs.Eof() ? 0.0 : lang::NumberOrZero(rs.Fields(field).Text());
}

// Builds one row for each line found, in the order of the search. Totals starts afresh on each
// call, and a category forces the per-item treatment whatever in.perItem says.
QList<DiscountRow> DiscountEngine::ComputeDiscount(DiscountData& data, const ComputeInputs& in)
{
    Totals = {};
    QList<DiscountRow> rows;

    const bool category = in.category != Category::None;
    const bool perItem = in.perItem || category;
    const QList<RateRow> rates =
        data.Rates(LoadDiscountRatesStatement(in.type, in.account, category ? QString() : in.stayText));
    // Sent before the line search below; keep this order.
    if (perItem)
        data.Execute(InsertSeniorDiscountStatement(in.stay, in.type));
    const QList<SearchedLine> lines =
        data.Lines(category ? CategorySearchStatement(in.category, in.stay, in.type)
                            : SearchItemsStatement(in.stay, in.type, in.perItem, ModTOLV::ActivatePHICPNF == 1));
    // A category keeps the senior treatment to CF; the discount window gives it to PW as well.
    const bool senior = category ? in.type == QLatin1String("CF") : IsStatutoryType(in.type);
    const QString& client = ModTOLV::ClientCode;
    for (const SearchedLine& line : lines) {
        DiscountRow row;
        row.revenue = line.revenue;
        QString flag = QStringLiteral("N");
        QString special;
        double rate = in.rate;
        // The rate passed in holds only when the rate table is empty. Once the table has rows, a
        // line that matches none of them gets 0, not in.rate.
        if (!rates.isEmpty()) {
            rate = 0;
            // A doctor's fee among the supplies carries no special mark.
            if (perItem && (in.category != Category::Supplies || line.revenue != QLatin1String("MD")))
                special = line.isSpecial;
            // This call also stores the rate it finds in PerItemRate, so it must come before the
            // branch that reads it. With a special mark of "1", a per-item rate of 15 gives 0.15;
            // without one, the table's special rate applies.
            const bool perItemRate = IsDiscountPerItem(data, in.type, line.revenue, perItem ? line.item : QString());
            const RateRow* rateRow = FindRate(rates, line.revenue);
            if (special == QLatin1String("1") && perItemRate)
                rate = PerItemRate * 0.01;
            else if (rateRow)
                rate = (special == QLatin1String("1") ? rateRow->specialRate : rateRow->rate) * 0.01;
            if (rateRow)
                flag = rateRow->netOfPhic;
        }
        // With "N" the PhilHealth share is not taken off the base, so the senior treatment
        // overrides whatever the rate table says.
        row.netOfPhic = senior ? QStringLiteral("N") : flag;
        row.rate = rate * 100;

        // Each line's VAT is rounded before it is added: two lines of 1.005 make 2.02, where
        // rounding their sum would give 2.01.
        if (ModTOLV::ActivateAutoVatPharmacy == 1 &&
            (line.revenue == QLatin1String("CS") || line.revenue == QLatin1String("PH")) && IsStatutoryType(in.type) &&
            in.includeVat)
            Totals.vat += lang::RoundHalfAway(line.computedVat, 2);

        row.department =
            line.reportItem == QLatin1String("Y") ? QStringLiteral("    ") + line.description : line.description;
        // The grid shows the amounts at two decimals, and every later step reads them as shown.
        row.gross = lang::RoundHalfAway(line.charges, 2);
        row.phic = lang::RoundHalfAway(line.phic, 2);
        row.reportItem = line.reportItem;
        row.reportOrder = line.reportOrder;
        if (perItem) {
            row.item = line.item;
            row.location = line.location;
        } else {
            const bool itemShown = line.revenue == QLatin1String("MD") || client == QLatin1String("HOJI") ||
                                   client == QLatin1String("TRUO") || client == QLatin1String("QWT");
            row.item = itemShown ? line.item : QString();
        }
        // The mark is filled in only for per-item lines with a rate table, so no other line can
        // get the picture.
        if (!row.department.isEmpty() && client == QLatin1String("GASPO") && special == QLatin1String("1")) {
            row.specialPicture = true;
            if (!category)
                row.special = QStringLiteral("1");
        }

        // The rules get the amounts as fetched, while ApplyRoomLimit and ApplyDiscountRate work
        // from the row's two-decimal figures.
        const BilledLine billed{.revenue = line.revenue,
                                .reportItem = line.reportItem,
                                .charges = line.charges,
                                .phic = line.phic,
                                .seniorDiscount = line.seniorDiscount,
                                .stockHolder = line.stockHolder,
                                .gsisDiscount = line.gsisDiscount,
                                .wardRate =
                                    category && client == QLatin1String("PYO") ? line.wardRate : lang::Currency()};
        const LineRule rule{.clientCode = client,
                            .type = in.type,
                            .s1Type = in.s1Type,
                            .s2Type = in.s2Type,
                            .rate = rate,
                            .netOfPhic = row.netOfPhic};
        const lang::Currency discount = category ? CategoryLineDiscount(billed, rule) : LineDiscount(billed, rule);
        // Doctors' fees are totalled whether or not the line is a report item. The two roundings
        // differ on a tie: 2.345 becomes 2.34 for CF, from the line's own senior discount, and
        // 2.35 for other types.
        if (line.revenue == QLatin1String("MD"))
            Totals.profDiscount += in.type == QLatin1String("CF") ? lang::RoundHalfEven(line.seniorDiscount, 2)
                                                                  : lang::RoundHalfAway(discount, 2);
        if (line.reportItem == QLatin1String("Y")) {
            row.discount = discount;
            row.form = category ? DiscountForm::Cents : DiscountForm::Computed;
        }
        // Comes after the computed discount is stored, because the limit replaces it, and before
        // Totals.discount is added to, so that the total takes the limited figure.
        if (ModTOLV::IsAllowDiscountRange)
            ApplyRoomLimit(data, row, in.roomType, in.room, in.stayText, in.category);

        if (line.reportItem == QLatin1String("Y"))
            Totals.charges += line.charges;
        Totals.phic += line.phic;
        Totals.discount += row.ShownDiscount();
        rows.append(row);
    }
    return rows;
}

// Leaves the percentage in PerItemRate for the caller; zero or less means the item has no rate of
// its own.
bool DiscountEngine::IsDiscountPerItem(DiscountData& data, const QString& type, const QString& revenue,
                                       const QString& item)
{
    PerItemRate = data.Number(PerItemRateStatement(type, revenue, item), QStringLiteral("Rate"));
    return PerItemRate > 0;
}

// Replaces the discount of an RA line with one capped by the room's class. Other lines, and room
// types without a class, leave the row and the room figures untouched.
void DiscountEngine::ApplyRoomLimit(DiscountData& data, DiscountRow& row, const QString& type, const QString& room,
                                    const QString& stay, Category category)
{
    const QString roomClass = data.RoomClass(RoomClassStatement(type));
    if (row.revenue != QLatin1String("RA") || roomClass.isEmpty())
        return;
    const RoomSettings settings = data.Settings(DiscountSettingsStatement(type));
    RANoOfDays = settings.noOfDays;
    RABeyondDiscount = settings.beyondDiscount;
    const RoomLimit limit{.classRate = data.Amount(RoomClassRateStatement(roomClass), QStringLiteral("RoomClassRate")),
                          .roomRate = data.Amount(RoomRateStatement(room), QStringLiteral("RoomRate")),
                          .noOfDays = RANoOfDays};
    // Supplies and medicines cap at the lower rate; the rest by the stay's room days.
    const bool lowerRate = category == Category::Supplies || category == Category::Medicines;
    // The room days are queried only if RoomDiscountLimit calls the function passed to it; the
    // answer is also kept in RADays for the beyond step.
    const lang::Currency cap = lowerRate ? LowerRateLimit(limit) : RoomDiscountLimit(limit, [&] {
        RADays = data.Number(RoomDaysStatement(stay), QStringLiteral("TransDate"));
        return RADays;
    });
    lang::Currency discount = LimitedRoomDiscount(row.gross, row.phic, cap);
    // The beyond step compares the stay's room days with the beyond percentage itself, as the office set it.
    if (RABeyondDiscount != 0 && (lowerRate || RADays > RABeyondDiscount)) {
        // Worked out from the capped discount and added on top of it. With a setting of 20, a stay
        // of 25 days gets the addition and one of 20 days does not; supplies and medicines get it
        // whatever the days.
        RABeyondAmount = BeyondAmount(row.gross, row.phic, discount, RABeyondDiscount);
        discount += RABeyondAmount;
    }
    row.discount = discount;
    // Set here because a category row would otherwise be in the Cents form, or a row that is no
    // report item would have no form chosen for it.
    row.form = DiscountForm::Computed;
}

// Gives the report items a new rate and returns the adjusted total. It swaps each row's old share
// for the new one instead of summing afresh, so any part of the shown total that did not come from
// the rows is kept. With no rows the total comes back unchanged.
lang::Currency ApplyDiscountRate(QList<DiscountRow>& rows, double rate, lang::Currency shown)
{
    if (rows.isEmpty())
        return shown;
    lang::Currency total = shown;
    for (DiscountRow& row : rows) {
        if (!row.IsReportItem()) {
            row.discount.reset();
            continue;
        }
        // The old share must come off before the row's discount is overwritten. From a total of
        // 100.00, a row going from 20.00 to 30.00 passes through 80.00 and ends at 110.00.
        total = lang::RoundHalfAway(total - row.ShownDiscount(), 2);
        row.discount = RateDiscount(row.gross, row.phic, rate);
        // Must be set before ShownDiscount is read again, or the total would take the unrounded
        // amount.
        row.form = DiscountForm::Cents;
        total = lang::RoundHalfAway(row.ShownDiscount() + total, 2);
    }
    return total;
}

lang::Currency SumOfDiscounts(const QList<DiscountRow>& rows)
{
    lang::Currency sum;
    for (const DiscountRow& row : rows)
        sum += row.ShownDiscount();
    return sum;
}

// Writes the text cells alone; the special picture and mark are set by PaintRows, so repainting a
// single row does not touch them.
void PaintRow(ui::FlexGrid& grid, int k, const DiscountRow& row)
{
    grid.SetTextMatrix(k, colRevenue, row.revenue);
    grid.SetTextMatrix(k, colNetOfPhic, row.netOfPhic);
    grid.SetTextMatrix(k, colRate, lang::Format(row.rate, QStringLiteral("0.0000")));
    grid.SetTextMatrix(k, colDepartment, row.department);
    grid.SetTextMatrix(k, colGross, lang::PlainAmount(row.gross));
    grid.SetTextMatrix(k, colPhic, lang::PlainAmount(row.phic));
    grid.SetTextMatrix(k, colReportItem, row.reportItem);
    grid.SetTextMatrix(k, colReportOrder, row.reportOrder);
    grid.SetTextMatrix(k, colItem, row.item);
    grid.SetTextMatrix(k, colLocation, row.location);
    grid.SetTextMatrix(k, colDiscount, row.DiscountText());
}

void PaintRows(ui::FlexGrid& grid, const QList<DiscountRow>& rows)
{
    ui::FlexGrid::WindowMove own(grid);
    const bool discountGrid = grid.Cols() > colSpecial;
    // Grid row 0 holds the headings, so grid row k shows rows[k - 1].
    for (int k = 1; k <= rows.size(); ++k) {
        const DiscountRow& row = rows[k - 1];
        grid.AddItem(QString());
        PaintRow(grid, k, row);
        if (!row.department.isEmpty()) {
            // SetCellPicture names no cell and acts on the current one, so the row and column are
            // selected first.
            grid.SetRow(k);
            grid.SetCol(colSpecialPicture);
            if (row.specialPicture)
                grid.SetCellPicture(SpecialRatePicture());
            // The category grid has no colSpecial column, so the mark is written only where the
            // column exists.
            if (discountGrid && !row.special.isEmpty())
                grid.SetTextMatrix(k, colSpecial, row.special);
        }
    }
}

// Returns the message for the first rule broken, or null when the entry may stand. Equal amounts
// pass: 500 typed against a gross of 500 is accepted, while a running total of 1200 against a
// deduction of 1000 is refused. The messages are literals, so the caller must not free them.
const char* PhicShareRefusal(lang::Currency gross, lang::Currency typed, lang::Currency running,
                             lang::Currency deduction)
{
    if (typed > gross)
        return "PhilHealth Amount should not be greater than total charges.";
    if (typed < lang::Currency())
        return "Negative Amount is not allowed.";
    if (running > deduction)
        return "PHIC Breakdown cannot be greater than actual PHIC Deduction.";
    return nullptr;
}

lang::Currency DiscountWithPhic(const DiscountRow& row, lang::Currency phic)
{
    // The rate as the grid shows it, to four decimals of a percent.
    const double rate = lang::Round(row.rate, 4) * 0.01;
    // With a gross of 1000, a share of 300 and a rate of 20, a "Y" row gives 140 and any other
    // gives 200. The row itself is not changed, so the caller must store the result.
    return lang::RoundHalfEven(rate, row.netOfPhic == QLatin1String("Y") ? row.gross - phic : row.gross, 4);
}

} // namespace discounts
