/*
 * Lets a user choose one of 21 statement layouts for a stay, edit the footers and preview or print
 * the result. An opener fills the stay's numbers, accounts and totals before showing the window;
 * Form_Load then reads the header, footers and rights. Option clicks, function keys and Ctrl
 * shortcuts end in PrintCommand, which refreshes the values of this print, saves changed footers
 * and hands the window itself to the chosen layout. The members and footer boxes must therefore be
 * current at that moment. Tags on the footer boxes keep the loaded texts, against which changes
 * are measured.
 */
#include "statements/frmStatementOfAccountOptions.h"

#include "core/ActivityLog.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "ledger/LedgerRules.h"
#include "ledger/LedgerView.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "statements/HMOAllocationMenu.h"
#include "statements/SharedStayLayouts.h"
#include "statements/StatementLayouts.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace statements;

namespace {

// The index is the option's identity: it keys optOptions, ends the button's object name and is
// what FindLayout receives. The place of a row in kOptions only decides where the button stands,
// so rows can be moved but not renumbered.
struct OptionDef {
    int index;
    const char* caption;
    bool confinement; // in the period-only frame
};

// The 21 options in the order they stand in their frames, with their captions as the users know them
// (access keys and trailing blanks included).
const OptionDef kOptions[] = {
    {0, "Sorted by Date                           F&1", true},
    {2, "Sorted by Department               F&2", true},
    {3, "Sorted by Encoder                     F&3", true},
    {4, "Summary                                   F&4", true},
    {7, "Executive Plan                          F&5", true},
    {13, "Sorted by &Chargeslip                ", true},
    {6, "F&6 - With Running Balance", false},
    {9, "Sorted by Department               F&7", false},
    {8, "F&8 - Sorted by Encoder", false},
    {5, "F&9 - Summary                          ", false},
    {11, "F10 - Sorted by &Date ", false},
    {1, "F11 - &Executive Plan           ", false},
    {10, "F12 - &Multiple Company Summary", false},
    {12, "Sorted by &Chargeslip", false},
    {14, "Multiple Company (by Departmental)", false},
    {15, "Multiple Company Summary (Tabular)", false},
    {16, "PHIC Summary ", false},
    {17, "HMO - Detailed", false},
    {18, "PHIC Package", false},
    {19, "Multiple Company PHIC (Split Version)", false},
    {20, "PHIC Summary (Split Version)", false},
};

// The name becomes the menu action's object name, and eventFilter finds the action again by it, so
// names must be unique within the table.
struct ShortcutDef {
    const char* name;
    const char* caption;
    Qt::Key key;
    int option;
};

// These mappings differ from those of the plain function keys, which FunctionKeyOption decides:
// Ctrl+F7 selects option 9 while F7 alone selects nothing. The order must match shortcutItems in
// BuildMenus entry for entry.
const ShortcutDef kShortcuts[] = {
    {"mnuConfinementSortedbyDate", "Sorted by Date", Qt::Key_F1, 0},
    {"mnuConfinementByDepartment", "Sorted by Department", Qt::Key_F2, 2},
    {"mnuConfinementByEncoder", "Sorted by Encoder", Qt::Key_F3, 3},
    {"mnuConfinementSummary", "Summary", Qt::Key_F4, 4},
    {"mnuConfinementExecutive", "Executive Plan", Qt::Key_F5, 7},
    {"mnuCompleteRunningBalance", "With Running Balance", Qt::Key_F6, 6},
    {"mnuCompleteByDepartment", "Sorted by Department", Qt::Key_F7, 9},
    {"mnuCompleteByEncoder", "Sorted by Encoder", Qt::Key_F8, 8},
    {"mnuCompleteSummary", "Summary", Qt::Key_F9, 5},
    {"mnuCompleteExecutive", "Executive Plan", Qt::Key_F11, 1},
    {"mnuCompleteMultiple", "Multiple Company Summary", Qt::Key_F12, 10},
    {"mnuCompletebyDate", "Complete By Date", Qt::Key_D, 11},
};

const QColor kLinkColour(0, 0, 128);
const QColor kLinkHover(255, 0, 0);

// Starts from the label's own palette, so that only the text colour changes.
void Colour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QString Text(const db::Recordset& rs, const char* column)
{
    return rs.Fields(QString::fromLatin1(column)).Text();
}

} // namespace

// ---- Properties ----

QString& frmStatementOfAccountOptions::Company(int n)
{
    // Numbers run from 1 to 10 and one outside is clamped: 0 reaches Company1 and 11 reaches
    // Company10. The result refers to the member itself, so callers assign through it, and a loop
    // running past 10 would overwrite the last company.
    QString* boxes[] = {&Company1, &Company2, &Company3, &Company4, &Company5,
                        &Company6, &Company7, &Company8, &Company9, &Company10};
    return *boxes[qBound(1, n, 10) - 1];
}

void frmStatementOfAccountOptions::SetAmount(int n, lang::Currency amount)
{
    // Uses the same numbering as Company, so that n names a company and its share alike. The
    // amount is kept as text.
    QString* boxes[] = {&Amount1, &Amount2, &Amount3, &Amount4, &Amount5,
                        &Amount6, &Amount7, &Amount8, &Amount9, &Amount10};
    *boxes[qBound(1, n, 10) - 1] = lang::CStr(amount);
}

QString frmStatementOfAccountOptions::Amount(int n) const
{
    const QString* boxes[] = {&Amount1, &Amount2, &Amount3, &Amount4, &Amount5,
                              &Amount6, &Amount7, &Amount8, &Amount9, &Amount10};
    return *boxes[qBound(1, n, 10) - 1];
}

// ---- Building ----

