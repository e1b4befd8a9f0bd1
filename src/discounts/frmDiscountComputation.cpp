/*
 * Computes a stay's discount of one chosen type, lets the user correct single amounts in the grid,
 * then saves and prints it. Go loads what is already saved for the type and shows the options it
 * needs; Compute runs the engine into Rows, the grid and the totals; edits change Rows and the
 * running totals together; saving adds Rows up again and writes them in one transaction. Grid row
 * k stands for Rows[k - 1], so the two must be filled and cleared together. The type list stays
 * locked from Compute until a reset.
 */
#include "discounts/frmDiscountComputation.h"

#include "core/ModTOLV.h"
#include "core/ReceivableHeader.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "discounts/DiscountRules.h"
#include "discounts/DiscountSave.h"
#include "discounts/WindowParts.h"
#include "discounts/frmSpecialDiscount.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/PartitionShares.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace discounts;

namespace {

QLineEdit* lockedBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

QString nameOfItem(const QString& item)
{
    // The name starts at the fifth character: "XX- Name" gives "NAME". An item of four characters
    // or fewer has no name and gives an empty string.
    return item.size() > 4 ? item.mid(4).toUpper() : QString();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Controls

void frmDiscountComputation::BuildControls()
{
    // Controls are created first and connected at the end, because the handlers and the lambdas
    // use controls from all over the window. Those that depend on the type or the client start
    // hidden and are shown by Form_Load, cmdGo_Click or the check boxes.
    SetCaption(QStringLiteral("Discount Computation"));
    auto* root = new QVBoxLayout(this);

    auto* patient = new QGroupBox(this);
    auto* pg = new QGridLayout(patient);
    txtIDNum = lockedBox(patient, QStringLiteral("txtIDNum"));
    txtHospNum = lockedBox(patient, QStringLiteral("txtHospNum"));
    txtRoom = lockedBox(patient, QStringLiteral("txtRoom"));
    txtAccount = lockedBox(patient, QStringLiteral("txtAccount"));
    const char* captions[] = {"Adm. #", "Hosp. #", "Room #", "Account #"};
    // Captions and boxes are paired by index, with label i in column 2i and its box in column 2i +
    // 1, so both arrays must keep the same order.
    QLineEdit* boxes[] = {txtIDNum, txtHospNum, txtRoom, txtAccount};
    for (int i = 0; i < 4; ++i) {
        pg->addWidget(new QLabel(QString::fromLatin1(captions[i]), patient), 0, 2 * i);
        pg->addWidget(boxes[i], 0, 2 * i + 1);
    }
    const char* names[] = {"Last Name", "First Name", "Middle Name"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = lockedBox(patient, QStringLiteral("txtPatientName_%1").arg(i));
        // Index 0 is the last name, 1 the first and 2 the middle name; Form_Load fills the boxes
        // by the same numbers.
        txtPatientName.Add(i, box);
        pg->addWidget(new QLabel(QString::fromLatin1(names[i]), patient), 1, 2 * i);
        pg->addWidget(box, 1, 2 * i + 1);
    }
    root->addWidget(patient);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("Discount Type"), this));
    cmbDiscount = new QComboBox(this);
    cmbDiscount->setObjectName(QStringLiteral("cmbDiscount"));
    cmbDiscount->setMinimumWidth(ui::Twips(4000));
    typeRow->addWidget(cmbDiscount);
    cmdGo = new QPushButton(QStringLiteral("Go"), this);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    typeRow->addWidget(cmdGo);
    // What a type shows (its rate, the senior citizen's ID, the VAT, the categories) lives in a strip of
    // its own height, so that picking a type never moves the grid, nor Go under the mouse.
    auto* typeOptions = new QWidget(this);
    typeOptions->setObjectName(QStringLiteral("typeOptions"));
    auto* optionRow = new QHBoxLayout(typeOptions);
    optionRow->setContentsMargins(0, 0, 0, 0);
    fmeRate = new QGroupBox(QStringLiteral(" Disc Rate "), this);
    fmeRate->setObjectName(QStringLiteral("fmeRate"));
    auto* rateRow = new QHBoxLayout(fmeRate);
    // The box starts at 5 percent and read-only, so the rate moves by the arrows unless Form_Load
    // opens the box for typing.
    txtRate = new QLineEdit(QStringLiteral("5"), fmeRate);
    txtRate->setObjectName(QStringLiteral("txtRate"));
    txtRate->setReadOnly(true);
    rateRow->addWidget(txtRate);
    for (int i = 0; i < 2; ++i) {
        auto* arrow = new QToolButton(fmeRate);
        arrow->setObjectName(QStringLiteral("cmdRate_%1").arg(i));
        arrow->setArrowType(i == 0 ? Qt::DownArrow : Qt::UpArrow);
        // Index 0 is the down arrow and index 1 the up arrow; cmdRate_Click takes the direction
        // from this number.
        cmdRate.Add(i, arrow);
        rateRow->addWidget(arrow);
        ui::Connect(arrow, &QToolButton::clicked, this, [this, i] { cmdRate_Click(i); });
    }
    fmeRate->hide();
    optionRow->addWidget(fmeRate);
    chkPerItem = new QCheckBox(QStringLiteral("Per Item"), this);
    chkPerItem->setObjectName(QStringLiteral("chkPerItem"));
    chkPerItem->hide();
    optionRow->addWidget(chkPerItem);
    frmSpecial = new QGroupBox(QStringLiteral("Legend"), this);
    frmSpecial->setObjectName(QStringLiteral("frmSpecial"));
    auto* legend = new QHBoxLayout(frmSpecial);
    imgSpecial = new QLabel(frmSpecial);
    imgSpecial->setObjectName(QStringLiteral("imgSpecial"));
    imgSpecial->setPixmap(SpecialRatePicture());
    legend->addWidget(imgSpecial);
    legend->addWidget(new QLabel(QStringLiteral("Special Rate"), frmSpecial));
    frmSpecial->hide();
    optionRow->addWidget(frmSpecial);
    chkSubPerItem = new QCheckBox(QStringLiteral("Sub Per Item"), this);
    chkSubPerItem->setObjectName(QStringLiteral("chkSubPerItem"));
    chkSubPerItem->hide();
    optionRow->addWidget(chkSubPerItem);
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* categories = new QHBoxLayout(Frame2);
    auto option = [&](const char* name, const char* caption) {
        auto* button = new QRadioButton(QString::fromLatin1(caption), Frame2);
        button->setObjectName(QString::fromLatin1(name));
        categories->addWidget(button);
        return button;
    };
    optSupplies = option("optSupplies", "Supplies");
    optMeds = option("optMeds", "Medicines");
    optProcedures = option("optProcedures", "Procedures");
    Frame2->hide();
    optionRow->addWidget(Frame2);
    chkVat = new QCheckBox(QStringLiteral("Include VAT"), this);
    chkVat->setObjectName(QStringLiteral("chkVat"));
    chkVat->hide();
    optionRow->addWidget(chkVat);
    txtVat = lockedBox(this, QStringLiteral("txtVat"));
    txtVat->hide();
    optionRow->addWidget(txtVat);
    chkSeniorCitizen = new QCheckBox(QStringLiteral("Senior Citizen"), this);
    chkSeniorCitizen->setObjectName(QStringLiteral("chkSeniorCitizen"));
    chkSeniorCitizen->hide();
    optionRow->addWidget(chkSeniorCitizen);
    txtSeniorCitizenID = new QLineEdit(this);
    txtSeniorCitizenID->setObjectName(QStringLiteral("txtSeniorCitizenID"));
    txtSeniorCitizenID->hide();
    txtSeniorCitizenID->setEnabled(false);
    ui::FitToColumn(txtSeniorCitizenID, QStringLiteral("Patient_Data..tbMaster.SeniorCitizenID"), 30);
    optionRow->addWidget(txtSeniorCitizenID);
    optionRow->addStretch();
    // The height is measured once all options are in the strip, since adding them to its layout is
    // what makes them its children. Only direct children count, and hidden ones count too, so
    // showing one later needs no more room.
    int tallest = 0;
    for (QWidget* option : typeOptions->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        tallest = std::max(tallest, option->sizeHint().height());
    typeOptions->setFixedHeight(tallest);
    // An ignored width keeps a long row of options from forcing the whole window wider.
    typeOptions->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The strip has a line of its own: beside the type list there is too little room for the per-item
    // options and their categories together.
    typeRow->addStretch();
    root->addLayout(typeRow);
    root->addWidget(typeOptions);

    grdSeniorDiscount = new ui::FlexGrid(this);
    grdSeniorDiscount->setObjectName(QStringLiteral("grdSeniorDiscount"));
    root->addWidget(grdSeniorDiscount, 1);
    auto categoryGrid = [&](const char* name) {
        auto* grid = new ui::FlexGrid(this);
        grid->setObjectName(QString::fromLatin1(name));
        grid->hide();
        root->addWidget(grid, 1);
        return grid;
    };
    grdSeniorDiscountCS = categoryGrid("grdSeniorDiscountCS");
    grdSeniorDiscountPH = categoryGrid("grdSeniorDiscountPH");
    grdSeniorDiscountProc = categoryGrid("grdSeniorDiscountProc");
    // The cell editor belongs to no layout: grdSeniorDiscount_Click places it over the cell being
    // edited.
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();

    auto* totals = new QHBoxLayout;
    lblDiscount = new QLabel(QStringLiteral("Total Computed Discount"), this);
    lblDiscount->setObjectName(QStringLiteral("lblDiscount"));
    totals->addWidget(lblDiscount);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("GRAND TOTAL:"), this));
    txtCharges = lockedBox(this, QStringLiteral("txtCharges"));
    txtPHIC = lockedBox(this, QStringLiteral("txtPHIC"));
    txtDiscount = lockedBox(this, QStringLiteral("txtDiscount"));
    for (QLineEdit* box : {txtCharges.data(), txtPHIC.data(), txtDiscount.data()}) {
        box->setAlignment(Qt::AlignRight);
        totals->addWidget(box);
    }
    Label1 = new QLabel(QStringLiteral("PROF. DISC.:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();
    totals->addWidget(Label1);
    txtProfDiscount = lockedBox(this, QStringLiteral("txtProfDiscount"));
    txtProfDiscount->setAlignment(Qt::AlignRight);
    txtProfDiscount->hide();
    totals->addWidget(txtProfDiscount);
    txtDiscountCS = new QLineEdit(this);
    txtDiscountCS->setObjectName(QStringLiteral("txtDiscountCS"));
    txtDiscountPH = new QLineEdit(this);
    txtDiscountPH->setObjectName(QStringLiteral("txtDiscountPH"));
    txtDiscountProc = new QLineEdit(this);
    txtDiscountProc->setObjectName(QStringLiteral("txtDiscountProc"));
    for (QLineEdit* box : {txtDiscountCS.data(), txtDiscountPH.data(), txtDiscountProc.data()}) {
        ui::NoColumn(box); // a category's total, which the window works out and shows
        box->hide();
        totals->addWidget(box);
    }
    // Also outside every layout and hidden; it holds the amount of the discount already saved, as
    // LoadComputedDiscount found it.
    txtTotalSenior = lockedBox(this, QStringLiteral("txtTotalSenior"));
    txtTotalSenior->hide();
    root->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* caption) { return AddButton(this, buttons, name, caption); };
    cmdCompute = button("cmdCompute", "Compute");
    cmdSaveDiscount = button("cmdSaveDiscount", "&Save");
    cmdPrintDiscount = button("cmdPrintDiscount", "Save/&Print");
    cmdReprintDiscount = button("cmdReprintDiscount", "&Reprint");
    cmdClear = button("cmdClear", "Cl&ear");
    cmdCancelDiscount = button("cmdCancelDiscount", "&Cancel");
    cmdViewDiscount = button("cmdViewDiscount", "View Discount");
    cmdViewDiscount->hide();
    // A stretch in front of the finished row pushes the buttons to the right.
    buttons->insertStretch(0);
    root->addLayout(buttons);
    SetCancelButton(cmdCancelDiscount);
    // The rate box's leave check answers false for a zero rate, and Cancel is exempt from such
    // checks so that the window can still be closed.
    ui::SetSkipsLeaveCheck(cmdCancelDiscount);

    ui::Connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
    ui::Connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });
    ui::Connect(cmdSaveDiscount, &QPushButton::clicked, this, [this] { cmdSaveDiscount_Click(); });
    ui::Connect(cmdPrintDiscount, &QPushButton::clicked, this, [this] { cmdPrintDiscount_Click(); });
    ui::Connect(cmdReprintDiscount, &QPushButton::clicked, this, [this] { cmdReprintDiscount_Click(); });
    ui::Connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    ui::Connect(cmdCancelDiscount, &QPushButton::clicked, this, [this] { Unload(); });
    ui::Connect(cmdViewDiscount, &QPushButton::clicked, this, [this] { cmdViewDiscount_Click(); });
    // The legend explains the special-rate picture where per-item discounting shows it.
    ui::Connect(chkPerItem, &QCheckBox::toggled, this, [this](bool ticked) {
        const bool shown = ModTOLV::ClientCode == QLatin1String("GASPO") && ticked;
        frmSpecial->setVisible(shown);
        chkSubPerItem->setVisible(shown);
    });
    ui::Connect(chkSubPerItem, &QCheckBox::clicked, this, [this] { chkSubPerItem_Click(); });
    // Clicked is used here and not toggled, because cmdCompute_Click unticks these buttons from
    // code and that must not switch grids.
    ui::Connect(optSupplies, &QRadioButton::clicked, this, [this] { ShowCategoryGrid(grdSeniorDiscountCS); });
    ui::Connect(optMeds, &QRadioButton::clicked, this, [this] { ShowCategoryGrid(grdSeniorDiscountPH); });
    ui::Connect(optProcedures, &QRadioButton::clicked, this, [this] { ShowCategoryGrid(grdSeniorDiscountProc); });
    // Toggled also fires when cmdGo_Click changes the tick from code, so chkSeniorCitizen_Changed
    // runs then as well as on a user's click.
    ui::Connect(chkSeniorCitizen, &QCheckBox::toggled, this, [this](bool on) { chkSeniorCitizen_Changed(on); });
    ui::SetLeaveCheck(txtSeniorCitizenID, [this] {
        txtSeniorCitizenID_Leave();
        return true;
    });
    // The rate is typed as digits and a decimal point only.
    ui::SetKeyFilter(
        txtRate, [](int key) { return (key >= '0' && key <= '9') || key == '.' || key == ui::vbKeyBack ? key : 0; });
    ui::SetLeaveCheck(txtRate, [this] {
        // Text that is no number counts as 0 and is turned away like a zero rate. Otherwise 12.5
        // becomes 0.125 and is applied at once to the rows already computed.
        const double rate = lang::NumberOrZero(txtRate->text());
        if (rate == 0)
            return false;
        DiscountRate = rate / 100;
        ApplyRate();
        return true;
    });
    ui::Connect(grdSeniorDiscount.data(), &ui::FlexGrid::Click, this, [this] { grdSeniorDiscount_Click(); });
    // Moving to a cell opens the editor just as a click does. The focus goes to the editor only if
    // that cell turned out to be editable.
    ui::Connect(grdSeniorDiscount.data(), &ui::FlexGrid::EnterCell, this, [this] {
        grdSeniorDiscount_Click();
        if (txtEntry->isVisible())
            txtEntry->setFocus();
    });
    // Leaving the cell hides the editor without taking over its text; only Enter commits an
    // amount. Scrolling does the same, because the editor would stay where it was while its cell
    // moved away.
    auto leave = [this] {
        txtEntry->hide();
        if (grdSeniorDiscount->isEnabled())
            grdSeniorDiscount->setFocus();
    };
    ui::Connect(grdSeniorDiscount.data(), &ui::FlexGrid::LeaveCell, this, leave);
    ui::Connect(grdSeniorDiscount->verticalScrollBar(), &QScrollBar::valueChanged, this, leave);
    ui::Connect(grdSeniorDiscount->horizontalScrollBar(), &QScrollBar::valueChanged, this, leave);
    OnEnterKey(txtEntry, [this] { txtEntry_Enter(); });
    resize(ui::Twips(11000), ui::Twips(7500));
}

