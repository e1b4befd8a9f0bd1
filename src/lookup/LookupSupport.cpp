#include "lookup/LookupSupport.h"

#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/FlexGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace lookup {

db::Connection& LoginConnection()
{
    return session::Connection();
}

db::Recordset OpenClient(const QString& sql)
{
    return session::OpenClient(sql);
}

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

QString CellText(const QVariant& value)
{
    return value.isNull() ? QString() : lang::ToText(value);
}

void BindGrid(ui::FlexGrid& grid, const db::ResultSet& result, bool leadingFixedColumn)
{
    const int offset = leadingFixedColumn ? 1 : 0;
    const bool redraw = grid.Redraw();
    grid.SetRedraw(false);
    grid.SetRows(1);
    grid.SetCols(std::max<int>(result.columns.size() + offset, 1 + offset));
    grid.SetFixedRows(1);
    grid.SetFixedCols(offset);
    grid.Clear();
    for (int c = 0; c < result.columns.size(); ++c)
        grid.SetTextMatrix(0, c + offset, result.columns[c]);
    grid.SetRows(std::max<int>(result.rows.size(), 1) + 1);
    for (int r = 0; r < result.rows.size(); ++r) {
        const auto& row = result.rows[r];
        for (int c = 0; c < row.size(); ++c)
            grid.SetTextMatrix(r + 1, c + offset, CellText(row[c]));
    }
    grid.SetRedraw(redraw);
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
