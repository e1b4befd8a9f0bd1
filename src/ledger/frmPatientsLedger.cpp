/*
 * Runs the ledger window of one stay: it shows the patient, the dates, the bill, the accounts that
 * share it, the receivable status and the collector, and starts the reports and windows that work
 * on that stay. ShowLedger puts the hospital, admission and account numbers into the shared window
 * of the chosen layout and shows it; Form_Load then goes through the loaders in LoadPatientLedger,
 * which pass values on partly through the text of the boxes, so their order matters. Rights are
 * applied near the end of a load, and the rule for undischarged stays narrows them further. A
 * button that opens a modal window first notes the number of the current load, and reloads
 * afterwards only if that load is still the one on show. The Loaded... members keep status,
 * remarks and collector as read, and a save is refused when the database no longer holds them.
 */
#include "ledger/frmPatientsLedger.h"

#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "core/UserRights.h"
#include "core/frmStandBy.h"
#include "ledger/ReceivableRefresh.h"
#include "ledger/StayAccounts.h"
#include "ledger/frmCertification.h"
#include "lookup/clsPatientList.h"
#include "lookup/frmLookUp.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/StandardIcons.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// What the ledger's save writes back, as stored now: read as the ledger loads it (a stay without a receivable
// row has status "0" and no remarks; a collector without a name is none).
struct StoredReceivable {
    // These defaults have to agree with what LoadReceivableInfo and GetAccountCollector remember
    // for a stay without rows. If one side said "0" and the other an empty text, a save of such a
    // stay would look like a change made elsewhere and be refused.
    QString status = QStringLiteral("0");
    QString remarks;
    QString collector;
};

// Runs the same two statements as LoadReceivableInfo and GetAccountCollector, with the same
// handling of a missing row, because SaveReceivableInfo compares the result with what those two
// remembered. It takes the connection as a parameter so that the read happens inside the save's
// transaction, after the lock.
StoredReceivable ReadStoredReceivable(db::Connection& connection, const QString& stay)
{
    StoredReceivable stored;
    {
        // The inner block ends the life of the first recordset before the second query runs on the
        // same connection.
        db::Recordset rs = connection.Execute(ledger::SearchReceivableInfoStatement(stay));
        if (rs.IsOpen() && !rs.Eof()) {
            stored.status = rs.Fields(QStringLiteral("AccountStatus")).Text();
            stored.remarks = rs.Fields(QStringLiteral("Remarks")).Text();
        }
    }
    db::Recordset rs = connection.Execute(ledger::AccountCollectorStatement(stay));
    if (rs.IsOpen() && !rs.Eof() && !rs[QStringLiteral("Name")].isNull())
        stored.collector = rs.Fields(QStringLiteral("CollectorID")).Text();
    return stored;
}

// The position in this table is the button's index everywhere: in kIcons, in the cases of
// cmdOptions_Click and in the lists of buttons that the rights and the discharge rule switch.
// Position 13, for example, is "Save", takes the save icon and runs case 13. A new button belongs
// at the end, or all those places have to shift with it.
const char* const kToolTips[20] = {"Statement of Account",
                                   "Certification",
                                   "Receivable Ledger",
                                   "Transaction Entry",
                                   "Letters / Reports",
                                   "Refund &Voucher",
                                   "Listing of AR Entries",
                                   "Next Patient",
                                   "Transaction Correction",
                                   "Close/Cancel",
                                   "Re-compute Bill",
                                   "Partition Account",
                                   "Patient Information",
                                   "Save",
                                   "Discount Computation",
                                   "Package Entry",
                                   "Salary Deduction Cancellation",
                                   "Salary Deduction",
                                   "Consolidate/Unconsolidate",
                                   "Loa Info"};

// Read with the same index as kToolTips by the loop in BuildControls that runs to 20, so both
// tables must keep twenty entries.
const QStyle::StandardPixmap kIcons[20] = {QStyle::SP_FileDialogDetailedView,
                                           QStyle::SP_DialogApplyButton,
                                           QStyle::SP_FileDialogListView,
                                           QStyle::SP_FileDialogNewFolder,
                                           QStyle::SP_FileIcon,
                                           QStyle::SP_DialogResetButton,
                                           QStyle::SP_FileDialogContentsView,
                                           QStyle::SP_ArrowForward,
                                           QStyle::SP_BrowserReload,
                                           QStyle::SP_DialogCloseButton,
                                           QStyle::SP_BrowserReload,
                                           QStyle::SP_DirLinkIcon,
                                           QStyle::SP_FileDialogInfoView,
                                           QStyle::SP_DialogSaveButton,
                                           QStyle::SP_DriveFDIcon,
                                           QStyle::SP_DirIcon,
                                           QStyle::SP_TrashIcon,
                                           QStyle::SP_DriveHDIcon,
                                           QStyle::SP_ToolBarHorizontalExtensionButton,
                                           QStyle::SP_MessageBoxInformation};

// Shown by RequireReceivableHeader just before it closes the ledger; kManualPostingQuestion is the
// variant that leaves the user a choice.
const char* const kNonArMessage = "Sorry you are not allowed to use this option to non-AR patients!\n"
                                  "To post charges to this patient you have to recompute bill.";
// The name the rights table gives an action of the ledger (either layout): "frmPatientsLedger.chkBadDebt".
QString LedgerAction(const QString& control)
{
    // FlagClicked passes the object name of the clicked box, so renaming one of those boxes in
    // BuildControls also changes the name under which its right is looked up.
    return QStringLiteral("frmPatientsLedger.") + control;
}

// Asked by HeaderOrManualPosting, where Yes closes the ledger and goes on to manual posting, and
// any other answer leaves the ledger open.
const char* const kManualPostingQuestion = "Sorry you are not allowed to use this option to non-AR patients!\n"
                                           "To post charges to this patient you have to manually post it.\n"
                                           "Do you want to proceed with manual posting?";

// The session is asked at each call and no reference is kept here, so a statement runs on the
// connection the session gives at that moment.
db::Connection& Data()
{
    return session::Connection();
}

// Joins folder and file with one backslash and does not check that the file exists; that shows
// only when the report is prepared.
QString Report(const char* file)
{
    return ModTOLV::ReportsFolder + QStringLiteral("\\") + QString::fromLatin1(file);
}

