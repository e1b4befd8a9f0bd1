#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace db {

class PackedRows;

// The rows of one result, read whole when the statement ran (every cursor behaves as a client-side
// static cursor, so RecordCount is always right). NULL is a null QVariant. A listing opened with
// Connection::OpenListing may come with its rows packed instead (rows is then empty); a recordset reads
// both alike.
struct ResultSet {
    QStringList columns;
    QList<QList<QVariant>> rows;
    std::shared_ptr<PackedRows> packed;
};

enum class ObjectState {
    Closed = 0,
    Open = 1
};

// ADO's cursor and lock types. Results are always read whole, so they only matter for the record of
// what was asked; the numbering routines open their counters with the types they were written with.
enum class CursorType {
    ForwardOnly = 0,
    Keyset = 1,
    Dynamic = 2,
    Static = 3
};
enum class LockType {
    ReadOnly = 1,
    Pessimistic = 2,
    Optimistic = 3,
    BatchOptimistic = 4
};
enum class CursorLocation {
    Server = 2,
    Client = 3
};

class Field {
public:
    Field(QString name, QVariant value) : name_(std::move(name)), value_(std::move(value)) {}

    const QString& Name() const { return name_; }
    const QVariant& Value() const { return value_; }
    bool IsNull() const { return value_.isNull(); }
    // Text of the value as the program's language writes it: "" for NULL, a date in the general date form
    // ("12/13/2026 8:05:10 AM"), a number in its shortest form, True or False.
    QString Text() const;
    operator QVariant() const { return value_; }

private:
    QString name_;
    QVariant value_;
};

// An ADO-like forward/backward cursor over a ResultSet. Copies share the rows and the position,
// as two references to one ADO recordset would.
class Recordset {
public:
    Recordset(); // closed, no rows
    explicit Recordset(ResultSet data, QList<ResultSet> following = {});

    // ADO's EOF/BOF (EOF is a C macro, hence the spelling).
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;
    int AbsolutePosition() const; // 1-based; 0 when before the first or after the last row

    // Fields by name, case-insensitively; an unknown name raises db::Error
    // "Item cannot be found in the collection corresponding to the requested name or ordinal."
    Field Fields(const QString& name) const;
    Field Fields(int index) const;
    // Fields(index).Text() without making the field: what a long list shows of each cell.
    QString FieldText(int index) const;
    QVariant operator[](const QString& name) const { return Fields(name).Value(); }
    // The position of a field among the fields (0-based), by name case-insensitively; an unknown name raises
    // db::Error as Fields does. A loop over many rows looks its fields up once.
    int FieldIndex(const QString& name) const;
    int FieldCount() const;
    QStringList FieldNames() const;
    bool HasField(const QString& name) const;

    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    // ADO's AbsolutePosition set: moves to that row (1-based); a position outside the rows raises db::Error.
    void SetAbsolutePosition(int position);
    // Closes the recordset for every copy of it and gives back the memory of its rows.
    void Close();
    // Gives back the memory of the current row's values, for every copy: a reader that goes through a
    // long result once lets go of each row it is done with. The row's values read as NULL after.
    void ReleaseRow();
    ObjectState State() const;
    bool IsOpen() const { return State() == ObjectState::Open; }

    // ADO's Clone: another recordset over the same rows with a position of its own, at the first row; closing
    // either leaves the other open.
    Recordset Clone() const;

    // The next result of a batch that returned several (ADO's NextRecordset); closed when none.
    Recordset NextRecordset();

    // The whole result, for grids that show every row (a packed listing is unpacked for it once).
    const ResultSet& Data() const;
    // Whether the rows are held packed (a listing, see Connection::OpenListing).
    bool Packed() const;
    // The packed rows themselves, shared (null when the rows are not packed): a list that shows a long
    // listing reads them in place instead of copying them.
    std::shared_ptr<const PackedRows> PackedData() const;

    // How the recordset was asked to be opened (Connection::OpenRecordset); Execute's results are
    // forward-only, read-only, server-side, as ADO gives them.
    db::CursorType CursorType() const;
    db::LockType LockType() const;
    db::CursorLocation CursorLocation() const;
    void SetOpenOptions(db::CursorType cursor, db::LockType lock, db::CursorLocation location);

private:
    struct Shared;
    std::shared_ptr<Shared> d;
    int indexOf(const QString& name) const;
    int rowCount() const;
    void checkCurrent() const;
    QVariant valueAt(int index) const;
};

} // namespace db