void frmStatementOfAccountOptions::BuildControls()
{
    SetCaption(QStringLiteral("Statement of Accounts"));
    auto* layout = new QVBoxLayout(this);
    BuildMenus(layout);

    auto* top = new QHBoxLayout;
    frmConfinement = new QGroupBox(QStringLiteral("Confinement/Consultation Period Only"), this);
    Frame1 = new QGroupBox(QStringLiteral("Complete (From Confinement/Consultation to AR)"), this);
    auto* confinement = new QVBoxLayout(frmConfinement);
    auto* complete = new QGridLayout(Frame1);
    int completeCount = 0;
    for (const OptionDef& def : kOptions) {
        QGroupBox* frame = def.confinement ? frmConfinement.data() : Frame1.data();
        auto* option = new QRadioButton(QString::fromLatin1(def.caption), frame);
        option->setObjectName(QStringLiteral("optOptions_%1").arg(def.index));
        optOptions.Add(def.index, option);
        if (def.confinement) {
            confinement->addWidget(option);
        } else {
            // The frame fills downwards, eleven to a column: the twelfth option (count 11) lands
            // in row 0 of column 1. The fifteen options end at row 3 there, and the department
            // button takes row 4.
            complete->addWidget(option, completeCount % 11, completeCount / 11);
            ++completeCount;
        }
        const int index = def.index;
        // The user's click; a program selecting an option goes through SetOption, the same path.
        ui::Connect(option, &QRadioButton::clicked, this, [this, index] { optOptions_Click(index); });
    }
    confinement->addStretch();
    // This is a button and not an option: it opens the department menu and takes no part in
    // SelectedOption.
    cmdSpecificDept = new QToolButton(Frame1);
    cmdSpecificDept->setObjectName(QStringLiteral("cmdSpecificDept"));
    cmdSpecificDept->setText(QStringLiteral("Sorted by Department                    "));
    cmdSpecificDept->setAutoRaise(true);
    complete->addWidget(cmdSpecificDept, completeCount % 11, completeCount / 11);
    ui::Connect(cmdSpecificDept, &QToolButton::clicked, this, [this] { cmdSpecificDept_Click(); });

    auto* left = new QVBoxLayout;
    left->addWidget(frmConfinement);
    auto* checks = new QGroupBox(this);
    auto* checkLayout = new QVBoxLayout(checks);
    const char* soaChecks[2] = {"Hospital Bill", "Prof. Fee"};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(soaChecks[i]), checks);
        box->setObjectName(QStringLiteral("chkSOA_%1").arg(i));
        // Both halves of the bill, with the personal payments, are printed unless the user narrows it.
        box->setChecked(true);
        chkSOA.Add(i, box);
        checkLayout->addWidget(box);
    }
    chkWIthPersonalPayment = new QCheckBox(QStringLiteral("With Personal Payment"), checks);
    chkWIthPersonalPayment->setObjectName(QStringLiteral("chkWIthPersonalPayment"));
    chkWIthPersonalPayment->setChecked(true);
    chkPDF = new QCheckBox(QStringLiteral("Print PDF"), checks);
    chkPDF->setObjectName(QStringLiteral("chkPDF"));
    checkLayout->addWidget(chkWIthPersonalPayment);
    checkLayout->addWidget(chkPDF);
    left->addWidget(checks);
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* frame2 = new QVBoxLayout(Frame2);
    frame2->addWidget(new QLabel(QStringLiteral("Account Name(Company)"), Frame2));
    cboAccount = new QComboBox(Frame2);
    cboAccount->setObjectName(QStringLiteral("cboAccount"));
    frame2->addWidget(cboAccount);
    Frame2->hide();
    left->addWidget(Frame2);
    left->addStretch();
    top->addLayout(left);
    top->addWidget(Frame1, 1);
    layout->addLayout(top);
    // The activated signal is raised only by a user's choice, so code that changes the selection
    // must call cboAccount_Click itself, as Form_Load does.
    ui::Connect(cboAccount, &QComboBox::activated, this, [this] { cboAccount_Click(); });

    auto* hint = new QLabel(QStringLiteral("Click one from the options above  or <ESC>/Cancel to exit. Press Function "
                                           "Key assigned for Direct Printing."),
                            this);
    Label3.Add(2, hint);
    layout->addWidget(hint);

    BuildFooters(layout);

    auto* buttons = new QHBoxLayout;
    cmdSelect = new QPushButton(QStringLiteral("&Next Patient"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    ui::Connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    buttons->addWidget(cmdSelect);
    buttons->addStretch();
    const char* captions[3] = {"P&rint", "&Close", "&View"};
    // The numbers are the command codes of PrintCommand and must stay with their captions; the
    // loop order merely places View first on the screen.
    for (int i : {2, 0, 1}) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]), this);
        button->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        button->setAutoDefault(false);
        cmdOptions.Add(i, button);
        buttons->addWidget(button);
    }
    cmdOptions.Connect(&QPushButton::clicked, this, [this](int index) { cmdOptions_Click(index); });
    layout->addLayout(buttons);

    // At creation: the running-balance statement is selected, two HMO layouts hidden and the
    // multiple-company layouts unavailable until the stay's accounts are known.
    optOptions[6]->setChecked(true);
    // Form_Load sets the visibility of both again: 17 is shown, and 18 depends on the client code.
    optOptions[17]->hide();
    optOptions[18]->hide();
    for (int i : {10, 14, 15})
        optOptions[i]->setEnabled(false);

    SetEscCloses(true);
    // Enter moves the focus on and is then reported as 0, so no control receives it. Testing the
    // original code as well as the filtered one keeps a real Tab from being taken for Enter.
    SetKeyPreview([this](int code) {
        const int filtered = StatementKeyPress(code);
        if (code == ui::vbKeyReturn && filtered == ui::vbKeyTab) {
            focusNextChild();
            return 0;
        }
        return filtered;
    });
    // The filter sits on the application so that keys are seen whichever control has the focus.
    // The flag keeps it to one installation even if the controls are built again.
    if (!keysWatched_) {
        qApp->installEventFilter(this);
        keysWatched_ = true;
    }
    resize(ui::Twips(13500), ui::Twips(10500));
    // Both calls receive the finished window and must stay after BuildMenus, which creates the
    // department and HMO menu items but gives them no handlers.
    statements::ConnectDepartmentStatements(*this);
    statements::ConnectHMOAllocationMenu(*this);
}

