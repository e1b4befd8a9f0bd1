/*
 * Fills a two-column list from the caller's query and hands back the Code of the row the user
 * confirms. Loading the form and typing in the search box both go through FillList, which puts the
 * current Criteria into Query and runs it. The flag typing_ links the key filter to the text
 * handler, so a text change made by code alone does not start a query.
 */
#include "lookup/frmSearchCompany.h"

#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Twips.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

void frmSearchCompany::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    BuildHeading(layout, QStringLiteral("#Hospital#"), QStringLiteral("Products"));

    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    layout->addWidget(txtSearchStr);

    BuildListAndButtons(layout);
    lvwDispWindow->setHeaderLabels({QStringLiteral("Company"), QStringLiteral("Code")});
    lvwDispWindow->setColumnWidth(0, ui::Twips(4150));
    lvwDispWindow->setColumnWidth(1, ui::Twips(1500));
    resize(ui::Twips(6400), ui::Twips(6000));

    SetEscCloses(true);
    ui::SetKeyFilter(txtSearchStr, ui::UpperCaseLetter);
    txtSearchStr->installEventFilter(this);
    // A text change runs the query only after a key press has set typing_; the flag is cleared
    // afterwards, so the next change needs a key press of its own.
    ui::Connect(txtSearchStr.data(), &QLineEdit::textChanged, this, [this] {
        if (!typing_)
            return;
        Criteria = txtSearchStr->text();
        FillList();
        typing_ = false;
    });
}

void frmSearchCompany::Form_Load()
{
    typing_ = false;
    ShowSearchCaption();
    FillList();
}

void frmSearchCompany::FillList()
{
    db::Recordset rs = session::OpenClient(lookup::ReplaceCriteria(Query, Criteria));
    if (!PrepareList(rs))
        return;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto* item = new QTreeWidgetItem(lvwDispWindow);
        item->setText(0, rs.Fields(QStringLiteral("Company")).Text());
        item->setText(1, rs.Fields(QStringLiteral("Code")).Text());
    }
}

void frmSearchCompany::cmdSelect_Click()
{
    // An item can be current without being selected, so both are checked; otherwise OK could
    // return a row that is not highlighted.
    QTreeWidgetItem* item = lvwDispWindow->currentItem();
    if (!item || !item->isSelected())
        return;
    ResultCode = item->text(1);
    Valid = true;
    Unload();
}

void frmSearchCompany::Form_QueryUnload(bool& cancel, ui::UnloadMode mode)
{
    // The close box and Esc count as Cancel: a caller never takes an earlier choice for this one.
    if (mode == ui::vbFormControlMenu)
        Valid = false;
}

bool frmSearchCompany::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearchStr && event->type() == QEvent::FocusIn)
        txtSearchStr->selectAll();
    // Down moves to the list and Enter acts as OK while that button is enabled; both are consumed
    // before typing_ is set. Esc passes on to the base class without setting it.
    if (watched == txtSearchStr && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down) {
            lvwDispWindow->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (cmdSelect->isEnabled())
                ui::Guard([this] { cmdSelect_Click(); });
            return true;
        }
        if (key->key() != Qt::Key_Escape)
            typing_ = true;
    }
    return ListViewPickList::eventFilter(watched, event);
}
