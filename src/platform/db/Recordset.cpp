/*
 * Walks the rows of a query result held in memory, in the manner of an ADO recordset. The data,
 * the position and the open flag sit in one Shared block that every copy of a Recordset points to,
 * so a move or a Close through one copy shows in the others. Rows are held either as plain lists
 * or packed, and the value readers pick the form after checking the column and the current row.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Error.h"
#include "platform/db/PackedRows.h"
#include "platform/lang/Conversions.h"

namespace db {

namespace {
const char* const kNoSuchField =
    "Item cannot be found in the collection corresponding to the requested name or ordinal.";
}

struct Recordset::Shared {
    ResultSet data;
    // The results still to come after this one, in order; NextRecordset passes them on.
    QList<ResultSet> following;
    int position = 0; // 0..rows; rows means EOF
    bool bof = false; // moved before the first row
    bool open = false;
    db::CursorType cursor = db::CursorType::ForwardOnly;
    db::LockType lock = db::LockType::ReadOnly;
    db::CursorLocation location = db::CursorLocation::Server;
};

QString Field::Text() const
{
    return lang::ToText(value_);
}

Recordset::Recordset() : d(std::make_shared<Shared>())
{
}

Recordset::Recordset(ResultSet data, QList<ResultSet> following) : d(std::make_shared<Shared>())
{
    d->data = std::move(data);
    d->following = std::move(following);
    d->open = true;
}

// Counts whichever form is held: the plain list is empty while the rows are packed.
int Recordset::rowCount() const
{
    return int(d->data.packed ? d->data.packed->RowCount() : d->data.rows.size());
}

bool Recordset::Eof() const
{
    // A closed or empty recordset is at both ends at once: Eof and Bof are then both true.
    return !d->open || rowCount() == 0 || d->position >= rowCount();
}

bool Recordset::Bof() const
{
    return !d->open || rowCount() == 0 || d->bof;
}

int Recordset::RecordCount() const
{
    return d->open ? rowCount() : -1;
}

int Recordset::AbsolutePosition() const
{
    return (Eof() || Bof()) ? 0 : d->position + 1;
}

// When two columns share a name the first one wins; the later one can be read by its index.
int Recordset::indexOf(const QString& name) const
{
    const QStringList& columns = d->data.columns;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Recordset::checkCurrent() const
{
    // Tested first because Eof is also true of a closed recordset, which would otherwise get the
    // message about the current record.
    if (!d->open)
        throw Error("Operation is not allowed when the object is closed.");
    if (Eof() || Bof())
        throw Error("Either BOF or EOF is True, or the current record has been deleted. "
                    "Requested operation requires a current record.");
}

QVariant Recordset::valueAt(int index) const
{
    checkCurrent();
    if (d->data.packed)
        return d->data.packed->Value(d->position, index);
    // QList::value gives a null QVariant past the end of the list, so a row emptied by ReleaseRow
    // reads as NULL.
    return d->data.rows[d->position].value(index);
}

Field Recordset::Fields(const QString& name) const
{
    // The name is resolved before the row is checked, so an unknown name on an empty recordset
    // raises the field error, not the one about the current record.
    const int index = indexOf(name);
    if (index < 0)
        throw Error(kNoSuchField);
    return Field(d->data.columns[index], valueAt(index));
}

Field Recordset::Fields(int index) const
{
    if (index < 0 || index >= d->data.columns.size())
        throw Error(kNoSuchField);
    return Field(d->data.columns[index], valueAt(index));
}

QString Recordset::FieldText(int index) const
{
    if (index < 0 || index >= d->data.columns.size())
        throw Error(kNoSuchField);
    // Must come before the row is reached: at EOF the position equals the row count, one past the
    // last row.
    checkCurrent();
    if (d->data.packed)
        return d->data.packed->Text(d->position, index);
    return lang::ToText(d->data.rows[d->position].value(index));
}

int Recordset::FieldIndex(const QString& name) const
{
    const int index = indexOf(name);
    if (index < 0)
        throw Error(kNoSuchField);
    return index;
}

int Recordset::FieldCount() const
{
    return int(d->data.columns.size());
}

QStringList Recordset::FieldNames() const
{
    return d->data.columns;
}

bool Recordset::HasField(const QString& name) const
{
    return indexOf(name) >= 0;
}

void Recordset::MoveFirst()
{
    d->position = 0;
    d->bof = false;
}

void Recordset::MoveNext()
{
    if (Eof())
        throw Error("Either BOF or EOF is True, or the current record has been deleted. "
                    "Requested operation requires a current record.");
    d->bof = false;
    // From the last row this reaches EOF: with 3 rows, position 2 becomes 3. A further call then
    // throws.
    ++d->position;
}

void Recordset::MovePrevious()
{
    // Being before the first row is a flag, not a position of -1, so the position stays a valid 0.
    // From EOF of 3 rows, position 3 becomes 2, the last row.
    if (d->position == 0)
        d->bof = true;
    else
        --d->position;
}

void Recordset::MoveLast()
{
    d->bof = false;
    d->position = rowCount() == 0 ? 0 : rowCount() - 1;
}

// The clone gets its own Shared block and starts at the first row, whatever the position here. It
// does not take the results that follow, so its NextRecordset gives a closed recordset.
Recordset Recordset::Clone() const
{
    Recordset clone;
    clone.d->data = d->data;
    clone.d->open = d->open;
    clone.d->cursor = d->cursor;
    clone.d->lock = d->lock;
    clone.d->location = d->location;
    return clone;
}

void Recordset::SetAbsolutePosition(int position)
{
    // Takes 1 to the row count, so neither end can be reached this way; row 1 is position 0.
    if (!d->open || position < 1 || position > rowCount())
        throw Error("Either BOF or EOF is True, or the current record has been deleted. "
                    "Requested operation requires a current record.");
    d->bof = false;
    d->position = position - 1;
}

// The column names stay, so FieldNames and FieldCount still answer after closing, while reading a
// value throws.
void Recordset::Close()
{
    d->open = false;
    d->position = 0;
    d->bof = false;
    d->data.rows = {};
    d->data.packed.reset();
    d->following = {};
}

void Recordset::ReleaseRow()
{
    if (Eof() || Bof())
        return;
    if (d->data.packed)
        d->data.packed->ReleaseRow(d->position);
    else
        d->data.rows[d->position] = QList<QVariant>();
}

ObjectState Recordset::State() const
{
    return d->open ? ObjectState::Open : ObjectState::Closed;
}

// Leaves this recordset as it is: calling it twice here gives the same next result, so a loop must
// go on from the recordset returned.
Recordset Recordset::NextRecordset()
{
    if (d->following.isEmpty())
        return Recordset();
    QList<ResultSet> rest = d->following;
    ResultSet next = rest.takeFirst();
    return Recordset(std::move(next), std::move(rest));
}

// Although const, this changes the shared block: packed rows are unpacked into plain ones and the
// packed form is let go, so Packed is false from then on for every copy. The reference returned
// points into that block, and Close empties what it shows.
const ResultSet& Recordset::Data() const
{
    if (d->data.packed) {
        const PackedRows& packed = *d->data.packed;
        QList<QList<QVariant>> rows;
        rows.reserve(packed.RowCount());
        for (qsizetype r = 0; r < packed.RowCount(); ++r) {
            QList<QVariant> row;
            row.reserve(packed.ColumnCount());
            for (int c = 0; c < packed.ColumnCount(); ++c)
                row.append(packed.Value(r, c));
            rows.append(std::move(row));
        }
        d->data.rows = std::move(rows);
        d->data.packed.reset();
    }
    return d->data;
}

bool Recordset::Packed() const
{
    return d->data.packed != nullptr;
}

// A holder of the result keeps the packed rows alive after Close or Data drops them here.
std::shared_ptr<const PackedRows> Recordset::PackedData() const
{
    return d->data.packed;
}

db::CursorType Recordset::CursorType() const
{
    return d->cursor;
}

db::LockType Recordset::LockType() const
{
    return d->lock;
}

db::CursorLocation Recordset::CursorLocation() const
{
    return d->location;
}

void Recordset::SetOpenOptions(db::CursorType cursor, db::LockType lock, db::CursorLocation location)
{
    d->cursor = cursor;
    d->lock = lock;
    d->location = location;
}

} // namespace db
