/*
 * Turns a filled document into a workbook, a rich-text file or plain text. Each export first
 * paginates the document, only to learn the page count its texts may print, then walks the same
 * sequence of lines: the page header once, then the body. The workbook makes columns of the cells'
 * left edges, the rich text makes tab stops of them, and the plain text places characters on a
 * fixed grid. The two text forms are built in memory and saved in one step, while the workbook
 * library writes its own file on closing. A failed write is thrown as Error.
 */
#include "platform/report/Exports.h"

#include "platform/report/Error.h"
#include "platform/report/Format.h"

#include <QFile>
#include <QMap>
#include <QRectF>
#include <QSaveFile>
#include <QSet>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr int kTwipsPerChar = 120; // plain text: twelve characters to the inch
// Divides twips into a sheet's column width, which is counted in characters: 1050 twips make a
// width of 10.
constexpr double kTwipsPerExcelChar = 105;

// The lines every export carries: the page header once, then the body.
QList<const Line*> exportLines(const Document& doc)
{
    // The pointers lead into the document's own lists, so they hold only while the document lives
    // unchanged.
    QList<const Line*> lines;
    for (const Line& l : doc.pageHeader)
        lines.append(&l);
    for (const Line& l : doc.body)
        lines.append(&l);
    return lines;
}

QString cellText(const Cell& cell, int pageCount)
{
    // With the header written once, its page number is given as 1: "Page {#PageNumber} of
    // {#TotalPages}" of a seven-page report reads "Page 1 of 7".
    return PageText(cell.text, 1, pageCount);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes beside the target and replaces it on commit, so a failed open, write or
    // commit leaves an earlier file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
}

// The one writer of a workbook's date cell. The cell holds what the print shows: a pattern without hours keeps the day
// alone, so that the sheet's sorting, filtering and sums by day find the day printed, not its moment.
void writeDateCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const QDateTime& d, const QString& pattern,
                   lxw_format* format)
{
    // Minutes are not looked for, since their letter m is also the month's: "mm/dd/yyyy" must
    // count as a day alone.
    const bool timeShown = pattern.contains(u'h', Qt::CaseInsensitive) || pattern.contains(u's', Qt::CaseInsensitive);
    const QTime t = timeShown ? d.time() : QTime(0, 0);
    // The library takes seconds as a fraction, so 30 seconds and 250 milliseconds become 30.25.
    lxw_datetime when = {d.date().year(), d.date().month(), d.date().day(),
                         t.hour(),        t.minute(),       t.second() + t.msec() / 1000.0};
    worksheet_write_datetime(sheet, row, col, &when, format);
}

} // namespace

