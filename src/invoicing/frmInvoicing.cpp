/*
 * Builds a transmittal window: stays found for a company or class are moved from a left grid to a
 * right grid, and the right grid is then numbered, stamped and printed as one billing statement.
 * The controls are made first, Form_Load then sets their starting values and the client's extras,
 * and a search fills the left grid. The grids themselves hold the working state, so a row's
 * position, its blank stay number and its unseen account column carry meaning for the code that
 * moves and saves rows. Stays with uncut charges are turned away when they are added and again at
 * saving. Saving copies the form into a Transmittal, and only a returned invoice number lets
 * printing and the clearing of the form go ahead.
 */
#include "invoicing/frmInvoicing.h"

#include "core/BrowseRequest.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/frmMain.h"
#include "invoicing/TransmittalPress.h"
#include "invoicing/TransmittalRules.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "platform/components/CurrentUser.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using invoicing::colAmount;
using invoicing::colControl;
using invoicing::colName;
using invoicing::colStay;
// Counts from the hidden column 0, so the fifth heading is "Company". Both patient grids share
// this position because moveRow copies columns 1 to 6 across unchanged.
constexpr int colCompany = 5;

const QString adjustmentMessage =
    QStringLiteral("There's an adjustment that has been processed. Please recompute bill before proceeding.");

QCheckBox* addCheck(QWidget* parent, const QString& caption, const QString& name)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QPushButton* addButton(QWidget* parent, const QString& caption, const QString& name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // In a Qt dialog an auto-default button can take an Enter typed in another field. Enter moves
    // to the next field in this window, so it must not press a button.
    button->setAutoDefault(false);
    return button;
}

// One fixed row and one fixed column make row 1, column 1 the first data cell. The loops over
// these grids start there, and row 0 is treated as the heading when a stay is picked.
ui::FlexGrid* addGrid(QWidget* parent, const QString& name)
{
    auto* grid = new ui::FlexGrid(parent);
    grid->setObjectName(name);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    return grid;
}

// Gives the day kept in ModTOLV when its value reads as a date, and otherwise today, so the date
// pickers always get a usable limit.
QDate businessDay()
{
    return lang::IsDate(ModTOLV::BusinessDate) ? lang::CDate(ModTOLV::BusinessDate).date() : lang::Date();
}

} // namespace