void frmStatementOfAccountOptions::BuildMenus(QVBoxLayout* layout)
{
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    mnuFormat = menuBar->addMenu(QStringLiteral("SOA Summary Format"));
    mnuFormat1 = mnuFormat->addAction(QStringLiteral("Tabular Format"));
    mnuFormat2 = mnuFormat->addAction(QStringLiteral("Block Format"));
    mnuFormat3 = mnuFormat->addAction(QStringLiteral("Original Format"));
    // An action group is exclusive by default, so checking one format unchecks the others.
    auto* formats = new QActionGroup(mnuFormat);
    for (QAction* a : {mnuFormat1.data(), mnuFormat2.data(), mnuFormat3.data()}) {
        a->setCheckable(true);
        formats->addAction(a);
    }
    mnuHMO = menuBar->addMenu(QStringLiteral("HMO Allocation"));
    mnuItemized = mnuHMO->addAction(QStringLiteral("Itemized"));
    mnuDepartmental = mnuHMO->addAction(QStringLiteral("Departmental"));

    // Hidden menus: they act through their shortcuts (the window's key handler) or as a pop-up.
    mnuSOAOptionS = new QMenu(QStringLiteral("SOA Options"), this);
    // Runs parallel to kShortcuts: entry i here stores the action made from entry i there. Both
    // have twelve entries; adding to the table alone would run past this array, and a different
    // order would store actions in the wrong members.
    QPointer<QAction>* shortcutItems[] = {
        &mnuConfinementSortedbyDate, &mnuConfinementByDepartment, &mnuConfinementByEncoder, &mnuConfinementSummary,
        &mnuConfinementExecutive,    &mnuCompleteRunningBalance,  &mnuCompleteByDepartment, &mnuCompleteByEncoder,
        &mnuCompleteSummary,         &mnuCompleteExecutive,       &mnuCompleteMultiple,     &mnuCompletebyDate};
    for (std::size_t i = 0; i < std::size(kShortcuts); ++i) {
        const ShortcutDef& def = kShortcuts[i];
        QAction* item = mnuSOAOptionS->addAction(QString::fromLatin1(def.caption));
        item->setObjectName(QString::fromLatin1(def.name));
        item->setShortcut(QKeySequence(Qt::ControlModifier | def.key));
        item->setShortcutContext(Qt::WidgetShortcut); // the key handler triggers it
        *shortcutItems[i] = item;
        const int option = def.option;
        ui::Connect(item, &QAction::triggered, this, [this, option] { ShortcutOption(option); });
    }
    mnuSOAOptionScreen = new QMenu(QStringLiteral("SOA Options Screen"), this);
    mnuSOASortedbyDateScreen = mnuSOAOptionScreen->addAction(QStringLiteral("Sorted By Date"));
    mnuSOASortedbyDateScreen->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 belongs to the key handler (the period statement sorted by date); this item never acts.
    mnuSOASortedbyDateScreen->setShortcutContext(Qt::WidgetShortcut);
    mnuSOAByDept = new QMenu(QStringLiteral("SOA By Dept"), this);
    mnuSOAByDeptSpecific = mnuSOAByDept->addAction(QStringLiteral("Specific Dept"));
    mnuORDate = mnuSOAByDept->addAction(QStringLiteral("By OR Date"));
    mnuWoCancellation = mnuSOAByDept->addAction(QStringLiteral("Without Cancellation"));
    mnuSOAByDeptPackage = mnuSOAByDept->addAction(QStringLiteral("Executive Plan"));
    mnuSOAByDeptAll = mnuSOAByDept->addAction(QStringLiteral("All Dept"));
}

void frmStatementOfAccountOptions::BuildFooters(QVBoxLayout* layout)
{
    auto* bottom = new QHBoxLayout;
    Frame3 = new QGroupBox(QStringLiteral("Footer 1-10"), this);
    auto* footers = new QGridLayout(Frame3);
    frmSOAFooter = new QGroupBox(QStringLiteral("Footer 11-15"), Frame3);
    auto* more = new QGridLayout(frmSOAFooter);
    // Boxes 0 to 9 stand in the main frame and 10 to 14 in the extra one, with its rows counted
    // from 0 again: i = 12 goes to row 2 and is labelled 13. Users and the database count footers
    // from 1, the boxes from 0.
    for (int i = 0; i < 15; ++i) {
        QWidget* parent = i < 10 ? static_cast<QWidget*>(Frame3) : frmSOAFooter.data();
        QGridLayout* grid = i < 10 ? footers : more;
        const int row = i < 10 ? i : i - 10;
        auto* box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("txtFooter_%1").arg(i));
        txtFooter.Add(i, box);
        auto* user = new QLabel(parent);
        user->setObjectName(QStringLiteral("lblUser_%1").arg(i));
        user->setMinimumWidth(ui::Twips(1500));
        lblUser.Add(i, user);
        grid->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), parent), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(user, row, 2);
    }
    Label20 = new QLabel(QStringLiteral("X"), frmSOAFooter);
    more->addWidget(Label20, 5, 2, Qt::AlignRight);
    Label21 = new QLabel(QStringLiteral("Click me for more Footer Entry"), Frame3);
    footers->addWidget(Label21, 10, 1);
    // The extra frame stands beside the ten footer rows and the link row, hence the span of
    // eleven. It stays hidden until Label21 is clicked.
    footers->addWidget(frmSOAFooter, 0, 3, 11, 1);
    frmSOAFooter->hide();
    // A plain label has no clicked signal. These two act as links through eventFilter, which uses
    // the enter and hover events for the colour and the mouse release for the click.
    for (QLabel* link : {Label20.data(), Label21.data()}) {
        Colour(link, kLinkColour);
        link->setCursor(Qt::PointingHandCursor);
        link->setAttribute(Qt::WA_Hover);
        link->installEventFilter(this);
    }
    bottom->addWidget(Frame3, 3);

    fraRUV = new QGroupBox(QStringLiteral("RUV Computation"), this);
    auto* ruv = new QVBoxLayout(fraRUV);
    txtRUV = new QLineEdit(fraRUV);
    txtRUV->setObjectName(QStringLiteral("txtRUV"));
    txtRUV->setReadOnly(true);
    mshRUV = new ui::FlexGrid(fraRUV);
    mshRUV->setObjectName(QStringLiteral("mshRUV"));
    ruv->addWidget(txtRUV);
    ruv->addWidget(mshRUV, 1);
    // An exception must not travel out of a slot into Qt's event handling, so the handler runs
    // inside Guard.
    connect(mshRUV, &ui::FlexGrid::Click, this, [this] { ui::Guard([this] { mshRUV_Click(); }); });
    bottom->addWidget(fraRUV, 2);
    layout->addLayout(bottom, 1);
}