// Read-only stops typing but not setText, so the loaders fill these boxes while the user can still
// select and copy their text. The parent widget owns the box, and the caller places it in a
// layout.
QLineEdit* Box(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

// A Box for money: right alignment puts the decimals of grouped amounts under one another.
QLineEdit* AmountBox(QWidget* parent, const QString& name)
{
    QLineEdit* box = Box(parent, name);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Controls

void PatientsLedgerBase::BuildControls()
{
    // Creates the controls and connects them but loads no data; the loaders write straight into
    // these members, so they need this method to have run. The account rows come from Plan(),
    // which lets one method serve both layouts. Values that must not be offered before the rights
    // are known start hidden.
    SetCaption(QStringLiteral("Patient's Ledger"));
    auto* root = new QVBoxLayout(this);

    // Toolbar.
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    for (int i = 0; i < 20; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        button->setToolTip(QString::fromLatin1(kToolTips[i]));
        button->setIcon(ui::StandardIcon(kIcons[i]));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        cmdOptions.Add(i, button);
        bar->addWidget(button);
        // The index is captured by value. A reference would point to the loop variable, which is
        // gone by the time a button is clicked.
        ui::Connect(button, &QToolButton::clicked, this, [this, i] { cmdOptions_Click(i); });
    }
    cmdOptions[15]->hide(); // package entry is not offered from the ledger
    bar->addStretch();
    vkResetPartation = new QPushButton(QStringLiteral("Reset Partition"), this);
    vkResetPartation->setObjectName(QStringLiteral("vkResetPartation"));
    // In a dialog, Enter can press an auto-default button while the focus is elsewhere; with this
    // off, a reset has to be chosen on purpose.
    vkResetPartation->setAutoDefault(false);
    // Stays hidden until ApplyLedgerRights finds the ResetPartation right in the user's row.
    vkResetPartation->hide();
    cmdRecomputeOld = new QPushButton(QStringLiteral("Recompute Old Account"), this);
    cmdRecomputeOld->setObjectName(QStringLiteral("cmdRecomputeOld"));
    cmdRecomputeOld->hide();
    bar->addWidget(vkResetPartation);
    root->addLayout(bar);
    ui::Connect(vkResetPartation, &QPushButton::clicked, this, [this] { vkResetPartation_Click(); });

    // Pop-up menus of buttons 2 and 4; "Standby Mode" is reached only with Ctrl+L.
    mnuReceivableLedger = new QMenu(QStringLiteral("Receivable Ledger"), this);
    mnuReceivableLedger->setObjectName(QStringLiteral("mnuReceivableLedger"));
    // An item without an action opens a window of a later subsystem: present, and not connected until then.
    auto item = [this](QMenu* menu, const char* name, const char* caption, std::function<void()> action = {}) {
        // The menu owns the action it creates, so the members that receive the result only refer
        // to it. The object name is set for each entry, whether or not it is connected.
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        if (action)
            ui::Connect(a, &QAction::triggered, this, std::move(action));
        return a;
    };
    // The letter given to PrintReceivableLedger goes to the report unchanged as its second
    // parameter. No code here interprets it, so the four letters have to be ones the report knows.
    mnuExcludingMedicines = item(mnuReceivableLedger, "mnuExcludingMedicines", "Excluding Employees Medicines",
                                 [this] { PrintReceivableLedger(QStringLiteral("E")); });
    mnuComplete =
        item(mnuReceivableLedger, "mnuComplete", "Complete", [this] { PrintReceivableLedger(QStringLiteral("C")); });
    mnuEmployeesMedicines = item(mnuReceivableLedger, "mnuEmployeesMedicines", "Employees Medicines",
                                 [this] { PrintReceivableLedger(QStringLiteral("M")); });
    mnuCompleteWithProfFee = item(mnuReceivableLedger, "mnuCompleteWithProfFee", "Complete With Professional Fee",
                                  [this] { PrintReceivableLedger(QStringLiteral("P")); });
    mnuConfinementBalances = item(mnuReceivableLedger, "mnuConfinementBalances", "Confinement Balances", [this] {
        // The command is looked up when the entry is chosen, not when the menu is built, so a
        // window registered later is still found. When there is none, the result tests false and
        // the click does nothing.
        if (const openers::Command open = openers::FindCommand(QStringLiteral("frmOpenItemsReport")))
            open({.hospNum = HospNum, .patientName = SalutationName, .address = FullAddress});
    });
    mnuStandBy = item(mnuReceivableLedger, "mnuStandBy", "Standby Mode", [this] { mnuStandBy_Click(); });
    mnuStandBy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // The entry is kept out of the visible menu; eventFilter answers Ctrl+L itself, whichever
    // control of the window has the focus.
    mnuStandBy->setVisible(false);
    mnuReports = new QMenu(QStringLiteral("Reports"), this);
    mnuReports->setObjectName(QStringLiteral("mnuReports"));
    mnuReminder = item(mnuReports, "mnuReminder", "Reminder Letter", [this] { mnuReminder_Click(); });
    mnuPromisory = item(mnuReports, "mnuPromisory", "Promissory Note", [this] { mnuPromisory_Click(); });
    // The prints of the reports menu check the Reports right when chosen, as its letters' windows do.
    auto print = [this](const char* name, void (PatientsLedgerBase::*report)()) {
        // Builds the handler for one report: the lambda keeps the control's name and a pointer to
        // the member function, and calls the function only through RunGuarded. For "mnuHBPS" the
        // right asked for is "frmPatientsLedger.mnuHBPS". The name is captured as a bare pointer,
        // which holds because the callers pass string literals.
        return [this, name, report] {
            rights::RunGuarded(LedgerAction(name), QString(), [this, report] { (this->*report)(); });
        };
    };
    mnuHistoryOfRoomAccomodation = item(mnuReports, "mnuHistoryOfRoomAccomodation", "History of Room Accomodation",
                                        print("mnuHistoryOfRoomAccomodation", &PatientsLedgerBase::PrintRoomHistory));
    mnuPatientInformation = item(mnuReports, "mnuPatientInformation", "Patient Admission Information",
                                 print("mnuPatientInformation", &PatientsLedgerBase::PrintPatientInformation));
    mnuUpdateAccountHistory = item(mnuReports, "mnuUpdateAccountHistory", "Update Account History",
                                   print("mnuUpdateAccountHistory", &PatientsLedgerBase::PrintAccountHistory));
    mnuHBPS = item(mnuReports, "mnuHBPS", "HBPS", print("mnuHBPS", &PatientsLedgerBase::PrintHBPS));
    mnuCon = new QMenu(QStringLiteral("Consolidation"), this);
    mnuCon->setObjectName(QStringLiteral("mnuCon"));
    mnuConsolidate = item(mnuCon, "mnuConsolidate", "Consolidate", [this] { mnuConsolidate_Click(); });
    mnuUnconsolidate = item(mnuCon, "mnuUnconsolidate", "Unconsolidate", [this] { mnuUnconsolidate_Click(); });
    // With MenuButtonPopup only the arrow part opens the menu. A click on the face of the button
    // still reaches cmdOptions_Click, where 2, 4 and 18 have no case and fall to the default.
    for (int i : {2, 4, 18}) {
        cmdOptions[i]->setPopupMode(QToolButton::MenuButtonPopup);
        cmdOptions[i]->setMenu(i == 2 ? mnuReceivableLedger.data() : i == 4 ? mnuReports.data() : mnuCon.data());
    }

    auto* body = new QGridLayout;
    root->addLayout(body, 1);

    // Personal information.
    auto* personal = new QGroupBox(QStringLiteral("Personal Information"), this);
    auto* pg = new QGridLayout(personal);
    txtHospNum = Box(personal, QStringLiteral("txtHospNum"));
    pg->addWidget(new QLabel(QStringLiteral("Hosp. #"), personal), 0, 0);
    pg->addWidget(txtHospNum, 0, 1);
    lblBlockListed = new QLabel(QStringLiteral(" ( BLOCKLISTED )"), personal);
    lblBlockListed->setObjectName(QStringLiteral("lblBlockListed"));
    lblBlockListed->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblBlockListed->hide();
    pg->addWidget(lblBlockListed, 0, 2, 1, 2);
    // Index 0 is the last name, 1 the first and 2 the middle. The loaders, the discount window and
    // the "Last, First Middle" texts of the reports rely on this order.
    const char* nameCaptions[3] = {"Last Name", "First Name", "Middle Name"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = Box(personal, QStringLiteral("txtPatientName_%1").arg(i));
        txtPatientName.Add(i, box);
        pg->addWidget(new QLabel(QString::fromLatin1(nameCaptions[i]), personal), 1 + i, 0);
        pg->addWidget(box, 1 + i, 1, 1, 3);
    }
    body->addWidget(personal, 0, 0);

    // Admission information.
    auto* admission = new QGroupBox(QStringLiteral("Admission Information"), this);
    auto* ag = new QGridLayout(admission);
    txtIDNum = Box(admission, QStringLiteral("txtIDNum"));
    txtAccount.Add(0, Box(admission, QStringLiteral("txtAccount_0")));
    txtRoom = Box(admission, QStringLiteral("txtRoom"));
    txtInvoiceNumber = Box(admission, QStringLiteral("txtInvoiceNumber"));
    chkLateCharges = new QCheckBox(QStringLiteral("OPEN For Late Charges"), admission);
    chkLateCharges->setObjectName(QStringLiteral("chkLateCharges"));
    ag->addWidget(new QLabel(QStringLiteral("Adm. #"), admission), 0, 0);
    ag->addWidget(txtIDNum, 0, 1);
    ag->addWidget(new QLabel(QStringLiteral("Account #"), admission), 1, 0);
    ag->addWidget(txtAccount[0], 1, 1);
    ag->addWidget(new QLabel(QStringLiteral("Room #"), admission), 2, 0);
    ag->addWidget(txtRoom, 2, 1);
    ag->addWidget(new QLabel(QStringLiteral("Invoice #"), admission), 3, 0);
    ag->addWidget(txtInvoiceNumber, 3, 1);
    ag->addWidget(chkLateCharges, 4, 0, 1, 2);
    body->addWidget(admission, 0, 1);

    // Confinement information.
    auto* confinement = new QGroupBox(QStringLiteral("Confinement Information"), this);
    auto* cg = new QGridLayout(confinement);
    // The confinement boxes start with a space, not with an empty text, so code that tests for a
    // date, such as ApplyDischargeRule and LoadReceivableInfo, has to trim first.
    const QString blank = QStringLiteral(" ");
    // Creates one line of three boxes. The members come in by reference because the lambda assigns
    // the new boxes to them.
    auto row = [&](int r, const char* caption, QPointer<QLineEdit>& date, QPointer<QLineEdit>& time,
                   QPointer<QLineEdit>& clerk, const char* d, const char* t, const char* c) {
        date = Box(confinement, QString::fromLatin1(d), blank);
        time = Box(confinement, QString::fromLatin1(t), blank);
        clerk = Box(confinement, QString::fromLatin1(c), blank);
        clerk->setMinimumWidth(ui::Twips(1500));
        // A date or a time is read whole: a box cut to "2/17/2026" reads as another month.
        const auto whole = [](QLineEdit* box, const QString& widest) {
            // The width is that of the widest text, plus two average characters, plus 8 pixels for
            // frame and margins. If "00/00/0000" measures 70 pixels and an average character 7,
            // the box gets at least 70 + 14 + 8 = 92.
            box->setMinimumWidth(box->fontMetrics().horizontalAdvance(widest) +
                                 2 * box->fontMetrics().averageCharWidth() + 8);
        };
        whole(date, QStringLiteral("00/00/0000"));
        whole(time, QStringLiteral("00:00:00 AM"));
        cg->addWidget(new QLabel(QString::fromLatin1(caption), confinement), r, 0);
        cg->addWidget(date, r, 1);
        cg->addWidget(time, r, 2);
        cg->addWidget(clerk, r, 3);
    };
    cg->setColumnStretch(1, 2);
    cg->setColumnStretch(2, 2);
    cg->setColumnStretch(3, 3);
    cg->addWidget(new QLabel(QStringLiteral("Time"), confinement), 0, 2);
    cg->addWidget(new QLabel(QStringLiteral("Clerk"), confinement), 0, 3);
    row(1, "Adm. Date", txtAdmDate, txtAdmTime, txtAdmClerk, "txtAdmDate", "txtAdmTime", "txtAdmClerk");
    row(2, "Dcr. Date", txtDcrDate, txtDcrTime, txtDischargeClerk, "txtDcrDate", "txtDcrTime", "txtDischargeClerk");
    row(3, "Bill. Date", txtBillingDate, txtBillingTime, txtBillingClerk, "txtBillingDate", "txtBillingTime",
        "txtBillingClerk");
    txtRemarks = new QLineEdit(blank, confinement);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    // The stay's remarks, in tbPatient2 or tbOutPatient alike.
    ui::FitToColumn(txtRemarks, QStringLiteral("Patient_Data..tbPatient2.Remarks"), 500);
    cg->addWidget(new QLabel(QStringLiteral("Remarks"), confinement), 4, 0);
    cg->addWidget(txtRemarks, 4, 1, 1, 3);
    cboCollector = new QComboBox(confinement);
    cboCollector->setObjectName(QStringLiteral("cboCollector"));
    // An inactive collector of the stay is shown outside the list (see GetAccountCollector), as the box's
    // own text: in the text colour, not the grey a clerk reads as a hint.
    QPalette collectorColours = cboCollector->palette();
    // A palette keeps its brushes per group. Setting only the active one would let the grey return
    // as soon as the window lost the focus or the box was disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        collectorColours.setBrush(group, QPalette::PlaceholderText,
                                  collectorColours.brush(group, QPalette::ButtonText));
    cboCollector->setPalette(collectorColours);
    txtcollectorID = Box(confinement, QStringLiteral("txtcollectorID"));
    cg->addWidget(new QLabel(QStringLiteral("Collector"), confinement), 5, 0);
    cg->addWidget(cboCollector, 5, 1, 1, 2);
    cg->addWidget(txtcollectorID, 5, 3);
    txtPackage = Box(confinement, QStringLiteral("txtPackage"), QStringLiteral("PACKAGE"));
    cg->addWidget(txtPackage, 6, 1, 1, 3);
    body->addWidget(confinement, 1, 0);
    cboCollector->installEventFilter(this);
    // The activated signal comes from a choice by the user and not from setCurrentIndex. Code that
    // sets the index itself, in GetAccountCollector and eventFilter, therefore calls PickCollector
    // directly.
    ui::Connect(cboCollector, qOverload<int>(&QComboBox::activated), this, [this] { PickCollector(); });

    // Confinement bill information.
    auto* bill = new QGroupBox(QStringLiteral("Confinement Bill Information"), this);
    auto* bg = new QGridLayout(bill);
    // Each entry points to the member that is to receive the box, so the table can both create the
    // five boxes and fix their order from top to bottom.
    struct BillRow {
        QPointer<QLineEdit>* box;
        const char* name;
        const char* caption;
    };
    const BillRow bills[] = {{&txtTotalHospBill, "txtTotalHospBill", "Total Hosp. Bill"},
                             {&txtTotalMedicare, "txtTotalMedicare", "Total Medicare"},
                             {&txtProfFee, "txtProfFee", "Total Prof. Fee"},
                             {&txttotalpayment, "txttotalpayment", "Total Less / Payment"},
                             {&txtTotalBill, "txtTotalBill", "Total Bill"}};
    int r = 0;
    for (const BillRow& b : bills) {
        *b.box = AmountBox(bill, QString::fromLatin1(b.name));
        bg->addWidget(new QLabel(QString::fromLatin1(b.caption), bill), r, 0);
        bg->addWidget(*b.box, r++, 1);
    }
    QFont bold = txtTotalBill->font();
    bold.setBold(true);
    txtTotalBill->setFont(bold);
    body->addWidget(bill, 1, 1);

    // Account information: the primary row, then rows "1." to "10." by the layout's plan.
    auto* accounts = new QGroupBox(QStringLiteral("Account Information"), this);
    auto* acg = new QGridLayout(accounts);
    acg->addWidget(new QLabel(QStringLiteral("Account Name(s)"), accounts), 0, 1, 1, 2);
    acg->addWidget(new QLabel(QStringLiteral("Amount"), accounts), 0, 3);
    acg->addWidget(new QLabel(QStringLiteral("Endorsement"), accounts), 0, 4);
    const ledger::SlotPlan plan = Plan();
    QList<int> order{plan.primary};
    order.append(plan.partitions);
    for (int k = 0; k < order.size(); ++k) {
        // k is the place on the screen and index the key in the control arrays, and the two need
        // not agree. The primary row is k = 0, labelled "***" in grid row 1; the third partition
        // is k = 3, labelled "3." in grid row 4, whatever index the plan gives it.
        const int index = order.at(k);
        acg->addWidget(new QLabel(k == 0 ? QStringLiteral("***") : QStringLiteral("%1.").arg(k), accounts), k + 1, 0);
        txtAccountTransfer.Add(index, Box(accounts, QStringLiteral("txtAccountTransfer_%1").arg(index)));
        txtCompany.Add(index, Box(accounts, QStringLiteral("txtCompany_%1").arg(index)));
        txtTransferAmount.Add(index, AmountBox(accounts, QStringLiteral("txtTransferAmount_%1").arg(index)));
        txtInvoice.Add(index, Box(accounts, QStringLiteral("txtInvoice_%1").arg(index)));
        acg->addWidget(txtAccountTransfer[index], k + 1, 1);
        acg->addWidget(txtCompany[index], k + 1, 2);
        acg->addWidget(txtTransferAmount[index], k + 1, 3);
        acg->addWidget(txtInvoice[index], k + 1, 4);
    }
    for (int index : order) {
        // Widths are given in twips, 1440 to the inch, so the company column asks for 3600 / 1440
        // = 2.5 inches.
        txtAccountTransfer[index]->setMinimumWidth(ui::Twips(1300));
        txtCompany[index]->setMinimumWidth(ui::Twips(3600));
        txtTransferAmount[index]->setMinimumWidth(ui::Twips(1400));
        txtInvoice[index]->setMinimumWidth(ui::Twips(1200));
    }
    acg->setColumnStretch(2, 3);
    acg->setColumnStretch(1, 1);
    acg->setColumnStretch(3, 1);
    acg->setColumnStretch(4, 1);
    acg->setRowStretch(order.size() + 1, 1); // the rows stay under their headings
    body->addWidget(accounts, 0, 2, 3, 1);

    // Receivable movement information.
    auto* movement = new QGroupBox(QStringLiteral("Receivable Movement Information"), this);
    auto* mg = new QGridLayout(movement);
    txtStartDate = Box(movement, QStringLiteral("txtStartDate"));
    txtAge = Box(movement, QStringLiteral("txtAge"));
    // The total stands beside its caption like the frame's other values: the statement window, which opens
    // centred over the ledger, covers the right of this wide box, and a figure kept there looked blank.
    txtTotalReceivable = Box(movement, QStringLiteral("txtTotalReceivable"));
    txtLastUpdatedAR = Box(movement, QStringLiteral("txtLastUpdatedAR"));
    txtUser = Box(movement, QStringLiteral("txtUser"));
    cmbStatus = new QComboBox(movement);
    cmbStatus->setObjectName(QStringLiteral("cmbStatus"));
    cmbStatus->setEditable(true);
    // Typed text must not become an entry. The list would then grow past the known statuses, and
    // LoadReceivableInfo takes a stored code as a position in it.
    cmbStatus->setInsertPolicy(QComboBox::NoInsert);
    // The order is part of the data: the stored code is the position, so "0" shows "O.K.", "1"
    // shows "D.A." and "2" shows "B.D.".
    cmbStatus->addItems({QStringLiteral("O.K."), QStringLiteral("D.A."), QStringLiteral("B.D.")});
    int m = 0;
    for (auto [caption, widget] :
         std::initializer_list<std::pair<const char*, QWidget*>>{{"StartDate", txtStartDate},
                                                                 {"Age", txtAge},
                                                                 {"Total", txtTotalReceivable},
                                                                 {"Last Updated", txtLastUpdatedAR},
                                                                 {"User", txtUser},
                                                                 {"Status", cmbStatus}}) {
        mg->addWidget(new QLabel(QString::fromLatin1(caption), movement), m, 0);
        mg->addWidget(widget, m++, 1);
    }
    body->addWidget(movement, 2, 0);

    // Other info.
    auto* other = new QGroupBox(QStringLiteral("Other Info"), this);
    auto* og = new QVBoxLayout(other);
    chkBadDebt = new QCheckBox(QStringLiteral("Bad Debt"), other);
    chkBadDebt->setObjectName(QStringLiteral("chkBadDebt"));
    chkPHICOptional = new QCheckBox(QStringLiteral("Exclude PHIC "), other);
    chkPHICOptional->setObjectName(QStringLiteral("chkPHICOptional"));
    chkMedAdjustment = new QCheckBox(QStringLiteral("OPEN For Medicare Computation Adjustment"), other);
    chkMedAdjustment->setObjectName(QStringLiteral("chkMedAdjustment"));
    og->addWidget(chkBadDebt);
    og->addWidget(chkPHICOptional);
    og->addWidget(chkMedAdjustment);
    og->addStretch();
    body->addWidget(other, 2, 1);
    body->setColumnStretch(0, 3);
    body->setColumnStretch(1, 2);
    body->setColumnStretch(2, 5);

    // Only the user's own click stores a flag: the loaders set the boxes without a click.
    for (QCheckBox* box : {chkLateCharges.data(), chkBadDebt.data(), chkPHICOptional.data(), chkMedAdjustment.data()})
        ui::Connect(box, &QCheckBox::clicked, this, [this, box] { FlagClicked(box); });

    SetEscCloses(true);
    // F1 and Ctrl+L belong to the window wherever the focus is.
    if (!keysWatched_) {
        // An application-wide filter sees the events of every object in the program, which is why
        // eventFilter first narrows them down to key presses in this window or to the collector
        // box. The flag keeps the installation to one for each window object.
        qApp->installEventFilter(this);
        keysWatched_ = true;
    }
    resize(ui::Twips(19000), ui::Twips(10200));
}

// Serves two purposes: the keys F1 and Ctrl+L for the whole window, and the limited handling of
// the collector box. Returning true ends the event here; what is not handled goes to the base
// class. The actions run through ui::Guard because Qt does not support exceptions that leave an
// event handler.
bool PatientsLedgerBase::eventFilter(QObject* watched, QEvent* event)
{
    // The order of the tests matters: isWidgetType makes the cast to QWidget valid, and only then
    // is window() asked. Keys pressed in a dialog opened over the ledger belong to another window
    // and pass through.
    if (event->type() == QEvent::KeyPress && IsLoaded() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            ui::Guard([this] { cmdOptions_Click(12); });
            return true;
        }
        if (key->key() == Qt::Key_L && key->modifiers() == Qt::ControlModifier) {
            ui::Guard([this] { mnuStandBy_Click(); });
            return true;
        }
    }
    // The kind of event first: a control being destroyed still sends events through this application-wide
    // filter, and comparing it with a control of the window would take it for a whole combo box.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::Wheel) &&
        watched == cboCollector) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                if (collectorLocked_)
                    return true;
                // Moves by one entry and stops at both ends; the key is consumed even when nothing
                // moves. With four entries, Down on index 3 gives 4 and is ignored. While an
                // inactive collector is shown the index is -1, so Up gives -2 and is ignored, and
                // Down gives 0, the blank entry.
                const int next = cboCollector->currentIndex() + (key == Qt::Key_Up ? -1 : 1);
                if (next >= 0 && next < cboCollector->count()) {
                    cboCollector->setCurrentIndex(next);
                    ui::Guard([this] { PickCollector(); });
                }
                return true;
            }
            // Tab and Backtab go on to the base class, so the focus can still leave the box and
            // they do not lock it.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return ui::Form::eventFilter(watched, event);
            // Any other key locks the collector for as long as the window stays open.
            collectorLocked_ = true;
            return true;
        }
        // Once locked, mouse presses and the wheel are swallowed as well, so the list can be
        // neither opened nor scrolled. Only Form_Load releases the lock; a reload through
        // LoadPatientLedger leaves it on.
        if (collectorLocked_)
            return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Loading

