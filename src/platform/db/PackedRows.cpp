#include "platform/db/PackedRows.h"

#include "platform/lang/Conversions.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace db {

namespace {

// Rows are kept in blocks (a row longer than a block gets one of its own), so that a listing read through
// once can give its memory back block by block. A listing's first block is small, as most listings are;
// each next one is twice the last, up to the size of a large page of the system.
constexpr size_t kFirstBlockBytes = size_t(64) << 10;
constexpr size_t kBlockBytes = size_t(2) << 20;

template <typename T>
T readAt(const char* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

} // namespace

PackedRows::PackedRows(int columns) : columns_(columns), nextBlockBytes_(kFirstBlockBytes)
{
}

void PackedRows::addText(const char* utf8, qsizetype length)
{
    char* p;
    if (length < kShortText) {
        p = room(1 + size_t(length));
        *p++ = char(kShortText | length);
    } else {
        p = room(1 + sizeof(quint32) + size_t(length));
        *p++ = char(TextCell);
        const auto bytes = quint32(length);
        std::memcpy(p, &bytes, sizeof bytes);
        p += sizeof bytes;
    }
    if (length > 0)
        std::memcpy(p, utf8, size_t(length));
    at_ = p + length;
    ++cellsInRow_;
}

void PackedRows::AddDateTime(const QDate& date, const QTime& time)
{
    AddDateTime(date.toJulianDay(), time.msecsSinceStartOfDay());
}

void PackedRows::AddValue(const QVariant& value)
{
    if (value.isNull()) {
        AddNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QByteArray utf8 = value.toString().toUtf8();
        AddText(utf8.constData(), utf8.size());
        return;
    }
    case QMetaType::LongLong:
        addFixed(IntegerCell, qint64(value.toLongLong()));
        return;
    case QMetaType::Double:
        addFixed(DoubleCell, value.toDouble()); // not money: a REAL as the storage holds it
        return;
    case QMetaType::QDateTime: {
        // A local moment is made again from its date and time; any other is kept as it is.
        const QDateTime moment = value.toDateTime();
        if (moment.isValid() && moment.timeSpec() == Qt::LocalTime) {
            AddDateTime(moment.date(), moment.time());
            return;
        }
        break;
    }
    default:
        break;
    }
    addFixed(OtherCell, quint32(others_.size()));
    others_.append(value);
}

char* PackedRows::moveRow(size_t bytes)
{
    // The row written so far moves to a block with room for it and the next cell, twice what it needs if it
    // outgrows the blocks' size, so that a row of long texts does not move again at every cell. The block it
    // leaves keeps its rows; one that held only this row goes.
    const size_t written = size_t(at_ - rowStart_);
    const size_t needed = written + bytes;
    const size_t size = needed > nextBlockBytes_ ? 2 * needed : nextBlockBytes_;
    nextBlockBytes_ = std::min(2 * nextBlockBytes_, kBlockBytes);
    lang::LargeBlock bytesOfBlock(size);
    if (written > 0)
        std::memcpy(bytesOfBlock.get(), rowStart_, written);
    if (!blocks_.empty() && blocks_.back().bytes && blocks_.back().liveRows == 0 && blocks_.back().used == 0) {
        blocks_.back().bytes = std::move(bytesOfBlock);
    } else {
        if (blocks_.size() >= kReleased)
            throw std::runtime_error("The listing cannot hold more rows.");
        Block block;
        block.bytes = std::move(bytesOfBlock);
        blocks_.push_back(std::move(block));
    }
    Block& block = blocks_.back();
    rowStart_ = block.bytes.get();
    at_ = rowStart_ + written;
    end_ = rowStart_ + block.bytes.size();
    return at_;
}

void PackedRows::EndRow()
{
    if (cellsInRow_ != columns_)
        throw std::logic_error("A packed row needs one cell for every column.");
    if (!rowStart_) // a row of no columns
        moveRow(0);
    Block& block = blocks_.back();
    rows_.push_back({quint32(blocks_.size() - 1), quint32(rowStart_ - block.bytes.get())});
    ++block.liveRows;
    block.used = size_t(at_ - block.bytes.get());
    rowStart_ = at_;
    cellsInRow_ = 0;
}