// ---------------------------------------------------------------------------------------------
// Load, Go, Compute

void frmDiscountComputation::Form_Load()
{
    txtIDNum->setText(IDNUM);
    // What the receivable header looks like now is kept so that SaveDiscount can refuse if the
    // header has gone by the time of saving.
    headerWhenLoaded_ = receivableheader::Stands(session::Connection(), IDNUM);
    txtHospNum->setText(HospNum);
    txtRoom->setText(RoomNo);
    txtAccount->setText(Account);
    txtPatientName[0]->setText(LastName);
    txtPatientName[1]->setText(FirstName);
    txtPatientName[2]->setText(MiddleName);

    grdSeniorDiscount->setEnabled(false);
    SetSaveEnabled(false);
    fmeRate->show();
    DiscountTypeCode.clear();

    db::Recordset types = session::OpenClient(DiscountTypesStatement());
    if (!types.Eof()) {
        cmbDiscount->clear();
        // The blank first entry stands for no type chosen; ResetDiscountType goes back to it by
        // index 0.
        cmbDiscount->addItem(QString());
        for (; !types.Eof(); types.MoveNext())
            cmbDiscount->addItem(types.Fields(QStringLiteral("DiscountType")).Text());
        cmdCompute->setEnabled(false);
        cmdReprintDiscount->setEnabled(false);
        cmbDiscount->setCurrentIndex(0);
    }
    const QString& client = ModTOLV::ClientCode;
    // Per-item discounting and the professional discount total are offered from the start only
    // here. Another client gets the per-item box from cmdGo_Click, once a type is picked.
    if (client == QLatin1String("TRUO") || ModTOLV::IsHMOItemized) {
        chkPerItem->show();
        txtProfDiscount->show();
        Label1->show();
    }
    if (client == QLatin1String("GASPO"))
        cmdViewDiscount->show();
    if (client == QLatin1String("JELTO")) {
        // This client types the rate, so the arrows go; the key filter and the leave check on the
        // box then guard what is entered.
        txtRate->setReadOnly(false);
        cmdRate[0]->hide();
        cmdRate[1]->hide();
    }
    // With revenue matching on, a code is replaced by its MatchID. A code without a row in the
    // match table stays as it is, while a row whose MatchID is null gives an empty string.
    auto matched = [](const QString& code) {
        if (ModTOLV::ActivateRevenueMatch != 1)
            return code;
        db::Recordset rs = session::OpenClient(
            QStringLiteral("SELECT ISNULL(MatchID,'') as RevenueId FROM BILLING..tbBilling_RevenueMatch where "
                           "Revenueid = ") +
            db::Quote(code));
        return rs.Eof() ? code : rs.Fields(QStringLiteral("RevenueID")).Text();
    };
    // Looked up once here and passed to the engine with each computation by ComputeInto.
    S1DiscountType = matched(QStringLiteral("S1"));
    S2DiscountType = matched(QStringLiteral("S2"));
    // The hand-edited PhilHealth total starts afresh with the window.
    PhicTag = lang::Currency();
}