void PatientsLedgerBase::Form_Load()
{
    // Gives this showing of the window a number of its own. cmdOptions_Click notes it before
    // opening another window and asks StillShowing with it afterwards. Reloads call
    // LoadPatientLedger directly and so keep the number.
    ++loads_;
    collectorLocked_ = false;
    LoadPatientLedger();
}

// Fills the whole window for HospNum and AdmissionNumber. The order carries data: OpenStay
// supplies the discharge date that LoadReceivableInfo reads from its box, and LoadConfinementBill
// writes the total bill that LoadAccountPartition and LoadReceivableInfo read from its box.
// ClearAccountSlots has to come before the partition is placed, and LoadCollectors before the
// stay's collector is searched in the list.
void PatientsLedgerBase::LoadPatientLedger()
{
    ui::Hourglass busy;
    txtHospNum->setText(HospNum);
    // Set before the stay is opened because LoadPHIC, GetPackageName and the collector query take
    // the number from this box. If the stay cannot be opened, they still ask for the right one.
    txtIDNum->setText(AdmissionNumber);
    OpenStay();
    ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode, QStringLiteral("Open Patient Info ") +
                                                                            txtIDNum->text() + QStringLiteral(";"));
    LoadPatientName();
    LoadConfinementBill();
    ClearAccountSlots();
    LoadAccountPartition();
    LoadReceivableInfo();
    LoadPHIC();
    // Rights first, discharge rule second: the first call can enable buttons such as 3, 5 and 8,
    // and the second switches them off again for an undischarged stay. The other way round the
    // rule would be undone.
    ledger::ApplyLedgerRights(session::User().employeecode(), QStringLiteral("3"));
    ApplyDischargeRule();
    busy.Release();
    // Buttons 16 and 17, the salary deduction cancellation and entry, are offered under this one
    // client code only. They are hidden and not just disabled.
    if (ModTOLV::ClientCode != QLatin1String("QWT")) {
        cmdOptions[16]->hide();
        cmdOptions[17]->hide();
    }
    // Runs after LoadAccountPartition, which may write another company name into the same box. A
    // primary row whose account is the patient's own hospital number then reads "PERSONAL".
    const int primary = Plan().primary;
    if (txtAccountTransfer[primary]->text() == txtHospNum->text())
        txtCompany[primary]->setText(QStringLiteral("PERSONAL"));
    LoadCollectors();
    GetAccountCollector(txtIDNum->text());
    GetPackageName();
}