// ---- Loading ----

void frmStatementOfAccountOptions::ClearMembers()
{
    // Only values that loading or printing derives are cleared. The stay's numbers, companies,
    // amounts and bill totals are left alone: the openers set them before the window is shown, and
    // clearing them here would lose them.
    for (QString* member :
         {&PatientName,       &PatientAddress,  &AccountCompany,    &HeaderAccountNum,     &AdmissionDateText,
          &DischargeDateText, &BillingDateText, &AdmissionTimeText, &DischargeTimeText,    &BillingTimeText,
          &PatientRoom,       &RoomRateText,    &AttendingDoctor,   &PartitionCompanyList, &ChosenAccountNum,
          &PatientAge,        &ControlNum,      &AdmissionRemarks,  &PreparedByName,       &ReportFile})
        member->clear();
    CreditLine = lang::Currency();
    ReportParameters.clear();
}

// Runs once an opener has set the stay's numbers and companies and shows the window. The footers
// must be loaded before the rights are applied, since the rights lock boxes according to their
// text.
void frmStatementOfAccountOptions::Form_Load()
{
    ui::Hourglass busy;
    // A stay that cannot be opened must never print the previous patient's header.
    ClearMembers();
    optOptions[17]->setVisible(true);
    PartitionCompanyList.clear();
    optOptions[18]->setVisible(ModTOLV::ClientCode == QLatin1String("QWT"));
    optOptions[1]->setEnabled(true);
    (ModTOLV::IsSOAColumnar ? mnuFormat1 : mnuFormat2)->setChecked(true);
    mnuHMO->menuAction()->setVisible(ModTOLV::IsHMOTabular);
    mnuItemized->setVisible(ModTOLV::IsHMOItemized);

    // A loader that fails says why and the window opens with what the others loaded.
    ui::Guard([this] {
        // The kind of stay decides which component supplies the header. The open call fills that
        // component and the loader then reads it, so a loader must not run after a failed open;
        // the header then stays empty, as ClearMembers left it.
        if (staykind::IsInPatient(AdmissionNumber)) {
            if (OpenSOAAdmission())
                LoadSOAAdmission();
        } else if (OpenSOAOutPatient()) {
            LoadSOAOutPatient();
        }
    });
    // Each loader has a Guard of its own, so a failed patient lookup does not keep the footers or
    // the RUV grid from loading.
    ui::Guard([this] { LoadSOAPatient(); });
    ui::Guard([this] { LoadSOAFooters(); });
    ui::Guard([this] { LoadRUVFooter(); });

    QString formType = QStringLiteral("3");
    const QString employeeCode = session::User().employeecode();
    // Guard answers false when the call failed. The fallback then locks those of footers 1 to 10
    // that hold text, as a refused right would, and leaves the empty ones alone.
    if (!ui::Guard([&] { ToggleLedgerUserSettings(employeeCode, formType); })) {
        // Rights that cannot be read are rights not given.
        for (int i = 0; i < 10; ++i)
            if (!txtFooter[i]->text().trimmed().isEmpty())
                txtFooter[i]->setReadOnly(true);
    }

    // Several accounts open the multiple-company layouts and close the single-account summaries 5
    // and 20. One account makes 5 and 20 available and closes 19, while 10, 14 and 15 are left as
    // they were.
    if (SharedAmongAccounts()) {
        for (int i : {14, 15, 19, 10})
            optOptions[i]->setEnabled(true);
        for (int i : {5, 20})
            optOptions[i]->setEnabled(false);
        Frame2->show();
        cboAccount->clear();
        const AccountList list = BuildAccountList(PrimaryCompany, {Company1, Company2, Company3, Company4, Company5});
        cboAccount->addItems(list.entries);
        PartitionCompanyList = list.partitionCompanies;
        // Selecting an entry by code does not raise activated, so the handler is called to set
        // ChosenAccountNum for the primary company, which stands first in the list.
        cboAccount->setCurrentIndex(0);
        cboAccount_Click();
    } else {
        Frame2->hide();
        optOptions[5]->setEnabled(true);
        optOptions[20]->setEnabled(true);
        optOptions[19]->setEnabled(false);
    }

    ui::Guard([this] {
        // The other stay's number only changes the caption, so the query is guarded: its failure
        // leaves the caption as it was and the load goes on.
        db::Recordset consolidated = session::OpenClient(OPDIdNumSearch(AdmissionNumber));
        if (consolidated.IsOpen() && !consolidated.Eof()) {
            const QString other = Text(consolidated, "OPDIdnum");
            if (!other.isEmpty())
                SetCaption(ConsolidatedCaption(Caption(), AdmissionNumber, other));
        }
    });
    mnuFormat3->setVisible(ModTOLV::ClientCode == QLatin1String("QWT"));
    chkPDF->setVisible(ModTOLV::ClientCode == QLatin1String("TRUO"));
}

bool frmStatementOfAccountOptions::OpenSOAAdmission()
{
    // The component is tested before it is used, so without one the answer is false. After a true
    // answer AdmissionRecord holds the admission that LoadSOAAdmission reads.
    return ModTOLV::AdmissionRecord && ModTOLV::AdmissionRecord->OpenAdmission(AdmissionNumber, HospNum);
}

bool frmStatementOfAccountOptions::OpenSOAOutPatient()
{
    // A missing component counts as a visit not found, and the header stays empty. After a true
    // answer clsoutpatient holds the visit for LoadSOAOutPatient.
    if (!ModTOLV::PatientQuery)
        return false;
    bool found = false;
    // Any fault of the component reads as a visit that was not found.
    try {
        found = ModTOLV::PatientQuery->clsoutpatient().OpenOutPatient(AdmissionNumber);
    } catch (...) {
        found = false;
    }
    return found;
}

