#include "support/db/LayoutReads.h"

#include "platform/report/Layout.h"

namespace support {
namespace {

QList<const report::SectionDef*> sectionsOf(const report::LayoutDef& layout)
{
    QList<const report::SectionDef*> sections{&layout.reportHeader, &layout.pageHeader, &layout.detail,
                                              &layout.reportFooter, &layout.pageFooter};
    for (const report::GroupDef& group : layout.groups)
        sections << &group.header << &group.footer;
    return sections;
}

// Every text of the layout that can name a source: commands, items' texts, sources and conditions,
// the title and the subtitle.
QStringList textsOf(const report::LayoutDef& layout)
{
    QStringList texts{layout.title, layout.subtitle};
    for (const report::TableDef& table : layout.tables)
        texts << table.command;
    for (const report::SectionDef* section : sectionsOf(layout))
        for (const report::RowDef& row : section->rows)
            for (const report::ItemDef& item : row.items)
                texts << item.text << item.source << item.when;
    return texts;
}

} // namespace

bool ReadsParameter(const report::LayoutDef& layout, const QString& name)
{
    const QString slot = QStringLiteral("{?") + name + u'}';
    const QString source = u'?' + name;
    for (const QString& text : textsOf(layout))
        if (text.contains(slot, Qt::CaseInsensitive) || text.trimmed().compare(source, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList UnreadParameters(const report::LayoutDef& layout)
{
    QStringList unread;
    for (const report::ParameterDef& parameter : layout.parameters)
        if (!ReadsParameter(layout, parameter.name))
            unread << parameter.name;
    for (const auto& sub : layout.subreports)
        for (const QString& name : UnreadParameters(*sub))
            unread << sub->name + u'/' + name;
    return unread;
}

bool PrintsHeaderTexts(const report::LayoutDef& layout)
{
    for (const QString& text : textsOf(layout))
        if (text.contains(QLatin1String("#HeaderText"), Qt::CaseInsensitive))
            return true;
    for (const auto& sub : layout.subreports)
        if (PrintsHeaderTexts(*sub))
            return true;
    return false;
}

} // namespace support
