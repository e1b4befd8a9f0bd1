#include "platform/ui/TextRowsModel.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace ui {

namespace {

// Characters of a block: 64 KB, small enough to come from the heap's free space, where the rows of the
// result the list is read from are given back while the list fills.
constexpr int kOffsetBits = 15;
constexpr qsizetype kBlockChars = qsizetype(1) << kOffsetBits;

} // namespace

TextRowsModel::TextRowsModel(QObject* parent) : QAbstractTableModel(parent)
{
}

TextRowsModel::~TextRowsModel() = default;

void TextRowsModel::releaseRows()
{
    const bool hadRows = !cells_.empty();
    std::vector<std::unique_ptr<char16_t[]>>().swap(blocks_);
    std::vector<Cell>().swap(cells_);
    std::vector<quint32>().swap(shown_);
    std::vector<quint8>().swap(rowIcons_);
    iconKeys_.clear();
    icons_.clear();
    blockUsed_ = 0;
    if (hadRows)
        GiveBackFreedMemory();
}

void TextRowsModel::Clear()
{
    beginResetModel();
    releaseRows();
    endResetModel();
}

void TextRowsModel::SetColumns(std::span<const ListColumn> columns)
{
    beginResetModel();
    releaseRows();
    headers_.clear();
    for (const ListColumn& column : columns)
        headers_.append({QLatin1String(column.heading), QLatin1String(column.field), QString(), QIcon()});
    endResetModel();
}

void TextRowsModel::appendCell(QStringView text)
{
    const qsizetype length = text.size();
    if (length == 0) {
        cells_.push_back({0, 0});
        return;
    }
    if (blocks_.empty() || blockUsed_ + length > kBlockChars) {
        if (blocks_.size() >= (size_t(1) << (32 - kOffsetBits)))
            throw std::runtime_error("The list cannot hold more text.");
        // A cell longer than a block gets a block of its own.
        blocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(std::max(length, kBlockChars))));
        blockUsed_ = 0;
    }
    char16_t* block = blocks_.back().get();
    std::memcpy(block + blockUsed_, text.utf16(), size_t(length) * sizeof(char16_t));
    cells_.push_back({quint32(((blocks_.size() - 1) << kOffsetBits) | size_t(blockUsed_)), quint32(length)});
    blockUsed_ = length >= kBlockChars ? kBlockChars : blockUsed_ + length;
}

int TextRowsModel::Fill(db::Recordset& rs, const ListFillOptions& options)
{
    QList<int> fields;
    for (const Header& header : headers_)
        fields.append(rs.FieldIndex(header.field));
    const size_t rowsBefore = rowIcons_.size();
    const size_t cellsBefore = cells_.size();
    const size_t blocksBefore = blocks_.size();
    const qsizetype usedBefore = blockUsed_;
    const size_t expected = size_t(std::max(rs.RecordCount() - std::max(rs.AbsolutePosition() - 1, 0), 0));
    int added = 0;
    try {
        cells_.reserve(cellsBefore + expected * size_t(fields.size()));
        rowIcons_.reserve(rowsBefore + expected);
        added = ForEachListedRow(rs, options, [&](const QString& key) {
            for (const int field : fields)
                appendCell(rs.FieldText(field));
            int icon = 0;
            if (!key.isEmpty()) {
                icon = int(iconKeys_.indexOf(key)) + 1;
                if (icon == 0) {
                    if (iconKeys_.size() >= 255)
                        throw std::runtime_error("The list cannot show more kinds of icon.");
                    iconKeys_.append(key);
                    icons_.append(options.icons.value(key));
                    icon = int(iconKeys_.size());
                }
            }
            rowIcons_.push_back(quint8(icon));
        });
    } catch (...) {
        cells_.resize(cellsBefore);
        rowIcons_.resize(rowsBefore);
        blocks_.resize(blocksBefore);
        blockUsed_ = usedBefore;
        throw;
    }
    if (added > 0) {
        beginInsertRows({}, int(shown_.size()), int(shown_.size()) + added - 1);
        for (size_t r = rowsBefore; r < rowIcons_.size(); ++r)
            shown_.push_back(quint32(r));
        endInsertRows();
    }
    return added;
}

