/*
 * Shows a three-column list bound by the caller, moves through it by typed text or navigation
 * keys, and copies one column of the chosen row into the caller's box. The caller binds the rows
 * and sets ModTOLV::UtilityListCode before showing, since SetUp works from both. An event filter
 * gets the keys of the search box and the list first and moves the current row through
 * MakeCurrent. Ok, Enter and a double-click meet in ChooseRow, which looks the list code up again,
 * so the code must stay the same while the window is open.
 */
#include "lookup/frmUtilities.h"

#include "core/ModCompany.h"
#include "core/ModFunctionsBasic.h"
#include "core/ModTOLV.h"
#include "core/SharedRecordsets.h"
#include "lookup/LookupSupport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lookup {

// The two company lists differ just in what a choice gives: 14000 copies column 2, the account
// number, and 20005 copies column 1, the name. Column 0 has width 0 in each list, so the first
// bound field stays hidden. For another code *list is left untouched.
bool UtilityListOf(int listCode, UtilityList* list)
{
    switch (listCode) {
    case 14000:
        *list = {QStringLiteral("List of Companies"),
                 QStringLiteral("Company Name?Acct. No.?"),
                 {0, 4000, 1200},
                 QStringLiteral("<|<|>"),
                 2};
        return true;
    case 14200:
        *list = {QStringLiteral("List of Business Classes"),
                 QStringLiteral("Name?Code?"),
                 {0, 4000, 1000},
                 QStringLiteral("<|<|<"),
                 1};
        return true;
    case 20005:
        *list = {QStringLiteral("List of Companies"),
                 QStringLiteral("Company Name?Acct. No.?"),
                 {0, 4000, 1200},
                 QStringLiteral("<|<|>"),
                 1};
        return true;
    default:
        return false;
    }
}

} // namespace lookup

namespace {

// Rows a Page Up or Page Down moves.
constexpr int kPage = 22;

} // namespace

void frmUtilities::BuildControls()
{
    SetCaption(QStringLiteral("Utility Form"));
    // The list starts at the window's left edge and the window is the list's width plus 100 twips, so the
    // layout keeps no side margins of its own; the rows around the list keep the design's left offset.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, ui::Twips(120), 0, ui::Twips(120));
    auto* search = new QHBoxLayout;
    search->setContentsMargins(ui::Twips(120), 0, 0, 0);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    Label1 = new QLabel(QStringLiteral("&Search"), this);
    Label1->setBuddy(txtSearch);
    search->addWidget(Label1);
    search->addWidget(txtSearch);
    search->addStretch();
    layout->addLayout(search);
    grid1 = new ui::FlexGrid(this);
    grid1->setObjectName(QStringLiteral("grid1"));
    grid1->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    grid1->setMinimumHeight(ui::Twips(5595));
    layout->addWidget(grid1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(ui::Twips(120), 0, ui::Twips(100), 0);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    for (QPushButton* b : {cmdOk.data(), cmdExit.data()}) {
        b->setAutoDefault(false);
        b->setFixedSize(ui::Twips(1215), ui::Twips(375));
        bottom->addWidget(b);
    }
    bottom->addStretch();
    lbl1 = new QLabel(QStringLiteral("Rec. No."), this);
    lblRecNum = new QLabel(this);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    bottom->addWidget(lbl1);
    bottom->addWidget(lblRecNum);
    layout->addLayout(bottom);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMinMaxButtonsHint);
    setTabOrder(txtSearch, grid1);
    setTabOrder(grid1, cmdOk);
    setTabOrder(cmdOk, cmdExit);

    SetEscCloses(true);
    txtSearch->installEventFilter(this);
    grid1->installEventFilter(this);
    ui::Connect(cmdOk.data(), &QPushButton::clicked, this, [this] { ChooseRow(); });
    ui::Connect(cmdExit.data(), &QPushButton::clicked, this, [this] { Unload(); });
    ui::Connect(grid1.data(), &ui::FlexGrid::RowColChange, this, [this] { RefreshCounter(); });
    ui::Connect(grid1.data(), &ui::FlexGrid::Click, this, [this] {
        if (grid1->Row() >= 1 && grid1->Row() < grid1->Rows())
            txtSearch->setText(ModCompany::UpperTrim(grid1->TextMatrix(grid1->Row(), 1)));
    });
    ui::Connect(grid1.data(), &ui::FlexGrid::DblClick, this, [this] {
        if (grid1->Row() >= 1 && DataRows() > 0)
            ChooseRow();
    });
}