// Creates and wires the controls without reading any data. The extras that belong to single
// clients are all made here and then hidden, so other methods can use their pointers and test
// isHidden whichever client is running; Form_Load shows the ones that apply.
void frmInvoicing::BuildControls()
{
    SetCaption(QStringLiteral("Invoicing"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("Company"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtAccount_%1").arg(i));
        txtAccount.Add(i, box);
    }
    cmdFind = addButton(this, QStringLiteral("..."), QStringLiteral("cmdFind"));
    cmdFind->setFixedWidth(ui::Twips(400));
    top->addWidget(Label1, 0, 0);
    top->addWidget(txtAccount[0], 0, 1);
    top->addWidget(cmdFind, 0, 2);
    top->addWidget(txtAccount[1], 0, 3, 1, 3);
    dtpStartDate = new ui::DatePicker(this);
    dtpStartDate->setObjectName(QStringLiteral("dtpStartDate"));
    dtpEndDate = new ui::DatePicker(this);
    dtpEndDate->setObjectName(QStringLiteral("dtpEndDate"));
    top->addWidget(new QLabel(QStringLiteral("Report PD"), this), 1, 0);
    top->addWidget(dtpStartDate, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("to"), this), 1, 2);
    top->addWidget(dtpEndDate, 1, 3);
    chkAdm = addCheck(this, QStringLiteral("By Admission Date"), QStringLiteral("chkAdm"));
    chkExcludeDate = addCheck(this, QStringLiteral("Exclude Date Range"), QStringLiteral("chkExcludeDate"));
    chkPDF = addCheck(this, QStringLiteral("Print PDF"), QStringLiteral("chkPDF"));
    top->addWidget(chkAdm, 2, 1);
    top->addWidget(chkExcludeDate, 2, 3);
    top->addWidget(chkPDF, 2, 4);
    layout->addLayout(top);

    auto* options = new QHBoxLayout;
    auto* transType = new QGroupBox(QStringLiteral("Trans. Type"), this);
    auto* transLayout = new QVBoxLayout(transType);
    optCompany = new QRadioButton(QStringLiteral("Company"), transType);
    optCompany->setObjectName(QStringLiteral("optCompany"));
    optClass = new QRadioButton(QStringLiteral("Class"), transType);
    optClass->setObjectName(QStringLiteral("optClass"));
    optCompany->setChecked(true);
    transLayout->addWidget(optCompany);
    transLayout->addWidget(optClass);
    options->addWidget(transType);
    auto* patientType = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto* typeLayout = new QVBoxLayout(patientType);
    const QString typeCaptions[] = {QStringLiteral("In Patient"), QStringLiteral("Out Patient"),
                                    QStringLiteral("BOTH")};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(typeCaptions[i], patientType);
        option->setObjectName(QStringLiteral("optPatientType_%1").arg(i));
        optPatientType.Add(i, option);
        typeLayout->addWidget(option);
    }
    // setChecked does not emit clicked, so patientTypeClicked never runs for this starting choice.
    // Form_Load sets PatientType to the matching "I" itself; change the two together.
    optPatientType[0]->setChecked(true);
    options->addWidget(patientType);
    auto* formats = new QVBoxLayout;
    chkHMOFormat = addCheck(this, QStringLiteral("Out-Patient Format"), QStringLiteral("chkHMOFormat"));
    chkDoctor = addCheck(this, QStringLiteral("Include PF"), QStringLiteral("chkDoctor"));
    formats->addWidget(chkHMOFormat);
    formats->addWidget(chkDoctor);
    options->addLayout(formats);
    fraBegBal = new QGroupBox(this);
    fraBegBal->setObjectName(QStringLiteral("fraBegBal"));
    auto* balance = new QGridLayout(fraBegBal);
    txtBegBalance = new QLineEdit(fraBegBal);
    txtBegBalance->setObjectName(QStringLiteral("txtBegBalance"));
    dtpBalDate = new ui::DatePicker(fraBegBal);
    dtpBalDate->setObjectName(QStringLiteral("dtpBalDate"));
    balance->addWidget(new QLabel(QStringLiteral("Beginning Balance"), fraBegBal), 0, 0);
    balance->addWidget(txtBegBalance, 0, 1);
    balance->addWidget(new QLabel(QStringLiteral("Balance as OF"), fraBegBal), 1, 0);
    balance->addWidget(dtpBalDate, 1, 1);
    options->addWidget(fraBegBal);
    fraRemarks = new QGroupBox(this);
    fraRemarks->setObjectName(QStringLiteral("fraRemarks"));
    auto* remarks = new QHBoxLayout(fraRemarks);
    txtRemarks = new QLineEdit(fraRemarks);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    remarks->addWidget(new QLabel(QStringLiteral("REMARKS:"), fraRemarks));
    remarks->addWidget(txtRemarks);
    options->addWidget(fraRemarks);
    options->addStretch();
    cmdSearchPatients = addButton(this, QStringLiteral("&Search Patients"), QStringLiteral("cmdSearchPatients"));
    options->addWidget(cmdSearchPatients);
    layout->addLayout(options);

    auto* lists = new QHBoxLayout;
    auto* patients = new QGroupBox(QStringLiteral("List of Patients"), this);
    auto* patientsLayout = new QVBoxLayout(patients);
    grdPatients = addGrid(patients, QStringLiteral("grdPatients"));
    patientsLayout->addWidget(grdPatients);
    lists->addWidget(patients, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    const QString moveCaptions[] = {QStringLiteral("Add >"), QStringLiteral("Add All >>"), QStringLiteral("< Remove"),
                                    QStringLiteral("<< Remove All")};
    for (int i = 0; i < 4; ++i) {
        QPushButton* button = addButton(this, moveCaptions[i], QStringLiteral("cmdOptions_%1").arg(i));
        cmdOptions.Add(i, button);
        moves->addWidget(button);
        // The index is captured by value because the loop variable is gone by the time a button is
        // pressed.
        ui::Connect(button, &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
    }
    moves->addStretch();
    lists->addLayout(moves);
    auto* included = new QGroupBox(QStringLiteral("List of Patients to be Included"), this);
    auto* includedLayout = new QVBoxLayout(included);
    grdIncludedPatients = addGrid(included, QStringLiteral("grdIncludedPatients"));
    includedLayout->addWidget(grdIncludedPatients);
    lists->addWidget(included, 1);
    layout->addLayout(lists, 1);

    frmAdjustment = new QGroupBox(QStringLiteral("List of Patients for Recompute"), this);
    frmAdjustment->setObjectName(QStringLiteral("frmAdjustment"));
    auto* adjustment = new QHBoxLayout(frmAdjustment);
    grdAdjustment = addGrid(frmAdjustment, QStringLiteral("grdAdjustment"));
    ToolbarButton1 = new QToolButton(frmAdjustment);
    ToolbarButton1->setObjectName(QStringLiteral("ToolbarButton1"));
    ToolbarButton1->setText(QStringLiteral("x"));
    adjustment->addWidget(grdAdjustment, 1);
    adjustment->addWidget(ToolbarButton1, 0, Qt::AlignTop);
    frmAdjustment->setMaximumHeight(ui::Twips(2000));
    frmAdjustment->hide();
    layout->addWidget(frmAdjustment);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    cmdSave = addButton(this, QStringLiteral("&Generate Report"), QStringLiteral("cmdSave"));
    cmdClose = addButton(this, QStringLiteral("&Close"), QStringLiteral("cmdClose"));
    // Leaving an account box runs ValidateAccount. The close button is exempt so that an unknown
    // code does not stand in the way of closing the window.
    ui::SetSkipsLeaveCheck(cmdClose);
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);

    chkHMOFormat->hide();
    chkDoctor->hide();
    fraBegBal->hide();
    fraRemarks->hide();

    // Keys: Enter moves on, Esc closes, letters arrive upper-cased and apostrophes never arrive; the
    // beginning balance takes digits and the point only.
    SetEnterMovesNext(true);
    SetEscCloses(true);
    SetKeyPreview([](int key) { return lookup::UpperNoApostrophe(key); });
    // Returning 0 drops the key. Codes below the space, such as Backspace, pass through so that
    // the box can still be edited. The filter concerns typed keys; pasted text is dealt with when
    // the balance is read at saving.
    ui::SetKeyFilter(txtBegBalance, [](int key) {
        return key >= ' ' && !QStringLiteral("1234567890.").contains(QChar(key)) ? 0 : key;
    });

    // Both boxes share one check, and it tests the code in box 0 whichever of the two is being
    // left.
    for (int i = 0; i < 2; ++i)
        ui::SetLeaveCheck(txtAccount[i], [this] { return ValidateAccount(); });
    ui::Connect(cmdFind, &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtAccount[0], ModTOLV::BrowseRequested); });
    // Both grids are reset before the load, so stays picked under an earlier account or period do
    // not end up on the new transmittal.
    ui::Connect(cmdSearchPatients, &QPushButton::clicked, this, [this] {
        SetupPatientsGrid();
        SetupIncludedGrid();
        LoadPatients();
    });
    ui::Connect(optCompany, &QRadioButton::clicked, this, [this] { optionsChanged(false); });
    ui::Connect(optClass, &QRadioButton::clicked, this, [this] { optionsChanged(true); });
    for (int i = 0; i < 3; ++i)
        ui::Connect(optPatientType[i], &QRadioButton::clicked, this, [this, i] { patientTypeClicked(i); });
    ui::Connect(chkHMOFormat, &QCheckBox::clicked, this, [this] { hmoFormatClicked(); });
    // A double-click on a blank row is ignored here. On the heading row this test passes, since
    // its text is "Adm #", and it is addOne that turns row 0 away.
    ui::Connect(grdPatients, &ui::FlexGrid::DblClick, this, [this] {
        if (!lang::Trim(grdPatients->TextMatrix(grdPatients->Row(), colStay)).isEmpty())
            cmdOptions_Click(0);
    });
    ui::Connect(grdIncludedPatients, &ui::FlexGrid::DblClick, this, [this] { cmdOptions_Click(2); });
    ui::Connect(ToolbarButton1, &QToolButton::clicked, this, [this] { frmAdjustment->hide(); });
    ui::Connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::Connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    resize(ui::Twips(12500), ui::Twips(8000));
}

