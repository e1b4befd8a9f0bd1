/*
 * Reads an XML report layout into a LayoutDef, and throws Error when the file is missing,
 * unreadable or breaks a rule of the format. LoadLayout reads the bytes and passes them to
 * ParseLayout, which runs a Parser over them in a single forward pass. The parser's methods call
 * one another down the element tree, from a report through its sections and rows to the items, and
 * check values as they read them. An Include starts a second Parser on another file that writes
 * into the same LayoutDef, while each parser keeps its own place in its own XML.
 */
#include "platform/report/Layout.h"

#include "platform/report/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cmath>

namespace report {

// Looks only at this layout's direct sub-reports, ignoring case; the first match wins, since
// parsing does not refuse duplicate names. The result is null when none matches, and otherwise
// still belongs to the layout's shared pointer, so it must not be deleted or outlive its holders.
const LayoutDef* LayoutDef::Subreport(const QString& subName) const
{
    for (const auto& sub : subreports)
        if (sub->name.compare(subName, Qt::CaseInsensitive) == 0)
            return sub.get();
    return nullptr;
}

namespace {

// The largest length a layout may give, in twips: 22 inches, beyond the longest side of any paper it prints on.
constexpr int kLongestTwips = 22 * 1440;
// The largest font size a layout may give, in points.
constexpr double kLargestPoints = 400;

// Rule for the methods that read an element: they start with the reader on its start tag and must
// leave it on the matching end tag. Attributes can be read only while the reader is on the start
// tag, so they are fetched before any child, text or skip.
class Parser {
public:
    Parser(const QByteArray& xml, QString origin, int depth = 0) : xml_(xml), origin_(std::move(origin)), depth_(depth)
    {
    }

    LayoutDef Run()
    {
        if (!xml_.readNextStartElement() || xml_.name() != u"Report")
            fail(QStringLiteral("the document is not a report layout"));
        LayoutDef layout = report();
        // The reading loops stop in the same way at an end tag and at malformed XML. Without this
        // check a file cut off halfway would come back as a shorter but valid-looking layout.
        if (xml_.hasError())
            fail(xml_.errorString());
        return layout;
    }

private:
    // Does not return, which is why boolAttr can end on a call to it without a value. The line
    // reported is where the reader stands now, which can be past the start of the element at
    // fault.
    [[noreturn]] void fail(const QString& why)
    {
        throw Error(
            QStringLiteral("The report file %1 is not valid: %2 (line %3).").arg(origin_, why).arg(xml_.lineNumber()));
    }

    // The fallback replaces only an absent attribute. One written as empty comes back empty, so
    // paper="" is refused, whereas the length, size and boolean readers below treat empty as
    // absent.
    QString attr(const char* name, const QString& fallback = QString()) const
    {
        const auto a = xml_.attributes();
        return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString() : fallback;
    }

    // A length in twips: none of a page's lengths goes beyond the largest paper's.
    int twipsAttr(const char* name, int fallback, int least = 0)
    {
        // The fallback is returned unchecked; the range from least up to the longest length
        // applies only to a length the file gives.
        const QString text = attr(name);
        if (text.isEmpty())
            return fallback;
        return twips(text, QStringLiteral("attribute %1").arg(QLatin1String(name)), least);
    }

    int twips(const QString& text, const QString& what, int least)
    {
        // Surrounding spaces are accepted, so the parts of "720, 720, 720, 720" all read as 720. A
        // fraction such as "1.5", an empty part or a number too large for an int clears ok.
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (!ok)
            fail(QStringLiteral("%1 is not a whole number").arg(what));
        if (value < least || value > kLongestTwips)
            fail(QStringLiteral("%1 is %2, outside %3 to %4 twips")
                     .arg(what, text.trimmed())
                     .arg(least)
                     .arg(kLongestTwips));
        return value;
    }

    // A font size in points; 0 only where it stands for the report's own size.
    double pointsAttr(const char* name, double fallback, bool zeroAllowed) // not money: a font size in points
    {
        const QString text = attr(name);
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const double value = text.toDouble(&ok); // not money: a font size in points
        if (!ok || !std::isfinite(value))
            fail(QStringLiteral("attribute %1 is not a number").arg(QLatin1String(name)));
        if ((value == 0 && !zeroAllowed) || value < 0 || value > kLargestPoints)
            fail(QStringLiteral("attribute %1 is %2, outside the font sizes of %3 to %4 points")
                     .arg(QLatin1String(name), text)
                     .arg(zeroAllowed ? 0 : 1)
                     .arg(kLargestPoints));
        return value;
    }