QString frmDiscountComputation::TypeItem() const
{
    return cmbDiscount->currentText();
}

void frmDiscountComputation::SetSaveEnabled(bool enabled)
{
    // Save and Save/Print are switched together because both run SaveDiscount.
    cmdSaveDiscount->setEnabled(enabled);
    cmdPrintDiscount->setEnabled(enabled);
}

void frmDiscountComputation::cmdGo_Click()
{
    const QString item = TypeItem();
    // Go takes the first two characters as the code, while cmdCompute_Click takes everything
    // before the dash.
    DiscountTypeCode = item.left(2).toUpper();
    chkSeniorCitizen->hide();
    txtSeniorCitizenID->hide();
    chkVat->hide();
    txtVat->hide();
    // Amounts still on the screen may belong to another type, so saving stays off until Compute
    // has run for this one.
    SetSaveEnabled(false);
    const QString code = DiscountTypeCode.trimmed();
    if (code.isEmpty())
        return;
    // This runs before the type is examined because the save takes back what is loaded here;
    // without it, a new discount would be added on top of the old one.
    LoadComputedDiscount(code);
    lblDiscount->setText(QStringLiteral("TOTAL COMPUTED ") + nameOfItem(item));
    if (code == QLatin1String("PW")) {
        fmeRate->hide();
        cmdCompute->setEnabled(true);
    } else if (code == QLatin1String("CF")) {
        // The age is checked before the senior citizen controls are shown, so a patient under 60,
        // or one without an age on record, does not reach them.
        if (!IsAgeSeniorCitizen(txtIDNum->text())) {
            ui::MsgBox(QStringLiteral("This patient is not valid for senior citizen discount please check the age..!"),
                       ui::vbCritical, QStringLiteral("Information"));
            return;
        }
        fmeRate->hide();
        chkSeniorCitizen->show();
        txtSeniorCitizenID->show();
        // The flag stored for the stay decides whether Compute is open at once. Without it,
        // Compute waits for the tick, which chkSeniorCitizen_Changed writes to the database before
        // enabling the button.
        if (IsStoredSeniorCitizen(IDNUM)) {
            chkSeniorCitizen->setChecked(true);
            txtSeniorCitizenID->setEnabled(true);
            txtSeniorCitizenID->setText(GetSeniorCitizenID(HospNum));
            cmdCompute->setEnabled(true);
        } else {
            chkSeniorCitizen->setChecked(false);
            txtSeniorCitizenID->setEnabled(false);
            txtSeniorCitizenID->clear();
            cmdCompute->setEnabled(false);
        }
    } else {
        if (ModTOLV::ClientCode == QLatin1String("GASPO"))
            chkPerItem->show();
        // Rates on file for the type and account make the rate box needless, so it is hidden. With
        // none on file, the user has to set a rate and the box gets the focus.
        db::Recordset rates =
            session::OpenClient(LoadDiscountRatesStatement(DiscountTypeCode, Account, txtIDNum->text()));
        cmdCompute->setEnabled(true);
        if (rates.Eof()) {
            fmeRate->show();
            txtRate->setFocus();
        } else {
            fmeRate->hide();
        }
        // Leaves before the VAT part, which is offered only for the two types handled above.
        return;
    }
    if (ModTOLV::ActivateAutoVatPharmacy == 1) {
        chkVat->show();
        txtVat->show();
        // A visit starts with VAT ticked and open to change; an admission has it unticked and
        // locked.
        const bool visit = !staykind::IsInPatient(txtIDNum->text());
        chkVat->setChecked(visit);
        chkVat->setEnabled(visit);
        txtVat->setEnabled(visit);
    }
}