void ExportExcel(const Document& doc, const QString& path)
{
    const int pageCount = int(Paginate(doc).size());
    const QList<const Line*> lines = exportLines(doc);

    // The distinct left edges, sorted, are the sheet's columns: a position's index here is its
    // column number. Rules are left out, or a line drawn at an edge of its own would add an empty
    // column.
    QList<int> positions;
    QMap<int, int> widths;
    for (const Line* line : lines)
        for (const Cell& cell : line->cells)
            if (!cell.style->rule) {
                positions.append(cell.x);
                widths[cell.x] = std::max(widths.value(cell.x), cell.width);
            }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());

    const QByteArray file = path.toLocal8Bit();
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook)
        throw Error(QStringLiteral("The file %1 cannot be written.").arg(path));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Report");
    for (int c = 0; c < positions.size(); ++c) {
        // A column reaches to the next position, the last one as far as its widest cell. Edges at
        // 0 and 1440 give the first column 1440 / 105, about 13.7 characters; none is narrower
        // than 4.
        const int span = c + 1 < positions.size() ? positions[c + 1] - positions[c] : widths.value(positions[c]);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(4.0, span / kTwipsPerExcelChar), nullptr);
    }

    // One format for each distinct look, shared by its cells. The workbook owns the formats, so
    // these pointers end with workbook_close.
    QHash<QString, lxw_format*> formats;
    const auto formatFor = [&](const Cell& cell, const QString& numberFormat) -> lxw_format* {
        // The key must name every property set below: one set but not named would pass to cells
        // that lack it.
        const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(cell.style->bold)
                                .arg(cell.style->italic)
                                .arg(int(cell.style->align))
                                .arg(numberFormat)
                                .arg(cell.style->underline);
        if (lxw_format* f = formats.value(key))
            return f;
        lxw_format* f = workbook_add_format(workbook);
        if (cell.style->bold)
            format_set_bold(f);
        if (cell.style->italic)
            format_set_italic(f);
        if (cell.style->underline)
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        // A cell neither right-aligned nor centred gets no alignment, which leaves it to the
        // sheet's default for its kind of value.
        if (cell.style->align & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (cell.style->align & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        formats.insert(key, f);
        return f;
    };

    lxw_row_t row = 0;
    for (const Line* line : lines) {
        // Stays false as well for a line whose texts are all empty: the next line then takes its
        // row. Only a line without cells leaves a blank row.
        bool any = false;
        for (const Cell& cell : line->cells) {
            if (cell.style->rule)
                continue;
            // Always found, since the first pass gathered the position of every cell that is no
            // rule. Of two cells of a line at one position, the later replaces the earlier.
            const lxw_col_t col = lxw_col_t(positions.indexOf(cell.x));
            if (cell.value.IsNumber()) {
                const QString pattern = cell.style->format.isEmpty() ? QString() : cell.style->format;
                const double number = cell.value.ToDouble(); // not money: a sheet's number, as the layout gave it
                worksheet_write_number(sheet, row, col, number, formatFor(cell, pattern));
                any = true;
            } else if (cell.value.IsMoment()) {
                // A date is a plain number to a sheet, so one without a pattern of its own needs
                // this one to show as a day.
                const QString pattern =
                    cell.style->format.isEmpty() ? QStringLiteral("mm/dd/yyyy") : cell.style->format;
                writeDateCell(sheet, row, col, cell.value.Moment(), pattern, formatFor(cell, pattern));
                any = true;
            } else {
                const QString text = cellText(cell, pageCount);
                if (text.isEmpty())
                    continue;
                worksheet_write_string(sheet, row, col, text.toUtf8().constData(), formatFor(cell, QString()));
                any = true;
            }
        }
        // A line of rules only (an underline of the columns) takes no row of its own.
        if (any || line->cells.isEmpty())
            ++row;
    }
    // Closing writes the file and frees the workbook with its sheet and formats, whether it
    // succeeds or not; none of them may be used after it.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        throw Error(
            QStringLiteral("The file %1 cannot be written: %2").arg(path, QString::fromUtf8(lxw_strerror(result))));
}

namespace {

QByteArray rtfEscape(const QString& text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // These three are RTF's own syntax: unescaped, a brace in a name would open or close a
        // group and a backslash would start a control word.
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // RTF takes the code as a signed 16-bit number, so U+20AC is written 8364 but U+FB01,
            // 64257, is written -1279. The question mark is what a reader without Unicode shows
            // instead.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

} // namespace

void ExportRichText(const Document& doc, const QString& path)
{
    const int pageCount = int(Paginate(doc).size());
    // Measured in points and written in twips, twenty to the point: a Letter page 612 points wide
    // gives 12240. The rectangle already follows the orientation.
    const QRectF full = doc.page.fullRect(QPageLayout::Point);
    const QMarginsF margins = doc.page.margins(QPageLayout::Point);
    QByteArray out;
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss " + rtfEscape(doc.fontFamily) + ";}}\n";
    out +=
        "\\paperw" + QByteArray::number(qRound(full.width() * 20)) + "\\paperh" +
        QByteArray::number(qRound(full.height() * 20)) + "\\margl" + QByteArray::number(qRound(margins.left() * 20)) +
        "\\margr" + QByteArray::number(qRound(margins.right() * 20)) + "\\margt" +
        QByteArray::number(qRound(margins.top() * 20)) + "\\margb" + QByteArray::number(qRound(margins.bottom() * 20));
    if (doc.page.orientation() == QPageLayout::Landscape)
        out += "\\landscape";
    out += "\n";
    for (const Line* line : exportLines(doc)) {
        QList<const Cell*> cells;
        for (const Cell& c : line->cells)
            cells.append(&c);
        // Tabs only move rightwards, so the cells must come by left edge; those at the same edge
        // keep the layout's order.
        std::stable_sort(cells.begin(), cells.end(), [](const Cell* a, const Cell* b) { return a->x < b->x; });
        // The test for cells comes first because all_of is true of an empty list, and a blank line
        // would print as a rule.
        const bool rulesOnly =
            !cells.isEmpty() && std::all_of(cells.begin(), cells.end(), [](const Cell* c) { return c->style->rule; });
        // Clears the tab stops and character formatting left by the paragraph before, which would
        // otherwise carry over.
        out += "\\pard\\plain\\f0";
        if (rulesOnly) {
            // The rule is the bottom border of an empty paragraph, kept low by a two-point font.
            out += "\\brdrb\\brdrs\\brdrw10\\fs4\\par\n";
            continue;
        }
        // Tab stops: left-aligned cells at their left edge, right-aligned at their right edge, centred
        // ones at their middle; a left-aligned cell at the margin needs none.
        QByteArray stops, body;
        // Stops and texts are gathered apart because a paragraph's stops must be declared before
        // its text. For a cell at 7200 and 1440 wide, the stop is 8640 when right-aligned and 7920
        // when centred.
        for (const Cell* c : cells) {
            if (c->style->rule)
                continue;
            const QString text = cellText(*c, pageCount);
            QByteArray marker;
            if (c->style->align & Qt::AlignRight)
                stops += "\\tqr\\tx" + QByteArray::number(c->x + c->width);
            else if (c->style->align & Qt::AlignHCenter)
                stops += "\\tqc\\tx" + QByteArray::number(c->x + c->width / 2);
            else if (c->x > 0)
                stops += "\\tx" + QByteArray::number(c->x);
            // Must hold exactly where a stop was added above: each tab answers one stop, and an
            // empty text still writes its tab so that the cells after it keep their places.
            const bool needsTab = (c->style->align & (Qt::AlignRight | Qt::AlignHCenter)) || c->x > 0;
            if (needsTab)
                body += "\\tab";
            // Font sizes are in half-points, so 9 points is 18. The braces keep the size and the
            // bold, italic or underline within the cell.
            body += "{\\fs" + QByteArray::number(qRound(c->style->size * 2));
            if (c->style->bold)
                body += "\\b";
            if (c->style->italic)
                body += "\\i";
            if (c->style->underline)
                body += "\\ul";
            // The space ends the last control word and is not printed; without it a text's first
            // letters or digits would be read as part of that word.
            body += ' ' + rtfEscape(text) + '}';
        }
        out += stops + body + "\\par\n";
    }
    out += "}\n";
    writeFile(path, out);
}