    bool boolAttr(const char* name, bool fallback)
    {
        const QString text = attr(name).toLower();
        if (text.isEmpty())
            return fallback;
        if (text == u"true" || text == u"1" || text == u"yes")
            return true;
        if (text == u"false" || text == u"0" || text == u"no")
            return false;
        fail(QStringLiteral("attribute %1 is not true or false").arg(QLatin1String(name)));
    }

    // Reads the main Report and, through elements(), each sub-report, so a sub-report follows the
    // same rules and starts from LayoutDef's defaults rather than from its parent's font, paper or
    // margins.
    LayoutDef report()
    {
        LayoutDef layout;
        layout.name = attr("name");
        layout.title = attr("title");
        layout.subtitle = attr("subtitle");
        layout.fontFamily = attr("font", layout.fontFamily);
        layout.fontSize = pointsAttr("size", layout.fontSize, false);
        layout.landscape = attr("orientation").compare(u"landscape", Qt::CaseInsensitive) == 0;
        layout.paper = attr("paper", layout.paper);
        // The comparison ignores case, but the name is kept as the file wrote it, so code that
        // uses the paper must ignore case too.
        if (!QStringList{"Letter", "Legal", "A4"}.contains(layout.paper, Qt::CaseInsensitive))
            fail(QStringLiteral("paper %1 is not Letter, Legal or A4").arg(layout.paper));
        const QString margins = attr("margins");
        if (!margins.isEmpty()) {
            const QStringList parts = margins.split(u',');
            if (parts.size() != 4)
                fail(QStringLiteral("margins must be four whole numbers: left,top,right,bottom"));
            int m[4] = {};
            for (int i = 0; i < 4; ++i)
                m[i] = twips(parts[i], QStringLiteral("a margin"), 0);
            layout.marginLeft = m[0];
            layout.marginTop = m[1];
            layout.marginRight = m[2];
            layout.marginBottom = m[3];
        }
        // Has to be read before elements() moves the reader off the Report tag. The name is not
        // compared with the tables here.
        layout.detailTable = attr("detailTable");
        elements(layout);
        // Checked only after all children are read, so Tables may follow Detail or come from an
        // included file.
        if (layout.tables.isEmpty() && !layout.detail.rows.isEmpty())
            fail(QStringLiteral("a report with a detail section needs a table"));
        return layout;
    }

    // The file of shared parts named by an Include: its root <Parts> holds elements of a report,
    // read as if they stood in place of the Include.
    void parts(LayoutDef& layout)
    {
        // Run on the inner parser that include() creates, at the start of its file. It makes its
        // own error check, because the outer parser's hasError() knows nothing of this reader.
        if (!xml_.readNextStartElement() || xml_.name() != u"Parts")
            fail(QStringLiteral("the document is not a file of report parts"));
        elements(layout);
        if (xml_.hasError())
            fail(xml_.errorString());
    }

    void include(LayoutDef& layout)
    {
        const QString name = attr("file");
        xml_.skipCurrentElement();
        // Only a file beside the layout: a layout never reaches another folder.
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
            fail(QStringLiteral("an include names a file in the layout's own folder"));
        // The main layout has depth 0 and each include adds one, so a chain may go four files deep
        // and the file at depth 4 may include nothing. This also ends a file that includes itself.
        if (depth_ >= 4)
            fail(QStringLiteral("includes nest too deeply"));
        const QString path = QFileInfo(origin_).dir().filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("the included file %1 cannot be opened").arg(name));
        // The included file's path becomes the inner origin, so errors name that file and its own
        // includes are looked up beside it.
        Parser inner(file.readAll(), path, depth_ + 1);
        inner.parts(layout);
    }

