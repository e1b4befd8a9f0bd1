#pragma once

#include "platform/lang/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ctlGrid;

// The cells of an entry grid as the batch arithmetic sees them: text in rows 1 to Rows - 1 (row 0
// holds the headings), amounts read back as typed text is (text that is not numeric counts as 0) and
// written in the workstation's number form ("#,##0.00").
namespace allocation {

class Cells {
public:
    virtual ~Cells() = default;
    // Rows, the heading row included.
    virtual int Rows() const = 0;
    virtual QString Text(int row, int col) const = 0;
    virtual void SetText(int row, int col, const QString& text) = 0;

    lang::Currency Amount(int row, int col) const;
    void SetAmount(int row, int col, lang::Currency amount);
};

// Cells kept in memory (the rules' tests, and nowhere else needed).
class TableCells final : public Cells {
public:
    // One QStringList per row, row 0 the headings; missing cells read "".
    explicit TableCells(QList<QStringList> rows) : rows_(std::move(rows)) {}
    int Rows() const override { return static_cast<int>(rows_.size()); }
    QString Text(int row, int col) const override;
    void SetText(int row, int col, const QString& text) override;

private:
    QList<QStringList> rows_;
};

// The cells of a window's entry grid.
class GridCells final : public Cells {
public:
    explicit GridCells(ctlGrid& grid) : grid_(grid) {}
    int Rows() const override;
    QString Text(int row, int col) const override;
    void SetText(int row, int col, const QString& text) override;

private:
    ctlGrid& grid_;
};

// What a window refuses of an amount its grid's cell would keep, beyond the typed-amount rule: the message to show
// (exclamation icon, no title), or nothing when the amount passes.
using EntryRule = std::function<std::optional<QString>(int row, int col, lang::Currency amount)>;

// The amount columns of an entry grid follow the one rule of a typed amount: an entry is kept as the cents it
// stores, in the grid's number form ("#,##0.00"), or refused (no amount, beyond the money range, below zero)
// with a message, the cell keeping what it held and the editor left on it to mend. `further` is the window's own
// rule for the amount (more than is owed, nothing paid), refused the same way.
void KeepStoredAmounts(ctlGrid& grid, const QList<int>& columns, EntryRule further = {});

} // namespace allocation