void frmInvoicing::Form_Load()
{
    PatientType = QStringLiteral("I");
    const QDate business = businessDay();
    dtpStartDate->SetMaxDate(business);
    dtpEndDate->SetMaxDate(business);
    // Goes back to the first of the business day's month: for the 17th, 1 - 17 adds -16 days and
    // gives the 1st.
    dtpStartDate->SetValue(business.addDays(1 - business.day()));
    dtpEndDate->SetValue(business);
    dtpBalDate->SetValue(lang::Date());
    // The client code can equal only one of these values, so at most one group of extras is turned
    // on. Any other code keeps the plain form as BuildControls left it.
    const QString& client = ModTOLV::ClientCode;
    if (client == QLatin1String("TRUO"))
        chkHMOFormat->show();
    if (client == QLatin1String("PYO"))
        fraBegBal->show();
    if (client == QLatin1String("YUTE"))
        chkDoctor->show();
    if (client == QLatin1String("QWT"))
        fraRemarks->show();
    if (client == QLatin1String("JELTO")) {
        optPatientType[2]->hide();
        chkExcludeDate->setChecked(true);
    }
    SetupPatientsGrid();
    SetupIncludedGrid();
    Init_Adjustment();
}

// Resets a grid to its headings and a single blank row, which is the form the rest of the code
// takes as an empty list. Headings start at column 1, column 0 is shrunk to nothing, and cols can
// ask for more columns than there are headings, to hold values the user does not see.
void frmInvoicing::SetupGrid(ui::FlexGrid& grid, std::initializer_list<GridColumn> columns, int cols)
{
    grid.Clear();
    grid.SetCols(std::max(cols, int(columns.size()) + 1));
    grid.SetRows(2);
    grid.SetColWidth(0, 0);
    int c = 1;
    for (const GridColumn& column : columns) {
        if (column.width > 0)
            grid.SetColWidth(c, column.width);
        grid.SetTextMatrix(0, c, QString::fromLatin1(column.heading));
        ++c;
    }
}

