#pragma once

#include "platform/lang/Currency.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

namespace support {

// The data folders earlier releases made with their own builds, kept in tests/data/releases/<short commit>/ with
// what those releases printed of them (see the README there): the releases that have one, oldest first as their
// folders' names sort (a release is named by its commit).
QStringList KeptReleases();
// tests/data/releases of the source tree.
QString KeptReleasesFolder();

// One kept folder unpacked into a fresh temporary directory of its own, for a test to open and change at will: the
// kept archive itself is never opened. The copy goes with the object.
class KeptFolder {
public:
    explicit KeptFolder(const QString& release);

    // Whether the folder was unpacked; Error() says why not.
    bool IsValid() const { return error_.isEmpty(); }
    const QString& Error() const { return error_; }
    const QString& Release() const { return release_; }

    // The unpacked copy: data/ the database files, store/ the workstation's per-user settings.
    QString Root() const;
    QString DataFolder() const;
    QString StoreFolder() const;

    // A print the release made of its month: the layout file and the values (with their types) its window gave it,
    // and the statement run on the printing connection before it, if any.
    struct Print {
        QString name;
        QString layout;
        QVariantList values;
        QString before;
    };
    QList<Print> Prints() const;
    // The text the release printed (as pdftotext -layout reads it).
    QString PrintedText(const QString& name) const;

    // A stay's ledger balance on one account (empty: the stay has no ledger line), with what the stay's hospital
    // bill and doctors' fees computations gave.
    struct Balance {
        QString stay;
        QString account;
        lang::Currency ledger, hospitalBill, doctorsFees;
    };
    QList<Balance> Balances() const;
    // The Total Bill the ledger window showed, by stay.
    QMap<QString, QString> LedgerTotals() const;
    // The rows of every table ("Database.table") when the release left the folder.
    QMap<QString, qint64> Rows() const;

private:
    QString expected(const QString& name) const;

    QString release_;
    QString error_;
    std::unique_ptr<QTemporaryDir> dir_;
};

// The rows of every table of every database file (*.db) of a data folder, read off the files themselves (read
// only, no carry-over), keyed "Database.table"; the connections' file Server.db holds none.
QMap<QString, qint64> CountRowsOfFiles(const QString& dataFolder);

// The bytes of every file of a folder, by name, to see that an opening changed nothing.
QMap<QString, QByteArray> FileContents(const QString& folder);

} // namespace support