// The admission number decides which of the two kinds of stay is opened. The opened stay is kept
// in the session's shared search object, from which the matching Load...Admission method reads it
// right afterwards. When nothing opens, the boxes keep their content and the load goes on with the
// bill and the partition.
void PatientsLedgerBase::OpenStay()
{
    components::clsPatientSearch& search = session::PatientSearch();
    if (staykind::IsInPatient(AdmissionNumber)) {
        if (search.Admission().OpenAdmission(AdmissionNumber, HospNum))
            LoadInPatientAdmission();
        // An in-patient number ends here even when it could not be opened; it is not tried as an
        // out-patient visit.
        return;
    }
    bool opened = false;
    // A visit whose opening raises an error is treated like one that was not found. The in-patient
    // branch above has no such catch, so an error there ends the load.
    try {
        opened = search.PatientClass().clsoutpatient().OpenOutPatient(AdmissionNumber);
    } catch (const std::exception&) {
        opened = false;
    }
    if (opened)
        LoadOutPatientAdmission();
}

// Reads the admission that OpenStay has just opened, so it must not be called without a successful
// opening. The values are copied into boxes and members, and later steps work with those copies.
void PatientsLedgerBase::LoadInPatientAdmission()
{
    const components::clsAdmission& stay = session::PatientSearch().Admission();
    const int primary = Plan().primary;
    txtAccount[0]->setText(stay.Account.AccountNumber);
    AccountCompany = stay.Account.Company;
    // This is only the starting content of the primary row: ClearAccountSlots blanks it again in
    // the older layout, and LoadAccountPartition may overwrite it with a partition row.
    txtAccountTransfer[primary]->setText(txtAccount[0]->text());
    txtCompany[primary]->setText(AccountCompany);
    db::Recordset room = Data().Execute(ledger::RoomStatement(AdmissionNumber));
    txtRoom->setText(room.IsOpen() && !room.Eof() ? room.Fields(QStringLiteral("RoomId")).Text() : QString());
    txtIDNum->setText(AdmissionNumber);
    const QDateTime admitted = ledger::StayDate(stay.AdmissionDate);
    const QDateTime discharged = ledger::StayDate(stay.DischargeDate);
    const QDateTime billed = ledger::StayDate(stay.BillingDate);
    // These two texts leave the ledger, for the certification and for the confinement period of
    // the letters, so a missing date is turned into an empty text here. An undischarged stay
    // passes on an empty discharge date.
    AdmissionDateText = admitted.isValid() ? lang::CStr(admitted) : QString();
    DischargeDateText = discharged.isValid() ? lang::CStr(discharged) : QString();
    txtDcrDate->setText(ledger::DateText(discharged));
    txtBillingDate->setText(ledger::DateText(billed));
    txtAdmDate->setText(ledger::DateText(admitted));
    txtAdmClerk->setText(ModAR::GetClerkName(stay.AdmittingClerk));
    txtBillingClerk->setText(ModAR::GetClerkName(stay.BillingClerk));
    txtDischargeClerk->setText(ModAR::GetClerkName(stay.DischargeClerk));
    txtAdmTime->setText(ledger::TimeText(admitted));
    txtDcrTime->setText(ledger::TimeText(discharged));
    txtBillingTime->setText(ledger::TimeText(billed));
    // Without a hospital number the name boxes stay as they are. With one, LoadPatientName fills
    // them again from the patient's master record later in the same load, and its values are the
    // ones that remain.
    if (!HospNum.isEmpty()) {
        txtHospNum->setText(stay.Patient.HospitalNumber);
        txtPatientName[0]->setText(stay.Patient.LastName.trimmed());
        txtPatientName[1]->setText(stay.Patient.FirstName.trimmed());
        txtPatientName[2]->setText(stay.Patient.MiddleName.trimmed());
        SalutationName = ledger::SalutationName(stay.Patient.Sex, stay.Patient.FirstName, stay.Patient.LastName);
    }
}

void PatientsLedgerBase::LoadOutPatientAdmission()
{
    // Each step of a visit's load is tried on its own: one that fails is skipped.
    const components::clsOutPatient& visit = session::PatientSearch().PatientClass().clsoutpatient();
    const int primary = Plan().primary;
    // Declared outside the steps because the dates step fills them and the last step turns them
    // into times. If the dates step fails, those it did not reach are still invalid when the times
    // are written.
    QDateTime admitted, discharged, billed;
    auto step = [](const std::function<void()>& body) {
        try {
            body();
        } catch (const std::exception&) {
        }
    };
    step([&] {
        txtAccount[0]->setText(visit.Account.AccountNumber);
        AccountCompany = visit.Account.Company;
        txtAccountTransfer[primary]->setText(txtAccount[0]->text());
        txtCompany[primary]->setText(AccountCompany);
        txtIDNum->setText(AdmissionNumber);
    });
    step([&] {
        admitted = ledger::StayDate(visit.AdmissionDate);
        discharged = ledger::StayDate(visit.DischargeDate);
        billed = ledger::StayDate(visit.BillingDate);
        AdmissionDateText = admitted.isValid() ? lang::CStr(admitted) : QString();
        DischargeDateText = discharged.isValid() ? lang::CStr(discharged) : QString();
        txtDcrDate->setText(ledger::DateText(discharged));
        txtBillingDate->setText(ledger::DateText(billed));
        txtAdmDate->setText(ledger::DateText(admitted));
    });
    // Puts the clerks' codes into the boxes, and the next step replaces them by names. As the two
    // are separate, a failing name lookup leaves the codes standing instead of empty boxes.
    step([&] {
        db::Recordset rs = Data().Execute(ledger::OutPatientClerksStatement(txtIDNum->text().trimmed()));
        if (rs.IsOpen() && !rs.Eof()) {
            txtAdmClerk->setText(rs.Fields(QStringLiteral("OPDAdmittingClerk")).Text());
            txtBillingClerk->setText(rs.Fields(QStringLiteral("OPDBillingClerk")).Text());
            txtDischargeClerk->setText(rs.Fields(QStringLiteral("OPDDischargeClerk")).Text());
        }
    });
    step([&] {
        for (QLineEdit* clerk : {txtAdmClerk.data(), txtBillingClerk.data(), txtDischargeClerk.data()})
            clerk->setText(ModAR::GetClerkName(clerk->text()));
    });
    step([&] {
        txtAdmTime->setText(ledger::TimeText(admitted));
        txtDcrTime->setText(ledger::TimeText(discharged));
        txtBillingTime->setText(ledger::TimeText(billed));
        // A visit has no room query; the box gets this fixed text, which is also passed on to the
        // discount window as the room.
        txtRoom->setText(QStringLiteral("OPD"));
    });
}

// Takes the name, sex and telephone number from the master record and builds the addresses for the
// letters and reports. The record is loaded even without a hospital number, but the name boxes are
// then left alone. ShowBlocklisted comes last and asks by HospNum, not by the loaded record.
void PatientsLedgerBase::LoadPatientName()
{
    components::clsPatient& master = session::PatientSearch().Patientmaster();
    master.LoadPatient(HospNum);
    if (!HospNum.isEmpty()) {
        PatientSex = master.Sex;
        txtHospNum->setText(master.HospitalNumber);
        txtPatientName[0]->setText(master.LastName.trimmed());
        txtPatientName[1]->setText(master.FirstName.trimmed());
        txtPatientName[2]->setText(master.MiddleName.trimmed());
        SalutationName = ledger::SalutationName(master.Sex, master.FirstName, master.LastName);
        PatientTelNumber = master.TelNumber;
    }
    const components::clsAddress& a = master.Address;
    // With street "12 Main St", barangay "Centro", town "Lipa", province "Batangas" and zip code
    // "4217", the first line is "12 Main St Centro", the second "Lipa", and the full address "12
    // Main St Centro Lipa, Batangas 4217". The separators are added whether or not a part is
    // empty.
    AddressLine1 = a.Housestreet.trimmed() + QLatin1Char(' ') + a.Barangay.trimmed();
    AddressLine2 = a.Town.trimmed();
    FullAddress = AddressLine1 + QLatin1Char(' ') + a.Town.trimmed() + QStringLiteral(", ") + a.Province +
                  QLatin1Char(' ') + a.ZipCode;
    ShowBlocklisted();
}