void frmInvoicing::SetupPatientsGrid()
{
    SetupGrid(*grdPatients,
              {{"Patient Name", 2100},
               {"Adm #", 800},
               {"Disch. Date", 1000},
               {"Amount", 1000},
               {"Company", 2000},
               {"Class", 2500}},
              invoicing::colPatientAccount + 1);
    // SetupGrid sets widths only for column 0 and the headed columns, so the account column is
    // hidden separately, after the grid has been given enough columns to include it.
    grdPatients->SetColWidth(invoicing::colPatientAccount, 0);
}

// Has the same first six columns as the patients grid, then the control number. The unseen account
// column therefore has its own constant here, and moveRow has to translate between the two.
void frmInvoicing::SetupIncludedGrid()
{
    SetupGrid(*grdIncludedPatients,
              {{"Patient Name", 2100},
               {"Adm #", 800},
               {"Disch. Date", 1000},
               {"Amount", 1000},
               {"Company", 2000},
               {"Class", 2500},
               {"Control #", 2500}},
              invoicing::colIncludedAccount + 1);
    grdIncludedPatients->SetColWidth(invoicing::colIncludedAccount, 0);
}

void frmInvoicing::Init_Adjustment()
{
    SetupGrid(*grdAdjustment, {{"Patient Name", 2500}, {"Adm #", 800}});
}

// Numeric text is accepted without a lookup. Other text is searched among classes or companies,
// depending on the transaction type, and false is returned only after the user has been told.
bool frmInvoicing::ValidateAccount()
{
    if (lang::IsNumeric(txtAccount[0]->text()))
        return true;
    if (lookup::SearchCodeInto(txtAccount[0], txtAccount[1],
                               optClass->isChecked() ? lookup::BusinessClasses : lookup::Companies))
        return true;
    ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical, QString());
    return false;
}

// The patient type comes from PatientType and not from the radio buttons, so code that changes the
// buttons must keep that field in step.
invoicing::PatientListChoice frmInvoicing::patientListChoice() const
{
    return {.accountCode = txtAccount[0]->text(),
            .patientType = PatientType,
            .startDate = dtpStartDate->Value(),
            .endDate = dtpEndDate->Value(),
            .byAdmissionDate = chkAdm->isChecked(),
            .byClass = optClass->isChecked(),
            .excludeDateRange = chkExcludeDate->isChecked()};
}

