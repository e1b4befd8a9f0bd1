#pragma once

#include <QString>

#include <optional>

class QLineEdit;

// The one rule of every box or cell a clerk types a count into (a number of payments, a quantity), whose save writes
// it into an int column: a count is a whole number written as one, digits with a minus sign at most, that the column
// holds. "2.5", "1e1", "1.2.3", "12x" and 3000000000 are no count: the window refuses them naming the box, nothing
// stored, rather than the save keeping a count the clerk never saw (0, or the number cut short). What a window then
// refuses (no payments at all, a count below one) is the window's own rule.
namespace ui {

// The count `typed` stands for: nothing for a blank box, text that is no whole number, or a whole number beyond
// what an int column holds.
std::optional<int> CountOf(const QString& typed);

// Rewrites the box to the count it stands for ("  007" shows "7"); false, the box untouched, when it holds none.
bool ShowStoredCount(QLineEdit* box);

} // namespace ui