QStringList PlainTextLines(const Document& doc)
{
    const int pageCount = int(Paginate(doc).size());
    QStringList out;
    for (const Line* line : exportLines(doc)) {
        // The printed lines of one report line: one at first, more as wrapped cells need them.
        QList<QString> physical{QString()};
        // Writes over what stands at the column, after padding the line to reach it: "ABC" at
        // column 12 of an empty line makes it 15 characters long. Where cells overlap, the later
        // one wins.
        const auto place = [&](int row, int col, const QString& text) {
            while (physical.size() <= row)
                physical.append(QString());
            QString& target = physical[row];
            if (target.size() < col + text.size())
                target = target.leftJustified(col + int(text.size()), u' ');
            target.replace(col, text.size(), text);
        };
        for (const Cell& cell : line->cells) {
            // The position is rounded but the width cut down: 1500 twips are column 13 as a
            // position and 12 characters as a width. A width of at least 1 keeps a narrow cell
            // visible.
            const int col = qRound(double(cell.x) / kTwipsPerChar);
            const int width = std::max(1, int(cell.width / kTwipsPerChar));
            if (cell.style->rule) {
                place(0, col, QString(width, u'-'));
                continue;
            }
            QString text = cellText(cell, pageCount).simplified();
            QStringList pieces;
            if (cell.style->wrap) {
                QString current;
                // Fills each piece with as many whole words as fit: at width 10, "SANTOS MARIA"
                // needs 12 and becomes two pieces. A word longer than the width gets its own piece
                // and is cut below.
                for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
                    if (!current.isEmpty() && current.size() + 1 + word.size() > width) {
                        pieces.append(current);
                        current.clear();
                    }
                    current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
                }
                pieces.append(current);
            } else {
                pieces.append(text);
            }
            for (int i = 0; i < pieces.size(); ++i) {
                // Whatever passes the cell's width is dropped, numbers included, so a cell never
                // runs into its neighbour's columns.
                QString piece = pieces[i].left(width);
                if (cell.style->align & Qt::AlignRight)
                    piece = piece.rightJustified(width, u' ');
                else if (cell.style->align & Qt::AlignHCenter)
                    piece = QString((width - piece.size()) / 2, u' ') + piece;
                place(i, col, piece);
            }
        }
        for (QString& l : physical) {
            // Removes the padding of empty and left-aligned cells; a line without cells stays as
            // an empty line.
            while (l.endsWith(u' '))
                l.chop(1);
            out.append(l);
        }
    }
    return out;
}

void ExportPlainText(const Document& doc, const QString& path)
{
    writeFile(path, PlainTextLines(doc).join(u'\n').toUtf8() + '\n');
}

} // namespace report