// Shows a query's rows in a grid and regroups the digits of one amount column. With no rows it
// returns false and leaves the grid cleared and disabled, without headings, so the caller has to
// set it up again. With keepOddAmounts a text such as "N/A" stays as it is; without it the text
// goes through NumberOrZero and shows as zero.
bool frmInvoicing::BindList(ui::FlexGrid& grid, const QString& sql, int amountColumn, bool keepOddAmounts)
{
    db::Recordset rs = session::OpenClient(sql);
    grid.Clear();
    if (rs.RecordCount() == 0) {
        grid.setEnabled(false);
        return false;
    }
    grid.setEnabled(true);
    grid.SetDataSource(rs);
    rs.Close();
    // Painting is held back while the amounts are rewritten cell by cell, and has to be turned on
    // again before returning or the grid would stay stale.
    grid.SetRedraw(false);
    for (int r = 1; r < grid.Rows(); ++r) {
        const QString amount = grid.TextMatrix(r, amountColumn);
        if (!keepOddAmounts || lang::IsNumeric(amount))
            grid.SetTextMatrix(r, amountColumn, lang::GroupedAmount(lang::NumberOrZero(amount)));
    }
    grid.SetRedraw(true);
    grid.setFocus();
    return true;
}

void frmInvoicing::ListPatients(const QString& sql, int amountColumn, bool keepOddAmounts)
{
    if (BindList(*grdPatients, sql, amountColumn, keepOddAmounts))
        return;
    // BindList has already wiped the grid at this point, so the headings and the blank row are put
    // back before the message appears.
    SetupPatientsGrid();
    grdPatients->setEnabled(false);
    ui::MsgBox(QStringLiteral("No stay of the account is left to bill in the period."), ui::vbInformation,
               QStringLiteral("Information!"));
}

void frmInvoicing::LoadPatients()
{
    ListPatients(invoicing::LoadPatientsStatement(patientListChoice()), colAmount);
    // The account's code rides along unseen: the stay is stamped by it.
    grdPatients->SetColWidth(invoicing::colPatientAccount, 0);
}

bool frmInvoicing::HasUncutCharges(const QString& stayNumber)
{
    return session::OpenClient(invoicing::UncutChargesStatement(stayNumber)).RecordCount() > 0;
}

// Answers for a whole list with one read: the stay numbers are written to a table, the query runs
// against that table, and the rows are then removed. An empty list returns early without touching
// the database.
bool frmInvoicing::AnyUncutCharges(const QStringList& stayNumbers)
{
    if (stayNumbers.isEmpty())
        return false;
    db::Connection& connection = session::Connection();
    // The list's rows are written whole, or none are left for the read.
    session::InTransaction(connection, [&] {
        for (const QString& statement : invoicing::ListStaysStatements(stayNumbers))
            connection.Execute(statement);
    });
    const bool any = session::OpenClient(invoicing::UncutListedStaysStatement()).RecordCount() > 0;
    // The count is taken before this runs. Rows left behind would be counted again by the next
    // check.
    connection.Execute(invoicing::ClearListedStaysStatement());
    return any;
}

bool frmInvoicing::IsControlNumberAccount(const QString& accountCode)
{
    return session::OpenClient(invoicing::ControlNumberAccountStatement(accountCode)).RecordCount() > 0;
}

// Moves the source's current row to the end of the target. A target whose current row is blank is
// an empty list, and that row is filled; otherwise a row is added. The first stay thus goes to row
// 1 of a two-row grid, and the second makes it three rows and goes to row 2. The caller makes sure
// that the source row really holds a stay.
void frmInvoicing::moveRow(ui::FlexGrid& source, ui::FlexGrid& target, const QString& controlNumber)
{
    if (!target.TextMatrix(target.Row(), colStay).isEmpty())
        target.SetRows(target.Rows() + 1);
    const int row = source.Row();
    const int last = target.Rows() - 1;
    for (int c = 1; c <= 6; ++c)
        target.SetTextMatrix(last, c, source.TextMatrix(row, c));
    if (&target == grdIncludedPatients)
        target.SetTextMatrix(last, colControl, controlNumber);
    // The account's code rides along; the control number stays behind on the way back.
    if (&target == grdIncludedPatients)
        target.SetTextMatrix(last, invoicing::colIncludedAccount, source.TextMatrix(row, invoicing::colPatientAccount));
    else
        target.SetTextMatrix(last, invoicing::colPatientAccount, source.TextMatrix(row, invoicing::colIncludedAccount));
    // Two rows mean the heading and the stay just moved. The grid is set up afresh instead of
    // losing its last data row, so the blank row that marks an empty list is there again.
    if (source.Rows() == 2) {
        if (&source == grdPatients)
            SetupPatientsGrid();
        else
            SetupIncludedGrid();
    } else {
        source.RemoveItem(row);
        // The next stay slides up into the freed row and becomes current. When the last one goes,
        // the row above is taken: removing row 3 of a four-row grid leaves three rows, and min(3,
        // 2) selects row 2. The "all" loops rely on this to reach the following stay.
        source.SetRow(std::min(row, source.Rows() - 1));
    }
}

