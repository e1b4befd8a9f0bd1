/*
 * Unpacks a release's archived folder into a temporary directory and reads the results recorded
 * beside the archive, so that a test can compare the two. Construction does the unpacking and
 * leaves any failure in error_, so IsValid() comes before use of the copy. The recorded results
 * are read from the source tree on each call and stay the same whatever a test does to the copy.
 * The free functions at the end look at database files and folders directly, without the embedded
 * server.
 */
#include "support/db/KeptFolders.h"

#include "platform/lang/Amounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <sqlite3.h>

namespace support {

namespace {

// A file that cannot be opened reads as empty text, so a missing record gives the readers below an
// empty result and no error.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Drops the empty pieces that trailing line breaks leave: "a\nb\n" splits into three and gives two
// lines. A blank line in the middle stays, and empty text gives an empty list.
QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A value of a print as the release's window gave it: its type as Qt names it, and its text.
QVariant typedValue(const QString& type, const QString& text)
{
    if (type == QLatin1String("double"))
        return text.toDouble();
    // Given a plain short, QVariant would hold an int and the recorded type would be lost.
    if (type == QLatin1String("short"))
        return QVariant::fromValue<short>(text.toShort());
    if (type == QLatin1String("int"))
        return text.toInt();
    if (type == QLatin1String("qlonglong"))
        return text.toLongLong();
    if (type == QLatin1String("bool"))
        return text == QLatin1String("true");
    // A type not listed above keeps its value as text.
    return text;
}

} // namespace

// With AR_SOURCE_DIR unset, the path is relative to the current directory.
QString KeptReleasesFolder()
{
    return QDir(qEnvironmentVariable("AR_SOURCE_DIR")).filePath(QStringLiteral("tests/data/releases"));
}

QStringList KeptReleases()
{
    QStringList releases;
    const QDir folder(KeptReleasesFolder());
    // A folder without an archive is passed over, so each name returned has something for
    // KeptFolder to unpack.
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFile::exists(folder.filePath(name + QStringLiteral("/folder.tar.xz"))))
            releases << name;
    return releases;
}

KeptFolder::KeptFolder(const QString& release) : release_(release), dir_(std::make_unique<QTemporaryDir>())
{
    const QString archive = QDir(KeptReleasesFolder()).filePath(release + QStringLiteral("/folder.tar.xz"));
    if (!QFile::exists(archive)) {
        error_ = QStringLiteral("No kept folder of release %1 (%2).").arg(release, archive);
        return;
    }
    if (!dir_->isValid()) {
        error_ = QStringLiteral("No temporary directory: %1").arg(dir_->errorString());
        return;
    }
    // tar and xz of the system: the archive is read where it lies, nothing is fetched.
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-xJf"), archive, QStringLiteral("-C"), dir_->path()});
    // A false wait covers both a tar that did not start and one still running after 120000 ms, two
    // minutes. The exit status is tested before the code because the code means something only
    // after a normal exit.
    if (!tar.waitForFinished(120000) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0) {
        error_ = QStringLiteral("tar could not unpack %1: %2%3")
                     .arg(archive, tar.errorString(), QString::fromLocal8Bit(tar.readAllStandardError()));
        return;
    }
    // An archive can unpack without error and still lack data/ at its top level. The store folder
    // is not checked.
    if (!QFileInfo(DataFolder()).isDir())
        error_ = QStringLiteral("%1 holds no data folder.").arg(archive);
}

QString KeptFolder::Root() const
{
    return dir_->path();
}

QString KeptFolder::DataFolder() const
{
    return QDir(Root()).filePath(QStringLiteral("data"));
}

QString KeptFolder::StoreFolder() const
{
    return QDir(Root()).filePath(QStringLiteral("store"));
}

QString KeptFolder::expected(const QString& name) const
{
    return readText(QDir(KeptReleasesFolder()).filePath(release_ + QStringLiteral("/expected/") + name));
}

QList<KeptFolder::Print> KeptFolder::Prints() const
{
    QList<Print> prints;
    for (const QString& line : linesOf(expected(QStringLiteral("prints.tsv")))) {
        // value() gives an empty string for a column the line lacks, so a line of three fields has
        // an empty `before`.
        const QStringList fields = line.split(u'\t');
        Print print{fields.value(0), fields.value(1), {}, fields.value(3)};
        // The third field is a JSON array of [type, text] pairs: [["int","5"],["bool","true"]]
        // gives an int 5 and a true. Both parts must be JSON strings, since toString() of a JSON
        // number is empty and would convert to 0. Text that does not parse gives no values.
        for (const QJsonValue& value : QJsonDocument::fromJson(fields.value(2).toUtf8()).array()) {
            const QJsonArray typed = value.toArray();
            print.values << typedValue(typed.at(0).toString(), typed.at(1).toString());
        }
        prints << print;
    }
    return prints;
}

