/*
 * Fills a pick-list from a query and runs that query again as the user types, while the name in
 * the current row is echoed back into the search box. The two directions would set each other off,
 * so typing_ keeps them apart: SearchBoxKey raises it for a key it leaves to the box,
 * SearchTextChanged reloads only while it is up, and CurrentCellChanged lowers it before writing
 * to the box. rows_ holds the result last bound to the grid.
 */
#include "lookup/frmARSearcher.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ListHelpers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

FlexPickList::Style frmARSearcher::WindowStyle() const
{
    Style style;
    style.escCancels = true;
    style.properCaseHospital = false;
    style.hasTotal = false;
    style.hasHelpTip = false;
    style.widths = {200, 4150, 2000};
    return style;
}

void frmARSearcher::Form_Load()
{
    Valid = false;
    typing_ = false;
    rows_ = db::ResultSet();
    // The search box drops an apostrophe and upper-cases letters.
    ui::SetKeyFilter(txtSearchStr, [](int key) { return lookup::UpperNoApostrophe(key); });
    LoadPickList(Criteria);
    lblHospital->setText(ModTOLV::HospitalName);
    SetCaption(SearchCaption);
    lblSTitle->setText(SearchCaption);
    if (lblTitle)
        lblTitle->setText(SearchCaption);
    // Signals are held while row 1 is selected, so that positioning the fresh list does not look
    // like a move by the user; the earlier blocking state is put back afterwards.
    const bool blocked = grdDispWindow->blockSignals(true);
    if (HasRows())
        ui::ShowRow(*grdDispWindow, 1);
    grdDispWindow->SetCol(1);
    grdDispWindow->blockSignals(blocked);
    for (int c = 0; c < WindowStyle().widths.size() && c < grdDispWindow->Cols(); ++c)
        grdDispWindow->SetColWidth(c, WindowStyle().widths[c]);
    // The headings of the result's columns in bold (column 0's heading is empty).
    QFont headingFont = grdDispWindow->horizontalHeader()->font();
    headingFont.setBold(true);
    grdDispWindow->horizontalHeader()->setFont(headingFont);
    grdDispWindow->horizontalScrollBar()->setValue(0);
}

void frmARSearcher::LoadPickList(const QString& searchText)
{
    const db::ResultSet result = session::Connection().Execute(lookup::ReplaceCriteria(Query, searchText)).Data();
    rows_ = result;
    const bool blocked = grdDispWindow->blockSignals(true);
    ui::BindGrid(*grdDispWindow, rows_, true);
    grdDispWindow->blockSignals(blocked);
    cmdSelect->setEnabled(!rows_.rows.isEmpty());
}

void frmARSearcher::TakeResults(int row)
{
    ResultCode = Cell(row, 2);
    Description = Cell(row, 1);
    Code = Cell(row, 3);
}

bool frmARSearcher::SearchBoxKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down) {
        if (HasRows())
            grdDispWindow->SetRow(std::max(grdDispWindow->TopRow(), 1));
        grdDispWindow->setFocus();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (HasRows()) {
            // Row 0 is the heading, so the top row is held at 1 or more.
            const int top = std::max(grdDispWindow->TopRow(), 1);
            ui::Guard([this, top] {
                grdDispWindow->SetRow(top);
                Choose();
            });
        } else {
            focusNextChild();
        }
        return true;
    }
    // A key not taken above goes on to the box (false), and the text change it may cause counts as
    // the user's.
    typing_ = true;
    return false;
}

void frmARSearcher::SearchTextChanged()
{
    if (!typing_)
        return;
    LoadPickList(txtSearchStr->text().trimmed());
    typing_ = false;
}

void frmARSearcher::CurrentCellChanged()
{
    // Lowered first, so that the text written below does not start a query that would replace the
    // list under the current row.
    typing_ = false;
    if (HasRows())
        SetSearchText(Cell(grdDispWindow->Row(), 1));
}
