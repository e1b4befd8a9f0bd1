#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace house {

struct SourceFile;

// A place of the program that writes a file which is not the clerk's to name, and why: the check lets it write
// without asking. `function` is the name of the function that writes (as defined, "Class::Name").
struct WriteExemption {
    QString path;
    QString function;
    QString why;
};

// A file the clerk names is written over only when he says so: every place of `sources` under src/ that opens a file
// for writing (QFile::open with WriteOnly, ReadWrite, Append or Truncate, a QSaveFile, a workbook, a standard stream)
// or sends the report engine's export to a file (DiskFileName) does so in a function that asks through the one
// question, ReplaceConfirmed, unless an exemption names it. Each such place, as "path:line function"; and each
// exemption that exempts nothing, as "path function exempts nothing".
QStringList FilesWrittenWithoutAsking(const QList<SourceFile>& sources, const QList<WriteExemption>& exempt);

// A workbook's date cell holds what the print shows (the day alone under a pattern without hours): every date a
// workbook writer of `sources` under src/ writes (worksheet_write_datetime or _unixtime, or an lxw_datetime made)
// is written in the one date-cell writer, writeDateCell. Every other, as "path:line".
QStringList DateCellsWrittenTheirOwnWay(const QList<SourceFile>& sources);

} // namespace house
