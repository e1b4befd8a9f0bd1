/*
 * Asks for a revenue code, a date range and an optional item, and runs the gross charges report
 * for them. The window adds its own controls between the date range and the buttons that come from
 * FinancialRangeForm, and overrides cmdOk_Click to start the report. The revenue code comes from a
 * modal search that is handed the boxes to fill, while the item code is checked when its box is
 * left, through a clsRevenue made on first use. OK copies the controls into RangeInputs, and
 * RangeRun turns that into file and parameters without touching the window.
 */
#include "reportwindows/frmReporeRangeFinancial.h"

#include "lookup/ExamItemCode.h"
#include "lookup/ExamItemName.h"
#include "lookup/clsRevenue.h"
#include "lookup/frmSearcherFinancial.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LeaveCheck.h"
#include "reportwindows/CertifiedBy.h"
#include "reportwindows/frmReportPeriodFinancial.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace financialreports {

// The order of the values is fixed: start, revenue code, "A", end, then the optional positions.
// The end date comes fourth, not next to the start.
reportwindows::ReportRun RangeRun(const RangeInputs& in)
{
    const QVariant none;
    QVariantList values{reportwindows::DateText(in.start), in.revenueCode, QStringLiteral("A"),
                        reportwindows::DateText(in.end)};
    QString file;
    // Per item wins over withHBPF when both are set. It sends seven values, the four above plus
    // the item and two nulls; the other two files get six, the four plus two nulls.
    if (in.perItem) {
        file = "\\DailyRevenueChargesGross_PerItem.rpt";
        values << in.item << none << none;
    } else {
        // Both files take the same six values, so this choice changes the file name and nothing
        // else.
        file = in.withHBPF ? "\\DailyRevenueChargesGross_WithHBPF.rpt" : "\\DailyRevenueChargesGross.rpt";
        values << none << none;
    }
    return {
        .file = file, .parameters = values, .caption = "Daily Income Charges Report - Detailed", .busyPointer = false};
}

} // namespace financialreports

namespace {

// A code box with its search button and its name box, in one row of a grid.
void addRow(QGridLayout* grid, int row, QWidget* first, QLineEdit* code, QPushButton* find, QLineEdit* name)
{
    // A check box or option takes the room of its caption, so that a click anywhere on it chooses it.
    first->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    reportwindows::AddCodeRow(grid, row, first, code, find, name);
}

// A check box that opens its code box and button; cleared, it closes and empties them.
void pairWith(QCheckBox* check, QLineEdit* code, QPushButton* find, QLineEdit* name, QObject* context)
{
    // toggled fires on a change and not for the starting state, so the unchecked box has to have
    // its partners closed by hand here.
    code->setEnabled(false);
    find->setEnabled(false);
    ui::Connect(check, &QCheckBox::toggled, context, [code, find, name](bool on) {
        code->setEnabled(on);
        find->setEnabled(on);
        // Code and name are emptied together, so a later check starts blank and no name is left
        // beside an empty code.
        if (!on) {
            code->clear();
            name->clear();
        }
    });
}

} // namespace