// Returns true with an empty number when the client or account needs none, and true with the
// number when one was given. False means the stay must not be moved; the user has already seen
// why.
bool frmInvoicing::askControlNumber(QString& controlNumber)
{
    controlNumber.clear();
    if (ModTOLV::ClientCode != QLatin1String("TRUO") || !IsControlNumberAccount(lang::Trim(txtAccount[0]->text())))
        return true;
    // The number is stamped on the stay's transmittal and ledger lines, whose ControlNum columns hold 20 characters:
    // a longer one is refused here, the stay left where it was, rather than failing the whole save on the server.
    const ui::AnswerColumn kept = ui::TextAnswer(QStringLiteral("Billing..tbTolvLedger.ControlNum"), 20);
    const std::optional<QString> answer = ui::AskForColumn(kept, QStringLiteral("Enter Control Number:"));
    if (!answer) {
        ui::MsgBox(QStringLiteral("The Control Number takes no more than %1 characters.").arg(kept.width),
                   ui::vbInformation, QStringLiteral("Information!"));
        return false;
    }
    if (answer->isEmpty()) {
        ui::MsgBox(QStringLiteral("Please input Control Number:"), ui::vbInformation, QStringLiteral("Information!"));
        return false;
    }
    controlNumber = *answer;
    return true;
}

void frmInvoicing::addOne()
{
    ui::FlexGrid& grid = *grdPatients;
    const QString stay = grid.TextMatrix(grid.Row(), colStay);
    // A row without a stay has no charges to look for: a blank stay would match lines that carry none.
    if (stay.isEmpty() || grid.Row() == 0)
        return;
    // Tested before the control number is asked for, so nobody types a number for a stay that is
    // then refused.
    if (HasUncutCharges(stay)) {
        ui::MsgBox(adjustmentMessage, ui::vbCritical, QStringLiteral("Important!"));
        return;
    }
    QString controlNumber;
    if (askControlNumber(controlNumber))
        moveRow(grid, *grdIncludedPatients, controlNumber);
}

// Works in two passes. The first looks at every row and lists the stays with uncut charges; if
// there is even one, nothing is moved. Only a clean first pass leads to the second, which moves
// the stays.
void frmInvoicing::addAll()
{
    ui::FlexGrid& grid = *grdPatients;
    // The panel's visibility doubles as the "something was found" flag below. Left open from an
    // earlier attempt, it would stop this one even with no uncut charges.
    frmAdjustment->hide();
    const int last = grid.Rows() - 1;
    int found = 0;
    for (int r = 1; r <= last; ++r) {
        const QString stay = grid.TextMatrix(r, colStay);
        // The recompute list keeps room for every row looked at.
        grdAdjustment->SetRows(std::max(grdAdjustment->Rows(), r + 1));
        if (HasUncutCharges(stay)) {
            frmAdjustment->show();
            // Counted apart from r so that the flagged stays sit together from the top: if rows 2
            // and 5 are flagged, they fill rows 1 and 2 of the recompute list.
            ++found;
            grdAdjustment->SetTextMatrix(found, 1, grid.TextMatrix(r, colName));
            grdAdjustment->SetTextMatrix(found, 2, stay);
        }
    }
    // isHidden reports the panel's own show or hide state, whereas isVisible would also depend on
    // its parent windows.
    if (!frmAdjustment->isHidden()) {
        ui::MsgBox(adjustmentMessage, ui::vbInformation, QStringLiteral("Important!"));
        return;
    }
    // The stays move from the current one on, as "Add >" would move them one by one; the heading row is
    // never one of them.
    if (grid.Row() < 1) {
        ui::FlexGrid::WindowMove move(grid);
        grid.SetRow(1);
    }
    // Stays above the starting row are reached too, because moveRow steps up once the bottom is
    // gone. Starting on row 2 of three stays, the order is 2, 3, 1. A refused control number ends
    // the loop, and the stays moved before it remain included.
    while (grid.Rows() > 1 && !grid.TextMatrix(grid.Row(), colStay).isEmpty()) {
        QString controlNumber;
        if (!askControlNumber(controlNumber))
            return;
        // Read before the move, because an emptied grid is rebuilt with two rows and would look
        // the same afterwards.
        const bool lastStay = grid.Rows() == 2;
        moveRow(grid, *grdIncludedPatients, controlNumber);
        if (lastStay)
            return;
    }
}