void frmStatementOfAccountOptions::SetStayDates(const QVariant& admitted, const QVariant& discharged,
                                                const QVariant& billed)
{
    // Three values become six texts, a date and a time for each. Whether BillingDateText is empty
    // matters later: PrintCommand asks about a final statement only when it holds something.
    const ledger::StayDateTexts texts = ledger::StayDateTextsOf(admitted, discharged, billed);
    AdmissionDateText = texts.admissionDate;
    DischargeDateText = texts.dischargeDate;
    BillingDateText = texts.billingDate;
    AdmissionTimeText = texts.admissionTime;
    DischargeTimeText = texts.dischargeTime;
    BillingTimeText = texts.billingTime;
}

void frmStatementOfAccountOptions::LoadSOAAdmission()
{
    // Requires that OpenSOAAdmission returned true, which also means that AdmissionRecord is not
    // null. The room comes from a query of its own, while the rate comes from the opened record.
    const components::clsAdmission& stay = *ModTOLV::AdmissionRecord;
    HeaderAccountNum = stay.Account.AccountNumber;
    AccountCompany = stay.Account.Company;
    PatientRoom = GetPatientRoom(AdmissionNumber);
    RoomRateText = lang::CStr(stay.Room.RoomRate);
    CreditLine = lang::RoundHalfAway(stay.Creditline, 2);
    SetStayDates(stay.AdmissionDate, stay.DischargeDate, stay.BillingDate);
    AttendingDoctor = stay.AttendingDoctor1.CompleteName;
}

void frmStatementOfAccountOptions::LoadSOAOutPatient()
{
    // Requires that OpenSOAOutPatient returned true. A visit has no room, rate or credit line
    // here: a fixed text stands for the room and the other two are emptied, so that no value of an
    // admission reaches its statement.
    const components::clsOutPatient& visit = ModTOLV::PatientQuery->clsoutpatient();
    HeaderAccountNum = visit.Account.AccountNumber;
    AccountCompany = visit.Account.Company;
    SetStayDates(visit.AdmissionDate, visit.DischargeDate, visit.BillingDate);
    AttendingDoctor = visit.Doctor1.CompleteName;
    PatientRoom = QStringLiteral("OPD");
    RoomRateText.clear();
    CreditLine = lang::Currency();
}

void frmStatementOfAccountOptions::LoadSOAPatient()
{
    if (!ModTOLV::PatientSearch)
        return;
    components::clsPatient& patient = session::PatientSearch().Patientmaster();
    patient.LoadPatient(HospNum);
    // With an empty hospital number the name stays empty instead of becoming a lone comma.
    // Otherwise it reads last name, comma, first name, middle name, with the separators added even
    // where a part is blank.
    if (!HospNum.isEmpty())
        PatientName = patient.LastName.trimmed() + QStringLiteral(", ") + patient.FirstName.trimmed() +
                      QLatin1Char(' ') + patient.MiddleName.trimmed();
    const components::clsAddress& a = patient.Address;
    PatientAddress = a.Housestreet.trimmed() + QLatin1Char(' ') + a.Barangay.trimmed() + QLatin1Char(' ') +
                     a.Town.trimmed() + QStringLiteral(", ") + a.Province + QLatin1Char(' ') + a.ZipCode;
}

void frmStatementOfAccountOptions::LoadSOAFooters()
{
    db::Recordset rs = session::OpenClient(LoadFooterCall(AdmissionNumber));
    if (!rs.IsOpen() || rs.Eof())
        return;
    for (int n = 1; n <= 15; ++n) {
        const QString footer = rs.Fields(QStringLiteral("Footer%1").arg(n)).Text();
        QLineEdit* box = txtFooter[n - 1];
        box->setText(footer);
        // The tag keeps the saved text apart from what the user types over it. PrintCommand and
        // the rights check both rely on it, so box and tag must be filled together.
        box->setProperty("tag", footer);
        QLabel* user = lblUser[n - 1];
        user->setText(rs.Fields(QStringLiteral("UserName%1").arg(n)).Text());
        user->setProperty("tag", rs.Fields(QStringLiteral("UserID%1").arg(n)).Text());
    }
}

QString frmStatementOfAccountOptions::FooterTag(int index) const
{
    // A box whose tag was never set gives an empty text. It then counts as a footer that was empty
    // when loaded, which needs no right to fill in.
    return txtFooter[index]->property("tag").toString();
}

QString frmStatementOfAccountOptions::UserTag(int index) const
{
    return lblUser[index]->property("tag").toString();
}

void frmStatementOfAccountOptions::InitRUVGrid()
{
    // Clearing and sizing the grid before each load keeps computations of an earlier stay from
    // lingering when the new one has fewer or none. Twenty rows are one heading and nineteen for
    // data.
    mshRUV->Clear();
    mshRUV->SetFixedCols(0);
    mshRUV->SetFixedRows(1);
    mshRUV->SetCols(3);
    mshRUV->SetRows(20);
    mshRUV->SetColWidth(0, 200);
    mshRUV->SetColWidth(1, 7000);
    mshRUV->SetColWidth(2, 5000);
    mshRUV->SetTextMatrix(0, 0, QStringLiteral("#"));
    mshRUV->SetTextMatrix(0, 1, QStringLiteral("COMPUTATION"));
    mshRUV->SetTextMatrix(0, 2, QStringLiteral("PROCEDURE DONE"));
}

void frmStatementOfAccountOptions::LoadRUVFooter()
{
    InitRUVGrid();
    db::Recordset rs = session::OpenClient(ComputeRUVCall(AdmissionNumber));
    if (!rs.IsOpen())
        return;
    // Row 0 is the heading, so the counter is raised before it is used and doubles as the number
    // in the first column. The twentieth computation needs row 20 while Rows() is 20, so the grid
    // grows to 21.
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++row;
        // A stay with more computations than the grid's nineteen rows grows the grid.
        if (row >= mshRUV->Rows())
            mshRUV->SetRows(row + 1);
        mshRUV->SetTextMatrix(row, 0, QString::number(row));
        mshRUV->SetTextMatrix(row, 1, Text(rs, "Footer"));
        mshRUV->SetTextMatrix(row, 2, Text(rs, "RUVDescription"));
    }
}

