/*
 * Data() hands out a reference, while Copy() and Rows() return values the caller can keep after
 * the Recordset is gone.
 */
#pragma once

#include <QList>
#include <QVariant>

using Row = QList<QVariant>;

struct ResultSet {
    QList<Row> rows;
};

class Recordset {
public:
    const ResultSet& Data() const;
    ResultSet Copy() const;
    QList<Row> Rows() const;
};

class Connection {
public:
    Recordset Execute(const char* sql);
};

Recordset Execute(const char* sql, const char* database);
