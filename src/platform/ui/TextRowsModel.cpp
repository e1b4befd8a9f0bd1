#include "platform/ui/TextRowsModel.h"

#include "platform/db/PackedRows.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace ui {

namespace {

// Characters of a block: 64 KB, small enough to come from the heap's free space, where the rows of the
// result the list is read from are given back while the list fills.
constexpr int kOffsetBits = 15;
constexpr qsizetype kBlockChars = qsizetype(1) << kOffsetBits;
// A row whose icon was not asked for yet.
constexpr quint8 kIconUnknown = 255;

} // namespace

// A row's sort key: the first eight characters of the column's text packed into two numbers (zeros after a
// shorter text, which sort before any character, as its shortness does), the text's length, and the row's
// place before the sort.
struct TextRowsModel::SortKey {
    quint64 high = 0;
    quint64 low = 0;
    quint32 position = 0;
    quint32 length = 0; // characters, and in the top bits how a listing holds the text (SortTexts)
};

// The texts of the column a list is sorted by: the rows' keys, and the comparison of two rows whose keys
// agree. A list of its own holds its texts as characters. A listing read in place holds its text cells as
// UTF-8, read where they stand (most are ASCII, which compares byte by byte as it does character by
// character); the texts of its other cells (dates) are made once, side by side, for the sort alone.
class TextRowsModel::SortTexts {
public:
    SortTexts(const TextRowsModel& model, int column)
        : model_(model), column_(column), field_(model.packed_ ? model.packedFields_[column] : -1)
    {
    }

    void SetKey(SortKey& key, quint32 position)
    {
        key.position = position;
        const quint32 stored = model_.shown_[position];
        if (!model_.packed_) {
            const QStringView text = model_.cellView(stored, column_);
            setLeading(key, text.utf16(), text.size());
            key.length = quint32(text.size()) & kLengthBits;
            return;
        }
        const std::optional<QByteArrayView> bytes = model_.packed_->TextBytes(qsizetype(stored), field_);
        if (bytes && std::all_of(bytes->begin(), bytes->end(), [](char c) { return (c & 0x80) == 0; })) {
            setLeading(key, bytes->data(), bytes->size());
            key.length = (quint32(bytes->size()) & kLengthBits) | kAscii;
            return;
        }
        const QString text = model_.packed_->Text(qsizetype(stored), field_);
        setLeading(key, text.utf16(), text.size());
        key.length = quint32(text.size()) & kLengthBits;
        if (!bytes) {
            if (madeStart_.empty())
                madeStart_.resize(model_.shown_.size());
            madeStart_[position] = qsizetype(made_.size());
            made_.insert(made_.end(), text.utf16(), text.utf16() + text.size());
            key.length |= kMade;
        }
    }

    // Negative, zero or positive as a's text sorts before, with or after b's, case-sensitively.
    int Compare(const SortKey& a, const SortKey& b) const
    {
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        const quint32 lengthA = a.length & kLengthBits;
        const quint32 lengthB = b.length & kLengthBits;
        // Texts of eight characters or fewer are whole in their keys.
        if (lengthA <= 8 && lengthB <= 8)
            return lengthA < lengthB ? -1 : (lengthA > lengthB ? 1 : 0);
        if (!model_.packed_)
            return sign(model_.cellView(model_.shown_[a.position], column_)
                            .compare(model_.cellView(model_.shown_[b.position], column_)));
        if (a.length & b.length & kAscii) {
            const QByteArrayView bytesA = *model_.packed_->TextBytes(qsizetype(model_.shown_[a.position]), field_);
            const QByteArrayView bytesB = *model_.packed_->TextBytes(qsizetype(model_.shown_[b.position]), field_);
            return sign(std::string_view(bytesA.data(), size_t(bytesA.size()))
                            .compare(std::string_view(bytesB.data(), size_t(bytesB.size()))));
        }
        if (a.length & b.length & kMade)
            return sign(madeText(a).compare(madeText(b)));
        return sign(model_.packed_->Text(qsizetype(model_.shown_[a.position]), field_)
                        .compare(model_.packed_->Text(qsizetype(model_.shown_[b.position]), field_)));
    }

private:
    static constexpr quint32 kAscii = 1u << 31; // a text cell of the listing, all ASCII
    static constexpr quint32 kMade = 1u << 30;  // a cell of the listing whose text was made here
    static constexpr quint32 kLengthBits = kMade - 1;

    template <typename Char>
    static void setLeading(SortKey& key, const Char* chars, qsizetype length)
    {
        for (int i = 0; i < 8 && i < length; ++i)
            (i < 4 ? key.high : key.low) |= quint64(std::make_unsigned_t<Char>(chars[i])) << (16 * (3 - i % 4));
    }
    static int sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }
    QStringView madeText(const SortKey& key) const
    {
        return QStringView(made_.data() + madeStart_[key.position], qsizetype(key.length & kLengthBits));
    }

    const TextRowsModel& model_;
    int column_;
    int field_;
    lang::LargeVector<char16_t> made_;
    lang::LargeVector<qsizetype> madeStart_; // by the row's place before the sort
};

TextRowsModel::TextRowsModel(QObject* parent) : QAbstractTableModel(parent)
{
}

TextRowsModel::~TextRowsModel() = default;

