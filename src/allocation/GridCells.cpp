#include "allocation/GridCells.h"

#include "lookup/ctlGrid.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <memory>
#include <optional>

namespace allocation {

lang::Currency Cells::Amount(int row, int col) const
{
    return lang::CurrencyOrZero(Text(row, col));
}

void Cells::SetAmount(int row, int col, lang::Currency amount)
{
    SetText(row, col, lang::GroupedAmount(amount));
}

QString TableCells::Text(int row, int col) const
{
    if (row < 0 || row >= rows_.size() || col < 0 || col >= rows_[row].size())
        return QString();
    return rows_[row][col];
}

void TableCells::SetText(int row, int col, const QString& text)
{
    if (row < 0 || col < 0)
        return;
    while (rows_.size() <= row)
        rows_.append(QStringList());
    QStringList& cells = rows_[row];
    while (cells.size() <= col)
        cells.append(QString());
    cells[col] = text;
}

int GridCells::Rows() const
{
    return grid_.Rows();
}

QString GridCells::Text(int row, int col) const
{
    return grid_.GetText(static_cast<short>(row), static_cast<short>(col));
}

void GridCells::SetText(int row, int col, const QString& text)
{
    grid_.SetText(static_cast<short>(row), static_cast<short>(col), text);
}

void KeepStoredAmounts(ctlGrid& grid, const QList<int>& columns, EntryRule further)
{
    // What the entry is kept as: the grid writes an entry through its own number form, so the cell is written
    // again with the exact cents once the grid has committed it.
    auto kept = std::make_shared<std::optional<QString>>();
    QObject::connect(
        &grid, &ctlGrid::ValidateEntry, &grid,
        [&grid, columns, kept, further](bool& cancel) {
            kept->reset();
            if (!columns.contains(grid.Col()))
                return;
            const std::optional<QString> stored = ui::StoredAmountText(grid.TextEntry(), ui::AmountLook::Grouped);
            if (stored && !(lang::CurrencyOrZero(*stored) < lang::Currency())) {
                const std::optional<QString> refusal =
                    further ? further(grid.Row(), grid.Col(), lang::CurrencyOrZero(*stored)) : std::nullopt;
                if (!refusal) {
                    *kept = *stored;
                    return;
                }
                cancel = true;
                ui::Guard([&refusal] { ui::MsgBox(*refusal, ui::vbExclamation); });
                return;
            }
            cancel = true;
            ui::Guard([] {
                ui::MsgBox(QStringLiteral("Please enter a valid amount!"), ui::vbCritical, QStringLiteral("MESSAGE"));
            });
        },
        Qt::DirectConnection);
    ui::Connect(&grid, &ctlGrid::AfterValidate, &grid, [&grid, kept] {
        if (*kept)
            grid.SetText(grid.Row(), grid.Col(), **kept);
        kept->reset();
    });
}

} // namespace allocation
