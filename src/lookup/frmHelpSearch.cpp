/*
 * Loads a list of codes and descriptions into a grid, moves to the first description that fits the
 * typed text and hands back the chosen row. The list is read in Form_Load; typing only moves the
 * current row, without filtering or querying again. Enter, a double click and the Select button
 * end in cmdSelect_Click, Esc and the Cancel button in cmdCancel_Click, and isSelectOk tells the
 * caller which it was. The like-matcher at the top works on two strings and needs nothing of the
 * window.
 */
#include "lookup/frmHelpSearch.h"

#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lookup {

namespace {

// Matches one bracketed list at pattern[p] ('[' included) against ch; sets end to after ']'.
bool MatchList(const QString& pattern, int p, QChar ch, int* end)
{
    int i = p + 1;
    bool negate = false;
    if (i < pattern.size() && pattern[i] == QLatin1Char('!')) {
        negate = true;
        ++i;
    }
    bool found = false;
    while (i < pattern.size() && pattern[i] != QLatin1Char(']')) {
        // A "-" makes a range only when a character other than "]" follows it: "[a-c]" takes a, b
        // and c, while "[a-]" takes a or the "-" itself.
        if (i + 2 < pattern.size() && pattern[i + 1] == QLatin1Char('-') && pattern[i + 2] != QLatin1Char(']')) {
            if (ch >= pattern[i] && ch <= pattern[i + 2])
                found = true;
            i += 3;
        } else {
            if (ch == pattern[i])
                found = true;
            ++i;
        }
    }
    *end = i < pattern.size() ? i + 1 : i;
    // For "[!a-c]" negate is true: "b" is found and so refused, "x" is not found and so accepted.
    return found != negate;
}

bool LikeFrom(const QString& text, int t, const QString& pattern, int p)
{
    while (p < pattern.size()) {
        const QChar pc = pattern[p];
        if (pc == QLatin1Char('*')) {
            // Tries the rest of the pattern at each remaining position, the end of the text
            // included, since "*" may stand for nothing. "ABC" against "A*C": after the A, k = 1
            // fails on B, k = 2 matches C and both strings are used up.
            for (int k = t; k <= text.size(); ++k)
                if (LikeFrom(text, k, pattern, p + 1))
                    return true;
            return false;
        }
        // From here on a pattern element uses up exactly one character, so a text that has run out
        // cannot match.
        if (t >= text.size())
            return false;
        const QChar tc = text[t];
        if (pc == QLatin1Char('?')) {
            ++p;
        } else if (pc == QLatin1Char('#')) {
            if (!tc.isDigit())
                return false;
            ++p;
        } else if (pc == QLatin1Char('[')) {
            int end = p;
            if (!MatchList(pattern, p, tc, &end))
                return false;
            p = end;
        } else {
            if (tc != pc)
                return false;
            ++p;
        }
        ++t;
    }
    // The whole text must be used up: pattern "AB" does not match "ABC", which is why
    // IncrementalSearch appends "*". Case counts too, so the caller upper-cases both sides.
    return t == text.size();
}

} // namespace

bool LikeMatch(const QString& text, const QString& pattern)
{
    return LikeFrom(text, 0, pattern, 0);
}

} // namespace lookup

db::Recordset frmHelpSearch::Load_GridRecord()
{
    db::Recordset rs = session::OpenClient(SQL_Command);
    // An empty result comes back as a default recordset, which Form_Load tells apart with IsOpen()
    // before it asks for the data.
    if (rs.Eof())
        return db::Recordset();
    return rs;
}

