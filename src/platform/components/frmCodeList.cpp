/*
 * Lets the user find a row by code, either straight from the typed text or in a search window over
 * a query the caller supplies. PickRow takes a single exact match without showing the window;
 * otherwise it fills in the shared frmCodeList and shows it modally. Form_Load resets the result
 * and runs the first Search, which keeps the rows in rows_. cmdSelect_Click copies the chosen row
 * to Picked and sets Valid, which PickRow reads once the window has closed.
 */
#include "platform/components/frmCodeList.h"

#include "platform/lang/Conversions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace components {

void frmCodeList::BuildControls()
{
    SetEscCloses(true);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName("txtSearch");
    cmdSearch = new QPushButton("&Search", this);
    cmdSearch->setObjectName("cmdSearch");
    // An auto-default button in a dialog may be pressed by Enter. It is off for all three buttons,
    // so that Enter in the search box only searches and Enter in the list only selects.
    cmdSearch->setAutoDefault(false);
    lvwList = new QTreeWidget(this);
    lvwList->setObjectName("lvwList");
    lvwList->setRootIsDecorated(false);
    lvwList->setUniformRowHeights(true);
    lvwList->setAlternatingRowColors(true);
    lvwList->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdSelect = new QPushButton("Se&lect", this);
    cmdSelect->setObjectName("cmdSelect");
    cmdSelect->setAutoDefault(false);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(txtSearch, 1);
    top->addWidget(cmdSearch);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lvwList, 1);
    layout->addLayout(bottom);
    resize(560, 400);

    ui::Connect(cmdSearch.data(), &QPushButton::clicked, this, [this] { Search(); });
    ui::Connect(txtSearch.data(), &QLineEdit::returnPressed, this, [this] { Search(); });
    ui::Connect(cmdSelect.data(), &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { Unload(); });
    ui::Connect(lvwList.data(), &QTreeWidget::itemActivated, this, [this] { cmdSelect_Click(); });
}

void frmCodeList::Form_Load()
{
    // Reset on loading, because the window is reused: closing it without a selection must not hand
    // back the previous pick.
    Valid = false;
    Picked.clear();
    SetCaption(SearchCaption);
    txtSearch->setText(Criteria);
    Search();
}

void frmCodeList::Search()
{
    lvwList->clear();
    // Emptied before the query runs, so that if Source throws or gives no open recordset, the
    // empty list and rows_ still agree.
    rows_ = db::ResultSet();
    if (!Source)
        return;
    {
        ui::Hourglass busy;
        db::Recordset rs = Source(txtSearch->text().trimmed());
        if (rs.IsOpen())
            rows_ = rs.Data();
    }
    QList<int> shown;
    QStringList headings;
    if (Columns.isEmpty()) {
        for (int i = 0; i < rows_.columns.size(); ++i)
            shown.append(i);
        headings = rows_.columns;
    } else {
        for (int c = 0; c < Columns.size(); ++c) {
            // A requested column the query lacks keeps -1 and is shown with blank cells, so the
            // later columns stay under their own headings. Where Headings is shorter than Columns,
            // the column name serves as heading.
            int index = -1;
            for (int i = 0; i < rows_.columns.size(); ++i)
                if (rows_.columns[i].compare(Columns[c], Qt::CaseInsensitive) == 0)
                    index = i;
            shown.append(index);
            headings.append(c < Headings.size() ? Headings[c] : Columns[c]);
        }
    }
    lvwList->setHeaderLabels(headings);
    QList<QTreeWidgetItem*> items;
    for (int r = 0; r < rows_.rows.size(); ++r) {
        QStringList texts;
        for (int index : shown)
            texts.append(index < 0 ? QString() : rows_.rows[r].value(index).toString());
        auto* item = new QTreeWidgetItem(texts);
        // The item carries its index into rows_, through which cmdSelect_Click reaches the whole
        // row, including columns not shown.
        item->setData(0, Qt::UserRole, r);
        items.append(item);
    }
    lvwList->addTopLevelItems(items);
    for (int c = 0; c < headings.size(); ++c)
        lvwList->resizeColumnToContents(c);
    // With rows found, the first is current and has the focus, so Enter takes it at once; with
    // none, the user can retype the search.
    if (!items.isEmpty()) {
        lvwList->setCurrentItem(items.first());
        lvwList->setFocus();
    } else {
        txtSearch->setFocus();
    }
}

void frmCodeList::cmdSelect_Click()
{
    QTreeWidgetItem* item = lvwList->currentItem();
    if (!item)
        return;
    // The index is valid because Search replaces the list and rows_ together.
    const int r = item->data(0, Qt::UserRole).toInt();
    Picked.clear();
    for (int i = 0; i < rows_.columns.size(); ++i)
        Picked.insert(rows_.columns[i], rows_.rows[r].value(i));
    Valid = true;
    Unload();
}

bool PickRow(const QString& caption, const QString& criteria, const QString& codeColumn,
             const std::function<db::Recordset(const QString&)>& source, const QStringList& columns,
             const QStringList& headings, QVariantMap& picked, bool allowList)
{
    picked.clear();
    const QString typed = criteria.trimmed();
    if (!typed.isEmpty()) {
        db::Recordset rs = source(typed);
        // The typed text matches codes that begin with it ("B5" also finds "B50"); the one row whose
        // code is exactly the text is taken without a list.
        static const db::ResultSet none;
        const db::ResultSet& rows = rs.IsOpen() ? rs.Data() : none;
        // If the query has no such column, code stays -1, the search for an exact match is skipped
        // and the list decides.
        qsizetype code = -1;
        for (qsizetype i = 0; i < rows.columns.size() && code < 0; ++i)
            if (rows.columns[i].compare(codeColumn, Qt::CaseInsensitive) == 0)
                code = i;
        qsizetype exact = -1;
        int matches = 0;
        // Typing "b5" with rows "B5" and "B50" gives one match and takes "B5". Two rows with code
        // "B5" give two matches, so the user has to choose.
        for (qsizetype r = 0; code >= 0 && r < rows.rows.size(); ++r) {
            if (lang::ToText(rows.rows[r].value(code)).trimmed().compare(typed, Qt::CaseInsensitive) == 0) {
                exact = r;
                ++matches;
            }
        }
        if (matches == 1) {
            for (qsizetype i = 0; i < rows.columns.size(); ++i)
                picked.insert(rows.columns[i], rows.rows[exact].value(i));
            return true;
        }
    }
    // Here the text was empty, unknown or ambiguous; without the list the caller gets false and an
    // empty picked.
    if (!allowList)
        return false;
    frmCodeList& list = frmCodeList::Default();
    list.SearchCaption = caption;
    list.Criteria = typed;
    list.Source = source;
    list.Columns = columns;
    list.Headings = headings;
    list.Show(ui::Modal);
    // The window outlives this call, while the function may refer to the caller's local objects,
    // so it is let go here.
    list.Source = nullptr;
    if (!list.Valid)
        return false;
    picked = list.Picked;
    return true;
}

} // namespace components