// The index is the button's place in the column between the grids; double-clicks in the grids come
// through here as 0 and 2.
void frmInvoicing::cmdOptions_Click(int index)
{
    ui::FlexGrid& included = *grdIncludedPatients;
    auto removeOne = [&] {
        if (included.TextMatrix(included.Row(), colStay).isEmpty() || included.Row() == 0)
            return false;
        moveRow(included, *grdPatients, QString());
        return true;
    };
    switch (index) {
    case 0:
        addOne();
        break;
    case 1:
        addAll();
        break;
    case 2:
        removeOne();
        break;
    case 3:
        // removeOne does the work and also ends the loop. Once the last stay is gone the grid
        // still has two rows, so it is the blank stay number that makes removeOne return false.
        while (included.Rows() > 1 && removeOne()) {
        }
        break;
    default:
        break;
    }
}

// A company code has no meaning as a class code, nor the other way round, so the code and its name
// are both cleared when the type changes.
void frmInvoicing::optionsChanged(bool byClass)
{
    txtAccount[0]->clear();
    txtAccount[1]->clear();
    Label1->setText(byClass ? QStringLiteral("Class") : QStringLiteral("Company"));
    if (ModTOLV::ClientCode == QLatin1String("TRUO"))
        chkHMOFormat->setVisible(!byClass);
}

// Keeps the letter that the search and the transmittal use: "A" for both, "I" for in-patients, "O"
// for out-patients.
void frmInvoicing::patientTypeClicked(int index)
{
    if (index == 2)
        PatientType = QStringLiteral("A");
    else
        PatientType = optPatientType[0]->isChecked() ? QStringLiteral("I") : QStringLiteral("O");
}

// BOTH cannot be combined with this format, so it is disabled while the box is ticked. If it was
// the current choice, Out Patient takes its place; In Patient is left alone.
void frmInvoicing::hmoFormatClicked()
{
    if (chkHMOFormat->isChecked()) {
        optPatientType[2]->setEnabled(false);
        if (optPatientType[2]->isChecked()) {
            optPatientType[1]->setChecked(true);
            // Checking a button from code does not emit clicked, so PatientType would still hold
            // "A" without this call.
            patientTypeClicked(1);
        }
    } else {
        optPatientType[2]->setEnabled(true);
    }
}

// Returns the form to an empty transmittal. The patients grid stays disabled until a search that
// finds rows enables it again through BindList.
void frmInvoicing::ClearInvoicingFields()
{
    SetupPatientsGrid();
    grdPatients->setEnabled(false);
    SetupIncludedGrid();
    txtAccount[1]->clear();
    txtAccount[0]->clear();
    if (txtAccount[0]->isEnabled())
        txtAccount[0]->setFocus();
    if (!fraRemarks->isHidden())
        txtRemarks->clear();
}

invoicing::IncludedStay frmInvoicing::includedStay(int row) const
{
    const ui::FlexGrid& included = *grdIncludedPatients;
    // A list that gives no account code leaves a company's transmittal its own account.
    QString account = lang::Trim(included.TextMatrix(row, invoicing::colIncludedAccount));
    // For a class the box holds a class code, not a company's account, so a missing account is
    // left blank in that case.
    if (account.isEmpty() && optCompany->isChecked())
        account = lang::Trim(txtAccount[0]->text());
    return {.patientName = included.TextMatrix(row, colName),
            .stayNumber = included.TextMatrix(row, colStay),
            .amount = included.TextMatrix(row, colAmount),
            .company = included.TextMatrix(row, colCompany),
            .controlNumber = included.TextMatrix(row, colControl),
            .accountCode = account};
}

// outPatient is true for Out Patient alone; In Patient and BOTH both give false.
invoicing::ReportOptions frmInvoicing::reportOptions() const
{
    return {.clientCode = ModTOLV::ClientCode,
            .accountCode = txtAccount[0]->text(),
            .byClass = optClass->isChecked(),
            .outPatient = optPatientType[1]->isChecked(),
            .printPdf = chkPDF->isChecked(),
            .hmoFormat = chkHMOFormat->isChecked()};
}

