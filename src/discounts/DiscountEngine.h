#pragma once

#include "discounts/DiscountRules.h"
#include "platform/lang/Currency.h"

#include <QList>
#include <QPixmap>
#include <QString>

#include <optional>

namespace ui {
class FlexGrid;
}

// The discount engine of the discount computation: it turns a stay's billed lines into discount rows, one
// per line, with the totals and the room-accommodation settings that the window shows and saves. It reads
// the database through DiscountData and knows no widget; the window paints its rows into the grid. It lives
// as long as the window object, so its settings keep their last look-up between openings.
namespace discounts {

// Columns of the discount grid.
enum DiscountColumn {
    colRevenue = 0,
    colDepartment = 1,
    colGross = 2,
    colPhic = 3,
    colReportItem = 4,
    colReportOrder = 5,
    colDiscount = 6,
    colNetOfPhic = 7,
    colRate = 8,
    colItem = 9,
    colLocation = 10,
    colSpecialPicture = 11,
    colSpecial = 12,
};

// The one yield of the discount and package windows: pending paints run while user input waits, so that
// no click re-enters the pass or the move that yields.
void YieldToPainting();

// The picture that marks a line at its special rate, in the grid and in the window's legend.
QPixmap SpecialRatePicture();

// Lays the discount grid out: its header row and one empty row.
void InitDiscountGrid(ui::FlexGrid& grid);
// Lays a category grid of "Sub Per Item" out: the discount grid's columns but the hidden special mark.
void InitCategoryGrid(ui::FlexGrid& grid);

// How a row's discount is written in the grid, which the save's filter reads: as computed ("250", "0"), or
// at two decimals ("250.00", "0.00") once a rate step, a category or a hand edit wrote it.
enum class DiscountForm {
    Computed,
    Cents
};

// One row of the discount grid.
struct DiscountRow {
    QString revenue;
    QString department; // as shown: a report item's description indented
    lang::Currency gross;
    lang::Currency phic;
    QString reportItem;
    QString reportOrder;
    std::optional<lang::Currency> discount; // none on a line that is no report item
    DiscountForm form = DiscountForm::Computed;
    QString netOfPhic;
    double rate = 0; // percent
    QString item;
    QString location;
    bool specialPicture = false;
    QString special; // "1" on a line at its special rate, where the grid keeps it

    bool IsReportItem() const { return reportItem.trimmed() == QLatin1String("Y"); }
    // The discount cell's text ("" without a discount).
    QString DiscountText() const;
    // The discount cell read as the grid shows it (0 without one).
    lang::Currency ShownDiscount() const;
};

// The totals of one computation.
struct DiscountTotals {
    lang::Currency discount;
    lang::Currency charges;
    lang::Currency phic;
    lang::Currency profDiscount;
    lang::Currency vat;
};

// One line of a discount search, as the engine reads it.
struct SearchedLine {
    QString revenue;
    QString reportItem;
    QString item;
    QString isSpecial;
    QString description;
    QString reportOrder;
    QString location;
    lang::Currency charges;
    lang::Currency phic;
    lang::Currency seniorDiscount;
    lang::Currency stockHolder;
    lang::Currency gsisDiscount;
    lang::Currency wardRate;
    lang::Currency computedVat;
};

// The room accommodation's settings of a discount type.
struct RoomSettings {
    double noOfDays = 0;
    double beyondDiscount = 0; // not money: a percentage
};

// What the engine reads of the database, each look-up by the statement the window sends for it.
class DiscountData {
public:
    virtual ~DiscountData() = default;
    virtual QList<RateRow> Rates(const QString& statement) = 0;
    virtual void Execute(const QString& statement) = 0;
    virtual QList<SearchedLine> Lines(const QString& statement) = 0;
    // The room class the type's RA rate row is ticked for ("A" to "E"), "" for none.
    virtual QString RoomClass(const QString& statement) = 0;
    virtual RoomSettings Settings(const QString& statement) = 0;
    // The first row's column as an amount or a number, 0 without a row.
    virtual lang::Currency Amount(const QString& statement, const QString& field) = 0;
    virtual double Number(const QString& statement, const QString& field) = 0;
};

// The logged-in session's database.
class SessionDiscountData final : public DiscountData {
public:
    QList<RateRow> Rates(const QString& statement) override;
    void Execute(const QString& statement) override;
    QList<SearchedLine> Lines(const QString& statement) override;
    QString RoomClass(const QString& statement) override;
    RoomSettings Settings(const QString& statement) override;
    lang::Currency Amount(const QString& statement, const QString& field) override;
    double Number(const QString& statement, const QString& field) override;
};

// What one computation reads of the window.
struct ComputeInputs {
    QString stay;     // IDNUM
    QString stayText; // the stay number as the window shows it
    QString account;
    QString room;
    QString type;     // the discount type code
    QString roomType; // the type's code as the room-accommodation look-ups take it
    QString s1Type;
    QString s2Type;
    double rate = 0; // a fraction
    bool perItem = false;
    bool includeVat = false;
    // A category of "Sub Per Item": its own search, rule set and room limit, always per item.
    Category category = Category::None;
};

class DiscountEngine {
public:
    // Form-level settings of the room-accommodation limit and the per-item rate: zero at the first load,
    // then changed only by their look-ups.
    double PerItemRate = 0;
    double RANoOfDays = 0;
    double RABeyondDiscount = 0; // not money: the beyond step's percentage
    lang::Currency RABeyondAmount;
    double RADays = 0;

    // Totals of the last computation.
    DiscountTotals Totals;

    // The rows of the stay's billed lines, and the totals.
    QList<DiscountRow> ComputeDiscount(DiscountData& data, const ComputeInputs& in);

    bool IsDiscountPerItem(DiscountData& data, const QString& type, const QString& revenue, const QString& item);
    // The room-accommodation limit on one row (a no-op on any other line or a type without a room class).
    void ApplyRoomLimit(DiscountData& data, DiscountRow& row, const QString& type, const QString& room,
                        const QString& stay, Category category = Category::None);
};

// Recomputes the "Y" rows at a new rate (the others lose their discount) and returns the discount total
// moved by each row's change; `shown` is the total before. Rows stay as they are when the grid holds no line.
lang::Currency ApplyDiscountRate(QList<DiscountRow>& rows, double rate, lang::Currency shown);
// The sum of the rows' discounts as the grid shows them.
lang::Currency SumOfDiscounts(const QList<DiscountRow>& rows);

// A PhilHealth share typed on a row of that gross: the refusal's text, or nullptr when it is taken.
// `running` is the breakdown's running total with the share in it, `deduction` the stay's deduction.
const char* PhicShareRefusal(lang::Currency gross, lang::Currency typed, lang::Currency running,
                             lang::Currency deduction);
// The row's discount with a new PhilHealth share: its rate on the gross, net of the share where the row
// says so, to four decimals.
lang::Currency DiscountWithPhic(const DiscountRow& row, lang::Currency phic);

// Paints the rows into a grid just laid out, from its row 1; a row's cells again after an edit.
void PaintRows(ui::FlexGrid& grid, const QList<DiscountRow>& rows);
void PaintRow(ui::FlexGrid& grid, int gridRow, const DiscountRow& row);

} // namespace discounts