void frmDiscountComputation::cmdCompute_Click()
{
    // The discount grid comes back into view; the procedures' grid stays as it is, as the office knows it.
    grdSeniorDiscountCS->hide();
    grdSeniorDiscountPH->hide();
    grdSeniorDiscount->show();
    for (QRadioButton* option : {optSupplies.data(), optMeds.data(), optProcedures.data()}) {
        // Qt does not let the ticked button of an exclusive group be unticked, so exclusivity is
        // lifted for a moment and then restored.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    const QString item = TypeItem();
    DiscountTypeCode.clear();
    DiscountTypeName.clear();
    const int dash = item.indexOf(QLatin1Char('-'));
    // "XX- Name" has its dash at position 2 and gives "XX". An item without a dash leaves the code
    // empty and is refused further down.
    if (dash >= 0)
        DiscountTypeCode = item.left(dash).toUpper().trimmed();
    // Checked before anything is computed or locked, so the user can fill in the number and press
    // Compute again.
    if (DiscountTypeCode == QLatin1String("CF") && txtSeniorCitizenID->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Senior Citizen ID is required for this Discount."), ui::vbOKOnly, QString());
        return;
    }
    if (!item.isEmpty())
        DiscountTypeName = nameOfItem(item);
    if (DiscountTypeCode.isEmpty()) {
        RefuseWithoutType();
        return;
    }
    const bool senior = IsStatutoryType(DiscountTypeCode);
    // Statutory types take a fixed 20 percent whatever the rate box says; for other types a box
    // showing 5 gives 0.05.
    DiscountRate = senior ? 0.2 : lang::NumberOrZero(txtRate->text()) / 100;
    // Each computation starts its hand-edited PhilHealth total afresh, against its own deduction.
    PhicTag = lang::Currency();
    ComputeInto(*grdSeniorDiscount, Category::None, txtDiscount);
    // Read after ComputeInto because the engine's totals are those of its latest run. The amount
    // rounded to cents is what SaveDiscount hands on.
    VatTotal = lang::RoundHalfAway(Engine.Totals.vat, 2);
    txtVat->setText(lang::GroupedAmount(Engine.Totals.vat));
    // Saving is offered only for a discount computed for the type now chosen.
    SetSaveEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Sub Per Item

void frmDiscountComputation::chkSubPerItem_Click()
{
    if (!chkSubPerItem->isChecked()) {
        Frame2->hide();
        return;
    }
    Frame2->show();
    // The whole discount is computed first, since that fills Rows, which is what gets saved. The
    // category runs come after it, as cmdCompute_Click also hides category grids and clears the
    // category buttons.
    cmdCompute_Click();
    RunCategoryDiscount(Category::Supplies);
    RunCategoryDiscount(Category::Medicines);
    RunCategoryDiscount(Category::Procedures);
    // The categories' sum is shown only: the save adds the discount grid up again.
    lang::Currency sum;
    for (const lang::Currency categoryTotal : CategoryTotals)
        sum += categoryTotal;
    // Rows is not touched by this sum, so ComputeTotalDiscount can still bring the total back to
    // what the rows add up to.
    DiscountTotal = sum;
    txtDiscount->setText(lang::GroupedAmount(sum));
}

void frmDiscountComputation::RunCategoryDiscount(Category category)
{
    // Anything that is neither supplies nor medicines falls to the procedures grid, so
    // Category::None must not be passed in. The total box below is picked by the same rule and
    // must stay in step.
    ui::FlexGrid& grid = category == Category::Supplies    ? *grdSeniorDiscountCS
                         : category == Category::Medicines ? *grdSeniorDiscountPH
                                                           : *grdSeniorDiscountProc;
    QLineEdit* total = category == Category::Supplies    ? txtDiscountCS.data()
                       : category == Category::Medicines ? txtDiscountPH.data()
                                                         : txtDiscountProc.data();
    const QString item = TypeItem();
    DiscountTypeCode = item.left(2).toUpper();
    DiscountTypeName = item.isEmpty() ? QString() : nameOfItem(item);
    // The type is read from the list again because each category run stands on its own, and it
    // stops here if none is chosen.
    if (DiscountTypeCode.isEmpty()) {
        RefuseWithoutType();
        return;
    }
    DiscountRate = DiscountTypeCode == QLatin1String("CF") ? 0.2 : lang::NumberOrZero(txtRate->text()) / 100;
    ComputeInto(grid, category, total);
}

void frmDiscountComputation::ComputeInto(ui::FlexGrid& grid, Category category, QLineEdit* total)
{
    // The list and Compute are locked so that the computed rows keep belonging to the type on
    // display; ResetDiscountType opens the list and Go opens Compute again.
    cmbDiscount->setEnabled(false);
    cmdCompute->setEnabled(false);
    lblDiscount->setText(QStringLiteral("TOTAL COMPUTED ") + DiscountTypeName);
    // Category::None means the main discount grid. Its old rows are dropped before the engine
    // runs, while a category run leaves Rows alone and only prepares its own grid.
    const bool main = category == Category::None;
    if (main)
        ClearRows();
    else
        InitCategoryGrid(grid);
    const QString item = TypeItem();
    SessionDiscountData data;
    // The type code may be longer than two characters, whereas the room type is cut to the first
    // two of the item. VAT is asked for only in the main run, so a category run does not include
    // it.
    const QList<DiscountRow> rows = Engine.ComputeDiscount(data, {.stay = IDNUM,
                                                                  .stayText = txtIDNum->text(),
                                                                  .account = Account,
                                                                  .room = txtRoom->text(),
                                                                  .type = DiscountTypeCode,
                                                                  .roomType = item.left(2).toUpper().trimmed(),
                                                                  .s1Type = S1DiscountType,
                                                                  .s2Type = S2DiscountType,
                                                                  .rate = DiscountRate,
                                                                  .perItem = chkPerItem->isChecked(),
                                                                  .includeVat = main && chkVat->isChecked(),
                                                                  .category = category});
    PaintRows(grid, rows);
    // A reference into the engine, good for the run just made: the next computation puts its own
    // figures there.
    const DiscountTotals& totals = Engine.Totals;
    const lang::Currency discount = lang::RoundHalfAway(totals.discount, 2);
    // Only the main run's rows are kept, for editing and saving; category rows are just painted.
    if (main)
        Rows = rows;
    if (main)
        DiscountTotal = discount;
    else
        CategoryTotals[int(category) - int(Category::Supplies)] = discount;
    // CommitPhic measures the amounts typed by hand against this deduction.
    PhicDeduction = lang::RoundHalfAway(totals.phic, 2);
    ProfDiscountTotal = lang::RoundHalfAway(totals.profDiscount, 2);
    txtCharges->setText(lang::GroupedAmount(totals.charges));
    txtPHIC->setText(lang::GroupedAmount(totals.phic));
    total->setText(lang::GroupedAmount(totals.discount));
    txtProfDiscount->setText(lang::GroupedAmount(totals.profDiscount));
}

void frmDiscountComputation::ShowCategoryGrid(ui::FlexGrid* grid)
{
    // Exactly one of the four grids stays visible. The cell editor is hidden too, since it lies
    // over a cell of the main grid, which may just have disappeared.
    for (ui::FlexGrid* each : {grdSeniorDiscount.data(), grdSeniorDiscountCS.data(), grdSeniorDiscountPH.data(),
                               grdSeniorDiscountProc.data()})
        each->setVisible(each == grid);
    txtEntry->hide();
}

void frmDiscountComputation::ComputeTotalDiscount()
{
    // The rows have the last word. If the running total differs from them, for instance after the
    // category sum was shown, both the total and its box are set again.
    const lang::Currency sum = SumOfDiscounts(Rows);
    if (DiscountTotal != sum) {
        DiscountTotal = lang::RoundHalfAway(sum, 2);
        txtDiscount->setText(lang::Format(sum, QStringLiteral("###,##0.00")));
    }
}

// ---------------------------------------------------------------------------------------------
// Rate, senior citizen

void frmDiscountComputation::cmdRate_Click(int index)
{
    const double value = lang::NumberOrZero(txtRate->text()); // not money: the rate in percent
    const double next = index == 0 ? value - 1 : value + 1;   // not money: the rate in percent
    // Both limits are tested before anything changes, so a refused step leaves the box, the rate
    // and the rows as they were. From 0.5 a step down would give -0.5 and is refused; 0 and 100
    // themselves are allowed.
    if (index == 0 && next < 0) {
        ui::MsgBox(QStringLiteral("Discount rate cannot be lesser than Zero(0)."), ui::vbCritical,
                   QStringLiteral("Message"));
        return;
    }
    if (index == 1 && next > 100) {
        ui::MsgBox(QStringLiteral("Discount rate cannot be greater than 100 Percent."), ui::vbCritical,
                   QStringLiteral("Message"));
        return;
    }
    txtRate->setText(lang::CStr(next));
    // The box holds percent and the field a fraction: a step down from 5 shows 4 and stores 0.04.
    DiscountRate = next / 100;
    ApplyRate();
}

void frmDiscountComputation::ApplyRate()
{
    // Before a computation there is nothing to reprice; cmdCompute_Click works out the rate from
    // the box anyway.
    if (Rows.isEmpty())
        return;
    // ApplyDiscountRate changes Rows in place and gives back the new total, so the grid is
    // repainted only afterwards.
    DiscountTotal = ApplyDiscountRate(Rows, DiscountRate, DiscountTotal);
    for (int k = 1; k <= Rows.size(); ++k)
        PaintRow(*grdSeniorDiscount, k, Rows[k - 1]);
    txtDiscount->setText(lang::PlainAmount(DiscountTotal));
}

void frmDiscountComputation::ClearRows()
{
    // The grid and Rows are emptied together, because the editing code finds a row's data from its
    // grid position.
    InitDiscountGrid(*grdSeniorDiscount);
    Rows.clear();
}

void frmDiscountComputation::chkSeniorCitizen_Changed(bool ticked)
{
    // The tick is written to the stay at once and does not wait for the discount to be saved.
    session::Connection().Execute(SetSeniorCitizenStatement(IDNUM, ticked));
    txtSeniorCitizenID->setText(GetSeniorCitizenID(HospNum));
    if (ticked)
        cmdCompute->setEnabled(true);
    // The first time the number box opens it also takes the focus, so the number can be typed
    // straight away; when it is open already, the focus is left alone.
    if (!txtSeniorCitizenID->isEnabled()) {
        txtSeniorCitizenID->setEnabled(true);
        txtSeniorCitizenID->setFocus();
    }
}

void frmDiscountComputation::txtSeniorCitizenID_Leave()
{
    // A blank box writes nothing, so emptying it leaves the stored number in place.
    if (!txtSeniorCitizenID->text().trimmed().isEmpty())
        session::Connection().Execute(SetSeniorCitizenIdStatement(HospNum, txtSeniorCitizenID->text()));
}

// ---------------------------------------------------------------------------------------------
// Look-ups

bool frmDiscountComputation::IsAgeSeniorCitizen(const QString& stay)
{
    db::Recordset rs = session::OpenClient(AgeStatement(stay));
    // A stay that is not found, or whose age is no number, counts as not senior; 60 itself
    // qualifies.
    return !rs.Eof() && lang::NumberOrZero(rs.Fields(QStringLiteral("Age")).Text()) >= 60;
}

bool frmDiscountComputation::IsStoredSeniorCitizen(const QString& stay)
{
    db::Recordset rs = session::OpenClient(StoredSeniorCitizenStatement(stay));
    if (rs.Eof())
        return false;
    const QString flag = rs.Fields(QStringLiteral("SeniorCitizen")).Text();
    // The flag is accepted both as a non-zero number and as the word True in any case, whichever
    // way the column arrives as text.
    return lang::NumberOrZero(flag) != 0 || flag.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString frmDiscountComputation::GetSeniorCitizenID(const QString& hospNum)
{
    db::Recordset rs = session::OpenClient(SeniorCitizenIdStatement(hospNum));
    return rs.Eof() ? QString() : rs.Fields(QStringLiteral("SeniorCitizenID")).Text();
}

void frmDiscountComputation::LoadComputedDiscount(const QString& type)
{
    db::Recordset rs = session::OpenClient(ComputedDiscountStatement(IDNUM, type));
    if (rs.Eof()) {
        // No discount of this type on the stay: the save takes nothing back, whatever another type showed.
        TotalSeniorTag.clear();
        LoadedDiscounts.clear();
        cmdReprintDiscount->setEnabled(false);
        return;
    }
    // The reference and amount are read while the recordset still stands on its first row, before
    // ReadSavedDiscounts is given it.
    TotalSeniorTag = rs.Fields(QStringLiteral("RefNum")).Text();
    const lang::Currency amount = lang::CurrencyOrZero(rs.Fields(QStringLiteral("Amount")).Text());
    txtTotalSenior->setText(lang::GroupedAmount(amount));
    // Only a discount above zero can be printed again; a zero or negative amount leaves the button
    // as it was.
    if (amount > lang::Currency())
        cmdReprintDiscount->setEnabled(true);
    LoadedDiscounts = ReadSavedDiscounts(rs);
}

// ---------------------------------------------------------------------------------------------
// Clear and resets

void frmDiscountComputation::RefuseWithoutType()
{
    ui::MsgBox(QStringLiteral("Please select discount type."), ui::vbInformation, QStringLiteral("Important"));
    // The selection goes back to the blank entry and the list is unlocked, so that the user can
    // follow the message and choose a type.
    ResetDiscountType();
    LoadedDiscounts.clear();
    txtTotalSenior->setText(QStringLiteral("0.00"));
    DiscountTypeCode.clear();
    DiscountTypeName.clear();
}

void frmDiscountComputation::ResetDiscountType()
{
    cmbDiscount->setCurrentIndex(0);
    cmbDiscount->setEnabled(true);
}

void frmDiscountComputation::ResetDiscountComputation()
{
    lblDiscount->setText(QStringLiteral("Total Computed Discount"));
    DiscountTypeCode.clear();
    DiscountTypeName.clear();
    // Only the totals and the loaded discounts are reset here. Rows and the grid are left to
    // ClearRows, which both callers run before this.
    DiscountTotal = ProfDiscountTotal = PhicDeduction = lang::Currency();
    LoadedDiscounts.clear();
    txtTotalSenior->setText(QStringLiteral("0.00"));
    TotalSeniorTag.clear();
    for (QLineEdit* box : {txtCharges.data(), txtPHIC.data(), txtDiscount.data(), txtProfDiscount.data()})
        box->setText(QStringLiteral("0.00"));
    // Zeroed along with the totals, so the next hand edit does not start from a previous patient's
    // or type's sum.
    PhicTag = lang::Currency();
    txtEntry->setText(QStringLiteral("0.00"));
    EntryTag = lang::Currency();
    txtEntry->hide();
    cmdReprintDiscount->setEnabled(false);
    chkSeniorCitizen->hide();
    txtSeniorCitizenID->clear();
    txtSeniorCitizenID->hide();
}

void frmDiscountComputation::cmdClear_Click()
{
    // The same resets as after a save, but nothing is written: a discount already saved stays in
    // the database.
    ClearRows();
    ResetDiscountType();
    fmeRate->hide();
    ResetDiscountComputation();
    SetSaveEnabled(false);
}

void frmDiscountComputation::cmdViewDiscount_Click()
{
    const QString code = TypeItem().left(2).toUpper();
    if (code.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select a Discount to be view."), ui::vbInformation,
                   QStringLiteral("Information!"));
        return;
    }
    frmSpecialDiscount& list = frmSpecialDiscount::Default();
    // The stay and the type are set before Show, because the list opens modally and this method
    // goes on only when it is closed.
    list.AdmissionNumber = IDNUM;
    list.DiscountType = code;
    list.Show(ui::Modal);
}

// ---------------------------------------------------------------------------------------------
// Grid editing

void frmDiscountComputation::CloseEditor()
{
    txtEntry->setText(QStringLiteral("0.00"));
    // The remembered amount goes with the text, so that a later commit cannot subtract the amount
    // of a cell that is no longer being edited.
    EntryTag = lang::Currency();
    txtEntry->hide();
}

void frmDiscountComputation::grdSeniorDiscount_Click()
{
    ui::FlexGrid& grid = *grdSeniorDiscount;
    const int row = grid.Row();
    const int col = grid.Col();
    // Only rows marked Y can be edited, and only in the PHIC and discount columns. Any other cell
    // closes the editor, so moving the selection never leaves it open over the wrong place.
    if (grid.TextMatrix(row, colReportItem) != QLatin1String("Y") || (col != colPhic && col != colDiscount)) {
        CloseEditor();
        return;
    }
    txtEntry->setText(grid.TextMatrix(row, col));
    // The amount before the edit is kept because the commits subtract it from the running totals
    // before they add what was typed.
    EntryTag = lang::CurrencyOrZero(txtEntry->text());
    const QRect cell = grid.CellRect(row, col);
    // The cell's position is relative to the grid while the editor is a child of the window, so
    // the corner has to be mapped.
    txtEntry->setGeometry(QRect(grid.mapTo(this, cell.topLeft()), cell.size()));
    txtEntry->show();
    // Without raising it, the editor could lie behind the grid, which is its sibling and covers
    // the same spot.
    txtEntry->raise();
    YieldToPainting();
    txtEntry->selectAll();
    txtEntry->setFocus();
}

void frmDiscountComputation::txtEntry_Enter()
{
    ui::FlexGrid& grid = *grdSeniorDiscount;
    const int row = grid.Row();
    const int col = grid.Col();
    const QString typed = txtEntry->text();
    // Only an amount is taken into the grid: the cell is stored and posted as one.
    bool committed = false;
    // The row test keeps the heading row from reaching Rows[row - 1] with index -1, and stops a
    // row beyond the last one.
    if (lang::IsAmountInRange(typed) && row >= 1 && row <= Rows.size())
        committed = col == colDiscount ? CommitDiscount(row, lang::CurrencyOrZero(typed))
                                       : CommitPhic(row, lang::CurrencyOrZero(typed));
    if (!committed) {
        // A refused amount is replaced by the cell's own text and the editor stays on the row, so
        // the user can try again.
        txtEntry->setText(grid.TextMatrix(row, col));
    } else {
        MoveEditorOn(row);
    }
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

bool frmDiscountComputation::CommitDiscount(int row, lang::Currency typed)
{
    DiscountRow& line = Rows[row - 1];
    // A discount equal to the gross is allowed. The refusal comes before any change, so the row
    // and the totals are still as they were.
    if (typed > line.gross) {
        ui::MsgBox(QStringLiteral("Discount cannot be greater than total charges."), ui::vbCritical,
                   QStringLiteral("Message"));
        return false;
    }
    line.discount = typed;
    line.form = DiscountForm::Cents;
    PaintRow(*grdSeniorDiscount, row, line);
    // The total is adjusted by the difference and not added up again: 500.00 with a cell going
    // from 50.00 to 80.00 becomes 530.00.
    DiscountTotal = lang::RoundHalfAway(DiscountTotal - EntryTag + typed, 2);
    txtDiscount->setText(lang::PlainAmount(DiscountTotal));
    // A row with this revenue code also counts in the professional discount, so that total moves
    // by the same difference.
    if (line.revenue == QLatin1String("MD")) {
        ProfDiscountTotal = lang::RoundHalfAway(ProfDiscountTotal - EntryTag + typed, 2);
        txtProfDiscount->setText(lang::PlainAmount(ProfDiscountTotal));
    }
    return true;
}

bool frmDiscountComputation::CommitPhic(int row, lang::Currency typed)
{
    DiscountRow& line = Rows[row - 1];
    // Adds the change this entry makes to the changes made before it. From zero, raising a cell
    // from 100 to 150 gives 50, and lowering another from 80 to 60 then gives 30.
    const lang::Currency running = PhicTag - EntryTag + typed;
    if (const char* refusal = PhicShareRefusal(line.gross, typed, running, PhicDeduction)) {
        ui::MsgBox(QString::fromLatin1(refusal), ui::vbCritical, QStringLiteral("Information"));
        return false;
    }
    // Stored only once the amount has been accepted, so a refused entry leaves no trace in later
    // checks.
    PhicTag = running;
    // The discount shown so far has to be read before the row changes, because it is taken out of
    // the total below.
    const lang::Currency old = line.ShownDiscount();
    line.phic = typed;
    // A new PHIC share changes what the discount is worked out on, so the row's discount is
    // computed again. With 200.00 turning into 180.00, a total of 1,000.00 becomes 980.00.
    line.discount = DiscountWithPhic(line, typed);
    line.form = DiscountForm::Cents;
    PaintRow(*grdSeniorDiscount, row, line);
    DiscountTotal = lang::RoundHalfAway(DiscountTotal - old + *line.discount, 2);
    txtDiscount->setText(lang::PlainAmount(DiscountTotal));
    return true;
}

void frmDiscountComputation::MoveEditorOn(int row)
{
    ui::FlexGrid& grid = *grdSeniorDiscount;
    // The last grid row has no successor, so the editor simply closes there.
    if (grid.TextMatrix(row, colReportItem) == QLatin1String("Y") && row < grid.Rows() - 1) {
        {
            // The inner scope ends the WindowMove before the editor is opened on the new row.
            ui::FlexGrid::WindowMove own(grid);
            grid.SetRow(row + 1);
        }
        CloseEditor();
        // The same test as for a click decides about the next row, so the editor stays closed if
        // that row cannot be edited.
        grdSeniorDiscount_Click();
    } else {
        CloseEditor();
    }
}

// ---------------------------------------------------------------------------------------------
// Save

bool frmDiscountComputation::SaveDiscount()
{
    // This has to come before the save data is put together, since DiscountTotal is copied into
    // it.
    ComputeTotalDiscount();
    const DiscountSave save{.stay = IDNUM,
                            .hospNum = HospNum,
                            .room = RoomNo,
                            .account = Account,
                            .type = DiscountTypeCode,
                            .user = session::User().employeecode(),
                            .perItem = chkPerItem->isChecked(),
                            .vat = chkVat->isChecked() && ModTOLV::ActivateAutoVatPharmacy == 1,
                            .vatTotal = VatTotal,
                            .totalDiscount = DiscountTotal,
                            .creditsDoctorsShares = ModTOLV::ClientCode == QLatin1String("TRUO"),
                            .rows = Rows,
                            .loaded = LoadedDiscounts};
    QString reference;
    // The number, the new details and every ledger line land together: the old details and the earlier
    // discounts go only when the new ones are written.
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        receivableheader::RefuseGoneSince(connection, IDNUM, headerWhenLoaded_);
        // The new discount and the take-back of the one it replaces change what each account of the stay is charged:
        // a save that would leave an account less than nothing under its partition's shares is refused.
        const receivable::ShareGuard shares(connection, save.stay);
        if (const std::optional<QString> refused = SaveComputedDiscount(connection, save, reference))
            throw db::Error(*refused);
        shares.Refuse();
    });
    if (saved) {
        DiscountControlNum = reference;
        // The computed discount gives way to the amount actually credited; the callers test it to
        // decide which message to show. After a failed save, the rows and totals stay for another
        // attempt.
        Engine.Totals.discount = CreditOf(save);
    }
    return saved;
}

void frmDiscountComputation::ResetAfterSave()
{
    // The loaded discounts are cleared as well, so a further save for this stay has to begin with
    // Go, which reads back what was just written.
    ResetDiscountType();
    fmeRate->hide();
    ClearRows();
    ResetDiscountComputation();
    SetSaveEnabled(false);
}

void frmDiscountComputation::cmdSaveDiscount_Click()
{
    if (DiscountTypeCode.trimmed().isEmpty())
        return;
    if (!SaveDiscount())
        return;
    // A professional discount alone counts as saved here, while cmdPrintDiscount_Click looks only
    // at the credited discount. The test must come before ResetAfterSave.
    if (!Engine.Totals.discount.IsZero() || !Engine.Totals.profDiscount.IsZero())
        ui::MsgBox(QStringLiteral("Discount Successfully Saved!"), ui::vbInformation, QString());
    else
        ui::MsgBox(QStringLiteral("No computed discount was saved."), ui::vbCritical, QStringLiteral("Information"));
    ResetAfterSave();
}

// ---------------------------------------------------------------------------------------------
// Printing

namespace {

QString discountForm()
{
    return ModTOLV::ReportsFolder + QStringLiteral("\\DiscountForm.rpt");
}

} // namespace

reportoutput::PreparedReport frmDiscountComputation::OpenMainReportDB(const QString& reportFile,
                                                                      const QString& database,
                                                                      const QVariantList& parameters)
{
    // Hands its arguments on unchanged; the reprint uses it to name the database the report reads
    // from.
    return reportoutput::PrepareOn(reportFile, database, parameters);
}

void frmDiscountComputation::cmdPrintDiscount_Click()
{
    if (DiscountTypeCode.trimmed().isEmpty())
        return;
    if (!SaveDiscount())
        return;
    if (!Engine.Totals.discount.IsZero()) {
        ui::MsgBox(QStringLiteral("Discount Successfully Saved!"), ui::vbInformation, QString());
        // The report takes the type's code and name from the fields, so it must be prepared before
        // ResetAfterSave empties them.
        reportoutput::Show(reportoutput::Prepare(discountForm(), {IDNUM, DiscountTypeCode,
                                                                  session::User().employeename(), DiscountTypeName}),
                           {.caption = QStringLiteral("Discount Form")});
    } else {
        ui::MsgBox(QStringLiteral("No computed discount was saved."), ui::vbCritical, QStringLiteral("Information"));
    }
    ResetAfterSave();
}

void frmDiscountComputation::cmdReprintDiscount_Click()
{
    const QString item = TypeItem();
    // Reprinting works from the type in the list and not from DiscountTypeCode, so no computation
    // is needed first.
    if (item.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select discount type."), ui::vbInformation, QStringLiteral("Important"));
        return;
    }
    reportoutput::Show(
        OpenMainReportDB(discountForm(), QStringLiteral("BILLING"),
                         {IDNUM, item.left(2).toUpper(), session::User().employeename(), item.mid(4).toUpper()}),
        {.caption = QStringLiteral("Discount Form")});
}
