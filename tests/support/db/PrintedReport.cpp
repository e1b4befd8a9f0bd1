/*
 * Reads figures back out of a report by two routes. The text route renders a PDF, and the caller
 * searches its text for amounts by caption or by line. The cell route fills the report and takes
 * the values straight from its cells, with no PDF made.
 */
#include "support/db/PrintedReport.h"

#include "core/ReportOutput.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"

#include "platform/lang/Amounts.h"
#include "support/PdfText.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace support {

QString PrintedReportText(const std::shared_ptr<report::Report>& shown)
{
    if (!shown)
        return QString();
    // The folder and the PDF in it are deleted on return, so the text is read before that.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    report::WritePdf(*shown, pdf);
    return PdfText(pdf);
}

std::optional<lang::Currency> PrintedAfter(const QString& text, const QRegularExpression& caption)
{
    // The group around the caption keeps alternatives such as "A|B" together before the amount.
    // The caption must hold no capturing group of its own, since group 1 is read as the amount.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(?:%1)\\s+(\\(?-?[\\d,]+\\.\\d\\d\\)?)").arg(caption.pattern()),
                           caption.patternOptions())
            .match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString amount = m.captured(1);
    const bool negative = amount.startsWith(u'(');
    amount.remove(u'(').remove(u')');
    const lang::Currency value = lang::CurrencyOrZero(amount);
    // "(1,234.56)" has lost its parentheses by now and comes back as 0 - 1,234.56.
    return negative ? lang::Currency() - value : value;
}

std::optional<lang::Currency> PrintedAfter(const QString& text, const QString& caption)
{
    return PrintedAfter(text, QRegularExpression(QRegularExpression::escape(caption)));
}

QList<QList<lang::Currency>> AmountsOnLinesOf(const QString& text, const QString& key)
{
    QList<QList<lang::Currency>> lines;
    for (const QString& line : text.split(u'\n')) {
        if (!line.contains(key))
            continue;
        QList<lang::Currency> amounts;
        for (auto m = QRegularExpression(R"((?<![\w/])-?[\d,]+\.\d\d\b)").globalMatch(line); m.hasNext();)
            amounts << lang::CurrencyOrZero(m.next().captured(0));
        // A line with the key but no amount still adds an empty list, unlike in PrintedNumbers.
        lines << amounts;
    }
    return lines;
}

QList<QList<lang::Currency>> PrintedNumbers(const QString& layout, const QVariantList& values, report::LineKind kind,
                                            const QString& naming)
{
    return PrintedNumbers(reportoutput::Prepare(layout, values), kind, naming);
}

QList<QList<lang::Currency>> PrintedNumbers(const std::shared_ptr<report::Report>& shown, report::LineKind kind,
                                            const QString& naming)
{
    QList<QList<lang::Currency>> lines;
    if (!shown)
        return lines;
    for (const report::Line& line : shown->Fill().body) {
        if (line.kind != kind)
            continue;
        bool names = naming.isEmpty();
        QList<lang::Currency> numbers;
        for (const report::Cell& cell : line.cells) {
            names = names || cell.text.trimmed() == naming;
            if (cell.value.IsAmount())
                numbers << cell.value.Amount();
            else if (cell.value.IsNumber())
                numbers << lang::Currency::FromDouble(cell.value.ToDouble());
        }
        // Decided only after the last cell, because the naming cell may stand to the right of the
        // numbers.
        if (names && !numbers.isEmpty())
            lines << numbers;
    }
    return lines;
}

} // namespace support
