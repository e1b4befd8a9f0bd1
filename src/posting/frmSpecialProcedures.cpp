/*
 * Lists the special procedure lines of the stay in AdmissionNumber and stores a specification for
 * the picked one. AdmissionNumber must be set before Form_Load, which reads the list with it. A
 * click on a row copies its cells into the labels, amount_ and a Tag property, and cmdSave_Click
 * builds its statement from those copies, not from the grid, so they must stay intact until it has
 * run. After a save the receivable is refreshed, the copies are emptied, the list is read again
 * and Save waits for the next pick.
 */
#include "posting/frmSpecialProcedures.h"

#include "core/Session.h"
#include "ledger/ReceivableRefresh.h"
#include "platform/db/Connection.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Twips.h"
#include "posting/InterestCharging.h"
#include "posting/ProceduresAndMaterials.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The columns of the list, in the order the server returns them.
enum SpecialColumn {
    // These values index the grid's cells, so the heading string and the widths in FormatList must
    // keep the same order.
    spColRevenueID,
    spColRefNum,
    spColAmount,
    spColUserID,
    spColQuantity,
    spColRevenueName,
    spColTransDate,
    spColSpecification,
    spColRequestNum,
    // Stays last: counting from 0 it comes out as 9, the number of columns, which sizes the grid
    // and the widths array.
    spKColumns
};

} // namespace

void frmSpecialProcedures::BuildControls()
{
    SetCaption(QStringLiteral("Special Procedures / Materials Specification"));
    auto* layout = new QVBoxLayout(this);
    mshList = new ui::FlexGrid(this);
    mshList->setObjectName(QStringLiteral("mshList"));
    // Without fixed columns, column 0 holds data, as spColRevenueID expects.
    mshList->SetFixedCols(0);
    mshList->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    layout->addWidget(mshList, 1);

    frameItem = new QGroupBox(QStringLiteral("Item Information"), this);
    auto* grid = new QGridLayout(frameItem);
    // Puts a caption at the given column and its value label one to the right, so the pairs
    // started at columns 0 and 2 fill columns 0 to 3.
    auto value = [this, grid](const char* name, const char* caption, int row, int col) {
        auto* label = new QLabel(frameItem);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameShape(QFrame::StyledPanel);
        label->setMinimumWidth(ui::Twips(1500));
        grid->addWidget(new QLabel(QString::fromLatin1(caption), frameItem), row, col);
        grid->addWidget(label, row, col + 1);
        return label;
    };
    lblRevenueID = value("lblRevenueID", "Revenue ID", 0, 0);
    lblRevenueName = value("lblRevenueName", "Revenue Name", 0, 2);
    lblRefNum = value("lblRefNum", "Ref. No.", 1, 0);
    lblTransdate = value("lblTransdate", "Trans. Date", 1, 2);
    lblQuantity = value("lblQuantity", "Quantity", 2, 0);
    lblAmount = value("lblAmount", "Amount", 2, 2);
    lblUserID = value("lblUserID", "Encoder", 3, 0);
    txtSpecification = new QLineEdit(frameItem);
    txtSpecification->setObjectName(QStringLiteral("txtSpecification"));
    ui::FitToColumn(txtSpecification, QStringLiteral("Billing..tbBillSpecialProcedure.Specification"), 50);
    txtSpecification->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("Specification"), frameItem), 4, 0);
    grid->addWidget(txtSpecification, 4, 1, 1, 3);
    layout->addWidget(frameItem);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* button : {cmdSave.data(), cmdExit.data()}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    ui::Connect(mshList, &ui::FlexGrid::Click, this, [this] { mshList_Click(); });
    ui::Connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::Connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    // The item frame and Save stay disabled until mshList_Click has a row to work on.
    frameItem->setEnabled(false);
    cmdSave->setEnabled(false);
    resize(ui::Twips(11000), ui::Twips(6500));
}

void frmSpecialProcedures::Form_Load()
{
    FormatList();
    LoadList();
}

void frmSpecialProcedures::FormatList()
{
    mshList->SetCols(spKColumns);
    mshList->SetFormatString(QStringLiteral(" Revenue ID | Ref. No. | Amount | User ID | Quantity | Revenue Name | "
                                            "Trans. Date | Specification | Request No. "));
    // A width of 0 keeps User ID, Revenue Name and Request No. out of sight, yet their cells are
    // still read when a row is picked.
    const int widths[spKColumns] = {1200, 1200, 1200, 0, 800, 0, 1300, 4000, 0};
    for (int c = 0; c < spKColumns; ++c)
        mshList->SetColWidth(c, widths[c]);
    mshList->SetColAlignment(spColAmount, ui::FlexGrid::flexAlignRightCenter);
}

