#pragma once

#include "platform/lang/LargeArrays.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace db {

// The rows of a long listing held as runs of bytes instead of a value object per cell: text as the server
// sent it (UTF-8), numbers and dates in a few bytes. A search that lists tens of thousands of stays then
// costs a fraction of the memory and of the time that making every cell a value would, and the recordset
// reads a cell back as the same value. Rows are written one at a time, in order, and read in any order.
class PackedRows {
public:
    explicit PackedRows(int columns);
    PackedRows(const PackedRows&) = delete;
    PackedRows& operator=(const PackedRows&) = delete;

    int ColumnCount() const { return columns_; }
    qsizetype RowCount() const { return qsizetype(rows_.size()); }

    // Writing: each row gets exactly ColumnCount cells, then EndRow. The cells a listing adds by the million
    // are written here, in the caller's loop.
    void AddNull()
    {
        char* p = room(1);
        *p = char(NullCell);
        at_ = p + 1;
        ++cellsInRow_;
    }
    void AddText(const char* utf8, qsizetype length)
    {
        if (length >= kShortText || end_ - at_ <= length) {
            addText(utf8, length);
            return;
        }
        *at_ = char(kShortText | length);
        std::memcpy(at_ + 1, utf8, size_t(length));
        at_ += 1 + length;
        ++cellsInRow_;
    }
    // A whole number and a binary number, as AddValue packs them, without making a value first.
    void AddInteger(qint64 number) { addFixed(IntegerCell, number); }
    void AddDouble(double number) { addFixed(DoubleCell, number); } // not money: a number as the server gave it
    void AddDateTime(const QDate& date, const QTime& time);
    // The same given as the day's Julian number and the milliseconds since its midnight.
    void AddDateTime(qint64 julianDay, int msecs)
    {
        const auto day = qint32(julianDay);
        const auto ms = qint32(msecs);
        char* p = room(1 + sizeof day + sizeof ms);
        *p = char(DateTimeCell);
        std::memcpy(p + 1, &day, sizeof day);
        std::memcpy(p + 1 + sizeof day, &ms, sizeof ms);
        at_ = p + 1 + sizeof day + sizeof ms;
        ++cellsInRow_;
    }
    // Any value: integers, doubles, dates and text get their packed form, other kinds are kept as they are.
    void AddValue(const QVariant& value);
    void EndRow();

    // Reading: the value as it was added (a date as a local QDateTime; NULL once the row is released).
    QVariant Value(qsizetype row, int column) const;
    bool IsNull(qsizetype row, int column) const;
    // The cell as the program's language writes the value (lang::ToText): "" for NULL, a date in the
    // general date form; text without making a value first.
    QString Text(qsizetype row, int column) const;
    // The UTF-8 bytes of a text cell as they are held (no copy); empty for NULL; nothing for a cell of any
    // other kind, whose text Text makes.
    std::optional<QByteArrayView> TextBytes(qsizetype row, int column) const;

    // Lets go of a row's cells: a reader that goes through a long listing once gives back each block of
    // rows as soon as it is done with all of them. The row's cells read as NULL after.
    void ReleaseRow(qsizetype row);

    // A cell as it is held, for a reader that prints or sums the cells of a long listing without making a value of
    // each: its kind and its bytes (text as UTF-8, a number as the machine holds it).
    enum Kind : unsigned char {
        NullCell,
        TextCell,
        IntegerCell,
        DoubleCell,
        DateTimeCell,
        OtherCell
    };
    struct Cell {
        Kind kind = NullCell;
        const char* data = nullptr; // the payload, past the kind
        qsizetype length = 0;       // text: bytes

        QByteArrayView Utf8() const { return {data, length}; }
        qint64 Integer() const { return fixed<qint64>(); }
        double Double() const { return fixed<double>(); } // not money: a number as the server gave it

    private:
        template <typename T>
        T fixed() const
        {
            T value;
            std::memcpy(&value, data, sizeof value);
            return value;
        }
    };
    // One cell (NULL once its row is released).
    Cell CellAt(qsizetype row, int column) const;
    // Every cell of a row in column order, ColumnCount of them: a reader of many cells of one row walks the row once
    // instead of once a cell.
    void RowCells(qsizetype row, std::vector<Cell>& cells) const;
    // A cell read as Value reads it.
    QVariant ValueOf(const Cell& cell) const;

private:
    // A cell starts with its kind; a text shorter than kShortText bytes has its length in that byte
    // (kShortText plus the length), so that most cells of a listing take one byte beyond their text; a longer
    // text (TextCell) has its length in the four bytes after its kind.
    static constexpr unsigned char kShortText = 0x80;
    // The cell that starts at `p`, and where the next one starts.
    static Cell readCell(const char*& p);
    // Room for `bytes` more bytes of the row being written, which is written straight into its block: where
    // to write them. A row that outgrows its block moves to a new one.
    char* room(size_t bytes) { return size_t(end_ - at_) >= bytes ? at_ : moveRow(bytes); }
    char* moveRow(size_t bytes);
    void addText(const char* utf8, qsizetype length);
    // A cell whose payload is one number of a fixed size.
    template <typename T>
    void addFixed(Kind kind, T payload)
    {
        char* p = room(1 + sizeof payload);
        *p = char(kind);
        std::memcpy(p + 1, &payload, sizeof payload);
        at_ = p + 1 + sizeof payload;
        ++cellsInRow_;
    }

    struct Block {
        lang::LargeBlock bytes;
        size_t used = 0;
        qsizetype liveRows = 0;
    };
    struct RowPlace {
        quint32 block; // kReleased once the row is let go
        quint32 offset;
    };
    static constexpr quint32 kReleased = 0xFFFFFFFF;

    int columns_;
    int cellsInRow_ = 0;
    // The row being written, in the last block: where it starts, where its next cell goes, and where the block ends.
    char* rowStart_ = nullptr;
    char* at_ = nullptr;
    char* end_ = nullptr;
    std::vector<Block> blocks_;
    size_t nextBlockBytes_;
    lang::LargeVector<RowPlace> rows_;
    QList<QVariant> others_; // values of kinds without a packed form
};

} // namespace db
