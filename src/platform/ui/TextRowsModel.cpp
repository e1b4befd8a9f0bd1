#include "platform/ui/TextRowsModel.h"

#include "platform/db/PackedRows.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

namespace ui {

namespace {

// Characters of a block: 64 KB, small enough to come from the heap's free space, where the rows of the
// result the list is read from are given back while the list fills.
constexpr int kOffsetBits = 15;
constexpr qsizetype kBlockChars = qsizetype(1) << kOffsetBits;
// A row whose icon was not asked for yet.
constexpr quint8 kIconUnknown = 255;

// A row's sort key numbers the first eight characters of its text.
constexpr int kKeyPlaces = 8;
// The most bits of the keys a pass of the sort orders the rows by: 4096 buckets, whose counts stay in the
// processor's fastest cache.
constexpr int kMostDigitBits = 12;
// Characters below this are marked in a place's first words; a wider one widens that place's marks.
constexpr char16_t kNarrowUnits = 256;

int sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The character at place i (0-7) of the first eight of a text, as SortTexts::Leading packs them.
char16_t leadingUnit(const quint64* leading, int i)
{
    return char16_t(leading[i / 4] >> (16 * (i % 4)));
}

// Which characters stand at each of the first eight places of a column's texts, so that a row's key can
// number them densely: a place where the texts hold eleven different characters (stay numbers: the ten
// digits, and nothing after a shorter number) takes four bits of the key instead of sixteen. The key of a
// text then orders it as its first eight characters do, and the first eight characters of most lists
// (numbers, names) fit in one number beside the row's place.
class LeadingCharacters {
public:
    LeadingCharacters()
    {
        for (Place& place : places_)
            place.seen.assign(kNarrowUnits / 64, 0);
    }

    void Mark(const quint64* leading)
    {
        constexpr quint64 wideBits = 0xFF00FF00FF00FF00;
        if (((leading[0] | leading[1]) & wideBits) == 0) {
            for (int i = 0; i < kKeyPlaces; ++i) {
                const char16_t unit = leadingUnit(leading, i);
                places_[i].seen[unit / 64] |= quint64(1) << (unit % 64);
            }
            return;
        }
        for (int i = 0; i < kKeyPlaces; ++i) {
            const char16_t unit = leadingUnit(leading, i);
            std::vector<quint64>& seen = places_[i].seen;
            if (unit >= kNarrowUnits && seen.size() < 65536 / 64)
                seen.resize(65536 / 64, 0);
            seen[unit / 64] |= quint64(1) << (unit % 64);
        }
    }

    // Lays the key out after every text is marked: place by place from the first, as many places as fit in
    // `bits` bits. Returns the bits the key takes.
    int Layout(int bits)
    {
        int used = 0;
        for (kept_ = 0; kept_ < kKeyPlaces; ++kept_) {
            Place& place = places_[kept_];
            place.rank.resize(place.seen.size() * 64);
            quint32 distinct = 0;
            for (size_t unit = 0; unit < place.rank.size(); ++unit) {
                place.rank[unit] = quint16(distinct);
                distinct += (place.seen[unit / 64] >> (unit % 64)) & 1;
            }
            place.width = std::bit_width(distinct - 1);
            if (used + place.width > bits)
                break;
            used += place.width;
        }
        return used;
    }

    // The text's key: at each place the number of different characters the column holds there below its own.
    quint64 Key(const quint64* leading) const
    {
        quint64 key = 0;
        for (int i = 0; i < kept_; ++i)
            key = (key << places_[i].width) | places_[i].rank[leadingUnit(leading, i)];
        return key;
    }

private:
    struct Place {
        std::vector<quint64> seen; // a bit per character: 256, or every one once a wider one is seen
        std::vector<quint16> rank; // of each character of `seen`: how many seen are below it
        int width = 0;
    };
    std::array<Place, kKeyPlaces> places_;
    int kept_ = 0;
};

// Sorts the numbers by their bits from lowBit on (those above lowBit + bits being zero), numbers equal
// there keeping their order, up to kMostDigitBits at a time; `spare` has room for as many. Returns where
// the sorted numbers stand: `numbers` or `spare`.
quint64* radixSort(quint64* numbers, quint64* spare, size_t count, int lowBit, int bits)
{
    const int passes = (bits + kMostDigitBits - 1) / kMostDigitBits;
    if (passes == 0)
        return numbers;
    const int digitBits = (bits + passes - 1) / passes;
    const size_t buckets = size_t(1) << digitBits;
    std::vector<quint32> counts(size_t(passes) * buckets);
    for (size_t i = 0; i < count; ++i)
        for (int p = 0; p < passes; ++p)
            ++counts[size_t(p) * buckets + ((numbers[i] >> (lowBit + p * digitBits)) & (buckets - 1))];
    for (int p = 0; p < passes; ++p) {
        const int shift = lowBit + p * digitBits;
        quint32* next = counts.data() + size_t(p) * buckets;
        // A pass where every number has the same digit would leave them as they are.
        if (next[(numbers[0] >> shift) & (buckets - 1)] == count)
            continue;
        quint32 start = 0;
        for (size_t b = 0; b < buckets; ++b)
            start += std::exchange(next[b], start);
        for (size_t i = 0; i < count; ++i)
            spare[next[(numbers[i] >> shift) & (buckets - 1)]++] = numbers[i];
        std::swap(numbers, spare);
    }
    return numbers;
}

// A text of a run of rows whose keys agree, with the row's sorted number: UTF-16 (wide) or ASCII bytes.
struct RunText {
    const void* data;
    qsizetype length;
    bool wide;
    quint64 number;