// Kept apart from LoadPatientName so that the label alone can be refreshed after the patient
// information window, where the status may have changed.
void PatientsLedgerBase::ShowBlocklisted()
{
    lblBlockListed->setVisible(GetPatientStatus(HospNum));
}

// True only for a stored status "B" or "b"; a patient without a row counts as not blocklisted.
bool PatientsLedgerBase::GetPatientStatus(const QString& hospNum)
{
    db::Recordset rs = Data().Execute(ledger::PatientStatusStatement(hospNum));
    return rs.IsOpen() && !rs.Eof() &&
           rs.Fields(QStringLiteral("PatientStatus")).Text().toUpper() == QLatin1String("B");
}

// Shows the four parts of the bill and derives the total. Without a bill row the four boxes keep
// their text, which on a first load is empty and counts as zero. LoadAccountPartition,
// LoadReceivableInfo and the refund voucher read the total from the box, so this runs first on
// each reload.
void PatientsLedgerBase::LoadConfinementBill()
{
    db::Recordset rs = Data().Execute(staykind::ConfinementBillStatement(AdmissionNumber));
    if (rs.IsOpen() && !rs.Eof()) {
        txtTotalHospBill->setText(lang::GroupedAmount(lang::CCur(rs[QStringLiteral("HospitalBill")])));
        txtTotalMedicare->setText(lang::GroupedAmount(lang::CCur(rs[QStringLiteral("Medicare")])));
        txtProfFee->setText(lang::GroupedAmount(lang::CCur(rs[QStringLiteral("ProfFee")])));
        txttotalpayment->setText(lang::GroupedAmount(lang::CCur(rs[QStringLiteral("TotalPayment")])));
    }
    // The total is worked out from the texts in the boxes and not from the record, so it agrees to
    // the cent with the figures the user sees above it.
    txtTotalBill->setText(lang::GroupedAmount(ledger::TotalBill(
        lang::CurrencyCentsOrZero(txtTotalHospBill->text()), lang::CurrencyCentsOrZero(txtTotalMedicare->text()),
        lang::CurrencyCentsOrZero(txtProfFee->text()), lang::CurrencyCentsOrZero(txttotalpayment->text()))));
}

// Empties the partition rows and forgets their shares. LoadAccountPartition writes only the rows
// it receives, so without this the accounts of an earlier load could stay in the rest. In the
// older layout the primary row's account, company and invoice are emptied too.
void PatientsLedgerBase::ClearAccountSlots()
{
    for (int index : Plan().partitions) {
        for (auto* boxes : {&txtAccountTransfer, &txtCompany, &txtTransferAmount, &txtInvoice})
            (*boxes)[index]->clear();
        partitionShares_.remove(index);
    }
    if (IsOlderLayout()) {
        const int primary = Plan().primary;
        txtAccountTransfer[primary]->clear();
        txtCompany[primary]->clear();
        txtInvoice[primary]->clear();
    }
}

// Works in two stages. The first places the stored partition rows, or gives the primary row the
// whole rest when there are none, and remembers the shares in partitionShares_. The second puts
// into the amount boxes what each account owes now, which may also bring in accounts that had no
// row. It needs the total bill on show, so LoadConfinementBill goes before it.
void PatientsLedgerBase::LoadAccountPartition()
{
    const ledger::SlotPlan plan = Plan();
    const QList<ledger::PartitionRow> rows = ledger::PartitionRowsOf(AdmissionNumber, ModTOLV::ActivatePartitionV2);
    const lang::Currency totalBill = lang::CurrencyCentsOrZero(txtTotalBill->text());
    if (rows.isEmpty()) {
        // With a total of 10,000.00 and remembered shares of 2,500.00 and 1,500.00, the primary
        // row gets 6,000.00. After ClearAccountSlots no partition share is left, so it gets the
        // full 10,000.00.
        lang::Currency rest = totalBill;
        for (int index : plan.partitions)
            rest -= lang::CurrencyCentsOrZero(partitionShares_.value(index));
        partitionShares_[plan.primary] = lang::GroupedAmount(rest);
    } else {
        for (const ledger::SlotWrite& write : ledger::PlaceAccountRows(plan, rows)) {
            // An index that names no row of this layout has no box to fill.
            if (!plan.Has(write.index))
                continue;
            txtAccountTransfer[write.index]->setText(write.row.accountNum);
            txtCompany[write.index]->setText(write.row.company);
            txtInvoice[write.index]->setText(write.row.invoice);
            // A null amount writes no share, which is different from a share of zero:
            // PartitionShare gives an empty text when none was remembered.
            if (!write.row.amount.isNull())
                partitionShares_[write.index] = lang::GroupedAmount(lang::CCur(write.row.amount));
        }
    }
    // Each row shows what its account owes now, by its own lines; the share the partition gave it is kept for
    // the windows that work out the partition itself.
    QMap<int, QString> accounts;
    // Collects the accounts as they now stand in the boxes, empty rows included, so this has to
    // follow the placing of the partition rows.
    for (int index : QList<int>{plan.primary} + plan.partitions)
        accounts.insert(index, txtAccountTransfer[index]->text());
    const QList<receivable::AccountBalance> balances = receivable::AccountBalancesOf(Data(), AdmissionNumber);
    // A ledger opened without an account number uses the hospital number in its place. For a row
    // already on show only the amount is written; an added one also gets its account number and
    // name, and an account without a name row gets an empty name.
    for (const ledger::AccountRowAmount& row : ledger::AccountRowAmounts(
             plan, accounts, balances, totalBill, AccountNum.trimmed().isEmpty() ? HospNum : AccountNum)) {
        txtTransferAmount[row.index]->setText(lang::GroupedAmount(row.amount));
        if (!row.added)
            continue;
        txtAccountTransfer[row.index]->setText(row.account);
        db::Recordset name = Data().Execute(ledger::AccountNameStatement(row.account));
        txtCompany[row.index]->setText(
            name.IsOpen() && !name.Eof() ? name.Fields(QStringLiteral("AccountName")).Text().trimmed() : QString());
    }
}

// Fills the receivable figures and remembers status and remarks as loaded for the later comparison
// in SaveReceivableInfo. It reads the discharge date and the total bill from their boxes, so both
// must have been filled before.
void PatientsLedgerBase::LoadReceivableInfo()
{
    {
        db::Recordset rs = Data().Execute(ledger::InvoiceNumberStatement(AdmissionNumber));
        if (rs.IsOpen() && !rs.Eof())
            txtInvoiceNumber->setText(rs.Fields(QStringLiteral("InvoiceNumber")).Text());
    }
    // A blank box becomes a null value, so CDate is never asked to read an empty text. The start
    // date of an undischarged stay is then invalid.
    const QDateTime start = ledger::StayDate(
        txtDcrDate->text().trimmed().isEmpty() ? QVariant() : QVariant(lang::CDate(txtDcrDate->text().trimmed())));
    txtStartDate->setText(ledger::DateText(start));
    // For an undischarged stay the age is taken from today's date, since there is no start date to
    // count from.
    const QString ageFrom =
        start.isValid() ? txtStartDate->text() : lang::Date().toString(QStringLiteral("MM/dd/yyyy"));
    txtAge->setText(ledger::AgeText(ModTOLV::GetAgingBucket(ageFrom)));
    txtTotalReceivable->setText(txtTotalBill->text());
    // The state of a stay without a receivable row: code "0", no remarks and the first status
    // entry. It is set before the query because the method returns early when there is no row.
    LoadedAccountStatus = QStringLiteral("0");
    LoadedRemarks.clear();
    cmbStatus->setCurrentIndex(0);
    db::Recordset rs = Data().Execute(ledger::SearchReceivableInfoStatement(AdmissionNumber));
    if (!rs.IsOpen() || rs.Eof()) {
        chkLateCharges->setChecked(false);
        chkMedAdjustment->setChecked(false);
        return;
    }
    txtLastUpdatedAR->setText(rs.Fields(QStringLiteral("LastUpdateAR")).Text());
    txtUser->setText(rs.Fields(QStringLiteral("UserName")).Text());
    const QString status = rs.Fields(QStringLiteral("AccountStatus")).Text();
    LoadedAccountStatus = status;
    LoadedRemarks = rs.Fields(QStringLiteral("Remarks")).Text();
    // The stored code is used as a position in the list: "2" selects "B.D.", while "7" or a text
    // that is no number selects nothing. LoadedAccountStatus keeps the code itself, not the
    // position, so the comparison at save time works for unknown codes too.
    bool known = false;
    const int position = status.toInt(&known);
    if (known && position >= 0 && position < cmbStatus->count())
        cmbStatus->setCurrentIndex(position);
    else
        cmbStatus->setCurrentIndex(-1); // a stored code without an entry shows no status
    txtRemarks->setText(rs.Fields(QStringLiteral("Remarks")).Text());
    // A null flag counts as not set, so CBool is not given a null to convert.
    chkLateCharges->setChecked(
        lang::CBool(rs[QStringLiteral("lateCharges")].isNull() ? QVariant(false) : rs[QStringLiteral("lateCharges")]));
    chkMedAdjustment->setChecked(
        lang::CBool(rs[QStringLiteral("isAdjust")].isNull() ? QVariant(false) : rs[QStringLiteral("isAdjust")]));
}

// Without a row both boxes are cleared; the test of found comes first, so no field is read from an
// empty result. The "Exclude PHIC " box shows isPHIC as it is stored, without turning it round,
// and StoreFlag writes it the same way.
void PatientsLedgerBase::LoadPHIC()
{
    db::Recordset rs = Data().Execute(ledger::PhicStatement(txtIDNum->text().trimmed()));
    const bool found = rs.IsOpen() && !rs.Eof();
    chkPHICOptional->setChecked(found && lang::CBool(rs[QStringLiteral("isPHIC")]));
    chkBadDebt->setChecked(found && lang::CBool(rs[QStringLiteral("BadDebt")]));
}

void PatientsLedgerBase::LoadCollectors()
{
    cboCollector->clear();
    // The blank entry at index 0 stands for no collector. It carries no data, so PickCollector
    // gets an empty code from it, and GetAccountCollector selects it when the stay has none.
    cboCollector->addItem(QString());
    db::Recordset rs = Data().Execute(ledger::CollectorsStatement());
    // Each entry keeps its collector's code as its data: a code may itself hold the " - " of the shown text.
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        const QString code = rs.Fields(QStringLiteral("CollectorID")).Text();
        cboCollector->addItem(code + QStringLiteral(" - ") + rs.Fields(QStringLiteral("Name")).Text(), code);
    }
}

