/*
 * Runs two dependent searches over stored procedures and hands the pair of chosen rows to
 * frmAllocationPayment. LoadData fills the receipt list, ReadChosenPayment copies the selected row
 * into members, and SearchPatients sends the account and OR number from there with one search
 * criterion. SelectPatient reads both lists again before it fills the allocation window. An empty
 * result disables its list or grid, and the reading methods test that state, so the enabled flags
 * carry meaning beyond appearance. A receipt therefore has to be chosen before a patient search is
 * narrowed to its account.
 */
#include "allocation/frmShowAllocation.h"

#include "allocation/frmAllocationPayment.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/ListView.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace allocation {

// The procedure takes its arguments by position, OR number first and form type second. Both go
// through db::Quote because the OR number is text from a box.
QString SearchAllocatedPaymentsSql(const QString& orNumber, const QString& formType)
{
    return QStringLiteral("Billing..sp_TOLV_SearchAllocatedPayments ") + db::Quote(orNumber) + QStringLiteral(", ") +
           db::Quote(formType) + QStringLiteral(" ");
}

// The seven values are positional, so their order in the list below must stay the order the
// procedure expects. A criterion that isn't used still goes out as a quoted empty value; leaving
// it out would shift each later value one place.
QString ListOfPatientsSql(const QString& account, const QString& lastName, const QString& hospNum,
                          const QString& admissionNumber, const QString& formType, const QString& orNumber,
                          const QString& invoice)
{
    QStringList values;
    for (const QString& value : {account, lastName, hospNum, admissionNumber, formType, orNumber, invoice})
        values.append(db::Quote(value));
    return QStringLiteral("Billing..sp_TOLV_ListOfPatientsForAllocatedAccount ") + values.join(QStringLiteral(", "));
}

} // namespace allocation

namespace {

// Shared by both reading methods: shown when no receipt is selected, and also when the patient
// grid is disabled.
const QString kChoosePayment = QStringLiteral("Please select Allocated Payment above!\r\n"
                                              "Note: Be sure you have searched records");

struct ListColumn {
    const char* header;
    int width;
    const char* field;
};
// The position in this table is the column number in the list: entry 0 becomes the item text and
// entries 1 to 7 the subitems. ReadChosenPayment reads those subitems by number (1 account, 3
// date, 4 check, 5 amount, 6 collector, 7 company), so moving an entry means changing the numbers
// there too.
const ListColumn kColumns[] = {{"OR #", 1500, "ORNum"},
                               {"Account #", 1500, "AccountNum"},
                               {"Company", 3000, "Company"},
                               {"Date", 1500, "TransDate"},
                               {"Check #", 1500, "CheckNum"},
                               {"Amount", 1500, "Amount"},
                               {"Collector ID", 1500, "CollectorID"},
                               {"Company ID", 1000, "CompanyID"}};
// One width for each of the nine columns set in Form_Load. Column 0 is the grid's fixed column,
// and a width of 1 leaves practically nothing of it to see.
const int kPatientWidths[] = {1, 1000, 3000, 1200, 1200, 1200, 1000, 1200, 1000};

} // namespace

