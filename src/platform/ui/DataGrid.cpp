/*
 * Shows a recordset as a read-only table that is addressed by row and column number. SetDataSource
 * hands the recordset to an internal model, which the view then asks for counts, texts and
 * alignment. The public accessors check their indexes and throw std::out_of_range before they
 * reach the model, whose own cell access has no row check. Captions are a separate copy of the
 * column names, so renaming one leaves the data alone.
 */
#include "platform/ui/DataGrid.h"

#include "platform/ui/Twips.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>

#include <stdexcept>

namespace ui {

// Adapts a recordset to Qt's model interface. The view relies on the counts staying the same
// between resets, so the recordset is to be replaced through bind.
class RecordsetModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    db::Recordset recordset;
    QStringList captions;

    const db::ResultSet& data() const { return recordset.Data(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A table has no child rows, so a valid parent gives 0. A recordset that is not open also
        // counts as empty, and its data is not touched.
        return parent.isValid() || !recordset.IsOpen() ? 0 : static_cast<int>(data().rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() || !recordset.IsOpen() ? 0 : static_cast<int>(data().columns.size());
    }
    QVariant value(int row, int col) const
    {
        const auto& cells = data().rows[row];
        // A row may hold fewer cells than there are columns; the rest read as null and show blank.
        // The row itself must exist.
        return col < cells.size() ? cells[col] : QVariant();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return DataGrid::DisplayText(value(index.row(), index.column()));
        if (role == Qt::TextAlignmentRole) {
            const QVariant v = value(index.row(), index.column());
            // The type of the value decides, not its look: the integer 7 goes to the right, the
            // text "7" to the left.
            const bool number =
                v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
            return QVariant::fromValue((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // Rows are numbered from 1 in the heading, while the row arguments of the grid count from
        // 0.
        if (orientation == Qt::Vertical)
            return section + 1;
        return captions.value(section);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void bind(const db::Recordset& source)
    {
        // The swap happens inside a model reset, so the view drops its old indexes and counts.
        // Afterwards Row() gives -1 until a cell becomes current.
        beginResetModel();
        recordset = source;
        // Captions start again from the column names, so any set by SetColumnCaption must be set
        // again after a new data source.
        captions = recordset.IsOpen() ? data().columns : QStringList();
        endResetModel();
    }
    void captionChanged(int col) { emit headerDataChanged(Qt::Horizontal, col, col); }
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    model_ = new RecordsetModel(this);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setWordWrap(false);
}

DataGrid::~DataGrid() = default;

void DataGrid::SetDataSource(const db::Recordset& recordset)
{
    model_->bind(recordset);
}

const db::Recordset& DataGrid::DataSource() const
{
    return model_->recordset;
}

int DataGrid::Rows() const
{
    return model_->rowCount();
}

int DataGrid::Cols() const
{
    return model_->columnCount();
}

void DataGrid::CheckCell(int row, int col) const
{
    // Must come before the model is read, since the model indexes its rows unchecked. In an empty
    // grid this refuses even cell 0, 0.
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        throw std::out_of_range("Subscript out of range");
}

QVariant DataGrid::Value(int row, int col) const
{
    CheckCell(row, col);
    return model_->value(row, col);
}

QString DataGrid::Text(int row, int col) const
{
    return DisplayText(Value(row, col));
}

QString DataGrid::ColumnCaption(int col) const
{
    if (col < 0 || col >= Cols())
        throw std::out_of_range("Subscript out of range");
    return model_->captions.value(col);
}

void DataGrid::SetColumnCaption(int col, const QString& caption)
{
    if (col < 0 || col >= Cols())
        throw std::out_of_range("Subscript out of range");
    model_->captions[col] = caption;
    // The view repaints a heading only when told that it changed.
    model_->captionChanged(col);
}

int DataGrid::ColumnWidth(int col) const
{
    if (col < 0 || col >= Cols())
        throw std::out_of_range("Subscript out of range");
    return ToTwips(columnWidth(col));
}

void DataGrid::SetColumnWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        throw std::out_of_range("Subscript out of range");
    // A width of 0 hides the column and any other shows it. The size is set only for a positive
    // width, so a hidden column is not given a size of 0.
    setColumnHidden(col, twips == 0);
    if (twips > 0)
        setColumnWidth(col, Twips(twips));
}

int DataGrid::Row() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void DataGrid::SetRow(int row)
{
    if (row < 0 || row >= Rows())
        throw std::out_of_range("Subscript out of range");
    // The current column is kept, or column 0 taken when nothing is current. Moving to a different
    // cell raises RowColChange through currentChanged, just as a click does.
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model_->index(row, col));
}

QString DataGrid::DisplayText(const QVariant& value)
{
    // Nulls are caught before the type is looked at, because a null value can still carry a type
    // such as bool and would show as "False".
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // A time of exactly midnight is taken as a date without a time and left out; 14:30 shows
        // as "2:30:00 PM" after the date.
        if (moment.time() == QTime(0, 0))
            return moment.date().toString(QStringLiteral("MM/dd/yyyy"));
        return moment.toString(QStringLiteral("MM/dd/yyyy h:mm:ss AP"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base class comes first so that the view has finished its own update when a RowColChange
    // handler runs.
    QTableView::currentChanged(current, previous);
    if (current != previous)
        emit RowColChange();
}

void DataGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // Raised for a release anywhere in the view's cell area, on a cell or not, so Row() may be -1
    // in a handler. A double click gives Click, DblClick and Click again, as the second release
    // also arrives here.
    emit Click();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}

} // namespace ui