    // Parameters, tables, sorts, groups and sub-reports add to what the layout already holds, but
    // a section such as PageHeader replaces an earlier one. A PageHeader after an Include
    // therefore overrides the included one, and one before it is overridden.
    void elements(LayoutDef& layout)
    {
        while (xml_.readNextStartElement()) {
            // The name is a view into the reader's own text, so it must not be used once a branch
            // has moved the reader on.
            const auto n = xml_.name();
            if (n == u"Parameters")
                parameters(layout);
            else if (n == u"Tables")
                tables(layout);
            else if (n == u"Sort")
                sorts(layout);
            else if (n == u"ReportHeader")
                layout.reportHeader = section();
            else if (n == u"PageHeader")
                layout.pageHeader = section();
            else if (n == u"Groups")
                groups(layout);
            else if (n == u"Detail")
                layout.detail = section();
            else if (n == u"ReportFooter")
                layout.reportFooter = section();
            else if (n == u"PageFooter")
                layout.pageFooter = section();
            else if (n == u"Subreports") {
                while (xml_.readNextStartElement()) {
                    if (xml_.name() != u"Report")
                        fail(QStringLiteral("a sub-report must be a Report element"));
                    auto sub = std::make_shared<LayoutDef>(report());
                    // Sections refer to a sub-report by name alone, so one without a name could
                    // not be found.
                    if (sub->name.isEmpty())
                        fail(QStringLiteral("a sub-report needs a name"));
                    layout.subreports.append(sub);
                }
            } else if (n == u"Include")
                include(layout);
            else
                fail(QStringLiteral("unknown element %1").arg(n.toString()));
        }
    }