// Ends in one of three states. Without a collector, index 0 is selected; an active collector is
// selected at its place in the list; an inactive one leaves the index at -1, with its text as the
// placeholder and its code in shownInactiveCollector_. LoadedCollector keeps the code for the
// comparison at save time.
void PatientsLedgerBase::GetAccountCollector(const QString& stay)
{
    db::Recordset rs = Data().Execute(ledger::AccountCollectorStatement(stay));
    QString entry;
    QString code;
    if (rs.IsOpen() && !rs.Eof() && !rs[QStringLiteral("Name")].isNull()) {
        code = rs.Fields(QStringLiteral("CollectorID")).Text();
        // Built exactly as in LoadCollectors, because findText looks for the whole text. A
        // different separator here would make an active collector look inactive.
        entry = code + QStringLiteral(" - ") + rs.Fields(QStringLiteral("Name")).Text();
    }
    // The stay's collector need not be active: an inactive one is shown in the box without joining the
    // list, so that Up and Down reach only the active collectors.
    const int found = entry.isEmpty() ? 0 : cboCollector->findText(entry);
    cboCollector->setPlaceholderText(found < 0 ? entry : QString());
    // Has to be set before PickCollector is called below, which takes the code from here when the
    // index is -1.
    shownInactiveCollector_ = found < 0 ? code : QString();
    LoadedCollector = code;
    cboCollector->setCurrentIndex(found);
    PickCollector();
}

// The collector as the user sees it: at index -1 the box has no current text, and what it shows is
// the placeholder.
QString PatientsLedgerBase::ShownCollector() const
{
    return cboCollector->currentIndex() < 0 ? cboCollector->placeholderText() : cboCollector->currentText();
}

// Turns the selection into the code that a save writes. Index -1 gives the inactive collector's
// code, so saving without touching the box keeps that collector instead of clearing it.
void PatientsLedgerBase::PickCollector()
{
    CollectorCode =
        cboCollector->currentIndex() < 0 ? shownInactiveCollector_ : cboCollector->currentData().toString().trimmed();
    txtcollectorID->setText(CollectorCode);
}

// Only disables, so it must follow ApplyLedgerRights. For an undischarged stay it switches off
// certification, receivable ledger, transaction entry and correction, voucher, listing and next
// patient, and in the older layout buttons 10 to 19 as well. The statement, the reports and
// closing are left as they were.
void PatientsLedgerBase::ApplyDischargeRule()
{
    // A ledger reopened for another stay through Next Patient is not the searcher's row: its own
    // discharge date tells.
    const bool sameStay = AdmissionNumber.trimmed() == ModTOLV::SelectedAdmissionNumber.trimmed();
    const bool discharged = sameStay ? ModTOLV::SelectedIsDischarged : !txtDcrDate->text().trimmed().isEmpty();
    if (discharged)
        return;
    for (int i : {1, 2, 3, 5, 6, 7, 8})
        cmdOptions[i]->setEnabled(false);
    if (IsOlderLayout())
        for (int i = 10; i <= 19; ++i)
            cmdOptions[i]->setEnabled(false);
    // The statement stays open to a stay not yet discharged as the statement right left it: enabling it here
    // gave the statement options to a user without that right.
    txtRemarks->setEnabled(false);
    cmbStatus->setEnabled(false);
}

// The box is built with the text "PACKAGE"; this replaces it with the stay's package, or with
// nothing when there is none.
void PatientsLedgerBase::GetPackageName()
{
    db::Recordset rs = Data().Execute(ledger::PackageStatement(txtIDNum->text()));
    txtPackage->setText(rs.IsOpen() && !rs.Eof() ? rs.Fields(QStringLiteral("Package")).Text() : QString());
}

// Asked only when late charges are opened for an out-patient stay: a row means the visit is
// consolidated with an in-patient bill.
bool PatientsLedgerBase::HasOPDAdmission()
{
    db::Recordset rs = Data().Execute(ledger::OPDAdmissionStatement(AdmissionNumber));
    return rs.IsOpen() && !rs.Eof();
}

// ---------------------------------------------------------------------------------------------
// Flags, save

void PatientsLedgerBase::FlagClicked(QCheckBox* box)
{
    // The box was enabled by the right as the ledger loaded; the right is checked again as the flag is stored, and
    // a refused click leaves the box as the stay keeps it.
    const bool set = box->isChecked();
    // Tells whether RunGuarded let the action run at all. It is set before the flag is stored, so
    // it stands for a granted right and not for a successful write.
    bool ran = false;
    rights::RunGuarded(LedgerAction(box->objectName()), QString(), [&] {
        ran = true;
        StoreFlag(box, set);
    });
    if (!ran)
        box->setChecked(!set);
}

// Each box has its own statement; bad debt and late charges also leave a log entry. Nothing here
// checks rights, so it is to be called through FlagClicked.
void PatientsLedgerBase::StoreFlag(QCheckBox* box, bool set)
{
    const QString stay = txtIDNum->text().trimmed();
    db::Connection& data = Data();
    if (box == chkBadDebt) {
        data.Execute(ledger::StayFlagStatement(QStringLiteral("BadDebt"), set, stay));
        ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode,
                                              QStringLiteral("Click Bad Debt. # ") + stay + QStringLiteral(";"));
    } else if (box == chkPHICOptional) {
        data.Execute(ledger::StayFlagStatement(QStringLiteral("isPHIC"), set, stay));
    } else if (box == chkMedAdjustment) {
        data.Execute(ledger::StayFlagStatement(QStringLiteral("isAdjust"), set, AdmissionNumber));
    } else if (box == chkLateCharges) {
        // Only opening is barred, and only for a consolidated out-patient stay; closing late
        // charges is possible at any time. The method returns before the log entry and the flag
        // are written.
        if (set && !staykind::IsInPatient(AdmissionNumber) && HasOPDAdmission()) {
            ui::MsgBox(QStringLiteral("Patient is currently consolidated with In-Patient Bill.\n"
                                      "Please unconsolidate first to proceed."),
                       ui::vbInformation, QStringLiteral("Information!"));
            chkLateCharges->setChecked(false);
            return;
        }
        data.Execute(ledger::LateChargesLogStatement(AdmissionNumber, ModTOLV::CurrentEmployeeCode, set));
        data.Execute(ledger::ReceivableOtherInfoStatement(AdmissionNumber, set));
    }
}

// Writes status, remarks and collector in one transaction and returns whether they were stored.
// The lock comes before the second read: if it came after, another workstation could still save
// between the comparison and the update.
bool PatientsLedgerBase::SaveReceivableInfo()
{
    // Status, remarks and collector are written back whole: over what another workstation saved since this
    // ledger loaded them, the save would put that clerk's values back without a word. They are held, read
    // again, and must be what was loaded. A typed text that is no status keeps the loaded one.
    const QString status = ledger::StatusCodeOf(cmbStatus->currentText()).value_or(LoadedAccountStatus);
    const QString remarks = txtRemarks->text();
    const QString collector = CollectorCode;
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        connection.LockForUpdate(QStringLiteral("Billing..tbTolvMaster"));
        // If the status was "0" at load and another clerk has since stored "1", the message says
        // "the status is '1' now, '0' then", and the error leaves the block before one of the
        // updates has run.
        const StoredReceivable now = ReadStoredReceivable(connection, AdmissionNumber);
        QStringList changed;
        if (now.status != LoadedAccountStatus)
            changed << QStringLiteral("the status is '%1' now, '%2' then").arg(now.status, LoadedAccountStatus);
        if (now.remarks != LoadedRemarks)
            changed << QStringLiteral("the remarks are \"%1\" now, \"%2\" then").arg(now.remarks, LoadedRemarks);
        if (now.collector != LoadedCollector)
            changed << QStringLiteral("the collector is '%1' now, '%2' then").arg(now.collector, LoadedCollector);
        if (!changed.isEmpty())
            throw db::Error(QStringLiteral("The receivable information of stay %1 was changed on another workstation "
                                           "since it was loaded: %2. Nothing was saved: please close the ledger and "
                                           "open it again.")
                                .arg(AdmissionNumber.trimmed(), changed.join(QStringLiteral("; "))));
        const QString employee = session::User().employeecode();
        // An empty status code goes through a statement of its own that takes no status.
        connection.Execute(status.isEmpty() ? ledger::ReceivableRefreshNullStatement(AdmissionNumber, employee)
                                            : ledger::ReceivableRefreshStatement(AdmissionNumber, status, employee));
        connection.Execute(ledger::RemarksStatement(txtIDNum->text(), remarks));
        connection.Execute(ledger::CollectorSaveStatement(collector, txtIDNum->text()));
    });
    // The remembered values move on only after a successful save. A second save from the same
    // window then compares with what the first one wrote and is not taken for a foreign change.
    if (saved) {
        LoadedAccountStatus = status;
        LoadedRemarks = remarks;
        LoadedCollector = collector;
    }
    return saved;
}

// ---------------------------------------------------------------------------------------------
// Toolbar

bool PatientsLedgerBase::RequireReceivableHeader()
{
    // False means that the ledger has been closed, so the caller must do nothing more with the
    // window. Callers test first that the target window is registered, so an unavailable one
    // neither shows the message nor closes the ledger.
    db::Recordset rs = Data().Execute(lookup::ReceivableCheckSql(AdmissionNumber));
    if (rs.IsOpen() && !rs.Eof())
        return true;
    ui::MsgBox(QString::fromLatin1(kNonArMessage), ui::vbInformation, QStringLiteral("Information!"));
    Unload();
    return false;
}

// Returns true only for a stay with a receivable row. After Yes the ledger is closed before manual
// posting opens, and after No it stays open; both return false, so the caller opens nothing
// further.
bool PatientsLedgerBase::HeaderOrManualPosting()
{
    db::Recordset rs = Data().Execute(lookup::ReceivableCheckSql(AdmissionNumber));
    if (rs.IsOpen() && !rs.Eof())
        return true;
    if (ui::MsgBox(QString::fromLatin1(kManualPostingQuestion), ui::vbQuestion | ui::vbYesNo,
                   QStringLiteral("Notification")) == ui::vbYes) {
        Unload();
        if (const openers::Command manualPosting = openers::FindCommand(QStringLiteral("mnuManualPostingSelect")))
            manualPosting();
    }
    return false;
}

