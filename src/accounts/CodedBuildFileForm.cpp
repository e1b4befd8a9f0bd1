/*
 * Keeps a small table of coded entries, each with a code, a name, a third text and an active flag,
 * in one form driven by the texts it is constructed with. The list is loaded into the grid; a
 * double click copies a row into the boxes and locks the code, while Add empties the boxes and
 * unlocks it. Save sends new and edited entries through the same procedure call, then reloads the
 * grid and clears the boxes. The two windows at the end supply only texts, table names and a
 * width.
 */
#include "accounts/CodedBuildFileForm.h"

#include "accounts/AccountForms.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/ListHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

// codeCheckSql must end just before the value, as in "where CollectorID = ", because the quoted
// code is simply appended.
QString CodeCheckSql(const CodedBuildFileTexts& texts, const QString& code)
{
    return texts.codeCheckSql + db::Quote(code);
}

// The procedure takes its values by position: code, name, third text, flag. For collectors, 01,
// ANA, A and a ticked box give Billing..sp_TOLV_UpdateCollectors '01', 'ANA', 'A', 'Y'.
// saveProcedure has to bring its own trailing blank.
QString SaveCodedRowSql(const CodedBuildFileTexts& texts, const QString& code, const QString& name,
                        const QString& third, bool active)
{
    return texts.saveProcedure + db::Quote(code) + QStringLiteral(", ") + db::Quote(name) + QStringLiteral(", ") +
           db::Quote(third) + QStringLiteral(", ") + db::Quote(active ? QStringLiteral("Y") : QStringLiteral("N"));
}

CodedBuildFileForm::CodedBuildFileForm(CodedBuildFileTexts texts) : texts_(std::move(texts))
{
}

