#pragma once

#include <QTableView>

namespace ui {

// A list view in report mode over a model of rows (a TextRowsModel), for lists that can hold every stay of
// the hospital. It looks and answers the keyboard as the program's other list views do (whole rows
// selected, headers left-aligned and clickable, Home and End the first and last row, Left and Right
// scrolling), but keeps no layout of its own per row: every row has the height of the first (as a list
// of rows of one kind draws them), so showing, measuring or sorting hundreds of thousands of rows costs
// no pass over them and no memory per row.
class LongListView : public QTableView {
    Q_OBJECT

public:
    explicit LongListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void changeEvent(QEvent* event) override;

private:
    void fitRowHeight();
};

} // namespace ui
