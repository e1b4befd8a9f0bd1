#pragma once

#include <QString>

namespace ui {
class FlexGrid;
}

// The item look-up of an entry grid's row, shared by the windows that post ledger lines: the row's
// department code chooses the code-search listing (an exam department's own, else the other revenues of
// that section); the picked item is refused when another row already carries it under the same code.
namespace posting {

enum class ExamLookUp {
    NotTaken,  // nothing picked, or the listing failed (its message shown)
    Duplicate, // picked, but another row has it: "Exam already selected." shown, the row unchanged
    Taken      // the row's item code, description, price and price-entry flag written
};

// Looks up `criteria` for row `row` of an entry grid laid out as posting's (posting::EntryColumn), at the
// price of `rateClass`. A listing retried without criteria empties `criteria`.
ExamLookUp LookUpExam(ui::FlexGrid& grid, int row, const QString& rateClass, QString& criteria);

// Whether a row other than `row` holds `itemCode` under `deptCode`.
bool IsExamSelected(const ui::FlexGrid& grid, int row, const QString& deptCode, const QString& itemCode);

} // namespace posting