void frmUtilities::SetDataSource(const db::Recordset& rows)
{
    // Loading creates grid1, so it comes before the binding. The headings, the cut to three
    // columns and the choice of row 1 follow in SetUp, which is why the rows are bound before the
    // window is shown.
    Load();
    rows_ = rows.Data();
    // No fixed column: the result's fields stand in columns 0, 1, 2; later fields are cut off.
    ui::BindGrid(*grid1, rows_, false);
    if (rows_.rows.isEmpty())
        grid1->SetRows(1);
}

int frmUtilities::DataRows() const
{
    return grid1 ? std::max(grid1->Rows() - 1, 0) : 0;
}

void frmUtilities::Form_Load()
{
    // The same instance can be loaded again, and its next showing needs a set-up for its own list
    // code and rows.
    setUpDone_ = false;
}

// The set-up runs when the showing activates the window; a showing that the window system does not
// activate (another application has the focus) is set up all the same.
void frmUtilities::Form_Activate()
{
    if (!setUpDone_)
        SetUp();
}

void frmUtilities::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    // Tested after the base call, so that a set-up already run by an activation is not repeated.
    if (IsLoaded() && !setUpDone_)
        ui::Guard([this] { SetUp(); });
}

void frmUtilities::SetUp()
{
    // Set first, so that an activation or show event arriving during the steps below does not
    // start them again.
    setUpDone_ = true;
    shared::SearchRecordset().SetCursorLocation(db::CursorLocation::Client);
    lookup::UtilityList list;
    const bool known = lookup::UtilityListOf(ModTOLV::UtilityListCode, &list);
    const bool redraw = grid1->Redraw();
    grid1->SetRedraw(false);
    grid1->SetCols(3);
    if (known) {
        SetCaption(list.caption);
        ModCompany::SetGridHeaders(*grid1, 3, list.headings);
        for (int c = 0; c < 3; ++c)
            grid1->SetColWidth(c, list.widths[c]);
        ModCompany::SetGridAlignment(*grid1, list.alignment);
    }
    ModCompany::FitGridWidth(*grid1, 3, 0);
    grid1->setFixedWidth(ui::Twips(grid1->WidthTwips()));
    // The right margin is the difference of two converted widths and not a converted 100, so that
    // list plus margin equals the window width set below, with no pixel lost to rounding.
    layout()->setContentsMargins(0, ui::Twips(120),
                                 ui::Twips(grid1->WidthTwips() + 100) - ui::Twips(grid1->WidthTwips()), ui::Twips(120));
    resize(ui::Twips(grid1->WidthTwips() + 100), height());
    grid1->SetFixedCols(0);
    // MakeCurrent does not check its row, so an empty list must not reach it.
    if (DataRows() > 0) {
        grid1->SetFixedRows(1);
        MakeCurrent(1, false);
    }
    grid1->SetRedraw(redraw);
    ModFunctionsBasic::CenterForm(*this);
    txtSearch->setFocus();
    txtSearch->selectAll();
    RefreshCounter();
}

void frmUtilities::RefreshCounter()
{
    if (!lblRecNum)
        return;
    lblRecNum->setText(QString::number(grid1->Row()) + QStringLiteral("  out of  ") + QString::number(DataRows()));
}

// The caller must pass an existing row. The selection runs from column 0 to the last one, which
// marks the whole row; without toTop the caller sees to the scrolling.
void frmUtilities::MakeCurrent(int row, bool toTop)
{
    grid1->SetRow(row);
    grid1->SetCol(0);
    grid1->SetColSel(grid1->Cols() - 1);
    if (toTop)
        grid1->SetTopRow(row);
    grid1->horizontalScrollBar()->setValue(0);
}

// The comparison is case-sensitive against the upper-cased name, so start must already be
// upper-case. Row 0 is the heading, which frees 0 to mean no match; an empty start matches the
// first data row.
int frmUtilities::FindRow(const QString& start) const
{
    for (int r = 1; r < grid1->Rows(); ++r)
        if (ModCompany::UpperTrim(grid1->TextMatrix(r, 1)).startsWith(start))
            return r;
    return 0;
}

void frmUtilities::ChooseRow()
{
    const int row = grid1->Row();
    if (row < 1 || DataRows() == 0)
        return;
    lookup::UtilityList list;
    // With an unknown code there is no column to copy, so the window stays open. A missing target
    // box, by contrast, still lets it close.
    if (!lookup::UtilityListOf(ModTOLV::UtilityListCode, &list))
        return;
    if (TargetBox)
        TargetBox->setText(ModCompany::UpperTrim(grid1->TextMatrix(row, list.chosenColumn)));
    Unload();
}

