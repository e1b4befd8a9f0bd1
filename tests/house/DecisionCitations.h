#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The decisions page cites the tests that pin each rule; these read what it cites and what the test files define.
namespace house {

// Every test the files under tests/ of `root` define, as "Suite.Name" (TEST, TEST_F, TEST_P and the typed ones,
// however their arguments are spread over lines), and each suite alone as "Suite.*".
QSet<QString> DefinedTests(const QString& root);

// The citations of a decisions text that name no defined test, as "line N: Suite.Name": a citation is a name in
// backquotes of a suite and a test, "Suite.Name" or "Suite.*". A name whose first part is one letter (a SQL alias:
// `L.AccountNum`) or whose second part starts in lower case (a file: `Report.rpt`) is no citation.
QStringList UndefinedCitations(const QString& decisions, const QSet<QString>& defined);

// The areas ("## " headings) of a decisions text that its index by subject does not link to, and the links of the
// index to no area, each as "unlisted: Area" or "no such area: #anchor".
QStringList IndexGaps(const QString& decisions);

} // namespace house
