/*
 * Runs a code search and hands one column of the chosen row to the caller through LookupResult.
 * Loading searches at once with SearchString; the derived class supplies the statement, the result
 * column and the exact-match rule. Each successful query replaces rows_ and the grid together,
 * because Select checks the grid's row against rows_. The caller loads the window first and then
 * calls TakeExactMatchOrShow, which either finishes unseen or lets the user choose.
 */
#include "lookup/CodeLookupWindow.h"

#include "core/Session.h"
#include "lookup/LookupResult.h"
#include "lookup/LookupSupport.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Twips.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

void CodeLookupWindow::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Search"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // An auto-default button in a dialog answers Enter, which here belongs to the search box and
    // the grid.
    cmdSearch->setAutoDefault(false);
    top->addWidget(Label1);
    top->addWidget(txtSearch, 1);
    top->addWidget(cmdSearch);
    layout->addLayout(top);

    grdLookup = new ui::FlexGrid(this);
    grdLookup->setObjectName(QStringLiteral("grdLookup"));
    grdLookup->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    layout->addWidget(grdLookup, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* select = new QPushButton(QStringLiteral("&Select"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    for (QPushButton* b : {select, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    select->setObjectName(QStringLiteral("cmdSelect"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // The index is what cmdOptions_Click and SetFound go by, not the order on screen: 0 must stay
    // Cancel and 1 Select.
    cmdOptions.Clear();
    cmdOptions.Add(0, cancel);
    cmdOptions.Add(1, select);
    layout->addLayout(buttons);
    resize(ui::Twips(6600), ui::Twips(4800));

    ui::SetKeyFilter(txtSearch, ui::UpperCaseLetter);
    txtSearch->installEventFilter(this);
    grdLookup->installEventFilter(this);
    SetEscCloses(true);
    ui::Connect(cmdSearch.data(), &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    cmdOptions.Connect(&QPushButton::clicked, this, [this](int index) { cmdOptions_Click(index); });
    ui::Connect(grdLookup.data(), &ui::FlexGrid::DblClick, this, [this] { Select(); });
    ui::Connect(grdLookup.data(), &ui::FlexGrid::EnterPressed, this, [this] { Select(); });
}

void CodeLookupWindow::Form_Load()
{
    // Stays false until the first search is over, so an activation during the load does not move
    // the focus.
    loadedFlag_ = false;
    blnExactMatch = false;
    // Emptied before the search, so that Cancel or Esc leaves the caller an empty result instead
    // of the previous pick.
    LookupResult.clear();
    SetCaption(CaptionText());
    txtSearch->setText(SearchString);
    Search(SearchString);
    loadedFlag_ = true;
}

void CodeLookupWindow::Form_Activate()
{
    if (loadedFlag_ && txtSearch)
        txtSearch->setFocus();
}

void CodeLookupWindow::Form_Unload(bool& cancel)
{
    rows_ = db::ResultSet();
    loadedFlag_ = false;
}

void CodeLookupWindow::SetFound(bool found)
{
    grdLookup->setEnabled(found);
    cmdOptions[1]->setEnabled(found);
}

// A failed query returns before rows_ and the grid are touched, so the previous matches stay on
// show. Whether they can still be picked is up to DisableOnError.
bool CodeLookupWindow::Search(const QString& text)
{
    db::ResultSet rows;
    try {
        rows = session::OpenClient(LookupSql(text)).Data();
    } catch (const std::exception& error) {
        ui::MsgBox(ui::ErrorText(std::current_exception()), ui::vbOKOnly);
        if (DisableOnError())
            SetFound(false);
        return false;
    }
    const bool found = !rows.rows.isEmpty();
    SetFound(found);
    // Runs before rows_ is replaced: an override must use the rows it is given, as RowCount()
    // still counts the previous search.
    if (found)
        RowsFound(rows);
    rows_ = rows;
    ui::BindGrid(*grdLookup, rows_, false);
    if (found) {
        ui::ShowRow(*grdLookup, 1);
        grdLookup->SetCol(0);
    }
    grdLookup->SetColWidth(0, 4200); // the name column: 4199.811 twips
    return found;
}

void CodeLookupWindow::cmdSearch_Click()
{
    if (Search(txtSearch->text()))
        grdLookup->setFocus();
    else
        txtSearch->setFocus();
}

void CodeLookupWindow::cmdOptions_Click(int index)
{
    if (index == 1)
        Select();
    else
        Unload();
}

void CodeLookupWindow::TakeExactMatchOrShow()
{
    // SearchString holds the found code at this point only if the RowsFound override stored it
    // there when it set blnExactMatch.
    if (blnExactMatch) {
        LookupResult = SearchString;
        Unload();
    } else {
        Show(ui::Modal);
    }
}

void CodeLookupWindow::Select()
{
    // Nothing to take while the grid shows no row.
    const int row = grdLookup->Row();
    // Grid row 0 is the heading, so with three matches rows 1 to 3 pass, while 0 and 4 are
    // refused.
    if (rows_.rows.isEmpty() || row < 1 || row > rows_.rows.size())
        return;
    grdLookup->SetCol(ResultColumn());
    // Copied before Unload, because unloading drops the rows.
    LookupResult = grdLookup->TextMatrix(row, ResultColumn());
    Unload();
}

bool CodeLookupWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return ui::Form::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtSearch) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ui::Guard([this] { cmdSearch_Click(); });
            // True swallows the key, so neither the box nor the window acts on it a second time.
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            grdLookup->setFocus();
            return true;
        }
    } else if (watched == grdLookup) {
        if (key->key() == Qt::Key_Backspace) {
            const QString trimmed = txtSearch->text().trimmed();
            if (!trimmed.isEmpty())
                txtSearch->setText(txtSearch->text().left(trimmed.size() - 1));
            return true;
        }
        // Qt gives the same key code for a small and a capital letter, so C typed either way is
        // Key_A + 2 and becomes 'C'. Setting the text starts no search; the grid keeps its rows
        // until Enter or the search button.
        if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
            txtSearch->setFocus();
            txtSearch->setText(QString(QChar('A' + (key->key() - Qt::Key_A))));
            txtSearch->setCursorPosition(1);
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}
