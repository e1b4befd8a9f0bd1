#pragma once

#include "platform/db/Recordset.h"

#include <QTableView>

namespace ui {

class RecordsetModel;

// A read-only grid bound to a recordset: one column per field, captioned with the field's name,
// one row per record. Rows and columns are numbered from 0. Binding copies nothing: the grid
// shares the recordset's rows.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Binds the grid to a recordset (a closed one empties the grid).
    void SetDataSource(const db::Recordset& recordset);
    const db::Recordset& DataSource() const;

    int Rows() const;
    int Cols() const;
    // The value and the text shown of a cell; a bad row or column raises std::out_of_range.
    QVariant Value(int row, int col) const;
    QString Text(int row, int col) const;

    QString ColumnCaption(int col) const;
    void SetColumnCaption(int col, const QString& caption);
    int ColumnWidth(int col) const; // twips
    void SetColumnWidth(int col, int twips);

    // The current row, -1 when none.
    int Row() const;
    void SetRow(int row);

    // How a value is shown: "" for NULL, dates as MM/dd/yyyy (with the time when there is one).
    static QString DisplayText(const QVariant& value);

signals:
    void Click();
    void DblClick();
    void RowColChange();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void CheckCell(int row, int col) const;
    RecordsetModel* model_ = nullptr;
};

} // namespace ui