void frmSpecialProcedures::LoadList()
{
    db::Recordset rs = session::OpenClient(posting::SearchSpecialProceduresStatement(AdmissionNumber));
    if (rs.IsOpen() && !rs.Eof()) {
        mshList->SetDataSource(rs);
        // Applied again once the rows are bound, so that the filled grid ends up with these
        // headings, widths and alignment.
        FormatList();
    }
    rs.Close();
}

// Empties every copy of the picked line, the Tag and amount_ included, so that nothing of it can
// reach a later save.
void frmSpecialProcedures::ClearItem()
{
    for (QLabel* label : {lblRevenueID.data(), lblRevenueName.data(), lblRefNum.data(), lblTransdate.data(),
                          lblQuantity.data(), lblAmount.data(), lblUserID.data()})
        label->clear();
    lblRefNum->setProperty("Tag", QString());
    amount_ = lang::Currency();
    txtSpecification->clear();
    txtSpecification->setEnabled(false);
    frameItem->setEnabled(false);
}

void frmSpecialProcedures::mshList_Click()
{
    const int row = mshList->Row();
    // Only a listed line can be picked: neither the heading nor the empty row of an empty list.
    if (row < mshList->FixedRows() || row >= mshList->Rows() || mshList->TextMatrix(row, spColRevenueID).isEmpty())
        return;
    cmdSave->setEnabled(true);
    auto cell = [this, row](int col) { return mshList->TextMatrix(row, col); };
    lblRevenueID->setText(cell(spColRevenueID));
    lblRevenueName->setText(cell(spColRevenueName));
    lblRefNum->setText(cell(spColRefNum));
    // The request number has no label of its own; it travels as a property of lblRefNum until
    // cmdSave_Click reads it back.
    lblRefNum->setProperty("Tag", cell(spColRequestNum));
    lblTransdate->setText(cell(spColTransDate));
    lblQuantity->setText(cell(spColQuantity));
    // The amount is kept as a number beside its label, so the save sends amount_ and never has to
    // parse the grouped text.
    amount_ = lang::CurrencyOrZeroWithoutCommas(cell(spColAmount));
    lblAmount->setText(lang::GroupedAmount(amount_));
    lblUserID->setText(cell(spColUserID));
    txtSpecification->setText(cell(spColSpecification));
    // ClearItem disables both the box and its frame, and Qt keeps a child that was disabled itself
    // disabled when its parent is enabled, so both are enabled here. This comes before setFocus,
    // which does nothing on a disabled widget.
    txtSpecification->setEnabled(true);
    frameItem->setEnabled(true);
    txtSpecification->setFocus();
}

bool frmSpecialProcedures::eventFilter(QObject* watched, QEvent* event)
{
    // Checks the text when the focus moves to another control, but not when another window is
    // activated or a popup opens. The isEnabled test passes over a box that ClearItem has just
    // emptied and disabled. The event still goes on to the base class, so a refusal works by
    // putting the focus back, not by stopping the move.
    if (watched == txtSpecification && event->type() == QEvent::FocusOut && !validating_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && txtSpecification->isEnabled())
            ui::Guard([this] { ValidateSpecification(); });
    }
    return ui::Form::eventFilter(watched, event);
}

bool frmSpecialProcedures::ValidateSpecification()
{
    if (!txtSpecification->text().trimmed().isEmpty())
        return true;
    // Set before the message opens and cleared after the focus is back, because both can move the
    // focus again and eventFilter would otherwise start a second check within this one.
    validating_ = true;
    ui::MsgBox(QStringLiteral("Blank specification is not allowed."), ui::vbCritical | ui::vbOKOnly,
               QStringLiteral("Warning"));
    txtSpecification->setFocus();
    validating_ = false;
    return false;
}

void frmSpecialProcedures::cmdSave_Click()
{
    // Blank text, spaces included, ends the save without a message; the message belongs to
    // ValidateSpecification.
    if (txtSpecification->text().trimmed().isEmpty())
        return;
    // Runs before ClearItem, which empties the labels, the Tag and amount_ that the statement is
    // built from.
    session::Connection().Execute(posting::SaveSpecificationStatement(AdmissionNumber, lblRefNum->text(),
                                                                      txtSpecification->text(), lblRevenueID->text(),
                                                                      amount_, lblRefNum->property("Tag").toString()));
    // The refresh keeps the stay's stored status: only the ledger's own save writes one.
    ledger::RefreshReceivable(AdmissionNumber);
    ui::MsgBox(QStringLiteral("Specification is successfully saved."), ui::vbInformation | ui::vbOKOnly,
               QStringLiteral("Message"));
    ClearItem();
    FormatList();
    LoadList();
    cmdSave->setEnabled(false);
}