void frmShowAllocation::BuildControls()
{
    SetCaption(QString());
    auto* layout = new QVBoxLayout(this);
    lblSTitle = new QLabel(QStringLiteral("List of Lumpsum Payments"), this);
    lblTitle = new QLabel(QStringLiteral("List of Lumpsum Payments"), this);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    lblTitle->setFont(titleFont);
    layout->addWidget(lblSTitle);
    layout->addWidget(lblTitle);
    lblSTitle->hide(); // the title's shadow: one label shows the text

    auto* payments = new QGroupBox(QStringLiteral("List of Payments"), this);
    auto* p = new QVBoxLayout(payments);
    auto* orBar = new QHBoxLayout;
    orBar->addWidget(new QLabel(QStringLiteral("OR #:"), payments));
    txtORNum = new QLineEdit(payments);
    txtORNum->setObjectName(QStringLiteral("txtORNum"));
    orBar->addWidget(txtORNum);
    // The array is emptied first so that building the controls again doesn't keep earlier buttons
    // under the same indexes.
    cmdFind.Clear();
    cmdFind.Add(1, new QPushButton(QStringLiteral("Find &OR"), this));
    // Both buttons start as children of the window because the patients box doesn't exist yet. Qt
    // gives each the right parent when the layout that holds it is installed in its group box.
    cmdFind.Add(0, new QPushButton(QStringLiteral("Find &Patient"), this));
    cmdFind[1]->setObjectName(QStringLiteral("cmdFind1"));
    cmdFind[0]->setObjectName(QStringLiteral("cmdFind0"));
    orBar->addWidget(cmdFind[1]);
    orBar->addStretch();
    p->addLayout(orBar);
    lvwLookUp = new ui::ListView(payments);
    lvwLookUp->setObjectName(QStringLiteral("lvwLookUp"));
    lvwLookUp->SetFullRowSelect(true);
    p->addWidget(lvwLookUp);
    layout->addWidget(payments);

    auto* patients = new QGroupBox(QStringLiteral("List of Patients"), this);
    auto* q = new QVBoxLayout(patients);
    auto* searchBar = new QHBoxLayout;
    searchBar->addWidget(new QLabel(QStringLiteral("Search by"), patients));
    cboSearch = new QComboBox(patients);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->setEditable(true);
    cboSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Hospital #"), QStringLiteral("Admission #"),
                         QStringLiteral("Invoice #")});
    // On an editable combo box this sets the edit text, which is what SearchPatients reads through
    // currentText.
    cboSearch->setCurrentText(QStringLiteral("Hospital #"));
    searchBar->addWidget(cboSearch);
    txtLastName = new QLineEdit(patients);
    txtLastName->setObjectName(QStringLiteral("txtLastName"));
    searchBar->addWidget(txtLastName);
    searchBar->addWidget(cmdFind[0]);
    q->addLayout(searchBar);
    lvwPatients = new ui::FlexGrid(patients);
    lvwPatients->setObjectName(QStringLiteral("lvwPatients"));
    lvwPatients->SetFixedRows(1);
    lvwPatients->SetFixedCols(1);
    lvwPatients->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    q->addWidget(lvwPatients);
    layout->addWidget(patients);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // In a Qt dialog an auto-default button can be pressed by Enter from another control. With
    // that off, Enter is left to the key filters and lists wired below.
    for (QPushButton* button : {cmdFind[0], cmdFind[1], cmdSelect.data(), cmdCancel.data()})
        button->setAutoDefault(false);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    SetKeyPreview(lookup::UpperNoApostrophe);
    SetEscCloses(true);
    SetCancelButton(cmdCancel);

    // The buttons run their own search; leaving the OR box for them must not search twice.
    ui::SetSkipsLeaveCheck(cmdFind[1]);
    // Closing from the OR box must not start a query first.
    ui::SetSkipsLeaveCheck(cmdCancel);
    // The check returns true whatever the search finds, so an unknown OR number never holds the
    // user in the box.
    ui::SetLeaveCheck(txtORNum, [this] {
        SearchReceipts();
        return true;
    });
    // Enter moves on from the OR box (whose leaving searches); in the search box it searches.
    ui::SetKeyFilter(txtORNum, [this](int key) {
        // 13 is the Enter key; returning 0 swallows it, while any other key is passed on
        // unchanged.
        if (key == 13) {
            focusNextChild();
            return 0;
        }
        return key;
    });
    ui::SetKeyFilter(txtLastName, [this](int key) {
        if (key == 13) {
            ui::Guard([this] { SearchPatients(); });
            return 0;
        }
        return key;
    });
    // Sends the list's events through eventFilter below before the list handles them.
    lvwLookUp->installEventFilter(this);
    ui::Connect(lvwLookUp, &ui::ListView::ItemClick, this, [this] { ChooseReceipt(); });
    ui::Connect(lvwLookUp, &ui::ListView::EnterPressed, this, [this] { ChooseReceipt(); });
    lvwLookUp->header()->setSectionsClickable(true);
    // The order is flipped before sorting, and Form_Load sets it to ascending, so the first header
    // click after loading sorts descending and the second ascending.
    ui::Connect(lvwLookUp->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        lvwLookUp->sortItems(column, sortOrder_);
    });
    ui::Connect(lvwPatients, &ui::FlexGrid::EnterPressed, this, [this] { SelectPatient(); });
    ui::Connect(lvwPatients, &ui::FlexGrid::DblClick, this, [this] { SelectPatient(); });
    ui::Connect(cmdFind[1], &QPushButton::clicked, this, [this] { SearchReceipts(); });
    ui::Connect(cmdFind[0], &QPushButton::clicked, this, [this] { SearchPatients(); });
    ui::Connect(cmdSelect, &QPushButton::clicked, this, [this] { SelectPatient(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

// Keys in the receipt list copy the highlighted receipt's OR number into the OR box (no search).
bool frmShowAllocation::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the list acts on the key, so at a key press the old row is still
    // selected. The release is watched as well, since by then an arrow key has moved the selection
    // and the box gets the new row's number.
    if (watched == lvwLookUp && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int index = lvwLookUp->SelectedIndex();
        // Rows count from 1, so an index of 0 or less means that nothing is selected and the box
        // keeps its text.
        if (index > 0)
            txtORNum->setText(lvwLookUp->Text(index));
    }
    // The key isn't consumed here; the list still gets it and moves its selection.
    return ui::Form::eventFilter(watched, event);
}

// Clears what an earlier use of the window chose, so that no receipt or stay carries over into a
// new allocation.
void frmShowAllocation::Form_Load()
{
    account_ = companyId_ = remittance_ = checkNum_ = orNumber_ = collectorId_ = paymentDate_ = QString();
    stay_ = hospNum_ = patientName_ = admDate_ = searchAccount_ = QString();
    sortOrder_ = Qt::AscendingOrder;
    // Two rows are the fixed heading and one blank row under it; nine columns match
    // kPatientWidths.
    lvwPatients->SetRows(2);
    lvwPatients->SetCols(9);
}

// Each activation rebuilds the list and queries again with whatever the OR box holds at that
// moment. Unlike SearchReceipts, it neither selects a row nor touches the patient grid.
void frmShowAllocation::Form_Activate()
{
    lvwLookUp->setEnabled(false);
    SetListColumns();
    LoadData();
}

// This runs before each load, so the old columns have to go first; otherwise every search would
// add another eight.
void frmShowAllocation::SetListColumns()
{
    lvwLookUp->Clear();
    lvwLookUp->ClearColumns();
    for (const ListColumn& column : kColumns)
        lvwLookUp->AddColumn(QString::fromLatin1(column.header), column.width);
}

// Fills the list from the OR box and FormType, and reports the outcome through the list's enabled
// state: a result without rows leaves it disabled, which SearchReceipts and ReadChosenPayment rely
// on. The columns must already be set by SetListColumns.
void frmShowAllocation::LoadData()
{
    ui::Hourglass busy;
    lvwLookUp->setEnabled(true);
    lvwLookUp->Clear();
    try {
        db::Recordset rs = session::Connection().OpenRecordset(
            allocation::SearchAllocatedPaymentsSql(txtORNum->text(), FormType), db::CursorType::Static,
            db::LockType::ReadOnly, db::CursorLocation::Client);
        if (rs.Eof()) {
            lvwLookUp->Clear();
            lvwLookUp->setEnabled(false);
        } else {
            lvwLookUp->setEnabled(true);
            while (!rs.Eof()) {
                QStringList subItems;
                // Starts at 1 because column 0 is the item text, which AddItem takes separately
                // below.
                for (int c = 1; c < int(std::size(kColumns)); ++c)
                    subItems.append(lang::ToText(rs.Fields(QString::fromLatin1(kColumns[c].field))));
                lvwLookUp->AddItem(lang::ToText(rs.Fields(QStringLiteral("ORNum"))), subItems);
                rs.MoveNext();
            }
            lvwLookUp->setFocus();
        }
        rs.Close();
    } catch (const std::exception&) {
        // The busy pointer is released before the message box opens, so the user doesn't face a
        // question under an hourglass.
        busy.Release();
        ui::MsgBox(ui::ErrorText(std::current_exception()), ui::vbOKOnly);
    }
}

// A bound result sets its own number of rows, so the count goes back to the heading and one blank
// row.
void frmShowAllocation::ClearPatients()
{
    lvwPatients->Clear();
    lvwPatients->SetRows(2);
}

// The patients shown belong to the previous receipt and are dropped before the new search. When
// receipts are found, the first is chosen at once, so typing an OR number and leaving the box
// leads straight to the patient search. Nothing found gives no message, just a disabled list.
void frmShowAllocation::SearchReceipts()
{
    ClearPatients();
    lvwLookUp->setEnabled(false);
    SetListColumns();
    LoadData();
    if (lvwLookUp->isEnabled()) {
        lvwLookUp->SetSelectedIndex(1);
        ChooseReceipt();
        txtLastName->setFocus();
    }
}

// Changing the receipt empties the patient grid, since its rows were found for another account. A
// disabled grid was already emptied by the search that found nobody.
void frmShowAllocation::ChooseReceipt()
{
    if (ReadChosenPayment() && txtLastName->isVisible()) {
        if (lvwPatients->isEnabled())
            ClearPatients();
        txtLastName->setFocus();
    }
}

// Copies the selected receipt from the list's text and puts its number in the OR box. On failure
// it shows the message itself, and only the four members cleared here are empty; the others keep
// earlier values, so callers must go by the return value.
bool frmShowAllocation::ReadChosenPayment()
{
    searchAccount_ = remittance_ = checkNum_ = orNumber_ = QString();
    const int index = lvwLookUp->SelectedIndex();
    if (lvwLookUp->isEnabled() && index > 0) {
        // account_ is what the allocation window receives; searchAccount_ is what the patient
        // search sends, and ReadChosenPatient overwrites it later.
        account_ = searchAccount_ = lvwLookUp->SubItem(index, 1);
        companyId_ = lvwLookUp->SubItem(index, 7);
        remittance_ = lvwLookUp->SubItem(index, 5);
        checkNum_ = lvwLookUp->SubItem(index, 4);
        orNumber_ = lvwLookUp->Text(index);
        txtORNum->setText(orNumber_);
        collectorId_ = lvwLookUp->SubItem(index, 6);
        paymentDate_ = lvwLookUp->SubItem(index, 3);
        return true;
    }
    ui::MsgBox(kChoosePayment, ui::vbInformation);
    return false;
}

// Sends the typed text as just one of four criteria, together with the receipt's account and OR
// number and the FormType. Reached by the button and by Enter in the search box.
void frmShowAllocation::SearchPatients()
{
    for (int c = 0; c < int(std::size(kPatientWidths)); ++c)
        if (c < lvwPatients->Cols())
            lvwPatients->SetColWidth(c, kPatientWidths[c]);
    ui::Hourglass busy;
    lvwPatients->setEnabled(true);
    const QString text = txtLastName->text();
    const QString by = cboSearch->currentText();
    // With "Hospital #" chosen and 12345 typed, hospNum is 12345 and the other three are empty.
    // The combo box is editable, so its text may match none of the four captions, and then all
    // four are empty.
    const QString lastName = by == QLatin1String("Last Name") ? text : QString();
    const QString hospNum = by == QLatin1String("Hospital #") ? text : QString();
    const QString admission = by == QLatin1String("Admission #") ? text : QString();
    const QString invoice = by == QLatin1String("Invoice #") ? text : QString();
    try {
        db::Recordset rs = session::Connection().OpenRecordset(
            allocation::ListOfPatientsSql(searchAccount_, lastName, hospNum, admission, FormType, orNumber_, invoice),
            db::CursorType::Static, db::LockType::ReadOnly, db::CursorLocation::Client);
        if (rs.Eof()) {
            ClearPatients();
            lvwPatients->setEnabled(false);
        } else {
            lvwPatients->setEnabled(true);
            lvwPatients->Clear();
            lvwPatients->SetDataSource(rs);
            // The widths are applied again after binding, limited to the columns that the result
            // really has.
            for (int c = 0; c < int(std::size(kPatientWidths)) && c < lvwPatients->Cols(); ++c)
                lvwPatients->SetColWidth(c, kPatientWidths[c]);
            // Row 0 is the heading; starting on row 1 lets Select work at once on the first
            // patient.
            lvwPatients->SetRow(1);
            lvwPatients->setFocus();
        }
        rs.Close();
    } catch (const std::exception&) {
        busy.Release();
        ui::MsgBox(ui::ErrorText(std::current_exception()), ui::vbOKOnly);
    }
    if (lvwPatients->isEnabled())
        lvwPatients->setFocus();
}

// Reads the stay from the grid by column number, so the numbers below depend on the column order
// of the procedure's result. It shows its own message when it returns false.
bool frmShowAllocation::ReadChosenPatient()
{
    stay_ = hospNum_ = searchAccount_ = patientName_ = admDate_ = QString();
    if (!lvwPatients->isEnabled()) {
        ui::MsgBox(kChoosePayment, ui::vbInformation);
        return false;
    }
    const int row = lvwPatients->Row();
    // Row 0 is the heading, and column 7 is the highest one read, so at least 8 columns are
    // needed. With two rows in the grid, only row 1 passes.
    if (row < 1 || row >= lvwPatients->Rows() || lvwPatients->Cols() < 8) {
        ui::MsgBox(QStringLiteral("Please select patient's record from the grid!\r\nNote: Be sure you have searched "
                                  "records"),
                   ui::vbInformation);
        return false;
    }
    stay_ = lvwPatients->TextMatrix(row, 6);
    hospNum_ = lvwPatients->TextMatrix(row, 1);
    searchAccount_ = lvwPatients->TextMatrix(row, 5);
    patientName_ = lvwPatients->TextMatrix(row, 2);
    admDate_ = lvwPatients->TextMatrix(row, 7);
    return true;
}

// The receipt is read first and the patient only if that succeeds, so the user gets one message at
// a time. Both are read afresh, whatever earlier clicks stored.
void frmShowAllocation::SelectPatient()
{
    if (!ReadChosenPayment() || !ReadChosenPatient())
        return;
    // The blank row of a cleared but enabled grid passes ReadChosenPatient with empty texts; it is
    // stopped here.
    if (stay_.isEmpty()) {
        ui::MsgBox(QStringLiteral("No patient was selected."), ui::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    // The fields are set on the shared instance before Show, because the window is modal. The
    // account comes from the receipt, not from the patient's row.
    frmAllocationPayment& allocationWindow = frmAllocationPayment::Default();
    allocationWindow.AdmissionNumber = stay_;
    allocationWindow.HospNum = hospNum_;
    allocationWindow.AccountNum = account_;
    allocationWindow.CompanyID = companyId_;
    allocationWindow.PxName = patientName_;
    allocationWindow.AdmDate = admDate_;
    allocationWindow.Remittance = remittance_;
    allocationWindow.CheckNum = checkNum_;
    allocationWindow.DocNum = orNumber_;
    allocationWindow.FormType = FormType;
    allocationWindow.CollectorID = collectorId_;
    allocationWindow.PaymentDate = paymentDate_;
    allocationWindow.Show(ui::Modal);
}
