#pragma once

#include <QString>

#include <optional>

class QLineEdit;

// The one rule of every box a clerk types an amount into: the box shows what will be stored. An amount is
// stored to the cent, so a typed amount is shown at two decimals as soon as the box is left ("100.125" shows
// and stores 100.13, "0.005" 0.01), and text that is no amount the money type holds ("-", letters, "1e15")
// is refused with the box unchanged. What a window then refuses (a negative amount, more than is owed) is
// the window's own rule.
namespace ui {

enum class AmountLook {
    Plain,  // "1000.50", as a box whose text goes to the statement as it stands
    Grouped // "1,000.50"
};

// The text the box must show for what was typed: "" for a blank box; an amount at two decimals, a half
// going away from zero; nothing for text that is no amount or beyond the money range.
std::optional<QString> StoredAmountText(const QString& typed, AmountLook look = AmountLook::Plain);

// Rewrites the box to StoredAmountText of its text; false, the box untouched, when that is nothing.
bool ShowStoredAmount(QLineEdit* box, AmountLook look = AmountLook::Plain);

} // namespace ui
