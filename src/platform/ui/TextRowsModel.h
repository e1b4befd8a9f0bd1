#pragma once

#include "platform/lang/LargeArrays.h"
#include "platform/ui/ListHelpers.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QTreeView;

namespace ui {

// The rows of a long list kept as text, compactly: the characters of every cell in large shared blocks and
// eight bytes a cell to find them, so that a search listing hundreds of thousands of rows costs little
// beyond its text. A packed listing (db::Connection::OpenListing) given to an empty list is not copied at
// all: the list reads its rows in place, and makes a cell's text only when it is shown. Shown by a ui::LongListView;
// sorting reorders an index of the rows, never the rows. Rows are numbered in the order shown (0-based),
// columns from 0.
class TextRowsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TextRowsModel(QObject* parent = nullptr);
    ~TextRowsModel() override;

    // Empties the list (giving back the memory its rows held) and gives it these headings.
    void SetColumns(std::span<const ListColumn> columns);
    // Empties the list and gives back to the system the memory its rows held.
    void Clear();
    // Adds the rows of rs from its current row to its end (rs is left at EOF), as ui::FillList does for a
    // tree widget: each column's cell is the text of its field, with the icon and the progress of the
    // options. The rows appear at once when all are read; a failing read adds none. Returns the rows added.
    // The packed rows of a listing read from its first row into an empty list stay the listing's: the list
    // shares them (closing rs leaves them to the list) and releases none of them, whatever the options say.
    int Fill(db::Recordset& rs, const ListFillOptions& options = {});

    QString Text(int row, int column) const;
    // The key of the row's icon ("" for none).
    QString IconKey(int row) const;
    QString HeaderText(int column) const;
    // The key of the column header's icon ("" for none) and its setting.
    QString HeaderIconKey(int column) const;
    void SetHeaderIcon(int column, const QString& key, const QIcon& icon);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Orders the rows by the text of a column, case-sensitively, rows of equal text keeping their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Header {
        QString text;
        QString field;
        QString iconKey;
        QIcon icon;
    };
    // Where a cell's characters stand: block (upper 17 bits) and offset in it (lower 15 bits), and length.
    struct Cell {
        quint32 place;
        quint32 length;
    };
    QStringView cellView(quint32 storedRow, int column) const;
    QString cellText(quint32 storedRow, int column) const;
    void appendCell(QStringView text);
    quint8 iconOf(const QString& key, const QHash<QString, QIcon>& icons) const;
    quint8 rowIcon(quint32 storedRow) const;
    int fillInPlace(db::Recordset& rs, const QList<int>& fields, const ListFillOptions& options);
    void copyListingRows();
    void releaseRows();
    class SortTexts;

    QList<Header> headers_;
    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    qsizetype blockUsed_ = 0;          // characters used in the last block
    std::vector<Cell> cells_;          // stored row by row
    lang::LargeVector<quint32> shown_; // stored row of each shown row
    // Per stored row: 0 for none, else 1 + the index in iconKeys_ (kIconUnknown: not asked for yet).
    mutable std::vector<quint8> rowIcons_;
    mutable QStringList iconKeys_;
    mutable QList<QIcon> icons_;
    // A listing read in place: stored row r is its row r, and packedFields_ its column of each heading. A
    // row's icon is asked for the first time it is wanted, of iconReader_ (the listing's clone) at the row.
    std::shared_ptr<const db::PackedRows> packed_;
    QList<int> packedFields_;
    std::function<QString(const db::Recordset&)> iconKeyOf_;
    QHash<QString, QIcon> iconsOfKeys_;
    mutable db::Recordset iconReader_;
};

// A click on list column `column` (1-based, in range): flips that column's order in
// descendingByColumn[column], sorts the rows by the column, and marks its header "ArrowDown" or
// "ArrowUp" and every other header "Blank", each with the icon iconOf gives for the key.
void SortByClickedColumn(TextRowsModel& model, int column, bool* descendingByColumn,
                         const std::function<QIcon(const QString&)>& iconOf);

} // namespace ui