void frmReporeRangeFinancial::BuildControls()
{
    SetCaption(QStringLiteral("Financial Reports"));
    auto* layout = new QVBoxLayout(this);
    // The base class supplies the date pickers that cmdOk_Click reads. It comes first because the
    // layout stacks its parts in the order they are added.
    AddDateRange(layout);

    Frame2 = new QGroupBox(QStringLiteral("Select Revenue"), this);
    auto* grid = new QGridLayout(Frame2);
    optSpec = new QRadioButton(QStringLiteral("Specific"), Frame2);
    txtSearch = new QLineEdit(Frame2);
    cmdFind = new QPushButton(QStringLiteral("..."), Frame2);
    txtDescription = new QLineEdit(Frame2);
    addRow(grid, 0, optSpec, txtSearch, cmdFind, txtDescription);
    chkPerItem = new QCheckBox(QStringLiteral("Per Item"), Frame2);
    txtItemID = new QLineEdit(Frame2);
    cmdSearchItem = new QPushButton(QStringLiteral("..."), Frame2);
    txtItemName = new QLineEdit(Frame2);
    addRow(grid, 1, chkPerItem, txtItemID, cmdSearchItem, txtItemName);
    chkbyStation = new QCheckBox(QStringLiteral("By Station"), Frame2);
    txtStationID = new QLineEdit(Frame2);
    cmdSearchStation = new QPushButton(QStringLiteral("..."), Frame2);
    txtStation = new QLineEdit(Frame2);
    addRow(grid, 2, chkbyStation, txtStationID, cmdSearchStation, txtStation);
    layout->addWidget(Frame2);
    chkHBPF = new QCheckBox(QStringLiteral("With HB and PF"), this);
    chkHBPF->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    chkHBPF->hide();
    layout->addWidget(chkHBPF);

    AddProcessCancel(layout);

    // The code box stays closed until Specific is chosen. The handler below opens it, and so does
    // cmdOk_Click by checking the option.
    txtSearch->setEnabled(false);
    cmdFind->setEnabled(false);
    // Switching off is ignored. The option stands alone in its group, and Qt does not let a click
    // clear a lone exclusive radio button, so once opened the box stays open.
    ui::Connect(optSpec, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        txtSearch->setEnabled(true);
        cmdFind->setEnabled(true);
    });
    pairWith(chkPerItem, txtItemID, cmdSearchItem, txtItemName, this);
    pairWith(chkbyStation, txtStationID, cmdSearchStation, txtStation, this);
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { searchRevenue(); });
    ui::Connect(txtSearch, &QLineEdit::returnPressed, this, [this] { searchRevenue(); });
    // The station box answers Enter with the revenue search: there is no station search of its own.
    ui::Connect(txtStationID, &QLineEdit::returnPressed, this, [this] { searchRevenue(); });
    // Returning false refuses to let the focus go, so a wrong item code has to be dealt with
    // before the user moves on.
    ui::SetLeaveCheck(txtItemID, [this] { return validateItem(); });
    ui::Connect(cmdSearchItem, &QPushButton::clicked, this, [this] {
        // The check hangs on leaving the box, so the button works through it. A disabled box
        // cannot take the focus, hence the test.
        if (txtItemID->isEnabled())
            ui::TabThrough(txtItemID);
    });
}

void frmReporeRangeFinancial::Form_Unload(bool&)
{
    // Releases the checker with the window; validateItem makes a new one when the window is used
    // again.
    revenue_.reset();
}

void frmReporeRangeFinancial::searchRevenue()
{
    // The search window is a shared instance, so both targets are set again before each showing;
    // otherwise a choice could land in the boxes of an earlier caller. Show is modal, and the
    // targets must be in place before it.
    frmSearcherFinancial& search = frmSearcherFinancial::Default();
    search.TargetCode = txtSearch;
    search.TargetName = txtDescription;
    search.SetSearchText(txtSearch->text().trimmed());
    search.Show(ui::Modal);
}

bool frmReporeRangeFinancial::validateItem()
{
    // Made on the first check and kept for the later ones until Form_Unload drops it.
    if (!revenue_)
        revenue_ = std::make_unique<clsRevenue>();
    QString section = txtSearch->text();
    QString item = txtItemID->text();
    if (!revenue_->ValidateExams(section, item)) {
        ui::MsgBox(QStringLiteral("Invalid Code"));
        return false;
    }
    // The accepted item is handed back through the shared ExamItemCode and ExamItemName, so they
    // are copied into the boxes at once, and only after a successful check.
    txtItemID->setText(ExamItemCode);
    txtItemName->setText(ExamItemName);
    return true;
}

void frmReporeRangeFinancial::cmdOk_Click()
{
    if (txtSearch->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select Revenue Code before proceed.."), ui::vbInformation,
                   QStringLiteral("Message"));
        // This must come before setFocus: checking the option fires its toggled handler, which
        // enables the code box, and a disabled box cannot take the focus.
        optSpec->setChecked(true);
        txtSearch->setFocus();
        return;
    }
    if (!optSpec->isChecked())
        return;
    // Code and item are trimmed here because RangeRun passes them on as they are. The designated
    // fields must keep the order in which RangeInputs declares them.
    reportwindows::RunReport(*this, financialreports::RangeRun({.start = dptStarDate->Value(),
                                                                .end = dptEndDate->Value(),
                                                                .revenueCode = txtSearch->text().trimmed(),
                                                                .perItem = chkPerItem->isChecked(),
                                                                .item = txtItemID->text().trimmed(),
                                                                .withHBPF = chkHBPF->isChecked()}));
}