void CodedBuildFileForm::BuildControls()
{
    SetCaption(texts_.title);
    auto* layout = new QVBoxLayout(this);
    AddTitleBand(*layout, this, texts_.title, texts_.title, lblSTitle, lblTitle);
    auto* boxes = new QGridLayout;
    txtCode = AddBox(*boxes, this, 0, 0, QStringLiteral(" Code"), QStringLiteral("txtCode"));
    txtName = AddBox(*boxes, this, 1, 0, QStringLiteral(" Name"), QStringLiteral("txtName"));
    txtTitle = AddBox(*boxes, this, 2, 0, texts_.thirdLabel, QStringLiteral("txtTitle"));
    // Both build files keep a code of 10 characters and a name of 60.
    ui::FitToColumn(txtCode, texts_.table + '.' + texts_.codeColumn, 10);
    ui::FitToColumn(txtName, texts_.table + QStringLiteral(".Name"), 60);
    // The third column differs between the tables: ShortName comes with a width of 20, Title with
    // 60.
    ui::FitToColumn(txtTitle, texts_.table + '.' + texts_.thirdColumn, texts_.thirdWidth);
    chkStatus = new QCheckBox(QStringLiteral("Active"), this);
    chkStatus->setObjectName(QStringLiteral("chkStatus"));
    boxes->addWidget(chkStatus, 3, 1);
    layout->addLayout(boxes);
    auto* frame = new QGroupBox(texts_.listFrame, this);
    auto* frameLayout = new QVBoxLayout(frame);
    grdSection = new ui::FlexGrid(frame);
    grdSection->setObjectName(QStringLiteral("grdSection"));
    grdSection->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    frameLayout->addWidget(grdSection);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel/Close"), this);
    for (QPushButton* button : {cmdAdd.data(), cmdSave.data(), cmdCancel.data()})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    // Unlike TextBoxAndButtonKeys, this filter does not look at which control has the focus.
    SetKeyPreview([](int key) { return lookup::UpperNoApostrophe(key); });
    SetEnterMovesNext(true);

    // Add and Cancel/Close leave a half-typed code unchecked; every other way out of the box checks it.
    ui::SetSkipsLeaveCheck(cmdAdd);
    ui::SetSkipsLeaveCheck(cmdCancel);
    ui::SetLeaveCheck(txtCode, [this] { return CodeCheck(); });
    ui::Connect(grdSection, &ui::FlexGrid::DblClick, this, [this] { EditCurrentRow(); });
    ui::Connect(cmdAdd, &QPushButton::clicked, this, [this] { ClearText(); });
    ui::Connect(cmdSave, &QPushButton::clicked, this, [this] { Save(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void CodedBuildFileForm::Form_Load()
{
    try {
        LoadSectionHeads();
    } catch (...) {
        // A list that cannot be read does not stop the window from opening: the grid is bound to
        // an empty result first, then the error is shown.
        ui::BindGrid(*grdSection, db::ResultSet{}, true);
        ui::ReportError(std::current_exception());
    }
}

void CodedBuildFileForm::LoadSectionHeads()
{
    ui::Hourglass busy;
    db::Recordset rs = session::OpenClient(texts_.listSql);
    // The rows go to the grid before the recordset is closed. An error is not caught here; it
    // passes to Form_Load or Save.
    ui::BindGrid(*grdSection, rs.Data(), true);
    rs.Close();
}

void CodedBuildFileForm::ClearText()
{
    txtCode->clear();
    txtName->clear();
    txtTitle->clear();
    // Enabled before the focus is set, because Qt gives no focus to a disabled widget.
    // EditCurrentRow may have disabled the box.
    txtCode->setEnabled(true);
    txtCode->setFocus();
}

bool CodedBuildFileForm::CodeCheck()
{
    // Only whether a row comes back matters. The recordset is closed before the message, so none
    // stays open while the user reads it.
    db::Recordset rs = session::Connection().Execute(CodeCheckSql(texts_, txtCode->text()));
    const bool exists = !rs.Eof();
    rs.Close();
    if (!exists)
        return true;
    ui::MsgBox(QStringLiteral("Code already exists!\nPlease use another code"), ui::vbInformation);
    txtCode->clear();
    return false;
}

void CodedBuildFileForm::EditCurrentRow()
{
    const int row = grdSection->Row();
    // The heading row, or the blank row of an empty list, names no entry.
    if (row < grdSection->FixedRows() || grdSection->TextMatrix(row, 1).trimmed().isEmpty())
        return;
    // Columns 1 to 4 are code, name, third text and flag, so listSql must return them in that
    // order. Column 0 is not read.
    txtCode->setText(grdSection->TextMatrix(row, 1));
    txtName->setText(grdSection->TextMatrix(row, 2));
    txtTitle->setText(grdSection->TextMatrix(row, 3));
    // With the code locked, Save writes back under the code of the row that was picked.
    txtCode->setEnabled(false);
    // Only an exact "Y" ticks the box; with any other value it is unticked, and saving then sends
    // "N".
    chkStatus->setChecked(grdSection->TextMatrix(row, 4) == QStringLiteral("Y"));
}

void CodedBuildFileForm::Save()
{
    if (txtCode->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter a code."), ui::vbExclamation);
        if (txtCode->isEnabled())
            txtCode->setFocus();
        return;
    }
    {
        // The block ends the hourglass before the success message opens. If the call or the reload
        // throws, the message and ClearText are skipped and the boxes keep their text.
        ui::Hourglass busy;
        session::Connection().Execute(
            SaveCodedRowSql(texts_, txtCode->text(), txtName->text(), txtTitle->text(), chkStatus->isChecked()));
        LoadSectionHeads();
    }
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::vbInformation);
    ClearText();
}

} // namespace accounts

// The texts are matched to the fields by position, and nearly all are strings, so two swapped ones
// would still compile.
frmCollectors::frmCollectors()
    : CodedBuildFileForm({QStringLiteral("List of Collectors"), QStringLiteral("List of Collectors"),
                          QStringLiteral(" Short Name"), QStringLiteral("Billing..sp_Tolv_LoadCollectors"),
                          QStringLiteral("Select * from Billing..tbCashCollector where CollectorID = "),
                          QStringLiteral("Billing..sp_TOLV_UpdateCollectors "),
                          QStringLiteral("Billing..tbCashCollector"), QStringLiteral("CollectorID"),
                          QStringLiteral("ShortName"), 20})
{
}

// The table and code column are named both in the check query and on their own; neither is derived
// from the other, so a change must be made in both.
frmSectionHeads::frmSectionHeads()
    : CodedBuildFileForm({QStringLiteral("Section Heads"), QStringLiteral("List of Section Heads"),
                          QStringLiteral(" Title"), QStringLiteral("Billing..sp_Tolv_LoadSectionHeads"),
                          QStringLiteral("Select * from Build_File..tbCoSectionHead where code = "),
                          QStringLiteral("Billing..sp_TOLV_UpdateSectionHeads "),
                          QStringLiteral("Build_File..tbCoSectionHead"), QStringLiteral("Code"),
                          QStringLiteral("Title"), 60})
{
}