void TextRowsModel::releaseRows()
{
    const bool hadRows = !cells_.empty() || packed_;
    std::vector<std::unique_ptr<char16_t[]>>().swap(blocks_);
    std::vector<Cell>().swap(cells_);
    lang::LargeVector<quint32>().swap(shown_);
    std::vector<quint8>().swap(rowIcons_);
    packed_.reset();
    packedFields_.clear();
    iconKeyOf_ = nullptr;
    iconsOfKeys_.clear();
    iconReader_ = db::Recordset();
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

quint8 TextRowsModel::iconOf(const QString& key, const QHash<QString, QIcon>& icons) const
{
    if (key.isEmpty())
        return 0;
    int icon = int(iconKeys_.indexOf(key)) + 1;
    if (icon == 0) {
        if (iconKeys_.size() >= kIconUnknown - 1)
            throw std::runtime_error("The list cannot show more kinds of icon.");
        iconKeys_.append(key);
        icons_.append(icons.value(key));
        icon = int(iconKeys_.size());
    }
    return quint8(icon);
}

quint8 TextRowsModel::rowIcon(quint32 storedRow) const
{
    quint8& icon = rowIcons_[storedRow];
    if (icon == kIconUnknown) {
        iconReader_.SetAbsolutePosition(int(storedRow) + 1);
        icon = iconOf(iconKeyOf_(iconReader_), iconsOfKeys_);
    }
    return icon;
}

int TextRowsModel::fillInPlace(db::Recordset& rs, const QList<int>& fields, const ListFillOptions& options)
{
    const std::shared_ptr<const db::PackedRows> rows = rs.PackedData();
    if (rows->RowCount() >= qsizetype(std::numeric_limits<int>::max()))
        throw std::runtime_error("The list cannot hold more rows.");
    // The rows stay where the listing holds them: they are the list's now. A row's icon is asked for when
    // the row is first shown, so that a long listing is not read through once more for its icons.
    ListFillOptions kept = options;
    kept.releaseRows = false;
    kept.rowIconKey = nullptr;
    lang::LargeVector<quint32> listed;
    listed.reserve(size_t(rows->RowCount()));
    const int added =
        ForEachListedRow(rs, kept, [&](const QString&) { listed.push_back(quint32(rs.AbsolutePosition() - 1)); });
    if (added > 0) {
        beginInsertRows({}, 0, added - 1);
        packed_ = rows;
        packedFields_ = fields;
        rowIcons_.assign(size_t(rows->RowCount()), options.rowIconKey ? kIconUnknown : 0);
        iconKeyOf_ = options.rowIconKey;
        iconsOfKeys_ = options.icons;
        iconReader_ = rs.Clone();
        shown_ = std::move(listed);
        endInsertRows();
    }
    return added;
}

void TextRowsModel::copyListingRows()
{
    // The listed rows of the listing become stored rows of the list's own, in the listing's order, each
    // shown where it was.
    constexpr quint32 unlisted = std::numeric_limits<quint32>::max();
    std::vector<quint32> storedOf(size_t(packed_->RowCount()), unlisted);
    for (const quint32 row : shown_)
        storedOf[row] = 0;
    std::vector<quint8> icons;
    icons.reserve(shown_.size());
    cells_.reserve(shown_.size() * size_t(packedFields_.size()));
    for (size_t row = 0; row < storedOf.size(); ++row) {
        if (storedOf[row] == unlisted)
            continue;
        storedOf[row] = quint32(icons.size());
        for (const int field : packedFields_)
            appendCell(packed_->Text(qsizetype(row), field));
        icons.push_back(rowIcon(quint32(row)));
    }
    rowIcons_ = std::move(icons);
    for (quint32& row : shown_)
        row = storedOf[row];
    packed_.reset();
    packedFields_.clear();
    iconKeyOf_ = nullptr;
    iconsOfKeys_.clear();
    iconReader_ = db::Recordset();
}

int TextRowsModel::Fill(db::Recordset& rs, const ListFillOptions& options)
{
    QList<int> fields;
    for (const Header& header : headers_)
        fields.append(rs.FieldIndex(header.field));
    if (rs.Packed() && shown_.empty() && cells_.empty() && !packed_ && rs.AbsolutePosition() == 1)
        return fillInPlace(rs, fields, options);
    if (packed_)
        copyListingRows();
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
            rowIcons_.push_back(iconOf(key, options.icons));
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

QString TextRowsModel::cellText(quint32 storedRow, int column) const
{
    if (packed_)
        return packed_->Text(qsizetype(storedRow), packedFields_[column]);
    return cellView(storedRow, column).toString();
}

QString TextRowsModel::Text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    return cellText(shown_[size_t(row)], column);
}

QString TextRowsModel::IconKey(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    const int icon = rowIcon(shown_[size_t(row)]);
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
        const int icon = rowIcon(shown_[size_t(index.row())]);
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

    // Each row's key is led by the first eight characters of its text packed into two numbers: a list's
    // keys (stay numbers, names) mostly differ there, so most comparisons of a long list are two of
    // numbers, and texts are only looked at where their first eight characters agree.
    SortTexts texts(*this, column);
    lang::LargeVector<SortKey> keyed(shown_.size());
    for (size_t r = 0; r < shown_.size(); ++r)
        texts.SetKey(keyed[r], quint32(r));
    // Rows of equal text keep their order: the row's place before the sort decides between them.
    if (order == Qt::AscendingOrder)
        std::sort(keyed.begin(), keyed.end(), [&](const SortKey& a, const SortKey& b) {
            const int c = texts.Compare(a, b);
            return c < 0 || (c == 0 && a.position < b.position);
        });
    else
        std::sort(keyed.begin(), keyed.end(), [&](const SortKey& a, const SortKey& b) {
            const int c = texts.Compare(a, b);
            return c > 0 || (c == 0 && a.position < b.position);
        });
    for (SortKey& key : keyed)
        key.position = shown_[key.position];
    for (size_t r = 0; r < keyed.size(); ++r)
        shown_[r] = keyed[r].position;

    // Selection and current row follow their rows to where the order puts them.
    lang::LargeVector<quint32> rowOfStored(rowIcons_.size());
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