QStringView TextRowsModel::cellView(quint32 storedRow, int column) const
{
    const Cell& cell = cells_[size_t(storedRow) * size_t(headers_.size()) + size_t(column)];
    if (cell.length == 0)
        return {};
    const char16_t* block = blocks_[cell.place >> kOffsetBits].get();
    return QStringView(block + (cell.place & (kBlockChars - 1)), qsizetype(cell.length));
}

QString TextRowsModel::Text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    return cellView(shown_[size_t(row)], column).toString();
}

QString TextRowsModel::IconKey(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    const int icon = rowIcons_[shown_[size_t(row)]];
    return icon == 0 ? QString() : iconKeys_.value(icon - 1);
}

QString TextRowsModel::HeaderText(int column) const
{
    return column >= 0 && column < headers_.size() ? headers_[column].text : QString();
}

QString TextRowsModel::HeaderIconKey(int column) const
{
    return column >= 0 && column < headers_.size() ? headers_[column].iconKey : QString();
}

void TextRowsModel::SetHeaderIcon(int column, const QString& key, const QIcon& icon)
{
    if (column < 0 || column >= headers_.size())
        return;
    headers_[column].iconKey = key;
    headers_[column].icon = icon;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int TextRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(shown_.size());
}

int TextRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row(), index.column());
    case Qt::DecorationRole:
    case kIconKeyRole: {
        if (index.column() != 0)
            return {};
        const int icon = rowIcons_[shown_[size_t(index.row())]];
        if (icon == 0)
            return {};
        return role == kIconKeyRole ? QVariant(iconKeys_.value(icon - 1)) : QVariant(icons_.value(icon - 1));
    }
    default:
        return {};
    }
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return headers_[section].text;
    case Qt::DecorationRole:
        return headers_[section].iconKey.isEmpty() ? QVariant() : QVariant(headers_[section].icon);
    case kIconKeyRole:
        return headers_[section].iconKey;
    default:
        return {};
    }
}

void TextRowsModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<quint32> storedBefore;
    storedBefore.reserve(size_t(before.size()));
    for (const QModelIndex& index : before)
        storedBefore.push_back(shown_[size_t(index.row())]);

    // The column's texts beside their rows, so that comparing needs no look-up, led by their first eight
    // characters packed into two numbers: a list's keys (stay numbers, names) mostly differ there, so most
    // comparisons of a long list are two of numbers instead of one of texts. A text shorter than eight
    // characters is padded with zeros, which sort before any character, as its shortness does.
    struct Key {
        quint64 high = 0;
        quint64 low = 0;
        QStringView text;
        quint32 row = 0;
    };
    std::vector<Key> keyed;
    keyed.reserve(shown_.size());
    for (const quint32 row : shown_) {
        Key key;
        key.text = cellView(row, column);
        key.row = row;
        const char16_t* chars = key.text.utf16();
        const qsizetype length = key.text.size();
        for (int i = 0; i < 8; ++i) {
            const quint64 c = i < length ? quint64(chars[i]) : 0;
            (i < 4 ? key.high : key.low) |= c << (16 * (3 - i % 4));
        }
        keyed.push_back(key);
    }
    const auto less = [](const Key& a, const Key& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        return a.text.compare(b.text) < 0;
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(keyed.begin(), keyed.end(), less);
    else
        std::stable_sort(keyed.begin(), keyed.end(), [&](const Key& a, const Key& b) { return less(b, a); });
    for (size_t r = 0; r < keyed.size(); ++r)
        shown_[r] = keyed[r].row;

    // Selection and current row follow their rows to where the order puts them.
    std::vector<quint32> rowOfStored(shown_.size());
    for (size_t r = 0; r < shown_.size(); ++r)
        rowOfStored[shown_[r]] = quint32(r);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(int(rowOfStored[storedBefore[size_t(i)]]), before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SortByClickedColumn(TextRowsModel& model, int column, bool* descendingByColumn,
                         const std::function<QIcon(const QString&)>& iconOf)
{
    const bool descending = !descendingByColumn[column];
    descendingByColumn[column] = descending;
    model.sort(column - 1, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    for (int c = 0; c < model.columnCount(); ++c) {
        const QString key = c == column - 1 ? (descending ? "ArrowDown" : "ArrowUp") : "Blank";
        model.SetHeaderIcon(c, key, iconOf(key));
    }
}

} // namespace ui
