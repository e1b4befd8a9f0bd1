#pragma once

#include "platform/lang/Currency.h"
#include "platform/report/Report.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace support {

// The text pdftotext reads from a report (the one a window showed, or one a test prepared), rendered on paper;
// empty for a report that was not prepared.
QString PrintedReportText(const std::shared_ptr<report::Report>& shown);
// The amounts ("1,234.56", "-5.00") printed on the lines of a report's text that hold `key`, line by line; a date
// ("12/14/2026") is no amount.
QList<QList<lang::Currency>> AmountsOnLinesOf(const QString& text, const QString& key);
// The amount printed right after the first match of `caption` in a report's text (a parenthesized amount negative),
// or nothing when the text does not print the caption with an amount after it.
std::optional<lang::Currency> PrintedAfter(const QString& text, const QRegularExpression& caption);
// The same after the caption's own words.
std::optional<lang::Currency> PrintedAfter(const QString& text, const QString& caption);

// The numbers of the lines of one kind of a layout filled with `values`, as the viewer shows it, of the lines
// that hold a cell reading `naming` (every line of the kind when empty): one list of numbers a line.
QList<QList<lang::Currency>> PrintedNumbers(const QString& layout, const QVariantList& values, report::LineKind kind,
                                            const QString& naming = {});
// The same of a report a window showed (report::ShowRecord::report).
QList<QList<lang::Currency>> PrintedNumbers(const std::shared_ptr<report::Report>& shown, report::LineKind kind,
                                            const QString& naming = {});

} // namespace support
