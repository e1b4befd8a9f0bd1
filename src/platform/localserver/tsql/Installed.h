#pragma once

#include <QString>
#include <QStringList>

// The procedures (and the scalar functions they share) written once in T-SQL, in files of their own
// (sql/procedures/<Database>/<name>.sql), which
// sql/Upgrade.sql installs on the hospital's server and the embedded server runs from the same text: the files are
// compiled into the program (resources under :/tsql/procedures/), so that the file is the procedure's one source.
namespace localserver::tsql {

// The files the program carries, ":/tsql/procedures/Billing/sp_X.sql", in order of their paths.
QStringList InstalledFiles();

// Registers every file's procedure (the registry calls it once, after its C++ procedures): a name that a C++
// procedure is registered under already is an error, since a procedure has one source.
void RegisterInstalled();

// Registers the procedure that `text` creates in `database`, run from that text. A text that does not read, one that
// creates another procedure than `expectedName` (when given), and a name registered already are errors.
void Register(const QString& database, const QString& text, const QString& expectedName = QString());

// Whether the text is a CREATE [OR ALTER] PROCEDURE batch.
bool CreatesProcedure(const QString& text);
// Whether the text is a CREATE [OR ALTER] FUNCTION batch.
bool CreatesFunction(const QString& text);

// Registers the scalar function that `text` creates in `database`: CREATE [OR ALTER] FUNCTION dbo.<name> (@a type,
// ...) RETURNS type AS BEGIN RETURN <expression> END, which the embedded server puts in the place of each call
// (dialect::InlineFunction). A body of anything but one RETURN is refused, naming what it holds.
void RegisterFunction(const QString& database, const QString& text, const QString& expectedName = QString());

// A CREATE [OR ALTER] PROCEDURE or FUNCTION batch sent to the embedded server (the upgrade script run on it): the
// server runs the procedures the program carries, so the batch changes nothing when it is the text of the one
// registered under its name, statement for statement (comments and blanks aside), and is refused otherwise, saying why.
void CheckInstalled(const QString& database, const QString& text);

} // namespace localserver::tsql
