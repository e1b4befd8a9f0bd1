#pragma once

#include "platform/lang/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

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

} // namespace allocation
