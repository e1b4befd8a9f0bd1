/*
 * Builds parts of a browse window and fills its grids and list views from query results. For a
 * list view, SetListColumns empties it and sets the headings; FillList then finds the field
 * positions through ListFields and lets ForEachListedRow walk the recordset, choosing rows,
 * finding icon keys and driving ProgressSteps. Icon keys are kept under kIconKeyRole on rows and
 * headers, where HeaderIconKey reads back what SortByClickedColumn stored. ClearList empties a
 * list and, under glibc, may hand heap pages back to the system.
 */
#include "platform/ui/ListHelpers.h"

#include "platform/lang/Conversions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QElapsedTimer>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#if defined(__GLIBC__)
#include <atomic>
#include <malloc.h>
#endif

namespace ui {

QString CellText(const QVariant& value)
{
    return value.isNull() ? QString() : lang::ToText(value);
}

void EmphasizeTitle(QLabel& title)
{
    QFont font = title.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title.setFont(font);
}

SearchLine AddSearchLine(QVBoxLayout& layout, QWidget& parent)
{
    auto* line = new QHBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("&Search"), &parent);
    auto* search = new QLineEdit(&parent);
    search->setObjectName(QStringLiteral("txtSearch"));
    // The buddy makes Alt+S, from the label's mnemonic, move the focus into the search box.
    searchLabel->setBuddy(search);
    auto* mode = new QLabel(QStringLiteral("( VIEW )"), &parent);
    mode->setObjectName(QStringLiteral("lblMode"));
    line->addWidget(searchLabel);
    line->addWidget(search, 1);
    line->addStretch();
    line->addWidget(mode);
    layout.addLayout(line);
    return {line, search, mode};
}

RecordList AddRecordList(QVBoxLayout& layout, QWidget& parent, int minimumHeight)
{
    auto* grid = new FlexGrid(&parent);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->SetSelectionMode(FlexGrid::flexSelectionByRow);
    grid->setMinimumHeight(minimumHeight);
    layout.addWidget(grid, 1);
    auto* record = new QHBoxLayout;
    record->addWidget(new QLabel(QStringLiteral("Record No."), &parent));
    auto* recordNum = new QLabel(&parent);
    recordNum->setObjectName(QStringLiteral("lblRecordNum"));
    recordNum->setMinimumWidth(220);
    record->addWidget(recordNum);
    record->addStretch();
    layout.addLayout(record);
    return {grid, recordNum};
}

void BindGrid(FlexGrid& grid, const db::ResultSet& result, bool leadingFixedColumn)
{
    const int offset = leadingFixedColumn ? 1 : 0;
    // The caller's painting state is put back at the end, so a fill nested in a larger update does
    // not turn painting on early.
    const bool redraw = grid.Redraw();
    grid.SetRedraw(false);
    grid.SetRows(1);
    grid.SetCols(std::max<int>(result.columns.size() + offset, 1 + offset));
    grid.SetFixedRows(1);
    grid.SetFixedCols(offset);
    grid.Clear();
    for (int c = 0; c < result.columns.size(); ++c)
        grid.SetTextMatrix(0, c + offset, result.columns[c]);
    // One heading row plus at least one data row: 0 result rows give 2 grid rows, 5 give 6.
    grid.SetRows(std::max<int>(result.rows.size(), 1) + 1);
    for (int r = 0; r < result.rows.size(); ++r) {
        const auto& row = result.rows[r];
        for (int c = 0; c < row.size(); ++c)
            grid.SetTextMatrix(r + 1, c + offset, CellText(row[c]));
    }
    grid.SetRedraw(redraw);
}

void ShowRow(FlexGrid& grid, int row)
{
    grid.SetRow(row);
    // Must follow SetRow, since making the row current can itself scroll the view sideways.
    grid.horizontalScrollBar()->setValue(0);
}

void GiveBackFreedMemory()
{
#if defined(__GLIBC__)
    // A long list leaves its many small blocks free inside the heap, where the system cannot take them
    // back; hand the free pages back so that the memory of a big search goes with its rows. A few tens of
    // megabytes stay for the next search, which would otherwise fault in fresh pages for all of its rows.
    // The heap's free bytes count the pages already handed back too, so the mark is what lay free after the last
    // hand-back (or the least free since, as blocks are used again): only more than the kept megabytes freed beyond it
    // are handed back. Walking the whole heap again at every list emptied, with nothing new to hand back, was a tenth
    // of a test program's time.
    constexpr size_t kKeptForReuse = size_t(32) << 20;
    static std::atomic<size_t> mark{0};
    const size_t freeBytes = mallinfo2().fordblks;
    if (freeBytes < mark)
        mark = freeBytes;
    // With a mark of 10 MB, up to 42 MB may lie free before the heap is trimmed; the mark is then
    // measured afresh.
    if (freeBytes > mark + kKeptForReuse) {
        malloc_trim(0);
        mark = mallinfo2().fordblks;
    }
#endif
}

void ClearList(QTreeWidget& list)
{
    // Read before clear(), which would leave the count at 0; a list that was already empty skips
    // the heap query.
    const bool hadRows = list.topLevelItemCount() > 0;
    list.clear();
    if (hadRows)
        GiveBackFreedMemory();
}