void PatientsLedgerBase::mnuPromisory_Click()
{
    const openers::Command open = openers::FindCommand(QStringLiteral("frmPromisory"));
    // The command is tested first, so the user is not asked about manual posting when there is no
    // note window to open.
    if (!open || !HeaderOrManualPosting())
        return;
    open({.hospNum = HospNum,
          .admissionNumber = AdmissionNumber,
          .patientName = SalutationName,
          .address = FullAddress,
          .telNum = PatientTelNumber,
          .confinementDate = ledger::ConfinementPeriod(AdmissionDateText, DischargeDateText)});
}

// Works out the amount owed while the hourglass shows, and opens the letter after the inner block
// has ended and the hourglass with it.
void PatientsLedgerBase::mnuReminder_Click()
{
    const openers::Command open = openers::FindCommand(QStringLiteral("frmReminderLetter"));
    if (!open)
        return;
    lang::Currency amount;
    {
        ui::Hourglass busy;
        // The first row's value of one column, where a missing row and a null both count as zero,
        // so the two sums can be added without further tests.
        auto firstAmount = [](const QString& statement, const char* column) {
            db::Recordset rs = Data().Execute(statement);
            if (!rs.IsOpen() || rs.Eof())
                return lang::Currency();
            const QVariant value = rs[QString::fromLatin1(column)];
            return value.isNull() ? lang::Currency() : lang::CCur(value);
        };
        const lang::Currency hospitalBill =
            firstAmount(ledger::CompleteHospitalBillStatement(AdmissionNumber), "HospitalBillSummarized");
        // Both sums are read, but the second counts only with a positive first. A hospital bill of
        // 5,000.00 and fees of 2,000.00 give 7,000.00; a hospital bill of -300.00 with the same
        // fees stays at -300.00.
        const lang::Currency medicalFee =
            firstAmount(ledger::CompleteMedicalFeeStatement(AdmissionNumber), "MedicalFeeSummarized");
        // The doctors' fees are asked for only while the hospital's own bill is still owed.
        amount = hospitalBill > lang::Currency() ? hospitalBill + medicalFee : hospitalBill;
    }
    // The letter's name is SalutationName without its first three characters, so it depends on how
    // ledger::SalutationName builds the front of that text.
    open({.admissionNumber = AdmissionNumber,
          .patientName = ModAR::ProperCase(SalutationName.mid(3).trimmed()),
          .address = ModAR::ProperCase(AddressLine1),
          .address2 = ModAR::ProperCase(AddressLine2),
          .lastName = ModAR::ProperCase(txtPatientName[0]->text()),
          .confinementDate = ledger::ConfinementPeriod(AdmissionDateText, DischargeDateText),
          .totalBill = amount,
          .ledger = this});
}

// Runs the action of one toolbar button. The hourglass covers lookups and report preparation and
// is released before a window or a message appears. A button whose window is not registered does
// nothing.
void PatientsLedgerBase::cmdOptions_Click(int index)
{
    ui::Hourglass busy;
    // Taken before the action because the ledger is a shared window: while another window is open
    // it may be closed, or shown again for another stay. Reloading is right only while this number
    // still stands.
    const quint64 load = loads_;
    // The window of a later subsystem that a button opens, when that subsystem has registered it.
    auto window = [](const char* name) { return openers::FindCommand(QString::fromLatin1(name)); };
    switch (index) {
    case 0:
        if (const openers::Command open = window("frmStatementOfAccountOptions")) {
            busy.Release();
            open({.ledger = this});
        }
        break;
    case 1: {
        busy.Release();
        // The certification window is a shared instance too, so all six fields are set at each
        // opening; one left out would still hold the previous patient's value.
        frmCertification& certification = frmCertification::Default();
        certification.AdmissionNumber = AdmissionNumber;
        certification.Address = FullAddress;
        certification.PatientName = SalutationName;
        certification.AdmDate = AdmissionDateText;
        certification.dcrDate = DischargeDateText;
        certification.Sex = PatientSex;
        certification.Show(ui::Modal);
        break;
    }
    case 3:
    case 8:
        if (const openers::Command open = window("frmTransactionEntry"); open && RequireReceivableHeader()) {
            busy.Release();
            // The correction names the window after its form as well.
            const QString formType =
                index == 3 ? QStringLiteral("Transaction Entry") : QStringLiteral("Transaction Correction Entry");
            open({.hospNum = HospNum,
                  .admissionNumber = AdmissionNumber,
                  .formType = formType,
                  .caption = index == 8 ? formType : QString()});
            // Postings change the bill, the accounts and the receivable figures, so only these are
            // read again. The bill comes first because the other two read its total from the box.
            if (StillShowing(load)) {
                LoadConfinementBill();
                LoadAccountPartition();
                LoadReceivableInfo();
            }
        }
        break;
    case 5:
        busy.Release();
        if (const openers::Command open = window("frmRefundVoucher")) {
            open({.hospNum = HospNum,
                  .admissionNumber = AdmissionNumber,
                  .accountNum = txtAccount[0]->text().trimmed(),
                  .totalBill = lang::CentsOrVal(txtTotalBill->text())});
            // A voucher posts to the stay: the ledger shows the balance it left, which the next voucher offers.
            if (StillShowing(load)) {
                LoadConfinementBill();
                LoadAccountPartition();
                LoadReceivableInfo();
            }
        }
        break;
    case 6: {
        // The report is prepared under the hourglass and shown after its release, so the busy
        // cursor does not stay over the open report. The parameters go by position.
        const reportoutput::PreparedReport entries =
            reportoutput::Prepare(Report("ListOfAREntries.rpt"), {AdmissionNumber, ModTOLV::HospitalAddress});
        busy.Release();
        reportoutput::Show(entries, {.caption = QStringLiteral("List of AR Entries")});
        break;
    }
    case 7: {
        // Copied before the window is closed, so that the search for the next stay starts from
        // this patient whatever closing does to the members.
        const QString hospNum = HospNum;
        Unload();
        busy.Release();
        frmLookUp& lookUp = frmLookUp::Default();
        lookUp.FormType = QStringLiteral("Patient's Ledger");
        lookUp.SearchCriteria = hospNum;
        lookUp.Show(ui::Modal);
        break;
    }
    case 9:
        Unload();
        break;
    case 10:
        busy.Release();
        rights::RunGuarded(LedgerAction("cmdRecompute"), QString(), [this, load] { Recompute(load); });
        break;
    case 11:
        if (const openers::Command open = window("frmTransferAccount")) {
            busy.Release();
            open({.hospNum = HospNum, .admissionNumber = AdmissionNumber});
            // A new partition can change accounts, shares and invoices alike, so the whole ledger
            // is loaded again and not just the three parts refreshed after a posting.
            if (StillShowing(load))
                LoadPatientLedger();
        }
        break;
    case 12:
        if (const openers::Command open = window("frmPatientMasterFileInfo")) {
            busy.Release();
            open({.hospNum = HospNum});
            if (StillShowing(load))
                ShowBlocklisted();
        }
        break;
    case 13:
        // A refused save has shown its reason: no confirmation.
        busy.Release();
        if (!SaveReceivableInfo())
            break;
        ui::MsgBox(QStringLiteral("Receivable Status and Remarks info were updated."), ui::vbOKOnly,
                   QStringLiteral("Notification"));
        break;
    case 14:
        if (const openers::Command open = window("frmDiscountComputation"); open && RequireReceivableHeader()) {
            busy.Release();
            open({.hospNum = txtHospNum->text(),
                  .admissionNumber = txtIDNum->text(),
                  .accountNum = txtAccount[0]->text(),
                  .lastName = txtPatientName[0]->text(),
                  .firstName = txtPatientName[1]->text(),
                  .middleName = txtPatientName[2]->text(),
                  .room = txtRoom->text()});
        }
        break;
    case 15:
        if (const openers::Command open = window("frmPackageEntry")) {
            busy.Release();
            open({.hospNum = HospNum,
                  .admissionNumber = AdmissionNumber,
                  .accountNum = txtAccount[0]->text(),
                  .room = txtRoom->text(),
                  .sex = PatientSex});
        }
        break;
    case 16:
    case 17:
        // Entry and cancellation share one window and differ only in the form type: index 17 opens
        // the entry, 16 the cancellation.
        if (const openers::Command open = window("frmSalaryDeductionEntry"); open && HeaderOrManualPosting()) {
            busy.Release();
            open({.hospNum = HospNum,
                  .admissionNumber = AdmissionNumber,
                  .formType = index == 17 ? QStringLiteral("Salary Deduction Entry")
                                          : QStringLiteral("Salary Deduction Cancellation")});
            if (StillShowing(load)) {
                LoadConfinementBill();
                LoadAccountPartition();
                LoadReceivableInfo();
            }
        }
        break;
    case 19:
        if (const openers::Command open = window("frmLOAInfo")) {
            busy.Release();
            open({.hospNum = txtHospNum->text(),
                  .admissionNumber = txtIDNum->text(),
                  .patientName = txtPatientName[0]->text() + QStringLiteral(", ") + txtPatientName[1]->text() +
                                 QLatin1Char(' ') + txtPatientName[2]->text()});
        }
        break;
    default:
        // 2, 4 and 18 act through their drop-down menus; the others open windows not connected yet.
        break;
    }
}

// Opens the menu of button 2, 4 or 18 at the mouse pointer. For another index there is no menu,
// and for a disabled button nothing opens, so a missing right or the discharge rule holds here as
// well.
void PatientsLedgerBase::cmdOptions_ButtonDropDown(int index)
{
    QMenu* menu = index == 2    ? mnuReceivableLedger.data()
                  : index == 4  ? mnuReports.data()
                  : index == 18 ? mnuCon.data()
                                : nullptr;
    if (menu && cmdOptions[index]->isEnabled())
        menu->popup(QCursor::pos());
}

