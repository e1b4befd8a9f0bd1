#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// The layout file: an XML description of one report (see reports/README.md). This header holds the
// parsed form; nothing here reads data or draws.
namespace report {

enum class ParameterType {
    String,
    Number,
    Currency,
    Boolean,
    Date,
    DateTime
};

struct ParameterDef {
    QString name;
    ParameterType type = ParameterType::String;
    QString prompt;
};

struct TableDef {
    QString name;     // how fields refer to it: Name.Column
    QString location; // qualified source, e.g. Billing.dbo.tbMaster
    QString command;  // SQL with {?Param} and {Location} slots; empty: every row of the location
};

enum class ItemKind {
    Text,
    Field,
    Total,
    Rule
};
enum class TotalFunction {
    Sum,
    Count,
    Average,
    Minimum,
    Maximum,
    DistinctCount
};
enum class TotalReset {
    Default,
    Report,
    Group,
    Page
};

struct ItemDef {
    ItemKind kind = ItemKind::Text;
    int x = 0;     // twips from the left margin
    int width = 0; // twips
    Qt::Alignment align = Qt::AlignLeft;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool wrap = false; // text breaks over several lines within its width
    double size = 0;   // points; 0 takes the report's size
    QString text;      // Text: literal with {source} placeholders
    QString source;    // Field/Total: Table.Column, ?Param, #Special
    QString format;    // display pattern ("#,##0.00", "mm/dd/yyyy"); in a Text, of each value the pattern fits
    QString when;      // a source: the item prints only when that source holds a value that is not blank
    TotalFunction function = TotalFunction::Sum;
    TotalReset reset = TotalReset::Default;
};

struct RowDef {
    int height = 0; // twips; 0 follows the tallest item
    QList<ItemDef> items;
    QString subreport; // a row that stands for an embedded sub-report (no items)
};

struct SectionDef {
    QList<RowDef> rows;
    bool newPageAfter = false;
    bool suppressed = false;
};

struct GroupDef {
    QString source; // Table.Column the rows are grouped on
    QString format; // how the group's value reads in the group tree and #GroupValue
    enum class Sort {
        Ascending,
        Descending,
        Original
    } sort = Sort::Ascending;
    SectionDef header;
    SectionDef footer;
};

struct SortDef {
    QString source;
    bool descending = false;
};

struct LayoutDef {
    QString name;
    // The report's own title and subtitle (#ReportTitle, #ReportSubtitle): a page heading shared by several
    // layouts through a part prints each layout's title in its place, above the column headings.
    QString title, subtitle;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;
    bool landscape = false;
    QString paper = QStringLiteral("Letter");                                     // Letter, Legal, A4
    int marginLeft = 720, marginTop = 720, marginRight = 720, marginBottom = 720; // twips
    QList<ParameterDef> parameters;
    QList<TableDef> tables;
    QString detailTable; // the table whose rows drive the detail section; the first one when empty
    QList<SortDef> sorts;
    SectionDef reportHeader, pageHeader, detail, reportFooter, pageFooter;
    QList<GroupDef> groups;
    QList<std::shared_ptr<LayoutDef>> subreports;

    const LayoutDef* Subreport(const QString& name) const; // case-insensitive; nullptr when absent
};

// Reads a layout file. Throws report::Error: "File not found." when there is no such file, a description of
// the fault (with its line) when the file is not a valid layout.
LayoutDef LoadLayout(const QString& path);
LayoutDef ParseLayout(const QByteArray& xml, const QString& origin);

} // namespace report