PackedRows::Cell PackedRows::readCell(const char*& p)
{
    Cell cell;
    const auto tag = static_cast<unsigned char>(*p++);
    if (tag >= kShortText) {
        cell.kind = TextCell;
        cell.length = tag - kShortText;
    } else {
        cell.kind = Kind(tag);
        switch (cell.kind) {
        case NullCell:
            break;
        case TextCell:
            cell.length = readAt<quint32>(p);
            p += sizeof(quint32);
            break;
        case IntegerCell:
        case DoubleCell:
            cell.length = sizeof(qint64);
            break;
        case DateTimeCell:
            cell.length = 2 * sizeof(qint32);
            break;
        case OtherCell:
            cell.length = sizeof(quint32);
            break;
        }
    }
    cell.data = p;
    p += cell.length;
    return cell;
}

PackedRows::Cell PackedRows::CellAt(qsizetype row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= columns_)
        throw std::out_of_range("No such cell in the listing.");
    const RowPlace place = rows_[size_t(row)];
    if (place.block == kReleased)
        return {};
    const char* p = blocks_[place.block].bytes.get() + place.offset;
    for (int c = 0;; ++c) {
        const Cell cell = readCell(p);
        if (c == column)
            return cell;
    }
}

void PackedRows::RowCells(qsizetype row, std::vector<Cell>& cells) const
{
    if (row < 0 || row >= RowCount())
        throw std::out_of_range("No such row in the listing.");
    cells.resize(size_t(columns_));
    const RowPlace place = rows_[size_t(row)];
    if (place.block == kReleased) {
        std::fill(cells.begin(), cells.end(), Cell());
        return;
    }
    const char* p = blocks_[place.block].bytes.get() + place.offset;
    for (Cell& cell : cells)
        cell = readCell(p);
}

QVariant PackedRows::Value(qsizetype row, int column) const
{
    return ValueOf(CellAt(row, column));
}

QVariant PackedRows::ValueOf(const Cell& cell) const
{
    switch (cell.kind) {
    case NullCell:
        return {};
    case TextCell:
        return QString::fromUtf8(cell.data, cell.length);
    case IntegerCell:
        return qlonglong(readAt<qint64>(cell.data));
    case DoubleCell:
        return readAt<double>(cell.data);
    case DateTimeCell:
        return QDateTime(QDate::fromJulianDay(readAt<qint32>(cell.data)),
                         QTime::fromMSecsSinceStartOfDay(readAt<qint32>(cell.data + sizeof(qint32))));
    case OtherCell:
        return others_.at(readAt<quint32>(cell.data));
    }
    return {};
}

bool PackedRows::IsNull(qsizetype row, int column) const
{
    return CellAt(row, column).kind == NullCell;
}

QString PackedRows::Text(qsizetype row, int column) const
{
    const Cell cell = CellAt(row, column);
    switch (cell.kind) {
    case NullCell:
        return QString();
    case TextCell:
        return QString::fromUtf8(cell.data, cell.length);
    case DateTimeCell:
        // Written from the date and time alone: making the local moment asks the time zone rules.
        return lang::GeneralDate(QDate::fromJulianDay(readAt<qint32>(cell.data)),
                                 QTime::fromMSecsSinceStartOfDay(readAt<qint32>(cell.data + sizeof(qint32))));
    case IntegerCell:
    case DoubleCell:
    case OtherCell:
        break;
    }
    return lang::ToText(Value(row, column));
}

std::optional<QByteArrayView> PackedRows::TextBytes(qsizetype row, int column) const
{
    const Cell cell = CellAt(row, column);
    if (cell.kind == NullCell)
        return QByteArrayView();
    if (cell.kind == TextCell)
        return QByteArrayView(cell.data, cell.length);
    return std::nullopt;
}

void PackedRows::ReleaseRow(qsizetype row)
{
    if (row < 0 || row >= RowCount() || rows_[size_t(row)].block == kReleased)
        return;
    const quint32 index = std::exchange(rows_[size_t(row)].block, kReleased);
    Block& block = blocks_[index];
    if (--block.liveRows > 0)
        return;
    if (index + 1 == blocks_.size()) {
        // The block being written: kept while a row is half written in it, else the next row starts a new one.
        if (at_ != rowStart_)
            return;
        rowStart_ = at_ = end_ = nullptr;
    }
    block.bytes.reset();
}

} // namespace db