void frmStatementOfAccountOptions::mshRUV_Click()
{
    const int row = mshRUV->Row();
    // A click on the heading, or a row outside the grid, empties the box instead of copying the
    // column title into it.
    txtRUV->setText(row >= 1 && row < mshRUV->Rows() ? mshRUV->TextMatrix(row, 1) : QString());
}

void frmStatementOfAccountOptions::ToggleLedgerUserSettings(const QString& userId, QString& formType)
{
    // The value is overwritten before it is used, so what the caller passes has no effect.
    formType = QStringLiteral("3");
    // Without a rights row the user lacks the footer right, as for every other guarded item.
    const bool mayUpdate = rights::Row::Read(userId, formType).Holds(QStringLiteral("UpdateFooter"));
    // Only footers 1 to 10 are subject to the right. A blank box is skipped, so its read-only
    // state stays as it was.
    for (int i = 0; i < 10; ++i) {
        QLineEdit* box = txtFooter[i];
        if (box->text().trimmed().isEmpty())
            continue;
        // A text typed where no footer was saved is locked as well when the right is missing, but
        // it stays in the box, as there is no saved text to return to.
        box->setReadOnly(!mayUpdate);
        // A footer locked after it was typed over (another user took the workstation over) shows the saved text
        // again: the change was not this user's to keep.
        if (!mayUpdate && FooterNeedsTheRight(i, FooterTag(i)))
            box->setText(FooterTag(i));
    }
}

// Applies the present user's rights to the footers again. Unlike Form_Load it does not guard the
// call, so a failure reaches the caller.
void frmStatementOfAccountOptions::ApplyRights()
{
    QString formType;
    ToggleLedgerUserSettings(session::User().employeecode(), formType);
}

QString frmStatementOfAccountOptions::GetSOAUserName(const QString& stayNumber)
{
    // There are three outcomes: no row gives an empty name, a row with a null name falls back to
    // the signed-in user, and any other row gives the stored name, even a blank one.
    db::Recordset rs = session::OpenClient(SOAUserNameQuery(stayNumber));
    if (!rs.IsOpen() || rs.Eof())
        return {};
    if (rs.Fields(QStringLiteral("SOAUserName")).IsNull())
        return session::User().employeename();
    return Text(rs, "SOAUserName");
}

QString frmStatementOfAccountOptions::GetPatientRoom(const QString& stayNumber)
{
    db::Recordset rs = session::OpenClient(PatientRoomQuery(stayNumber));
    return rs.IsOpen() && !rs.Eof() ? Text(rs, "RoomId") : QString();
}

QString frmStatementOfAccountOptions::GetAdmissionPackage(const QString& stayNumber)
{
    db::Recordset rs = session::OpenClient(AdmissionPackageQuery(stayNumber));
    return rs.IsOpen() && !rs.Eof() ? Text(rs, "Package") : QString();
}

QString frmStatementOfAccountOptions::IsMultipleCompany(const QString& stayNumber)
{
    db::Recordset rs = session::OpenClient(IsMultipleCompanyQuery(stayNumber));
    if (!rs.IsOpen() || rs.Eof())
        return {};
    // A boolean column is turned into text by lang::CStr and other types by the field itself, so
    // callers get text either way. An empty result means that there was no row, not a negative
    // answer.
    const QVariant value = rs[QStringLiteral("isMultiple")];
    return value.metaType().id() == QMetaType::Bool ? lang::CStr(value.toBool())
                                                    : rs.Fields(QStringLiteral("isMultiple")).Text();
}

bool frmStatementOfAccountOptions::SharedAmongAccounts()
{
    // The partition companies set by the opener answer first and spare the lookup. A primary
    // company alone does not make a stay shared; only when all ten partitions are blank is the
    // stay number looked up.
    for (int n = 1; n <= 10; ++n)
        if (!Company(n).trimmed().isEmpty())
            return true;
    return ModTOLV::IsMultipleAccount(AdmissionNumber);
}

// ---- Account list, keys and menus ----

void frmStatementOfAccountOptions::cboAccount_Click()
{
    // Opened from the main window no ledger is open: the stay's accounts its opener read stand in for its rows.
    ledger::LedgerView* view = ledger::OpenLedger();
    // An open ledger takes precedence. The pointer is only borrowed: StayAccounts keeps ownership
    // of what it holds.
    if (!view)
        view = StayAccounts.get();
    if (!view)
        return;
    const QString chosen = cboAccount->currentText();
    // The primary account is compared first, then the partitions in order, and the first equal
    // company wins. If two accounts bear the same company name, the earlier one's number is taken.
    // Without a match ChosenAccountNum keeps its previous value.
    QList<int> boxes{view->PrimaryIndex()};
    boxes << view->PartitionIndexes();
    for (int slot : boxes) {
        if (view->Company(slot) == chosen) {
            ChosenAccountNum = view->AccountTransfer(slot);
            return;
        }
    }
}

void frmStatementOfAccountOptions::SetOption(int index)
{
    // Checking a button by code raises no clicked signal, so the handler is called here and the
    // statement runs once.
    optOptions[index]->setChecked(true);
    optOptions_Click(index);
}

void frmStatementOfAccountOptions::optOptions_Click(int index)
{
    // The option pressed is the statement printed. Each frame keeps a selection of its own, and the print command
    // takes the lowest selected: the running balance, selected when the window is made, would otherwise be printed
    // for every option above it in the other frame (the period's executive plan, its lines by charge slip).
    for (int i = 0; i <= 20; ++i)
        if (i != index && optOptions.Contains(i) && optOptions[i]->isChecked()) {
            // Qt does not let the checked button of an exclusive group be unchecked directly, so
            // the exclusivity is lifted for this one change and then restored.
            optOptions[i]->setAutoExclusive(false);
            optOptions[i]->setChecked(false);
            optOptions[i]->setAutoExclusive(true);
        }
    // Command 2 is View, so choosing an option previews its statement at once.
    cmdOptions_Click(2);
}

void frmStatementOfAccountOptions::FunctionKey(int key)
{
    const int option = FunctionKeyOption(key, SharedAmongAccounts());
    if (option < 0)
        return;
    // SetOption runs the whole View command before it returns. Command 1 then closes the window,
    // unless it was closed in the meantime.
    SetOption(option);
    if (IsLoaded())
        cmdOptions_Click(1);
}

