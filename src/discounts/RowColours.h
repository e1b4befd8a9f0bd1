#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <map>

namespace ui {
class FlexGrid;
}

namespace discounts {

// The background colour and bold type of whole data rows of a flex grid, from column 1 on, as the package
// comparison marks them. The window that moves rows keeps the colours with their rows.
class RowColours : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit RowColours(ui::FlexGrid& grid);

    void Set(int row, const QColor& colour, bool bold);
    // The row's colour; invalid when the row has none.
    QColor Colour(int row) const;
    bool Bold(int row) const;
    // A row taken out: the colours of the rows below it move up with them.
    void RowRemoved(int row);
    void Clear();

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    ui::FlexGrid& grid_;
    std::map<int, std::pair<QColor, bool>> rows_;
};

} // namespace discounts