    QStringView Wide() const { return QStringView(static_cast<const char16_t*>(data), length); }
    QLatin1StringView Ascii() const { return QLatin1StringView(static_cast<const char*>(data), length); }
};

// Negative, zero or positive as a's text sorts before, with or after b's, case-sensitively.
int compareRunTexts(const RunText& a, const RunText& b)
{
    if (!a.wide && !b.wide)
        return sign(std::string_view(static_cast<const char*>(a.data), size_t(a.length))
                        .compare(std::string_view(static_cast<const char*>(b.data), size_t(b.length))));
    if (a.wide && b.wide)
        return sign(a.Wide().compare(b.Wide()));
    return a.wide ? sign(a.Wide().compare(b.Ascii())) : -sign(b.Wide().compare(a.Ascii()));
}

} // namespace

// The texts of the column a list is sorted by, read twice: for the rows' keys, then whole where keys
// agree. A list of its own holds its texts as characters. A listing read in place holds its text cells as
// UTF-8, read where they stand when all ASCII (which compares byte by byte as it does character by
// character); the texts of its other cells (dates, texts beyond ASCII) are made once, side by side.
class TextRowsModel::SortTexts {
public:
    SortTexts(const TextRowsModel& model, int column)
        : model_(model), column_(column), field_(model.packed_ ? model.packedFields_[column] : -1)
    {
    }

    // The first eight characters of the text of the row shown at `position`, four in each number (zeros
    // after a shorter text, which sort before any character, as its shortness does).
    void Leading(quint32 position, quint64* leading)
    {
        const quint32 stored = model_.shown_[position];
        if (!model_.packed_) {
            const QStringView text = model_.cellView(stored, column_);
            pack(leading, text.utf16(), text.size());
            return;
        }
        const std::optional<QByteArrayView> bytes = model_.packed_->TextBytes(qsizetype(stored), field_);
        if (bytes && packAscii(leading, *bytes))
            return;
        const QString text = model_.packed_->Text(qsizetype(stored), field_);
        pack(leading, text.utf16(), text.size());
        if (madeAt_.empty())
            madeAt_.assign(model_.shown_.size(), Made{-1, 0});
        madeAt_[position] = {qsizetype(made_.size()), text.size()};
        made_.insert(made_.end(), text.utf16(), text.utf16() + text.size());
    }

    // The whole text of the row shown at `position`, for the comparison where keys agree.
    RunText Whole(quint32 position, quint64 number) const
    {
        const quint32 stored = model_.shown_[position];
        if (!model_.packed_) {
            const QStringView text = model_.cellView(stored, column_);
            return {text.utf16(), text.size(), true, number};
        }
        if (!madeAt_.empty() && madeAt_[position].start >= 0)
            return {made_.data() + madeAt_[position].start, madeAt_[position].length, true, number};
        const QByteArrayView bytes = *model_.packed_->TextBytes(qsizetype(stored), field_);
        return {bytes.data(), bytes.size(), false, number};
    }

private:
    struct Made {
        qsizetype start;
        qsizetype length;
    };
    // As pack, of a text cell's bytes when all are ASCII (eight at once, each widened to its character);
    // false, packing nothing, for any other text.
    static bool packAscii(quint64* leading, QByteArrayView bytes)
    {
        constexpr quint64 highBits = 0x8080808080808080;
        const char* const data = bytes.data();
        const qsizetype length = bytes.size();
        quint64 eight = 0;
        if (length >= 8) {
            eight = qFromLittleEndian<quint64>(data);
            for (qsizetype i = 8; i < length; i += 8) {
                const qsizetype next = std::min<qsizetype>(i, length - 8); // the last eight may overlap
                if (qFromUnaligned<quint64>(data + next) & highBits)
                    return false;
            }
        } else {
            for (qsizetype i = 0; i < length; ++i)
                eight |= quint64(uchar(data[i])) << (8 * i);
        }
        if (eight & highBits)
            return false;
        const auto widen = [](quint64 four) {
            return (four & 0xFF) | ((four & 0xFF00) << 8) | ((four & 0xFF0000) << 16) | ((four & 0xFF000000) << 24);
        };
        leading[0] = widen(eight & 0xFFFFFFFF);
        leading[1] = widen(eight >> 32);
        return true;
    }
    template <typename Char>
    static void pack(quint64* leading, const Char* chars, qsizetype length)
    {
        leading[0] = leading[1] = 0;
        for (int i = 0; i < kKeyPlaces && i < length; ++i)
            leading[i / 4] |= quint64(std::make_unsigned_t<Char>(chars[i])) << (16 * (i % 4));
    }

