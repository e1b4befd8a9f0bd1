#include "lookup/LookupSupport.h"

#include "platform/db/SqlText.h"
#include "platform/ui/FlexGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace lookup {

QString LiteralBody(const QString& text)
{
    const QString quoted = db::Quote(text);
    return quoted.mid(1, quoted.size() - 2);
}

QString ReplaceCriteria(const QString& query, const QString& criteria)
{
    QString sql = query;
    return sql.replace(QStringLiteral("##"), LiteralBody(criteria));
}

void ShowRow(ui::FlexGrid& grid, int row)
{
    grid.SetRow(row);
    grid.horizontalScrollBar()->setValue(0);
}

void EmphasizeTitle(QLabel& title)
{
    QFont font = title.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title.setFont(font);
}

void AddSelectCancel(QHBoxLayout& bottom, QWidget* parent, const QString& selectCaption,
                     const QString& cancelCaption, QPointer<QPushButton>& select, QPointer<QPushButton>& cancel)
{
    select = new QPushButton(selectCaption, parent);
    select->setObjectName(QStringLiteral("cmdSelect"));
    cancel = new QPushButton(cancelCaption, parent);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {select.data(), cancel.data()}) {
        b->setAutoDefault(false);
        bottom.addWidget(b);
    }
}

void SortByClickedColumn(QTreeWidget& list, int column, bool* descendingByColumn,
                         const std::function<QIcon(const QString&)>& iconOf)
{
    const bool descending = !descendingByColumn[column];
    descendingByColumn[column] = descending;
    list.sortItems(column - 1, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    QTreeWidgetItem* header = list.headerItem();
    for (int c = 0; c < list.columnCount(); ++c) {
        const QString key = c == column - 1 ? (descending ? "ArrowDown" : "ArrowUp") : "Blank";
        header->setIcon(c, iconOf(key));
        header->setData(c, kIconKeyRole, key);
    }
}

QString HeaderIconKey(const QTreeWidget* list, int column)
{
    return list ? list->headerItem()->data(column - 1, kIconKeyRole).toString() : QString();
}

int UpperNoApostrophe(int keyCode)
{
    if (keyCode == '\'')
        return 0;
    return UpperOnly(keyCode);
}

int UpperOnly(int keyCode)
{
    if (keyCode >= 'a' && keyCode <= 'z')
        return keyCode - 'a' + 'A';
    return keyCode;
}

} // namespace lookup