void SetListColumns(QTreeWidget& list, std::span<const ListColumn> columns)
{
    ClearList(list);
    list.setColumnCount(int(columns.size()));
    auto* header = new QTreeWidgetItem;
    for (int c = 0; c < int(columns.size()); ++c)
        header->setText(c, QLatin1String(columns[c].heading));
    // The list takes ownership of the header item and deletes the one it replaces.
    list.setHeaderItem(header);
    for (int c = 0; c < int(columns.size()); ++c)
        list.setColumnWidth(c, Twips(columns[c].widthTwips));
}

QList<int> ListFields(const db::Recordset& rs, std::span<const ListColumn> columns)
{
    // Names are looked up once here, in column order, so that a fill reads each cell by position
    // instead of searching by name for every row.
    QList<int> fields;
    for (const ListColumn& column : columns)
        fields.append(rs.FieldIndex(QLatin1String(column.field)));
    return fields;
}

ProgressSteps::ProgressSteps(QProgressBar* bar) : bar_(bar), since_(std::make_unique<QElapsedTimer>())
{
    // Started at construction, so the first move short of 100 also waits out the full interval.
    since_->start();
    if (bar_) {
        bar_->setRange(0, 100);
        bar_->setValue(0);
        bar_->show();
    }
}

ProgressSteps::~ProgressSteps()
{
    if (bar_)
        bar_->hide();
}

void ProgressSteps::Move(qint64 done, qint64 total)
{
    if (!bar_)
        return;
    // Rounds down, so 299 of 300 gives 99 and 100 comes only once done reaches total; the floor of
    // 1 prevents a division by zero.
    const int step = int(done * 100 / std::max<qint64>(total, 1));
    if (step != shown_ && (step == 100 || since_->elapsed() >= kProgressStepMs)) {
        shown_ = step;
        bar_->setValue(step);
        since_->restart();
    }
}

int ForEachListedRow(db::Recordset& rs, const ListFillOptions& options,
                     const std::function<void(const QString& iconKey)>& addRow)
{
    // Counts the rows still ahead: 10 records at position 4 leave 10 - 3 = 7. A position of 0 or
    // below counts as nothing passed.
    const int total = std::max(rs.RecordCount() - std::max(rs.AbsolutePosition() - 1, 0), 1);
    ProgressSteps progress(options.progress);
    int handed = 0;
    qint64 read = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Counts rows read, not rows listed, so the bar still reaches its end when rowWanted turns
        // rows down.
        progress.Move(++read, total);
        if (!options.rowWanted || options.rowWanted(rs)) {
            addRow(options.rowIconKey ? options.rowIconKey(rs) : QString());
            ++handed;
        }
        // Comes after the callbacks, which read the current row's values, and also releases rows
        // that were not wanted.
        if (options.releaseRows)
            rs.ReleaseRow();
    }
    return handed;
}

int FillList(QTreeWidget& list, db::Recordset& rs, std::span<const ListColumn> columns, const ListFillOptions& options)
{
    const QList<int> fields = ListFields(rs, columns);
    QList<QTreeWidgetItem*> items;
    items.reserve(std::max(rs.RecordCount() - std::max(rs.AbsolutePosition() - 1, 0), 0));
    try {
        ForEachListedRow(rs, options, [&](const QString& key) {
            auto* item = new QTreeWidgetItem;
            // Stored before its cells are read, so that an exception from FieldText or the icon
            // lookup still finds the item in the list to delete.
            items.append(item);
            for (int c = 0; c < int(fields.size()); ++c)
                item->setText(c, rs.FieldText(fields[c]));
            if (!key.isEmpty()) {
                item->setIcon(0, options.icons.value(key));
                item->setData(0, kIconKeyRole, key);
            }
        });
    } catch (...) {
        // Until addTopLevelItems the items have no owner; they are freed here and the error goes
        // on to the caller, with the list itself untouched.
        qDeleteAll(items);
        throw;
    }
    list.addTopLevelItems(items);
    return int(items.size());
}

// The flag array is indexed by the 1-based column, so it needs columnCount + 1 entries, while Qt's
// columns count from 0. With column 2 and its flag false, the flag becomes true, Qt column 1 is
// sorted descending and gets "ArrowDown": a column whose flag starts false sorts descending on its
// first click.
void SortByClickedColumn(QTreeWidget& list, int column, bool* descendingByColumn,
                         const std::function<QIcon(const QString&)>& iconOf)
{
    const bool descending = !descendingByColumn[column];
    descendingByColumn[column] = descending;
    list.sortItems(column - 1, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    QTreeWidgetItem* header = list.headerItem();
    for (int c = 0; c < list.columnCount(); ++c) {
        const QString key = c == column - 1 ? (descending ? "ArrowDown" : "ArrowUp") : "Blank";
        header->setIcon(c, iconOf(key));
        header->setData(c, kIconKeyRole, key);
    }
}

QString HeaderIconKey(const QTreeWidget* list, int column)
{
    // A header that was never given a key yields an empty string too, as its data is an invalid
    // QVariant.
    return list ? list->headerItem()->data(column - 1, kIconKeyRole).toString() : QString();
}

} // namespace ui
