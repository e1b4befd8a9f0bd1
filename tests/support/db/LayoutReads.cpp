#include "support/db/LayoutReads.h"

#include "platform/receivable/LineMeaning.h"
#include "platform/report/Layout.h"

#include <QDir>
#include <QRegularExpression>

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

void collectCommands(const report::LayoutDef& layout, const QString& where, QList<QPair<QString, QString>>& out)
{
    for (const report::TableDef& table : layout.tables)
        out.append({where + QStringLiteral(" / ") + table.name, table.command});
    for (const auto& sub : layout.subreports)
        collectCommands(*sub, where + QStringLiteral(" / ") + sub->name, out);
}

// The definition's condition that a line lowers what is owed, over a line of any qualifier.
const QRegularExpression& writtenOutLowers()
{
    static const QRegularExpression lowers = [] {
        QStringList parts = receivable::LowersSql(QStringLiteral("@")).split(u'@');
        for (QString& part : parts)
            part = QRegularExpression::escape(part);
        return QRegularExpression(parts.join(QStringLiteral(R"((?:\w+\.)?)")));
    }();
    return lowers;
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

QStringList OwnLineRules(const QString& command)
{
    static const QRegularExpression rule(
        // the class compared with a class, bare or in ISNULL, either way round, or cased on
        R"(\bDrCr\s*(?:,\s*'[^']*'\s*\))?\s*(?:=|<>|!=|(?:NOT\s+)?IN\s*\()\s*'[A-Za-z]')"
        R"(|'[A-Za-z]'\s*(?:=|<>|!=)\s*(?:\w+\.)?DrCr\b)"
        R"(|\bCASE\s+(?:\w+\.)?DrCr\s+WHEN\b)"
        // the absolute value of an amount
        R"(|\bABS\s*\(\s*(?:\w+\.)?Amount\b)",
        QRegularExpression::CaseInsensitiveOption);
    QString text = command;
    text.remove(writtenOutLowers());
    QStringList rules;
    for (auto m = rule.globalMatch(text); m.hasNext();)
        rules << m.next().captured(0);
    return rules;
}

QStringList LayoutsWithOwnLineRules(const QString& folder)
{
    QStringList found;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
        QList<QPair<QString, QString>> commands;
        collectCommands(report::LoadLayout(QDir(folder).filePath(file)), file, commands);
        for (const auto& [where, command] : commands)
            for (const QString& rule : OwnLineRules(command))
                found << where + QStringLiteral(": ") + rule;
    }
    return found;
}

} // namespace support