    void parameters(LayoutDef& layout)
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"Parameter")
                fail(QStringLiteral("unknown element %1 in Parameters").arg(xml_.name().toString()));
            ParameterDef p;
            p.name = attr("name");
            p.prompt = attr("prompt");
            // A parameter without a type is a String; an unknown type, or an empty one, is refused
            // below.
            const QString type = attr("type", QStringLiteral("String")).toLower();
            static const QList<std::pair<QString, ParameterType>> types = {
                {"string", ParameterType::String},     {"number", ParameterType::Number},
                {"currency", ParameterType::Currency}, {"boolean", ParameterType::Boolean},
                {"date", ParameterType::Date},         {"datetime", ParameterType::DateTime}};
            bool known = false;
            for (const auto& [text, kind] : types)
                if (text == type) {
                    p.type = kind;
                    known = true;
                }
            if (!known)
                fail(QStringLiteral("unknown parameter type %1").arg(type));
            if (p.name.isEmpty())
                fail(QStringLiteral("a parameter needs a name"));
            layout.parameters.append(p);
            // Moves to the end tag of this Parameter. Without it the next readNextStartElement()
            // would meet that end tag and return false, and the loop would stop after the first
            // parameter.
            xml_.skipCurrentElement();
        }
    }

    void tables(LayoutDef& layout)
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"Table")
                fail(QStringLiteral("unknown element %1 in Tables").arg(xml_.name().toString()));
            TableDef t;
            t.name = attr("name");
            t.location = attr("location");
            if (t.name.isEmpty() || t.location.isEmpty())
                fail(QStringLiteral("a table needs a name and a location"));
            while (xml_.readNextStartElement()) {
                if (xml_.name() != u"Command")
                    fail(QStringLiteral("unknown element %1 in Table").arg(xml_.name().toString()));
                // Plain text or CDATA only: a child element inside Command makes the reader fail.
                // If a table has several Commands, the last one stays.
                t.command = xml_.readElementText().trimmed();
            }
            layout.tables.append(t);
        }
    }

    void sorts(LayoutDef& layout)
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"By")
                fail(QStringLiteral("unknown element %1 in Sort").arg(xml_.name().toString()));
            // The second value is true only for "desc" in any case; any other order, or none,
            // sorts ascending.
            layout.sorts.append({attr("source"), attr("order").compare(u"desc", Qt::CaseInsensitive) == 0});
            xml_.skipCurrentElement();
        }
    }

    void groups(LayoutDef& layout)
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"Group")
                fail(QStringLiteral("unknown element %1 in Groups").arg(xml_.name().toString()));
            GroupDef g;
            g.source = attr("source");
            g.format = attr("format");
            const QString sort = attr("sort", QStringLiteral("asc")).toLower();
            // Any word other than "desc" and "none" means ascending, without an error.
            g.sort = sort == u"desc"   ? GroupDef::Sort::Descending
                     : sort == u"none" ? GroupDef::Sort::Original
                                       : GroupDef::Sort::Ascending;
            if (g.source.isEmpty())
                fail(QStringLiteral("a group needs a source"));
            while (xml_.readNextStartElement()) {
                if (xml_.name() == u"Header")
                    g.header = section();
                else if (xml_.name() == u"Footer")
                    g.footer = section();
                else
                    fail(QStringLiteral("unknown element %1 in Group").arg(xml_.name().toString()));
            }
            layout.groups.append(g);
        }
    }

    SectionDef section()
    {
        SectionDef s;
        s.newPageAfter = boolAttr("newPageAfter", false);
        s.suppressed = boolAttr("suppress", false);
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"Subreport") {
                // An embedded sub-report takes a row of its own, with no items. Its name is not
                // looked up here, because the Subreports element may come later in the file.
                RowDef r;
                r.subreport = attr("name");
                xml_.skipCurrentElement();
                s.rows.append(r);
                continue;
            }
            if (xml_.name() != u"Row")
                fail(QStringLiteral("unknown element %1 in a section").arg(xml_.name().toString()));
            RowDef r;
            r.height = twipsAttr("height", 0);
            while (xml_.readNextStartElement())
                r.items.append(item());
            s.rows.append(r);
        }
        return s;
    }

    ItemDef item()
    {
        ItemDef it;
        const auto n = xml_.name();
        if (n == u"Text")
            it.kind = ItemKind::Text;
        else if (n == u"Field")
            it.kind = ItemKind::Field;
        else if (n == u"Total")
            it.kind = ItemKind::Total;
        else if (n == u"Rule")
            it.kind = ItemKind::Rule;
        else
            fail(QStringLiteral("unknown item %1").arg(n.toString()));
        it.x = twipsAttr("x", 0);
        // Tested apart because twipsAttr would quietly give 0 for a missing width. A written w="0"
        // is then refused by the least value of 1.
        if (attr("w").isEmpty())
            fail(QStringLiteral("an item needs a width (w)"));
        it.width = twipsAttr("w", 0, 1);
        const QString align = attr("align").toLower();
        it.align = align == u"right" ? Qt::AlignRight : align == u"center" ? Qt::AlignHCenter : Qt::AlignLeft;
        it.bold = boolAttr("bold", false);
        it.italic = boolAttr("italic", false);
        it.underline = boolAttr("underline", false);
        it.wrap = boolAttr("wrap", false);
        it.size = pointsAttr("size", 0, true);
        it.source = attr("source");
        it.format = attr("format");
        it.when = attr("when");
        if (it.kind == ItemKind::Total) {
            const QString fn = attr("function", QStringLiteral("sum")).toLower();
            static const QList<std::pair<QString, TotalFunction>> fns = {
                {"sum", TotalFunction::Sum},         {"count", TotalFunction::Count},
                {"average", TotalFunction::Average}, {"min", TotalFunction::Minimum},
                {"max", TotalFunction::Maximum},     {"distinctcount", TotalFunction::DistinctCount}};
            bool known = false;
            for (const auto& [text, f] : fns)
                if (text == fn) {
                    it.function = f;
                    known = true;
                }
            if (!known)
                fail(QStringLiteral("unknown total function %1").arg(fn));
            // Unlike the function, an unknown reset is not an error: it counts as Default, the
            // same as leaving it out.
            const QString reset = attr("reset").toLower();
            it.reset = reset == u"report"  ? TotalReset::Report
                       : reset == u"group" ? TotalReset::Group
                       : reset == u"page"  ? TotalReset::Page
                                           : TotalReset::Default;
        }
        // Text carries its own words and Rule shows no value, so only these two kinds need a
        // source.
        if ((it.kind == ItemKind::Field || it.kind == ItemKind::Total) && it.source.isEmpty())
            fail(QStringLiteral("a field or total needs a source"));
        // Both branches leave the reader on the item's end tag, as the loop in section() needs.
        // The text keeps its spaces and line breaks, unlike a table's Command, which is trimmed.
        if (it.kind == ItemKind::Text)
            it.text = xml_.readElementText();
        else
            xml_.skipCurrentElement();
        return it;
    }

    QXmlStreamReader xml_;
    QString origin_;
    int depth_ = 0;
};

} // namespace

// The origin is more than a label for messages: Include files are looked for in its folder, so
// pass the layout's path when the XML has includes.
LayoutDef ParseLayout(const QByteArray& xml, const QString& origin)
{
    return Parser(xml, origin).Run();
}

LayoutDef LoadLayout(const QString& path)
{
    QFile file(path);
    // Tested before opening so that a missing file, or a path that is a folder, gives the fixed
    // kFileNotFound text; other open failures give the path and the system's reason.
    if (!QFileInfo(path).isFile())
        throw Error(QString::fromLatin1(kFileNotFound));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The report file %1 cannot be opened: %2").arg(path, file.errorString()));
    return ParseLayout(file.readAll(), path);
}

} // namespace report