    const TextRowsModel& model_;
    int column_;
    int field_;
    lang::LargeVector<char16_t> made_;
    lang::LargeVector<Made> madeAt_; // by the row's place before the sort; start -1: not made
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
    int added = 0;
    if (!options.rowWanted) {
        // Every row is listed, in the listing's order: the list numbers them without walking the listing
        // row by row, and the bar stands full before it hides, as after a walk.
        listed.resize(size_t(rows->RowCount()));
        std::iota(listed.begin(), listed.end(), quint32(0));
        added = int(listed.size());
        ProgressSteps progress(options.progress);
        progress.Move(added, added);
        rs.MoveLast();
        rs.MoveNext();
    } else {
        listed.reserve(size_t(rows->RowCount()));
        added =
            ForEachListedRow(rs, kept, [&](const QString&) { listed.push_back(quint32(rs.AbsolutePosition() - 1)); });
    }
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
    QModelIndexList after;
    const size_t count = shown_.size();
    if (count > 1) {
        // Each row is sorted as one number: its key above, its place before the sort below, so that rows
        // of equal key keep their order. The key numbers the first eight characters of its text densely
        // (LeadingCharacters): a list's texts (stay numbers, names) mostly differ there, and a sort by
        // the keys' bits a few at a time then orders most rows without comparing texts; texts are
        // compared only where keys agree.
        const int positionBits = std::bit_width(count - 1);
        const quint64 positionMask = (quint64(1) << positionBits) - 1;
        const bool descending = order == Qt::DescendingOrder;
        // Two numbers a row: first its first eight characters, then its sorted number and the sort's room.
        const lang::LargeBlock block(2 * count * sizeof(quint64));
        quint64* const work = reinterpret_cast<quint64*>(block.get());
        SortTexts texts(*this, column);
        LeadingCharacters characters;
        for (size_t r = 0; r < count; ++r) {
            texts.Leading(quint32(r), &work[2 * r]);
            characters.Mark(&work[2 * r]);
        }
        const int keyBits = characters.Layout(64 - positionBits);
        const quint64 highestKey = (quint64(1) << keyBits) - 1;
        // Row r's number goes where row r / 2's characters were, which are read by then.
        for (size_t r = 0; r < count; ++r) {
            const quint64 key = characters.Key(&work[2 * r]);
            work[r] = ((descending ? highestKey - key : key) << positionBits) | r;
        }
        quint64* sorted = radixSort(work, work + count, count, positionBits, keyBits);
        quint64* spare = sorted == work ? work + count : work;

        // Rows whose keys agree are ordered by their whole texts, those of equal text by their places.
        std::vector<RunText> run;
        for (size_t first = 0; first < count;) {
            size_t end = first + 1;
            while (end < count && (sorted[end] >> positionBits) == (sorted[first] >> positionBits))
                ++end;
            if (end - first > 1) {
                run.clear();
                for (size_t i = first; i < end; ++i)
                    run.push_back(texts.Whole(quint32(sorted[i] & positionMask), sorted[i]));
                std::sort(run.begin(), run.end(), [descending](const RunText& a, const RunText& b) {
                    const int c = descending ? -compareRunTexts(a, b) : compareRunTexts(a, b);
                    return c < 0 || (c == 0 && a.number < b.number);
                });
                for (size_t i = first; i < end; ++i)
                    sorted[i] = run[i - first].number;
            }
            first = end;
        }

        // Selection and current row follow their rows to where the order puts them.
        if (!before.isEmpty()) {
            for (size_t r = 0; r < count; ++r)
                spare[sorted[r] & positionMask] = r;
            after.reserve(before.size());
            for (const QModelIndex& index : before)
                after.append(this->index(int(spare[size_t(index.row())]), index.column()));
        }
        for (size_t r = 0; r < count; ++r)
            sorted[r] = shown_[sorted[r] & positionMask];
        std::copy(sorted, sorted + count, shown_.begin());
    } else {
        after = before;
    }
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