// Returns true when the key is used up and false when the box should still take it. The box has
// not changed yet at this point, so the new character is added to the old text for the search:
// "AC" and M look for "ACM".
bool frmUtilities::SearchKeyPress(QKeyEvent* event)
{
    int key = ui::KeyCodeOf(*event);
    if (key == 0 || key == ui::vbKeyReturn || key == ui::vbKeyEscape || key == ui::vbKeyTab)
        return false;
    key = ModCompany::FilterKey(ModCompany::Digits() + ModCompany::Letters() + QStringLiteral(",.-/ "), key);
    if (key != 0)
        key = ModCompany::FilterNameKey(txtSearch->text(), key);
    if (key == 0)
        return true; // dropped
    const QString before = txtSearch->text();
    const QChar ch(key);
    const bool extends = ch.isLetterOrNumber() || QStringLiteral("-.,").contains(ch) || ch == QLatin1Char(' ');
    int row = 0;
    // A character that passes the filters without extending the name searches the old text
    // instead; with fewer than two characters there, the list goes back to row 1.
    if (extends)
        row = FindRow(before + ch);
    else if (before.trimmed().size() < 2)
        row = 1;
    else
        row = FindRow(before);
    if (row > 0 && row < grid1->Rows())
        MakeCurrent(row, true);
    if (ch.unicode() != static_cast<char16_t>(ui::KeyCodeOf(*event))) {
        txtSearch->insert(QString(ch)); // the upper-cased letter goes in instead
        return true;
    }
    return false;
}

bool frmUtilities::SearchKeyDown(QKeyEvent* event)
{
    bool handled = true;
    const int row = grid1->Row();
    const int last = grid1->Rows() - 1;
    int target = -1;
    switch (event->key()) {
    case Qt::Key_Down:
        target = row < last ? row + 1 : -1;
        break;
    case Qt::Key_Up:
        target = row <= 2 ? 1 : row - 1;
        break;
    case Qt::Key_PageDown:
        // With 40 data rows, row 10 has 30 below it and moves to 32; row 20 has 20 below it, fewer
        // than 23, and moves to 40.
        target = last - row >= kPage + 1 ? row + kPage : last;
        break;
    case Qt::Key_PageUp:
        // Row 30 moves to 8; row 24 is under the limit of 25 and goes straight to 1.
        target = row >= kPage + 3 ? row - kPage : 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ui::Guard([this] { ChooseRow(); });
        return true;
    default:
        handled = false;
        break;
    }
    // With no data rows last is 0 and no target passes, yet the navigation key still counts as
    // handled.
    if (target >= 1 && target <= last) {
        // The inner minimum of 1 prevents a division by zero. With top row 5 and 20 rows shown,
        // rows 5 to 24 are visible; a target outside them becomes the top row.
        const int shown =
            std::max(grid1->viewport()->height() / std::max(grid1->verticalHeader()->defaultSectionSize(), 1), 1);
        const bool visible = target >= grid1->TopRow() && target < grid1->TopRow() + shown;
        MakeCurrent(target, false);
        if (!visible)
            grid1->SetTopRow(target);
    }
    RefreshCounter();
    return handled;
}

bool frmUtilities::ListKeyDown(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        if (DataRows() > 0)
            MakeCurrent(key == Qt::Key_Home ? 1 : grid1->Rows() - 1, true);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ui::Guard([this] { ChooseRow(); });
        return true;
    }
    const bool plain = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    // Qt's key codes for digits and letters equal the upper-case character codes, the form FindRow
    // needs. Each search starts at row 1, so repeating a letter stays on its first match.
    if (plain && ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))) {
        const int row = FindRow(QString(QChar(key)));
        if (row > 0)
            MakeCurrent(row, true);
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        grid1->horizontalScrollBar()->setValue(0);
    return false;
}

bool frmUtilities::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtSearch) {
            // Navigation is tried before text. A key that neither uses, such as Escape, gives
            // false and goes on to the box.
            if (SearchKeyDown(key))
                return true;
            return SearchKeyPress(key);
        }
        if (watched == grid1)
            return ListKeyDown(key);
    }
    if (watched == txtSearch && event->type() == QEvent::FocusIn)
        txtSearch->selectAll();
    return ui::Form::eventFilter(watched, event);
}