void frmStatementOfAccountOptions::ShortcutOption(int index)
{
    // The statement is previewed first through SetOption and then, if the window is still loaded,
    // sent again with command 0, which prints directly.
    SetOption(index);
    if (IsLoaded())
        cmdOptions_Click(0);
}

bool frmStatementOfAccountOptions::eventFilter(QObject* watched, QEvent* event)
{
    // The kind of event first: a label being destroyed still sends events through this application-wide
    // filter, and comparing it with the window's labels would take it for a whole label.
    const QEvent::Type type = event->type();
    const bool linkEvent = type == QEvent::Enter || type == QEvent::HoverEnter || type == QEvent::Leave ||
                           type == QEvent::HoverLeave || type == QEvent::MouseButtonRelease;
    if (linkEvent && (watched == Label20 || watched == Label21)) {
        auto* link = static_cast<QLabel*>(watched);
        switch (type) {
        case QEvent::Enter:
        case QEvent::HoverEnter:
            Colour(link, kLinkHover);
            break;
        case QEvent::Leave:
        case QEvent::HoverLeave:
            Colour(link, kLinkColour);
            break;
        case QEvent::MouseButtonRelease:
            // One expression serves both links: a click on Label21 shows the extra footers and a
            // click on Label20 hides them.
            frmSOAFooter->setVisible(watched == Label21);
            return true;
        default:
            break;
        }
        return false;
    }
    // An application-wide filter sees the events of other windows and of objects that are no
    // widgets. The widget test must therefore come before the cast, and the window test leaves
    // keys typed in previews and message boxes alone.
    if (event->type() != QEvent::KeyPress || !IsLoaded() || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The comparison is exact, so Ctrl+Shift+F1 does not match. A combination in the table is
    // consumed even if its action is not found; one outside it, such as Ctrl+C, goes on to the
    // focused control.
    if (key->modifiers() == Qt::ControlModifier) {
        for (const ShortcutDef& def : kShortcuts) {
            if (def.key != key->key())
                continue;
            if (auto* item = mnuSOAOptionS->findChild<QAction*>(QString::fromLatin1(def.name)))
                item->trigger();
            return true;
        }
        return false;
    }
    if (key->modifiers() == Qt::NoModifier && SwallowsFunctionKey(key->key())) {
        const int code = key->key();
        // Guard keeps an exception from leaving the event filter, where Qt has no way to handle
        // it.
        ui::Guard([this, code] { FunctionKey(code); });
        return true;
    }
    return false;
}

void frmStatementOfAccountOptions::cmdSelect_Click()
{
    Unload();
    // Whichever ledger layout is open closes, so that the user picks the next patient in the searcher.
    if (ledger::LedgerView* view = ledger::OpenLedger())
        view->Unload();
}

void frmStatementOfAccountOptions::cmdSpecificDept_Click()
{
    // The call returns at once; the chosen item acts later through its own signal.
    mnuSOAByDept->popup(QCursor::pos());
}

// ---- The print command ----

int frmStatementOfAccountOptions::SelectedOption() const
{
    // Each frame can hold a checked button, so the lowest number wins: with 6 and 7 both checked
    // the answer is 6. After optOptions_Click only the pressed one is left. With none checked the
    // answer is 0, the period statement by date.
    for (int i = 0; i <= 20; ++i)
        if (optOptions.Contains(i) && optOptions[i]->isChecked())
            return i;
    return 0;
}

StatementHeader frmStatementOfAccountOptions::Header() const
{
    StatementHeader h;
    h.admissionNumber = AdmissionNumber;
    h.hospNum = HospNum;
    h.headerAccountNum = HeaderAccountNum;
    h.accountCompany = AccountCompany;
    h.patientName = PatientName;
    h.patientAddress = PatientAddress;
    h.patientAge = PatientAge;
    h.admissionDate = AdmissionDateText;
    h.dischargeDate = DischargeDateText;
    h.billingDate = BillingDateText;
    h.admissionTime = AdmissionTimeText;
    h.dischargeTime = DischargeTimeText;
    h.billingTime = BillingTimeText;
    h.patientRoom = PatientRoom;
    h.roomRate = RoomRateText;
    h.creditLine = CreditLine;
    return h;
}

StandardInputs frmStatementOfAccountOptions::StandardValueInputs() const
{
    // The header fills the base part and the other fields start empty. Footers are taken as they
    // stand in the boxes now, and only 1 to 10, because 11 to 15 are not among the standard
    // values.
    StandardInputs in{Header()};
    in.accountListText = cboAccount->currentText();
    in.hospitalAddress = ModTOLV::HospitalAddress;
    in.userName = session::User().employeename();
    for (int i = 0; i < 10; ++i)
        in.footers << txtFooter[i]->text();
    in.tinNo = ModTOLV::HospitalTinNo;
    in.contactNo = ModTOLV::HospitalContactNo;
    return in;
}

void frmStatementOfAccountOptions::SaveBillingNum(const QString& stayNumber, const QString& status)
{
    // The call is made for its effect and no result is read. PrintCommand passes Y for a final
    // statement and N for a temporary one.
    session::Connection().Execute(GenerateSoaNumberCall(stayNumber, status));
}

void frmStatementOfAccountOptions::cmdOptions_Click(int index)
{
    PrintCommand(index);
}

// Carries out the window's three commands: 0 prints directly, 1 closes and 2 previews. The order
// matters, because the layout runs last and takes the values, the footers and the letterhead
// answer from the window.
void frmStatementOfAccountOptions::PrintCommand(int index)
{
    db::Connection& data = session::Connection();
    const QString employeeCode = session::User().employeecode();
    const bool inPatient = staykind::IsInPatient(AdmissionNumber);

    // The same window can print many times, so the values of the previous run are reset first. The
    // queries below fill them only when they find something.
    PatientAge = QStringLiteral("0");
    ControlNum.clear();
    CreditLineText.clear();
    AdmissionRemarks.clear();
    ShowGroupTree = false;
    ReportFile.clear();
    ReportParameters.clear();
    const bool yute = ModTOLV::ClientCode == QLatin1String("YUTE");

    PreparedByName =
        ModTOLV::ClientCode == QLatin1String("TRUO") ? GetSOAUserName(AdmissionNumber) : session::User().employeename();
    if (inPatient) {
        db::Recordset stay = data.Execute(CreditLineQuery(AdmissionNumber));
        if (stay.IsOpen() && !stay.Eof()) {
            // Null and zero both leave CreditLineText empty; only a real credit line is formatted.
            const db::Field credit = stay.Fields(QStringLiteral("CreditLine"));
            if (!credit.IsNull() && !lang::CCur(credit.Value()).IsZero())
                CreditLineText = lang::GroupedAmount(credit.Value());
            AdmissionRemarks = Text(stay, "Remarks");
        }
    }
    // For this client a visit's control number comes from the visit's own row and an admission's
    // from the patient master row below. For other clients it stays empty.
    if (yute && !inPatient) {
        db::Recordset visit = session::OpenClient(OutPatientQuery(AdmissionNumber));
        if (visit.IsOpen() && !visit.Eof())
            ControlNum = Text(visit, "ControlNum");
    }
    db::Recordset master = data.Execute(PatientMasterQuery(HospNum));
    if (master.IsOpen() && !master.Eof()) {
        // A null, blank or zero age keeps the 0 set at the start, so PatientAge is never empty for
        // the layout.
        const db::Field age = master.Fields(QStringLiteral("Age"));
        if (!age.IsNull() && age.Text().trimmed() != QLatin1String("0") && !age.Text().trimmed().isEmpty())
            PatientAge = age.Text();
        if (yute && inPatient)
            ControlNum = Text(master, "ControlNum");
    }

    ui::Hourglass busy;
    ModTOLV::LoadCollectionHead();

    if (ModTOLV::ActivateBIRPrintSequence == 1) {
        if (!BillingDateText.isEmpty()) {
            // Answering No does not cancel: the call is made with N and the print goes on as a
            // temporary statement. Without a billing date there is neither question nor number,
            // but the print sequence below is still recorded.
            const bool isFinal =
                ui::MsgBox(QStringLiteral("Are You Sure You Want To Print Final Statement Of Account?"),
                           ui::vbYesNo | ui::vbInformation, QStringLiteral("Verification!")) == ui::vbYes;
            SaveBillingNum(AdmissionNumber, isFinal ? QStringLiteral("Y") : QStringLiteral("N"));
            ModTOLV::ActivityLog().Update_LogFile(employeeCode,
                                                  (isFinal ? QStringLiteral(" Print Final SOA for Patient: ")
                                                           : QStringLiteral(" Print Temporary SOA for Patient: ")) +
                                                      AdmissionNumber + QLatin1Char(';'));
        }
        data.Execute(PrintSequenceCall(AdmissionNumber, HospitalCharges, DoctorCharges, employeeCode));
        ModTOLV::ActivityLog().Update_LogFile(employeeCode,
                                              QStringLiteral(" Print Statement of Account for Patient: ") +
                                                  AdmissionNumber + QLatin1Char(';'));
    }

    // Close ends here, so footers typed since the last print are not saved and no layout runs.
    if (index == 1) {
        Unload();
        return;
    }

    // Set before the letterhead question and the layout lookup, which both depend on it.
    OptionIndex = SelectedOption();
    // A changed footer that held saved text needs the footer right, checked now: it may have been withdrawn since
    // the window opened. Refused, the footers show their saved texts again and the print goes on with them.
    QList<int> guarded;
    // Footer 3 saved as A and now reading B is guarded. Footer 3 that was empty when loaded is
    // not, nor is footer 12, nor a text that merely gained a trailing blank.
    for (int i = 0; i < 15; ++i)
        if (FooterNeedsTheRight(i, FooterTag(i)) && FooterChanged(FooterTag(i), txtFooter[i]->text()))
            guarded << i;
    if (!guarded.isEmpty()) {
        bool mayChange = false;
        // The callback runs only when the right is granted, so mayChange stays false after a
        // refusal.
        rights::RunGuarded(QStringLiteral("frmStatementOfAccountOptions.txtFooter"), QString(),
                           [&] { mayChange = true; });
        // Restoring the texts before the saving step makes FooterChanged false for them, so a
        // refused change is neither stored nor printed.
        if (!mayChange)
            for (int i : guarded)
                txtFooter[i]->setText(FooterTag(i));
    }
    // Changed footers are saved at every print while the window stays open: their tags keep the
    // texts of the opening. They are saved together: a failure keeps none of them.
    session::InTransaction(data, [&] {
        // Here n is the footer's number and n - 1 its box. Unchanged footers are skipped, so the
        // employee code is sent only with a real change. A footer the user emptied counts as
        // changed and is saved as an empty text.
        for (int n = 1; n <= 15; ++n) {
            const QString now = txtFooter[n - 1]->text();
            if (FooterChanged(FooterTag(n - 1), now))
                data.Execute(UpdateFooterCall(AdmissionNumber, now.trimmed(), employeeCode, n));
        }
    });
    // Set before the layout runs, because RunLayout is given the whole window.
    DirectPrint = index == 0;

    // N stands unless the question is asked and answered with Yes. The second button, No, is the
    // default, so Enter means paper without a letterhead.
    LetterheadFlag = QStringLiteral("N");
    if (AsksLetterhead(ModTOLV::ClientCode, OptionIndex))
        LetterheadFlag = ui::MsgBox(QStringLiteral("Are you using paper with letter head?"),
                                    ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) == ui::vbYes
                             ? QStringLiteral("Y")
                             : QStringLiteral("N");

    const LayoutRow* row = FindLayout(OptionIndex);
    if (!row)
        return; // a statement kind not offered yet prepares and shows nothing
    // A layout that prepares nothing shows nothing.
    const reportoutput::PreparedReport prepared = RunLayout(*row, *this);
    // The preparation is over, so the wait cursor goes before a preview opens. A layout marked
    // showsItself displays its own report and must not be shown a second time here.
    busy.Release();
    if (!row->showsItself)
        reportoutput::Show(prepared, {.caption = QStringLiteral("Statement Of Account Patients Ledger"),
                                      .groupTree = ShowGroupTree,
                                      .directPrint = DirectPrint});
}
