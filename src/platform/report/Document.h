#pragma once

#include "platform/lang/Currency.h"

#include <QDateTime>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QVariant>

// A report filled with its data: lines of cells in twips, ready to be cut into pages, drawn or exported.
namespace report {

enum class LineKind {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    ReportFooter,
    PageFooter
};

// How an item's cells print: shared by every cell of the item, so that the cells of a long report differ in
// their position, text and value alone.
struct CellStyle {
    Qt::Alignment align = Qt::AlignLeft;
    bool bold = false, italic = false, underline = false, wrap = false;
    bool rule = false; // a horizontal line across the cell's width
    double size = 9;   // points
    QString format;    // the item's pattern, which exports give their numbers and dates

    bool operator==(const CellStyle&) const = default;

    // The one copy of a style that cells point to; it lives as long as the program (a program's layouts
    // hold a few hundred styles at most).
    static const CellStyle* Shared(const CellStyle& style);
};

// What a field or total keeps of its value beside its printed text, for the exports that write numbers and
// dates as such: a number, an amount, or a day and time. A text keeps nothing more than its printed text.
class CellValue {
public:
    CellValue() = default;
    // A value of the number types, a date or a date and time; nothing for any other value.
    static CellValue Of(const QVariant& value);
    static CellValue OfAmount(lang::Currency amount);
    // A number of the row, as Of keeps a value of the number types.
    static CellValue OfNumber(double number); // not money: a number as the database gave it

    bool IsNumber() const { return kind_ == Kind::Number || kind_ == Kind::Amount; }
    bool IsMoment() const { return kind_ == Kind::Moment; }
    bool IsAmount() const { return kind_ == Kind::Amount; }
    // A sheet's number (0 when the value is none): an amount made a double only here.
    double ToDouble() const; // not money: what a spreadsheet keeps
    lang::Currency Amount() const { return kind_ == Kind::Amount ? lang::Currency::FromRaw(raw_) : lang::Currency(); }
    // The day and time of a moment (an invalid one for anything else).
    QDateTime Moment() const;

private:
    enum class Kind : quint8 {
        None,
        Number,
        Amount,
        Moment
    };
    Kind kind_ = Kind::None;
    qint32 msecs_ = 0; // a moment's milliseconds since its midnight
    union {
        double number_ = 0; // not money: a number of the row as the database gave it
        qint64 raw_;        // an amount's ten-thousandths, or a moment's Julian day
    };
};

struct Cell {
    int x = 0; // twips from the left margin
    int width = 0;
    QString text; // as printed; page header/footer texts may hold {#PageNumber} / {#TotalPages}
    CellValue value;
    const CellStyle* style = &PlainStyle;

    static const CellStyle PlainStyle;
};

struct Line {
    LineKind kind = LineKind::Detail;
    int level = 0;  // the group level of group headers and footers
    int height = 0; // twips
    bool pageBreakAfter = false;
    QList<Cell> cells;
};

// One entry of the group tree: the group's value and where it starts.
struct GroupNode {
    QString text;
    int line = 0; // index into Document::body
    QList<GroupNode> children;
};

struct Document {
    QString fontFamily;
    QPageLayout page; // paper, orientation and margins
    QList<Line> pageHeader, body, pageFooter;
    QList<GroupNode> groupTree;
};

// Lines of one printed page: body[first, first + count).
struct PageRange {
    int first = 0;
    int count = 0;
};

// Cuts the body into pages that fit between the page header and footer.
QList<PageRange> Paginate(const Document& doc);

// Twips of one line of text in the given size (a line's height when nothing wraps).
int LineHeightFor(double points);

// The text of a page-header or page-footer cell on one page.
QString PageText(const QString& text, int pageNumber, int pageCount);

} // namespace report
