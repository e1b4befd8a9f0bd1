#pragma once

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

struct Cell {
    int x = 0; // twips from the left margin
    int width = 0;
    QString text;   // as printed; page header/footer texts may hold {#PageNumber} / {#TotalPages}
    QVariant value; // the raw value of a single field or total (exports keep numbers as numbers)
    QString format;
    Qt::Alignment align = Qt::AlignLeft;
    bool bold = false, italic = false, underline = false, wrap = false;
    bool rule = false; // a horizontal line across the cell's width
    double size = 9;   // points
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