// On success the figures are reloaded before the message, so the user reads it over the new bill.
// On failure the error comes first and the reload after it; the window may have been closed while
// the error was on show, hence the test with load.
void PatientsLedgerBase::Recompute(quint64 load)
{
    ui::Hourglass busy;
    // A refused recompute is told as such; the ledger still reloads what the server holds.
    try {
        Data().Execute(ledger::RecomputeStatement(AdmissionNumber));
    } catch (const std::exception&) {
        busy.Release();
        ui::ReportError(std::current_exception());
        if (StillShowing(load))
            LoadPatientLedger();
        return;
    }
    LoadPatientLedger();
    busy.Release();
    ui::MsgBox(QStringLiteral("Patient's confinement bill has been recomputed"), ui::vbOKOnly, QString());
}

// The right already decides whether the button is visible; it is asked for again at the moment of
// use.
void PatientsLedgerBase::vkResetPartation_Click()
{
    rights::RunGuarded(LedgerAction("vkResetPartation"), QString(), [this] { ResetPartition(); });
}

// Removes the stay's partition in this order: a stay with an invoice number is refused, then the
// user confirms, then the statement runs. The invoice test reads the box filled at the last load
// and asks the database nothing. The ledger closes afterwards, so the old rows do not stay on
// show.
void PatientsLedgerBase::ResetPartition()
{
    if (!txtInvoiceNumber->text().isEmpty()) {
        ui::MsgBox(QStringLiteral(" You are not allowed to Reset Partition with invoice number !!"), ui::vbInformation,
                   QStringLiteral("Message"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to Reset Partation Account? "), ui::vbYesNo, QString()) !=
        ui::vbYes)
        return;
    // A refused reset raises its error here: no success message, and the ledger stays open.
    Data().Execute(ledger::ResetPartitionStatement(AdmissionNumber, session::User().employeecode()));
    ui::MsgBox(QStringLiteral("Reset Partition  successfully done"), ui::vbInformation, QString());
    Unload();
}

// ---------------------------------------------------------------------------------------------
// Menus

void PatientsLedgerBase::PrintReceivableLedger(const QString& kind)
{
    // The heading uses the name and address found for the hospital number on show, in capitals;
    // without a row both are left empty and the report is still printed.
    ui::Hourglass busy;
    db::Recordset rs = Data().Execute(ledger::AccountNameStatement(txtHospNum->text()));
    QString name, address;
    if (rs.IsOpen() && !rs.Eof()) {
        name = rs.Fields(QStringLiteral("Company")).Text();
        address = rs.Fields(QStringLiteral("Address")).Text();
    }
    const reportoutput::PreparedReport ledger = reportoutput::Prepare(
        Report("ReceivableLedger.rpt"), {HospNum, kind, ModTOLV::HospitalAddress, name.toUpper(), address.toUpper()});
    busy.Release();
    reportoutput::Show(ledger, {.caption = QStringLiteral("Receivable Ledger")});
}

void PatientsLedgerBase::PrintRoomHistory()
{
    ui::Hourglass busy;
    const reportoutput::PreparedReport history =
        reportoutput::Prepare(Report("HistoryOfRoomAccomodation.rpt"), {AdmissionNumber, SalutationName});
    busy.Release();
    reportoutput::Show(history, {.caption = QStringLiteral("History Of Room Accomodation")});
}

// Prepares the main report first and then its two subreports on the same object, all before it is
// shown. The "Exams" subreport takes the admission number twice, as first and third parameter,
// because its parameters go by position.
void PatientsLedgerBase::PrintPatientInformation()
{
    ui::Hourglass busy;
    const reportoutput::PreparedReport information =
        reportoutput::Prepare(Report("PatientInformation.rpt"), {AdmissionNumber, ModTOLV::HospitalAddress});
    reportoutput::PrepareSubreport(information, QStringLiteral("Diagnosis"), {AdmissionNumber});
    const QString name = txtPatientName[0]->text() + QStringLiteral(", ") + txtPatientName[1]->text() +
                         QLatin1Char(' ') + txtPatientName[2]->text();
    reportoutput::PrepareSubreport(information, QStringLiteral("Exams"),
                                   {AdmissionNumber, name, AdmissionNumber, HospNum});
    busy.Release();
    reportoutput::Show(information, {.caption = QStringLiteral("Patient Information")});
}

void PatientsLedgerBase::PrintAccountHistory()
{
    reportoutput::Show(reportoutput::Prepare(Report("AccountNumHistory.rpt"), {AdmissionNumber, SalutationName}),
                       {.caption = QStringLiteral("Update Account History")});
}

void PatientsLedgerBase::PrintHBPS()
{
    ui::Hourglass busy;
    const reportoutput::PreparedReport sheet =
        reportoutput::Prepare(Report("HBPSCommunication.rpt"), {AdmissionNumber, ModTOLV::HospitalAddress});
    busy.Release();
    reportoutput::Show(sheet, {.caption = QStringLiteral("Patient's Hospital Bill Processing Sheet")});
}

// Repeats the two last access steps of a load without reading the stay again, and in the same
// order, so that rights which have just been read do not enable what an undischarged stay must not
// offer.
void PatientsLedgerBase::ApplyRights()
{
    ledger::ApplyLedgerRights(session::User().employeecode(), QStringLiteral("3"));
    ApplyDischargeRule();
}

void PatientsLedgerBase::mnuStandBy_Click()
{
    frmStandBy::Default().Show(ui::Modal);
}

// ---------------------------------------------------------------------------------------------
// LedgerView

QString PatientsLedgerBase::BoxText(const ui::ControlArray<QLineEdit>& boxes, int index) const
{
    // Gives an empty text for a closed ledger or an index this layout does not have, so callers
    // can ask either layout for the same indexes.
    return IsLoaded() && boxes.Contains(index) ? boxes[index]->text() : QString();
}

QString PatientsLedgerBase::BillingDate() const
{
    return IsLoaded() && txtBillingDate ? txtBillingDate->text() : QString();
}

// The boxes are read only while the window is loaded. The empty text at the end serves a value
// outside the listed ones.
QString PatientsLedgerBase::Bill(ledger::BillBox box) const
{
    if (!IsLoaded())
        return {};
    switch (box) {
    case ledger::BillBox::TotalHospBill:
        return txtTotalHospBill->text();
    case ledger::BillBox::TotalMedicare:
        return txtTotalMedicare->text();
    case ledger::BillBox::ProfFee:
        return txtProfFee->text();
    case ledger::BillBox::TotalPayment:
        return txttotalpayment->text();
    case ledger::BillBox::TotalBill:
        return txtTotalBill->text();
    }
    return {};
}

QString PatientsLedgerBase::AccountTransfer(int index) const
{
    return BoxText(txtAccountTransfer, index);
}
QString PatientsLedgerBase::Company(int index) const
{
    return BoxText(txtCompany, index);
}
// The share the partition gave the row, as a grouped text, or an empty text when none was
// remembered. It comes from partitionShares_ and not from a box, so it can differ from
// TransferAmount, which shows what the account owes now.
QString PatientsLedgerBase::PartitionShare(int index) const
{
    return partitionShares_.value(index);
}

QString PatientsLedgerBase::TransferAmount(int index) const
{
    return BoxText(txtTransferAmount, index);
}
QString PatientsLedgerBase::Invoice(int index) const
{
    return BoxText(txtInvoice, index);
}

// ---------------------------------------------------------------------------------------------

namespace ledger {

// Gives the one shared window of a layout, so repeated calls with the same name return the same
// object. A name other than "frmPatientsLedger" gives the V1 window.
PatientsLedgerBase& LedgerWindow(const QString& layout)
{
    if (layout == QLatin1String("frmPatientsLedger"))
        return frmPatientsLedger::Default();
    return frmPatientsLedgerV1::Default();
}

// The three numbers must be in place before Show, because the load that fills the window reads
// them. The account number may be blank; LoadAccountPartition then uses the hospital number.
void ShowLedger(const QString& layout, const QString& hospNum, const QString& admissionNumber,
                const QString& accountNum)
{
    PatientsLedgerBase& window = LedgerWindow(layout);
    window.HospNum = hospNum;
    window.AdmissionNumber = admissionNumber;
    window.AccountNum = accountNum;
    window.Show(ui::Modal);
}

// Gives other windows access to the ledger on show, or null when the window of the current layout
// is not loaded. The pointer is to the shared window, so the caller does not own it and should ask
// again instead of keeping it.
LedgerView* OpenLedger()
{
    PatientsLedgerBase& window = LedgerWindow(ModTOLV::LedgerLayout(ModTOLV::ActivatePartitionV2));
    return window.IsLoaded() ? &window : nullptr;
}

// Switches the controls of the loaded ledger by the employee's rights row and does nothing when no
// ledger is loaded. Controls not named here keep their state. It knows nothing of the discharge,
// so the callers in this window let ApplyDischargeRule follow.
void ApplyLedgerRights(const QString& employeeCode, const QString& formType)
{
    Q_UNUSED(formType); // the ledger's rights are always those of the receivables application
    PatientsLedgerBase& w = LedgerWindow(ModTOLV::LedgerLayout(ModTOLV::ActivatePartitionV2));
    if (!w.IsLoaded())
        return;
    // The row is read once, and the lambda below asks it for each column. Buttons 3 and 14,
    // transaction entry and discount, share the column "UpdateBill".
    const rights::Row row = rights::Row::Read(employeeCode);
    auto right = [&](const char* column) { return row.Holds(QString::fromLatin1(column)); };
    w.cmdOptions[10]->setEnabled(right("RecomputeBill"));
    w.cmdOptions[0]->setEnabled(right("SOA"));
    w.cmdOptions[3]->setEnabled(right("UpdateBill"));
    w.cmdOptions[14]->setEnabled(right("UpdateBill"));
    w.cmdOptions[4]->setEnabled(right("Reports"));
    w.cmdOptions[8]->setEnabled(right("AdjustBill"));
    w.cmdOptions[11]->setEnabled(right("PartitionAccount"));
    // The refund voucher spends the stay's credit: its command needs the payment-allocation right.
    w.cmdOptions[5]->setEnabled(right("Allocation"));
    w.vkResetPartation->setVisible(right("ResetPartation"));
    w.chkPHICOptional->setEnabled(right("ExcludePhic"));
    w.chkBadDebt->setEnabled(right("BadDebt"));
    w.chkMedAdjustment->setEnabled(right("MedicareAdjustment"));
    w.chkLateCharges->setEnabled(right("OpenLateCharge"));
}

} // namespace ledger
