#pragma once

#include "discounts/DiscountRules.h"

#include <QPixmap>
#include <QString>

namespace ui {
class FlexGrid;
}

// The discount engine of the discount computation: it fills the discount grid, one row per billed line of
// the stay, and keeps the totals and the room-accommodation settings that the window shows and saves.
// It lives as long as the window object, so its settings keep their last look-up between openings.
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
    double RABeyondDiscount = 0;
    double RABeyondAmount = 0;
    double RADays = 0;

    // Totals of the last computation.
    double TotalDiscount = 0;
    double TotalCharges = 0;
    double TotalPHIC = 0;
    double TotalProfDiscount = 0;
    double TotalVat = 0;

    // Fills the grid (just laid out by InitDiscountGrid, or InitCategoryGrid for a category) and the totals.
    void ComputeDiscount(ui::FlexGrid& grid, const ComputeInputs& in);

    // The look-ups of the discount settings.
    QString GetRoomClassID(const QString& type);
    void DiscountSettings(const QString& type);
    double GetRoomClassRate(const QString& roomClass);
    double GetRoomRate(const QString& room);
    double GetRADays(const QString& stay);
    bool IsDiscountPerItem(const QString& type, const QString& revenue, const QString& item);

    // The room-accommodation limit on one row (a no-op on any other line or a type without a room class).
    void ApplyRoomLimit(ui::FlexGrid& grid, int row, const QString& type, const QString& room, const QString& stay,
                        Category category = Category::None);
};

// Recomputes the "Y" rows at a new rate and returns the discount box's new text; `discountBox` is its old text.
QString ApplyDiscountRate(ui::FlexGrid& grid, double rate, const QString& discountBox);
// The sum of the grid's discount column.
double SumOfDiscounts(const ui::FlexGrid& grid);

} // namespace discounts