void frmInvoicing::printTransmittal(const invoicing::ReportChoice& report, const invoicing::PrintValues& values)
{
    const QString path = ModTOLV::ReportsFolder + report.file;
    reportoutput::PreparedReport prepared;
    {
        // The inner block ends the busy cursor before the export offer and the preview wait for
        // the user.
        ui::Hourglass busy;
        prepared = reportoutput::Prepare(path, invoicing::TransmittalParameters(report.list, values));
    }
    // The stays have been numbered by now. Emptying the included list means another press of the
    // button finds no patient and cannot save the same stays again. The report is already
    // prepared, so clearing the fields does not affect it.
    ClearInvoicingFields();
    reportoutput::OfferExport(prepared, path);
    reportoutput::Show(prepared, {.caption = QStringLiteral("Billing Statement")});
}

// Runs in a fixed order: check the list, fill the Transmittal, number and stamp it, then print.
// Every return before the stamping leaves the form as the user had it.
void frmInvoicing::cmdSave_Click()
{
    ui::FlexGrid& included = *grdIncludedPatients;
    if (included.TextMatrix(1, colName).isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select a patient to generate transmittal report!"), ui::vbCritical,
                   QStringLiteral("Important!"));
        return;
    }
    const int last = included.Rows() - 1;
    // One statement for every included stay: the refusal is the same whichever stay has the uncut charge.
    QStringList stays;
    for (int r = 1; r <= last; ++r)
        stays << included.TextMatrix(r, colStay);
    // Each stay was checked when it was added, but charges may have been entered since, so the
    // list is checked again just before it is stamped.
    if (AnyUncutCharges(stays)) {
        ui::MsgBox(adjustmentMessage, ui::vbCritical, QStringLiteral("Important!"));
        return;
    }
    const QString& client = ModTOLV::ClientCode;
    const QString accountCode = lang::Trim(txtAccount[0]->text());
    const bool inPatient = optPatientType[0]->isChecked();
    invoicing::Transmittal t{
        .clientCode = client, .accountCode = accountCode, .inPatient = inPatient, .patientType = PatientType};
    {
        ui::Hourglass busy;
        // A company's header is read by its account code. A class has no such account, so the name
        // shown in the second box stands as the heading.
        if (optCompany->isChecked())
            t.header = invoicing::ReadAccountHeader(accountCode);
        else
            t.header.name = txtAccount[1]->text();
    }
    for (int r = 1; r <= last; ++r)
        t.stays.append(includedStay(r));
    // Val of the digits: a pasted "1,000.50" is the whole amount.
    t.beginningBalance = lang::ValCurrencyWithoutCommas(txtBegBalance->text());
    // A balance date is set only along with a balance other than zero; otherwise the field keeps
    // its initial value.
    if (!t.beginningBalance.IsZero())
        t.balanceDate = invoicing::TransmittalDate(dtpBalDate->Value());
    // This is the same client for which Form_Load shows the remarks box, so the two tests have to
    // change together.
    t.saveRemarks = client == QLatin1String("QWT");
    t.remarks = txtRemarks->text();
    // Chosen before the stamping because saveForm3 depends on it. The same choice is handed to
    // printTransmittal, so what is saved and what is printed agree.
    const invoicing::ReportChoice report = invoicing::ChooseTransmittalReport(reportOptions());
    t.saveForm3 = report.sendsForm3;
    t.includeDoctors = chkDoctor->isChecked();
    // Has to stay after the other fields are filled and before NumberAndStamp takes the
    // transmittal.
    completeTransmittal(t);

    // An empty number means nothing was issued: no report is printed, and the lists stay in place
    // for another try.
    const QString invoiceNumber = invoicing::NumberAndStamp(t);
    if (invoiceNumber.isEmpty())
        return;

    invoicing::PrintValues values{.accountCode = accountCode,
                                  .header = t.header,
                                  .invoiceNumber = invoiceNumber,
                                  .datedInvoiceNumber = invoicing::DatedInvoiceNumber(lang::Date(), invoiceNumber),
                                  .userName = session::User().employeename(),
                                  .patientType = PatientType,
                                  .hospitalAddress = ModTOLV::HospitalAddress};
    {
        ui::Hourglass busy;
        // Fills the collection head's name and title in ModTOLV, so it must run before the two are
        // copied below.
        ModTOLV::LoadCollectionHead();
    }
    values.collectionHead = ModTOLV::CollectionHead;
    values.collectionHeadTitle = ModTOLV::CollectionHeadTitle;
    printTransmittal(report, values);
}