QString KeptFolder::PrintedText(const QString& name) const
{
    return expected(QStringLiteral("prints/") + name + QStringLiteral(".txt"));
}

QList<KeptFolder::Balance> KeptFolder::Balances() const
{
    QList<Balance> balances;
    const QStringList lines = linesOf(expected(QStringLiteral("balances.tsv")));
    for (qsizetype i = 1; i < lines.size(); ++i) { // the first line names the columns
        const QStringList fields = lines[i].split(u'\t');
        balances << Balance{fields.value(0), fields.value(1), lang::CurrencyOrZeroWithoutCommas(fields.value(2)),
                            lang::CurrencyOrZeroWithoutCommas(fields.value(3)),
                            lang::CurrencyOrZeroWithoutCommas(fields.value(4))};
    }
    return balances;
}

QMap<QString, QString> KeptFolder::LedgerTotals() const
{
    QMap<QString, QString> totals;
    // The total is all that follows the first tab, further tabs included. If a stay is listed
    // twice, the later line stands.
    for (const QString& line : linesOf(expected(QStringLiteral("ledger-totals.tsv"))))
        totals.insert(line.section(u'\t', 0, 0), line.section(u'\t', 1));
    return totals;
}

QMap<QString, qint64> KeptFolder::Rows() const
{
    QMap<QString, qint64> rows;
    for (const QString& line : linesOf(expected(QStringLiteral("rows.tsv")))) {
        const QStringList fields = line.split(u'\t');
        // A line of Billing, tbX and 12 becomes "Billing.tbX" with 12, the same form of key
        // CountRowsOfFiles() makes, so the two maps can be compared.
        rows.insert(fields.value(0) + u'.' + fields.value(1), fields.value(2).toLongLong());
    }
    return rows;
}

QMap<QString, qint64> CountRowsOfFiles(const QString& dataFolder)
{
    QMap<QString, qint64> rows;
    const QDir folder(dataFolder);
    for (const QString& file : folder.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name)) {
        const QString database = QFileInfo(file).completeBaseName();
        sqlite3* handle = nullptr;
        // Immutable: the files are read as they lie, without a journal rolled back or a lock taken.
        const QByteArray uri = "file:" + QFile::encodeName(folder.filePath(file)) + "?immutable=1";
        // SQLITE_OPEN_URI makes SQLite read the name as a URI. Without it, "file:" and the
        // immutable option could be taken as part of a file name.
        if (sqlite3_open_v2(uri.constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails, and it still has to be
            // closed; closing a null one does nothing.
            sqlite3_close(handle);
            // The failure is entered as "Billing.?" with -1, so it shows up in a comparison
            // instead of looking like a database without tables.
            rows.insert(database + QStringLiteral(".?"), -1);
            continue;
        }
        QStringList tables;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle,
                               "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                               "ORDER BY name",
                               -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        // Finalized here because the loop below uses the same pointer for its counts. A failed
        // prepare sets it to null, which finalize accepts.
        sqlite3_finalize(statement);
        for (const QString& table : tables) {
            QString quoted = table;
            // A double quote inside a quoted SQL name is written twice: a"b becomes "a""b".
            quoted.replace(u'"', QStringLiteral("\"\""));
            // Counted off the table itself: an index would want the embedded server's collation, which a bare
            // handle lacks.
            const QByteArray count = ("SELECT count(*) FROM \"" + quoted + "\" NOT INDEXED").toUtf8();
            // Stays -1 when the count cannot be prepared or run, which tells such a table from an
            // empty one at 0.
            qint64 n = -1;
            if (sqlite3_prepare_v2(handle, count.constData(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW)
                n = sqlite3_column_int64(statement, 0);
            sqlite3_finalize(statement);
            rows.insert(database + u'.' + table, n);
        }
        sqlite3_close(handle);
    }
    return rows;
}

QMap<QString, QByteArray> FileContents(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        // A file that cannot be opened gets no entry, unlike an empty file, which has one with no
        // bytes. Subfolders are not entered.
        if (file.open(QIODevice::ReadOnly))
            contents.insert(name, file.readAll());
    }
    return contents;
}

} // namespace support
