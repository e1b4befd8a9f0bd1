/*
 * Looks up deposits by last name, lists them, and passes one row to frmApplyPF. Leaving the name
 * box or pressing the find button runs Search, which fills the list through LoadData and goes
 * straight on to ChooseRow; a click, Enter or Select on the list joins at ChooseRow. The list's
 * text is the only store between the two steps: amounts are formatted into it and parsed back out
 * by TakeSelectedDeposit. Its enabled state tells whether there is something to choose, and after
 * each application it is emptied and disabled again.
 */
#include "allocation/frmShowAllocationPF.h"

#include "allocation/BatchStatements.h"
#include "allocation/frmApplyPF.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/ListView.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A null amount is listed as 0.00 and 1234.5 as 1,234.50. TakeSelectedDeposit parses this text
// again, so the format must stay one that lang::IsNumeric accepts.
QString ListedAmount(const QVariant& value)
{
    return lang::Format(value.isNull() ? lang::Currency() : lang::CCur(value), QStringLiteral("###,###,##0.00"));
}

} // namespace

// Builds the window and connects each way of searching to Search and each way of choosing to
// ChooseRow.
void frmShowAllocationPF::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("List of Deposits"), this);
    heading->setObjectName(QStringLiteral("lblTitle"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    heading->setFont(font);
    layout->addWidget(heading);
    auto* sub = new QLabel(QStringLiteral("List of Deposits"), this);
    sub->setObjectName(QStringLiteral("lblSTitle"));
    layout->addWidget(sub);

    auto* frame = new QGroupBox(QStringLiteral("List of Deposits"), this);
    auto* inside = new QVBoxLayout(frame);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("LastName:"), frame));
    txtORNum = new QLineEdit(frame);
    txtORNum->setObjectName(QStringLiteral("txtORNum"));
    search->addWidget(txtORNum);
    cmdFind.Clear();
    auto* find = new QPushButton(frame);
    find->setObjectName(QStringLiteral("cmdFind1"));
    find->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    find->setFlat(true);
    find->setAutoDefault(false);
    // The button is stored under index 1, the only index in use here, so cmdFind[1] below must
    // match it.
    cmdFind.Add(1, find);
    search->addWidget(find);
    inside->addLayout(search);
    lvwLookUp = new ui::ListView(frame);
    lvwLookUp->setObjectName(QStringLiteral("lvwLookUp"));
    lvwLookUp->SetFullRowSelect(true);
    inside->addWidget(lvwLookUp, 1);
    layout->addWidget(frame, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    for (QPushButton* button : {cmdSelect.data(), cmdCancel.data()}) {
        button->setFlat(true);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    // Every key is seen by the window first: an apostrophe is dropped and letters are upper-cased;
    // Enter in the last-name box moves on, which searches; Esc closes.
    SetKeyPreview([](int key) { return lookup::UpperNoApostrophe(key); });
    SetEscCloses(true);
    // Loading moves the focus to the list, which can itself count as leaving this box. The flag
    // keeps that from starting a second search inside the first; the check always lets the focus
    // go.
    ui::SetLeaveCheck(txtORNum, [this] {
        if (!searching_)
            Search();
        return true;
    });
    // Cancel from the name box closes without searching first.
    ui::SetSkipsLeaveCheck(cmdCancel);
    ui::Connect(txtORNum, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    ui::Connect(cmdFind[1], &QPushButton::clicked, this, [this] { Search(); });
    ui::Connect(lvwLookUp, &ui::ListView::ItemClick, this, [this] { ChooseRow(); });
    ui::Connect(lvwLookUp, &ui::ListView::EnterPressed, this, [this] { ChooseRow(); });
    ui::Connect(cmdSelect, &QPushButton::clicked, this, [this] { ChooseRow(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    lvwLookUp->header()->setSectionsClickable(true);
    ui::Connect(lvwLookUp->header(), &QHeaderView::sectionClicked, this, [this](int column) { HeaderClicked(column); });
    sortOrder_ = Qt::AscendingOrder; // a new list, as the window loads
    resize(980, 460);
}

// Runs no query: the list stays empty and disabled until the user searches.
void frmShowAllocationPF::Form_Activate()
{
    lvwLookUp->setEnabled(false);
    SetDepositListColumns();
}

// The order fixes the numbers used elsewhere: LoadData adds its values in this order, and
// TakeSelectedDeposit reads subitems 4, 5 and 6 as professional fee, deposit and hospital bill.
// Old columns are removed first so that repeated searches don't pile them up.
void frmShowAllocationPF::SetDepositListColumns()
{
    lvwLookUp->Clear();
    lvwLookUp->ClearColumns();
    lvwLookUp->AddColumn(QStringLiteral("Admission #"), 1500);
    lvwLookUp->AddColumn(QStringLiteral("Hospital #"), 1500);
    lvwLookUp->AddColumn(QStringLiteral("Patient Name"), 3000);
    lvwLookUp->AddColumn(QStringLiteral("Discharge Date"), 1500);
    lvwLookUp->AddColumn(QStringLiteral("Prof. Fee"), 1500);
    lvwLookUp->AddColumn(QStringLiteral("Deposit"), 1500);
    lvwLookUp->AddColumn(QStringLiteral("Hospital Bill"), 1500);
}

// Lists one row per record for the name in the box. No record leaves the list disabled, which is
// how Search knows there is nothing to open. The columns must have been set beforehand.
void frmShowAllocationPF::LoadData()
{
    ui::Hourglass busy;
    lvwLookUp->setEnabled(true);
    lvwLookUp->Clear();
    try {
        db::Recordset rs = session::OpenClient(allocation::DepositListStatement(txtORNum->text()));
        if (rs.Eof()) {
            lvwLookUp->Clear();
            lvwLookUp->setEnabled(false);
            return;
        }
        while (!rs.Eof()) {
            // The admission number is the item text; the six values after it become subitems 1 to
            // 6.
            lvwLookUp->AddItem(lang::ToText(rs["IDNUM"]),
                               {lang::ToText(rs["HospNum"]), lang::ToText(rs["PatientName"]),
                                lang::ToText(rs["dcrDate"]), ListedAmount(rs["Medical"]),
                                ListedAmount(rs["DepositBalance"]), ListedAmount(rs["HospBill"])});
            rs.MoveNext();
        }
        // Selecting the first row gives ChooseRow a row to work on when Search calls it right
        // after loading.
        lvwLookUp->SetSelectedIndex(1);
        lvwLookUp->setFocus();
    } catch (const std::exception&) {
        ui::MsgBox(ui::ErrorText(std::current_exception()), ui::vbOKOnly);
    }
}

// Searches and, if something was found, opens the application for the first row without waiting
// for a click. An empty result gives no message.
void frmShowAllocationPF::Search()
{
    searching_ = true;
    lvwLookUp->setEnabled(false);
    SetDepositListColumns();
    LoadData();
    // Reset before ChooseRow, which opens a modal window, so that the name box searches again as
    // usual from then on.
    searching_ = false;
    if (lvwLookUp->isEnabled())
        ChooseRow();
}

// Parses the amounts into locals and writes the members only after every check has passed, so a
// refused row leaves the previous choice whole.
bool frmShowAllocationPF::TakeSelectedDeposit()
{
    const QString note = QStringLiteral("Note: Be sure you have searched records");
    if (!lvwLookUp->isEnabled()) {
        ui::MsgBox(QStringLiteral("Please select Allocated Payment above!\n") + note, ui::vbInformation);
        return false;
    }
    const int index = lvwLookUp->SelectedIndex();
    // Converts one cell of the selected row, or returns false and leaves the target alone if the
    // text isn't a number.
    auto number = [&](int subItem, lang::Currency& into) {
        const QString text = lvwLookUp->SubItem(index, subItem);
        if (!lang::IsNumeric(text))
            return false;
        into = lang::CurrencyOrZero(text);
        return true;
    };
    lang::Currency profFee, deposit, bill;
    // The index is tested first, so no cell is read when no row is selected. A row listing
    // 1,234.50, 500.00 and 9,000.00 gives a fee of 1234.50, a deposit of 500 and a bill of 9000.
    if (index < 1 || !number(4, profFee) || !number(5, deposit) || !number(6, bill)) {
        ui::MsgBox(QStringLiteral("Please select patient's record from the grid!\n") + note, ui::vbInformation);
        return false;
    }
    stay_ = lvwLookUp->Text(index);
    hospNum_ = lvwLookUp->SubItem(index, 1);
    patientName_ = lvwLookUp->SubItem(index, 2);
    profFee_ = profFee;
    deposit_ = deposit;
    hospitalBill_ = bill;
    return true;
}

void frmShowAllocationPF::ChooseRow()
{
    if (!TakeSelectedDeposit())
        return;
    frmApplyPF& apply = frmApplyPF::Default();
    // The amounts go in as bill, deposit, fee, the reverse of their order in the list. All three
    // have the same type, so the compiler would not notice a swap.
    apply.InitializeParms(stay_, hospNum_, QString(), hospitalBill_, deposit_, profFee_, patientName_);
    apply.Show(ui::Modal);
    // Back over the list: every application begins with a new search.
    Form_Activate();
}

// The order flips before the sort and is shared by all columns: a first click on column 2 sorts it
// descending, and a click on column 5 after that sorts ascending.
void frmShowAllocationPF::HeaderClicked(int column)
{
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvwLookUp->sortItems(column, sortOrder_);
}