void frmHelpSearch::BuildControls()
{
    SetCaption(QStringLiteral("Help Search"));
    auto* layout = new QVBoxLayout(this);
    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont font = lblCaption->font();
    font.setBold(true);
    lblCaption->setFont(font);
    layout->addWidget(lblCaption);
    auto* search = new QHBoxLayout;
    lblSearch = new QLabel(QStringLiteral("Search:"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    search->addWidget(lblSearch);
    search->addWidget(txtSearch, 1);
    layout->addLayout(search);
    frameGrid = new QGroupBox(this);
    auto* frameLayout = new QVBoxLayout(frameGrid);
    gridRecord = new ui::FlexGrid(frameGrid);
    gridRecord->setObjectName(QStringLiteral("gridRecord"));
    gridRecord->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    frameLayout->addWidget(gridRecord);
    layout->addWidget(frameGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    for (QPushButton* b : {cmdSelect.data(), cmdCancel.data()}) {
        // In a Qt dialog an auto-default button can answer Enter by itself; with this off, Enter
        // is left to the search box and the grid.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    resize(ui::Twips(7500), ui::Twips(6000));

    ui::SetKeyFilter(txtSearch, ui::UpperCaseLetter);
    txtSearch->installEventFilter(this);
    gridRecord->installEventFilter(this);
    // Esc anywhere in the window cancels.
    SetKeyPreview([this](int key) {
        if (key == ui::vbKeyEscape) {
            ui::Guard([this] { cmdCancel_Click(); });
            return 0;
        }
        return key;
    });
    ui::Connect(cmdSelect.data(), &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    ui::Connect(gridRecord.data(), &ui::FlexGrid::DblClick, this, [this] { cmdSelect_Click(); });
    ui::Connect(gridRecord.data(), &ui::FlexGrid::EnterPressed, this, [this] { cmdSelect_Click(); });
    ui::Connect(txtSearch.data(), &QLineEdit::textChanged, this, [this] { IncrementalSearch(); });
}

void frmHelpSearch::Form_Load()
{
    lblCaption->setText(GetCaption);
    db::Recordset rs = Load_GridRecord();
    rows_ = rs.IsOpen() ? rs.Data() : db::ResultSet();
    ui::BindGrid(*gridRecord, rows_, true);
    if (!rows_.rows.isEmpty())
        ui::ShowRow(*gridRecord, 1);
    // The grid must be filled by now, because the search reads its cells. setText raises
    // textChanged only when the text differs, so the search is also called outright to position
    // the list when it does not.
    txtSearch->setText(SearchString.toUpper());
    IncrementalSearch();
}

void frmHelpSearch::StretchAndTop()
{
    gridRecord->SetCol(1);
    gridRecord->SetColSel(gridRecord->Cols() - 1);
    // The row brought to the top is the current one, so the caller sets the row it wants before
    // calling this.
    gridRecord->SetTopRow(gridRecord->Row());
    gridRecord->horizontalScrollBar()->setValue(0);
}

void frmHelpSearch::IncrementalSearch()
{
    const QString pattern = txtSearch->text().toUpper() + QStringLiteral("*");
    // Grid rows count from 1 because row 0 is the heading. The first match wins: an empty box
    // gives "*", which fits row 1, and when no description fits, the current row stays where it
    // was.
    for (int r = 1; r <= rows_.rows.size(); ++r) {
        if (lookup::LikeMatch(gridRecord->TextMatrix(r, 2).trimmed().toUpper(), pattern)) {
            gridRecord->SetRow(r);
            StretchAndTop();
            return;
        }
    }
}

void frmHelpSearch::cmdSelect_Click()
{
    // Nothing to pick from an empty list.
    const int row = gridRecord->Row();
    if (rows_.rows.isEmpty() || row < 1 || row > rows_.rows.size())
        return;
    Code = gridRecord->TextMatrix(row, 1).trimmed().toUpper();
    Description = gridRecord->TextMatrix(row, 2).trimmed().toUpper();
    isSelectOk = true;
    Unload();
}

void frmHelpSearch::cmdCancel_Click()
{
    isSelectOk = false;
    Unload();
}

void frmHelpSearch::Form_QueryUnload(bool& cancel, ui::UnloadMode mode)
{
    // The close box counts as Cancel: an earlier pick must not come back as this one.
    if (mode == ui::vbFormControlMenu)
        isSelectOk = false;
}

bool frmHelpSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps the key from the control itself. Down leads from the box into the
        // list, and Up or Page Up on row 1 leads back; Enter in the grid comes through
        // EnterPressed instead.
        if (watched == txtSearch) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                ui::Guard([this] { cmdSelect_Click(); });
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                gridRecord->setFocus();
                if (!rows_.rows.isEmpty())
                    StretchAndTop();
                return true;
            }
        } else if (watched == gridRecord) {
            if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_PageUp) && gridRecord->Row() == 1) {
                txtSearch->setFocus();
                return true;
            }
        }
    }
    return ui::Form::eventFilter(watched, event);
}
