/*
 * Runs the window that lists, posts, prints and exports doctors' disbursements on a detailed, a
 * card and a check tab. ApplyMode loads the window and sets ReportType, and that number later
 * decides what the view buttons do. The card and check tabs work in two steps: generating a list
 * remembers its period and class and ties a line to each row, and posting then gathers the rows
 * still in the grid. Changes run inside session::SaveInTransaction, which a refusal leaves by
 * throwing SaveAbandoned, and PostingDone holds the outcome. Reports are a file name with
 * positional parameters, prepared and then shown.
 */
#include "doctors/frmPerDoctorPerOR.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/frmMain.h"
#include "doctors/DiskExports.h"
#include "lookup/ctlGrid.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/FileSystemObject.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/report/Report.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using disbursement::PatientClass;

namespace {

// Column numbers of the card and check grids. They start at 1 because column 0 has no heading or
// data. kListColumns comes last and so equals 15: fourteen data columns and column 0. The widths
// and headers in initGrid follow this order, so a column added here needs an entry at the same
// place in both.
enum ListColumn {
    colTransDate = 1,
    colBankAccount,
    colDocID,
    colDoctorName,
    colPxID,
    colPxName,
    colAmount,
    colWTaxRate,
    colWTaxAmount,
    colRate,
    colNetAmount,
    colPaidDate,
    colClearing,
    colRemarks,
    kListColumns
};

const char* const kCaption = "P. S. Disbursements";
// Shown when a card or check list has no lines to post, and when a remittance date found no posted
// header to go on.
const char* const kUpdateFailed = "An error occurred while updating the charges!";

// A database null gives an empty cell, so a missing amount can be told from a zero, which is still
// formatted.
QString money(const QVariant& value)
{
    return value.isNull() ? QString() : lang::GroupedAmount(value);
}

// A rate as the lists show it: two decimals and no leading zero (.50).
QString rate(const QVariant& value)
{
    if (value.isNull())
        return {};
    // The C locale keeps the decimal sign a dot on every workstation, which the two prefix tests
    // below rely on. 0.5 becomes "0.50" and is shown as .50, -0.5 becomes "-0.50" and is shown as
    // -.50, and 12 stays 12.00.
    QString text = QLocale::c().toString(value.toDouble(), 'f', 2); // not money: a rate
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString dateCell(const QVariant& value)
{
    return value.isNull() ? QString() : value.toDateTime().toString(QStringLiteral("MM/dd/yyyy"));
}

// The object name set here is also a lookup key: BuildControls finds its two tax options again by
// it.
QRadioButton* option(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog Qt lets Enter press an auto-default button. Enter has other work here, moving on
    // from a date picker and looking up a doctor, so the buttons must not take it.
    b->setAutoDefault(false);
    return b;
}

// Moving the items into the box has an effect beyond looks: Qt makes radio buttons of one parent
// exclude each other, so each frame becomes a choice of its own. Options have to be framed before
// one is checked, or checking it would clear the choice of another group still sharing the page.
QGroupBox* frame(const char* name, const QString& caption, QWidget* parent, std::initializer_list<QWidget*> items)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* layout = new QHBoxLayout(box);
    for (QWidget* item : items) {
        item->setParent(box);
        layout->addWidget(item);
    }
    return box;
}

// A list tab's top row: its period, the two pickers with their labels, then the tab's choices.
void topRow(QWidget* page, QVBoxLayout* layout, ui::DatePicker* start, ui::DatePicker* end,
            std::initializer_list<QWidget*> choices)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Report Date:"), page));
    row->addWidget(start);
    row->addWidget(new QLabel(QStringLiteral("to"), page));
    row->addWidget(end);
    for (QWidget* choice : choices)
        row->addWidget(choice);
    row->addStretch();
    layout->addLayout(row);
}

// A list tab's "Group Type" frame, never shown, with its "None" option chosen.
QGroupBox* hiddenGroupType(const char* name, QWidget* page, QRadioButton* none, QRadioButton* second,
                           QRadioButton* third)
{
    // The box starts hidden with "None" chosen, so a tab whose frame stays hidden prints
    // ungrouped. ApplyMode shows the card and check frames in mode 2, where the grouping can then
    // be chosen.
    auto* box = frame(name, QStringLiteral("Group Type"), page, {none, second, third});
    none->setChecked(true);
    box->hide();
    return box;
}

ctlGrid* listGrid(const char* name, QWidget* page, QVBoxLayout* layout)
{
    auto* grid = new ctlGrid(page);
    grid->setObjectName(QString::fromLatin1(name));
    // The stretch factor gives the grid the page's spare height, and the rows above and below keep
    // their natural size.
    layout->addWidget(grid, 1);
    return grid;
}

// The patient class and copy options of a list tab, each group in its frame: "In - Patient" chosen and
// "Out - Patient" disabled, "ALL" chosen. Options are chosen once framed, as options of one parent exclude
// each other.
struct TabChoices {
    QRadioButton *in, *out, *local, *bank, *all;
    QGroupBox *classes, *copies;
};
// The names are taken by position: in-patient, out-patient, local copy, bank copy, all. The frame
// of the classes gets an empty object name, while the frame of the copies is named by the caller.
TabChoices tabChoices(QWidget* page, const char* const (&names)[5], const char* copyFrame)
{
    TabChoices c{option(names[0], QStringLiteral("In - Patient"), page),
                 option(names[1], QStringLiteral("Out - Patient"), page),
                 option(names[2], QStringLiteral("LOCAL COPY"), page),
                 option(names[3], QStringLiteral("BANK COPY"), page),
                 option(names[4], QStringLiteral("ALL"), page),
                 nullptr,
                 nullptr};
    c.classes = frame("", QString(), page, {c.in, c.out});
    c.copies = frame(copyFrame, QString(), page, {c.local, c.bank, c.all});
    c.out->setEnabled(false);
    c.in->setChecked(true);
    c.all->setChecked(true);
    return c;
}

// The employee code identifies the clerk in postings, unpostings and the remittance log. The
// reports print the name from userName() instead.
QString user()
{
    return session::User().employeecode();
}

QString userName()
{
    return session::User().employeename();
}

} // namespace

void frmPerDoctorPerOR::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    SSTab1 = new ui::TabbedDialog(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(SSTab1);
    // The control arrays are emptied before the tabs fill them. Picker indexes are shared by the
    // whole window: 0 and 1 are the detailed period, 2 and 3 the card period, 4 and 5 the check
    // period, and 6 the remittance date.
    dtpReportDate.Clear();
    optReportOption.Clear();
    optOptions.Clear();
    buildDetailedTab(SSTab1->AddTab(QStringLiteral("DETAILED")));
    buildCardTab(SSTab1->AddTab(QStringLiteral("Card")));
    buildCheckTab(SSTab1->AddTab(QStringLiteral("Check")));
    // The tax criterion the reports read; its frame is never shown.
    auto* fraCriteria = frame("fraCriteria", QStringLiteral("Report Criteria"), this,
                              {option("optOptions0", QStringLiteral("With Tax"), this),
                               option("optOptions1", QStringLiteral("Without Tax"), this)});
    // The two options were created inside the argument list, so no variable holds them. They are
    // found through the frame because frame() has made it their parent.
    optOptions.Add(0, fraCriteria->findChild<QRadioButton*>(QStringLiteral("optOptions0")));
    optOptions.Add(1, fraCriteria->findChild<QRadioButton*>(QStringLiteral("optOptions1")));
    // With the frame disabled and hidden the clerk cannot change this choice, so the reports that
    // read it are told "W".
    optOptions[0]->setChecked(true);
    fraCriteria->setEnabled(false);
    fraCriteria->hide();

    // This must follow the three build calls, which add pickers 0 to 6 between them; an index not
    // yet added would have no picker to name or filter.
    for (int i = 0; i <= 6; ++i) {
        ui::DatePicker* picker = dtpReportDate[i];
        picker->setObjectName(QStringLiteral("dtpReportDate%1").arg(i));
        // Enter, key 13, moves the focus to the next control and is swallowed by returning 0. Any
        // other key is returned unchanged and reaches the picker.
        ui::SetKeyFilter(picker, [picker](int key) {
            if (key != 13)
                return key;
            picker->nextInFocusChain()->setFocus(Qt::TabFocusReason);
            return 0;
        });
    }
    // The handler takes the key by reference and sets it to 0 when it has used it, so the value
    // returned here tells the filter whether the key still counts.
    ui::SetKeyFilter(txtDoctorID, [this](int key) {
        txtDoctorID_KeyPress(key);
        return key;
    });
    // The clicked signal comes from the clerk's click and not from setChecked, so the choices made
    // by ApplyMode do not run patientClassClicked. ApplyMode therefore sets the frames that go
    // with them itself.
    for (QRadioButton* patientOption : {optInPatient.data(), optOutPatient.data(), optCash.data(), optAR.data()})
        ui::Connect(patientOption, &QRadioButton::clicked, this,
                    [this, patientOption] { patientClassClicked(patientOption); });
    // The reports pass on whatever stands in txtDoctorID, even with "All Doctors" chosen. Without
    // this clearing, a doctor looked up earlier would still be sent as the report's doctor
    // parameter.
    ui::Connect(optReportOption[2], &QRadioButton::clicked, this, [this] {
        txtDoctorID->clear();
        txtDoctorName->clear();
    });
    ui::Connect(cmdGenerate, &QPushButton::clicked, this, [this] { cmdGenerate_Click(); });
    ui::Connect(cmdGenerateCheck, &QPushButton::clicked, this, [this] { cmdGenerateCheck_Click(); });
    ui::Connect(cmdOption3, &QPushButton::clicked, this, [this] { cmdOption3_Click(); });
    ui::Connect(cmdExcude, &QPushButton::clicked, this, [this] { cmdExcude_Click(); });
    ui::Connect(cmdCardPost, &QPushButton::clicked, this, [this] { cmdCardPost_Click(); });
    ui::Connect(cmdPostCheck, &QPushButton::clicked, this, [this] { cmdPostCheck_Click(); });
    ui::Connect(cmdPost, &QPushButton::clicked, this, [this] { cmdPost_Click(); });
    ui::Connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    ui::Connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    ui::Connect(cmdViewCard, &QPushButton::clicked, this, [this] { cmdViewCard_Click(); });
    ui::Connect(cmdCheckView, &QPushButton::clicked, this, [this] { cmdCheckView_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    SetCancelButton(cmdCancel);
    SetSizeTwips(16500, 8200);
}

// Builds the tab used in every mode. It creates the frames of all modes at once and leaves those
// that depend on the mode hidden; ApplyMode then shows the ones its mode needs. Controls that
// ApplyMode or the reports touch are kept in members, the rest belong only to their Qt parent.
void frmPerDoctorPerOR::buildDetailedTab(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    dtpReportDate.Add(0, new ui::DatePicker(page));
    dtpReportDate.Add(1, new ui::DatePicker(page));
    Label2 = new QLabel(QStringLiteral("to"), page);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Report Date:"), page));
    dates->addWidget(dtpReportDate[0]);
    dates->addWidget(Label2);
    dates->addWidget(dtpReportDate[1]);
    dates->addStretch();
    grid->addLayout(dates, 0, 0, 1, 2);

    optInPatient = option("optInPatient", QStringLiteral("In - Patient"), page);
    optOutPatient = option("optOutPatient", QStringLiteral("Out - Patient"), page);
    optCash = option("optCash", QStringLiteral("Cash Patient"), page);
    optAR = option("optAR", QStringLiteral("AR Patient"), page);
    auto* classes = frame("fraPatientClass", QString(), page, {optInPatient, optOutPatient, optCash, optAR});
    // Checked only now that the four options share their own frame. Checked earlier, it could be
    // cleared again by another option checked on the same page.
    optInPatient->setChecked(true);
    grid->addWidget(classes, 1, 0, 1, 2);

    Frame3 = new QGroupBox(QStringLiteral("Report Options"), page);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* options = new QGridLayout(Frame3);
    optReportOption.Add(2, option("optReportOption2", QStringLiteral("All Doctors"), Frame3));
    optReportOption.Add(3, option("optReportOption3", QStringLiteral("Per Doctor"), Frame3));
    optReportOption[2]->setChecked(true);
    txtDoctorID = new QLineEdit(Frame3);
    ui::NoColumn(txtDoctorID); // the doctor whose fees are listed
    txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
    txtDoctorName = new QLineEdit(Frame3);
    txtDoctorName->setObjectName(QStringLiteral("txtDoctorName"));
    txtDoctorName->setReadOnly(true);
    // The doctor options and the copy options both live in Frame3 but are separate choices, so
    // each group gets a plain widget as parent. The doctor options are moved out before optAll is
    // checked; as siblings, checking optAll would clear "All Doctors".
    auto* doctorChoice = new QWidget(Frame3);
    auto* doctorLayout = new QHBoxLayout(doctorChoice);
    doctorLayout->setContentsMargins(0, 0, 0, 0);
    doctorLayout->addWidget(optReportOption[2]);
    doctorLayout->addWidget(optReportOption[3]);
    optLocal = option("optLocal", QStringLiteral("LOCAL COPY"), Frame3);
    optBank = option("optBank", QStringLiteral("BANK COPY"), Frame3);
    optAll = option("optAll", QStringLiteral("ALL"), Frame3);
    optAll->setChecked(true);
    auto* copyChoice = new QWidget(Frame3);
    auto* copyLayout = new QHBoxLayout(copyChoice);
    copyLayout->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* copy : {optLocal.data(), optBank.data(), optAll.data()})
        copyLayout->addWidget(copy);
    options->addWidget(doctorChoice, 0, 0, 1, 2);
    options->addWidget(txtDoctorID, 1, 0);
    options->addWidget(txtDoctorName, 1, 1);
    options->addWidget(copyChoice, 2, 0, 1, 2);
    grid->addWidget(Frame3, 2, 0, 1, 2);

    optDetailed = option("optDetailed", QStringLiteral("Detailed"), page);
    optSummary = option("optSummary", QStringLiteral("Summary"), page);
    fraReportType = frame("fraReportType", QStringLiteral("Report Type"), page, {optDetailed, optSummary});
    optSummary->setChecked(true);
    optCashNone = option("optCashNone", QStringLiteral("None"), page);
    optGroupWTax = option("optGroupWTax", QStringLiteral("by WTax"), page);
    optGroupDate = option("optGroupDate", QStringLiteral("by Day"), page);
    fraGroupType = frame("fraGroupType", QStringLiteral("Group Type"), page, {optCashNone, optGroupWTax, optGroupDate});
    optCashNone->setChecked(true);
    optCC = option("optCC", QStringLiteral("Cash"), page);
    optCheck = option("optCheck", QStringLiteral("Check"), page);
    optCard = option("optCard", QStringLiteral("Card"), page);
    fraTransType = frame("fraTransType", QStringLiteral("Transaction Type"), page, {optCC, optCheck, optCard});
    optCC->setChecked(true);
    // Picker 6 is the odd one out: a single date, the day of remittance, that cmdUpdate_Click
    // writes to the posting of the period in pickers 0 and 1.
    dtpReportDate.Add(6, new ui::DatePicker(page));
    cmdUpdate = button("cmdUpdate", QStringLiteral("&Update"), page);
    Frame10 = frame("Frame10", QStringLiteral("Remittance Date"), page, {dtpReportDate[6], cmdUpdate});
    // A widget hidden explicitly stays hidden when its parent is shown, so these frames wait for
    // ApplyMode to show them.
    for (QGroupBox* box : {fraReportType.data(), fraGroupType.data(), fraTransType.data(), Frame10.data()})
        box->hide();
    grid->addWidget(fraReportType, 3, 0);
    grid->addWidget(fraGroupType, 3, 1);
    grid->addWidget(fraTransType, 4, 0);
    grid->addWidget(Frame10, 4, 1);

    chkCheck = new QCheckBox(QStringLiteral("Check Transaction"), page);
    chkCheck->setObjectName(QStringLiteral("chkCheck"));
    chkCheck->hide();
    grid->addWidget(chkCheck, 5, 0);
    auto* reminder = new QLabel(QStringLiteral("Reminder: Be sure to post the final doctor's disbursement for "
                                               "accounting                              purposes."),
                                page);
    reminder->setObjectName(QStringLiteral("Label3_2"));
    reminder->setWordWrap(true);
    grid->addWidget(reminder, 6, 0, 1, 2);
    cmdView = button("cmdView", QStringLiteral("&View Report"), page);
    cmdPost = button("cmdPost", QStringLiteral("&Post Final Report"), page);
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"), page);
    grid->addLayout(ui::ButtonRow({cmdView, cmdPost, cmdCancel}), 7, 0, 1, 2);
    grid->setRowStretch(8, 1);
}

// Builds the card list's tab around the helpers it shares with the check tab. The radio buttons
// made by tabChoices are copied into members because listReport and refreshList read them later.
void frmPerDoctorPerOR::buildCardTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    dtpReportDate.Add(2, new ui::DatePicker(page));
    dtpReportDate.Add(3, new ui::DatePicker(page));
    const TabChoices choices = tabChoices(
        page, {"optInPatientCard", "OptOutPatientCard", "optCardLocal", "optCardBank", "optCardAll"}, "fraCardCopy");
    optInPatientCard = choices.in;
    OptOutPatientCard = choices.out;
    optCardLocal = choices.local;
    optCardBank = choices.bank;
    optCardAll = choices.all;
    Option1 = option("Option1", QStringLiteral("None"), page);
    optCardDate = option("optCardDate", QStringLiteral("by Day"), page);
    optCardWTax = option("optCardWTax", QStringLiteral("by WTax"), page);
    fraCard = hiddenGroupType("fraCard", page, Option1, optCardDate, optCardWTax);
    topRow(page, layout, dtpReportDate[2], dtpReportDate[3], {choices.classes, choices.copies, fraCard});
    ctlCard = listGrid("ctlCard", page, layout);
    auto* reminder = new QLabel(QStringLiteral("Reminder: Be sure to post the final doctor's fee for accounting "
                                               "purposes. Both Local and Bank Copy will be automatically saved upon "
                                               "posting the card transactions."),
                                page);
    reminder->setObjectName(QStringLiteral("Label3_1"));
    reminder->setWordWrap(true);
    layout->addWidget(reminder);
    cmdGenerate = button("cmdGenerate", QStringLiteral("Generate"), page);
    cmdOption3 = button("cmdOption3", QStringLiteral("&Exclude Row"), page);
    cmdCardPost = button("cmdCardPost", QStringLiteral("&Post Card Transaction"), page);
    cmdViewCard = button("cmdViewCard", QStringLiteral("&View Posted Transaction"), page);
    ui::AddButtonRow(layout, {cmdGenerate, cmdOption3, cmdCardPost, cmdViewCard});
}

// The counterpart of buildCardTab, with pickers 4 and 5. The two tabs must keep the same set of
// choices, since refreshList, postList and listReport serve both and only switch between the
// members by a flag.
void frmPerDoctorPerOR::buildCheckTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    dtpReportDate.Add(4, new ui::DatePicker(page));
    dtpReportDate.Add(5, new ui::DatePicker(page));
    const TabChoices choices = tabChoices(
        page, {"optInPatientCheck", "optOutPatientCheck", "optLocalCheck", "optBankCheck", "optAllCheck"}, "Frame5");
    optInPatientCheck = choices.in;
    optOutPatientCheck = choices.out;
    optLocalCheck = choices.local;
    optBankCheck = choices.bank;
    optAllCheck = choices.all;
    // The copy frame is kept in a member on this tab because ApplyMode hides it in modes 3 and 4.
    Frame5 = choices.copies;
    Option2 = option("Option2", QStringLiteral("None"), page);
    optCheckWTax = option("optCheckWTax", QStringLiteral("by WTax"), page);
    optCheckDate = option("optCheckDate", QStringLiteral("by Day"), page);
    fraCheck = hiddenGroupType("fraCheck", page, Option2, optCheckWTax, optCheckDate);
    chkDateCheck = new QCheckBox(QStringLiteral("Group by Check Date"), page);
    chkDateCheck->setObjectName(QStringLiteral("chkDateCheck"));
    chkDateCheck->hide();
    topRow(page, layout, dtpReportDate[4], dtpReportDate[5], {choices.classes, Frame5, fraCheck, chkDateCheck});
    ctlCheck = listGrid("ctlCheck", page, layout);
    cmdGenerateCheck = button("cmdGenerateCheck", QStringLiteral("Generate"), page);
    cmdExcude = button("cmdExcude", QStringLiteral("&Exclude Row"), page);
    cmdPostCheck = button("cmdPostCheck", QStringLiteral("&Post Check Transaction"), page);
    cmdCheckView = button("cmdCheckView", QStringLiteral("&View Posted Transaction"), page);
    ui::AddButtonRow(layout, {cmdGenerateCheck, cmdExcude, cmdPostCheck, cmdCheckView});
}

// All seven pickers start at today, so a period is one day until the clerk widens it. The grids
// get their headings here, before any list is generated.
void frmPerDoctorPerOR::Form_Load()
{
    const QDate today = lang::Date();
    for (int i = 0; i <= 6; ++i)
        dtpReportDate[i]->SetValue(today);
    SSTab1->SetTab(TabDetailed);
    InitCashGrid();
    InitCheckGrid();
}

// Turns the one window into one of eight tasks. ReportType is the mode number itself and is read
// by the view buttons, by the report builders and by patientClassClicked. A mode outside 1 to 8
// only loads the window and leaves ReportType as it was.
void frmPerDoctorPerOR::ApplyMode(int mode)
{
    // The controls changed below have to exist first, so loading comes before anything else.
    Load();
    // Used by the modes that work from the detailed tab alone. With both list tabs off, their
    // buttons need no case for modes 5 to 8.
    auto tabsOff = [this] {
        SSTab1->SetTabEnabled(TabCard, false);
        SSTab1->SetTabEnabled(TabCheck, false);
    };
    switch (mode) {
    case 1:
        ReportType = 1;
        optGroupWTax->setEnabled(false);
        fraGroupType->show();
        break;
    // The summary mode is the one that opens the grouping frames on all three tabs, and listReport
    // looks at the tax grouping in this mode only.
    case 2:
        ReportType = 2;
        fraCheck->show();
        fraCard->show();
        fraGroupType->show();
        break;
    case 3:
    case 4: {
        // Exporting and supporting copies share their set-up and differ in the caption and in
        // ReportType. Generating and posting are switched off, and the view buttons of the list
        // tabs take the export's name, since in these modes they write files.
        const QString caption = mode == 3 ? QStringLiteral("Export File") : QStringLiteral("Generate Supporting Copy");
        ReportType = mode;
        Frame3->setEnabled(false);
        cmdGenerate->setEnabled(false);
        cmdCardPost->setEnabled(false);
        cmdViewCard->setText(caption);
        cmdPostCheck->setEnabled(false);
        cmdGenerateCheck->setEnabled(false);
        Frame5->hide();
        cmdCheckView->setText(caption);
        cmdPost->hide();
        break;
    }
    case 5:
        // Posted transactions are viewed for a single date, so the second picker and its "to" are
        // hidden. DetailedReport matches this by sending the first date as both start and end.
        tabsOff();
        optGroupDate->hide();
        cmdPost->hide();
        Label2->hide();
        dtpReportDate[1]->hide();
        ReportType = 5;
        fraReportType->show();
        break;
    case 6:
        // The view for accounting adds the transaction type and the remittance frame. Both
        // cmdUpdate_Click and the report read the type, so the date is set on the same kind of
        // posting that the report shows.
        cmdPost->hide();
        ReportType = 6;
        fraReportType->show();
        tabsOff();
        fraTransType->show();
        optInPatient->setChecked(true);
        fraGroupType->show();
        optGroupDate->setEnabled(false);
        Frame10->show();
        break;
    case 7:
        // In this mode the view button changes data: cmdView_Click calls UnpostDisbursement. The
        // check box is shown because it takes part in choosing which kind of posting is undone.
        fraGroupType->hide();
        cmdPost->hide();
        tabsOff();
        chkCheck->show();
        cmdView->setText(QStringLiteral("Unpost Transaction"));
        ReportType = 7;
        break;
    case 8:
        // The local copy belongs to one doctor, so "Per Doctor" is chosen and "All Doctors"
        // disabled. The copy is fixed to local in the same way, and DetailedReport sets copy 1
        // itself.
        ReportType = 8;
        cmdPost->show();
        optAll->setEnabled(false);
        optBank->setEnabled(false);
        optLocal->setChecked(true);
        optReportOption[2]->setEnabled(false);
        optReportOption[3]->setChecked(true);
        tabsOff();
        fraTransType->show();
        optInPatient->setChecked(true);
        optGroupDate->setEnabled(false);
        break;
    default:
        break;
    }
}

// Keeps the check box and the transaction type in step with the class clicked. The transaction
// type is offered for in-patients, and clicking that class brings the frame back in mode 6 only;
// the other three classes hide it.
void frmPerDoctorPerOR::patientClassClicked(QRadioButton* clicked)
{
    if (clicked == optAR || clicked == optCash) {
        chkCheck->setEnabled(false);
        fraTransType->hide();
    } else if (clicked == optOutPatient) {
        chkCheck->setEnabled(true);
        fraTransType->hide();
    } else if (clicked == optInPatient && ReportType == 6) {
        chkCheck->setEnabled(true);
        fraTransType->show();
    }
}

// Enter looks up the typed text and fills in the doctor's code and name, or empties both fields
// when nothing is chosen. The name box is for display: the reports and the posting read the code.
void frmPerDoctorPerOR::txtDoctorID_KeyPress(int& keyAscii)
{
    components::clsCodeSearch& search = session::CodeSearch();
    search.SearchMode = true;
    if (keyAscii != 13)
        return;
    // Zeroing the key marks Enter as used, so the filter that called this does not pass it on to
    // the edit box.
    keyAscii = 0;
    QString criteria = txtDoctorID->text();
    if (search.SearchListing(criteria, 1)) {
        components::CodeRecord& doctor = search.DoctorRecord();
        txtDoctorID->setText(doctor.ResultCode);
        txtDoctorName->setText("DR. " + doctor.LastName() + ", " + doctor.FirstName());
    } else {
        txtDoctorID->clear();
        txtDoctorName->clear();
    }
}

// ---- The card and check lists ----

void frmPerDoctorPerOR::initGrid(ctlGrid* grid, bool check)
{
    // One width for each column number, column 0 first. The array is sized by kListColumns, so an
    // extra width does not compile, but a missing one would become 0 without any message.
    static const int widths[kListColumns] = {250, 1500, 1500, 1000, 3500, 1000, 3500, 1300,
                                             500, 1300, 1300, 1600, 1500, 500,  1700};
    const QStringList headers{QString(),
                              QStringLiteral("Trans. Date"),
                              QStringLiteral("Bank Acct"),
                              QStringLiteral("Doc ID"),
                              QStringLiteral("Doctor Name"),
                              QStringLiteral("Px ID"),
                              QStringLiteral("Px Name"),
                              QStringLiteral("Amount"),
                              QStringLiteral("WTax %"),
                              QStringLiteral("WTax Amt"),
                              check ? QStringLiteral("Check %") : QStringLiteral("Card %"),
                              QStringLiteral("Net Amount"),
                              check ? QStringLiteral("Check Date") : QStringLiteral("Card Date"),
                              QStringLiteral("Days of Clearing"),
                              QStringLiteral("Remarks")};
    grid->SetCols(kListColumns);
    for (int c = 0; c < kListColumns; ++c)
        grid->SetColWidth(c, widths[c]);
    // Starts at 1 because column 0 has no heading. The columns are locked so that the grid shows
    // the list as it was read; lines leave it by whole rows, through excludeRow.
    for (int c = 1; c < kListColumns; ++c) {
        grid->SetText(0, c, headers[c]);
        grid->SetColumnLock(c, true);
    }
}

void frmPerDoctorPerOR::InitCashGrid()
{
    initGrid(ctlCard, false);
}

void frmPerDoctorPerOR::InitCheckGrid()
{
    initGrid(ctlCheck, true);
}

// Empties both grids, whichever list is being generated, down to the heading and one blank row. A
// card list on screen is therefore gone once a check list is generated, and has to be generated
// again before it can be posted.
void frmPerDoctorPerOR::Clear_Values()
{
    for (ctlGrid* grid : {ctlCheck.data(), ctlCard.data()}) {
        grid->SetRows(2);
        grid->SetRow(1);
        for (int c = 1; c < grid->Cols(); ++c)
            grid->SetText(1, c, QString());
        // The row's data must go as well as its text, because postList reads the data and would
        // otherwise post a line no longer visible.
        grid->SetRowData(1, QVariant());
    }
}

void frmPerDoctorPerOR::refreshList(bool check)
{
    // Refreshing goes in a fixed order: empty the grids, remember what is asked for, run the
    // query, then fill a row for each record. The check flag picks the grid, the pickers, the
    // options and the remembered list.
    Clear_Values();
    ui::Hourglass busy;
    ctlGrid* grid = check ? ctlCheck : ctlCard;
    const bool outPatient = check ? optOutPatientCheck->isChecked() : OptOutPatientCard->isChecked();
    const int start = check ? 4 : 2;
    disbursement::CardOrCheckList& listed = check ? checkListed_ : cardListed_;
    // The class and period are stored as they stand when the list is generated, and postList
    // compares the pickers with them later. The lines stay empty here, since they are gathered
    // from the grid at posting time.
    listed = {.check = check,
              .classLetter = outPatient ? QStringLiteral("O") : QStringLiteral("I"),
              .start = dtpReportDate[start]->Value(),
              .end = dtpReportDate[start + 1]->Value(),
              .lines = {}};
    // The query takes its dates from the remembered list and not from the pickers again, so the
    // period kept for posting is the one that was queried.
    db::Recordset rs =
        session::OpenClient(disbursement::ListStatement(check, listed.start, listed.end, listed.classLetter));
    // The grid grows once to the list's length: row by row, each growth would go over the grid again.
    grid->SetRows(std::max<int>(2, static_cast<int>(rs.RecordCount()) + 1));
    if (rs.Eof())
        grid->SetRow(1);
    const QString prefix = check ? QStringLiteral("Check") : QStringLiteral("Card");
    // Row 0 holds the headings, so records go from row 1. With 30 records the grid has 31 rows,
    // with none it keeps 2, and the growth inside the loop applies only if more records arrive
    // than were counted.
    int row = 0;
    while (!rs.Eof()) {
        ++row;
        if (row >= grid->Rows())
            grid->SetRows(row + 1);
        // The tax and the net are the one definition's, whatever the list's procedure worked out, so that the list
        // shows what the reports and the bank file will.
        const double taxRate = lang::NumberOrZero(rs.Fields(QStringLiteral("WithholdingTax")).Text());
        // The line ties together what identifies and prices a fee: the doctor from Itemid, the
        // stay from IDNUM, the date, the amount and the tax rate. Posting later works from this
        // record and not from the formatted cells.
        const disbursement::ListedLine line{rs.Fields(QStringLiteral("Itemid")).Text(),
                                            rs.Fields(QStringLiteral("IDNUM")).Text(),
                                            rs[QStringLiteral("TransDate")].toDateTime(),
                                            lang::CurrencyOrZero(rs.Fields(QStringLiteral("Amount")).Text()), taxRate};
        // The two lists name their columns alike but for the prefix, CardPercentage against
        // CheckPercentage for example, which lets one loop fill both grids.
        const double chargeRate = lang::NumberOrZero(rs.Fields(prefix + QStringLiteral("Percentage")).Text());
        grid->SetText(row, colTransDate, dateCell(rs[QStringLiteral("TransDate")]));
        grid->SetText(row, colBankAccount, rs.Fields(QStringLiteral("BankAccount")).Text());
        grid->SetText(row, colDocID, line.doctor);
        grid->SetText(row, colDoctorName, rs.Fields(QStringLiteral("DoctorName")).Text());
        grid->SetText(row, colPxID, line.stay);
        grid->SetText(row, colPxName, rs.Fields(QStringLiteral("PxName")).Text());
        grid->SetText(row, colAmount, money(rs[QStringLiteral("Amount")]));
        grid->SetText(row, colWTaxRate, rs.Fields(QStringLiteral("WithholdingTax")).Text());
        grid->SetText(row, colWTaxAmount, lang::GroupedAmount(fees::Tax(line.amount, taxRate)));
        grid->SetText(row, colRate, rate(rs[prefix + QStringLiteral("Percentage")]));
        grid->SetText(row, colNetAmount, lang::GroupedAmount(fees::Net(line.amount, taxRate, chargeRate)));
        grid->SetText(row, colPaidDate, dateCell(rs[prefix + QStringLiteral("Date")]));
        grid->SetText(row, colClearing, rs.Fields(prefix + QStringLiteral("Day")).Text());
        grid->SetText(row, colRemarks, rs.Fields(prefix + QStringLiteral("Remarks")).Text());
        // Stored last, beside the visible cells. This is the link between the two steps: postList
        // turns it back into a line, so a row without it contributes nothing.
        grid->SetRowData(row, disbursement::RowDataOf(line));
        rs.MoveNext();
    }
    rs.Close();
}

void frmPerDoctorPerOR::Refresh_Card()
{
    refreshList(false);
}

void frmPerDoctorPerOR::Refresh_Check()
{
    refreshList(true);
}

void frmPerDoctorPerOR::cmdGenerate_Click()
{
    // The headings are written again before the rows are filled; refreshing touches rows from 1 on
    // and leaves row 0 alone.
    InitCashGrid();
    Refresh_Card();
}

void frmPerDoctorPerOR::cmdGenerateCheck_Click()
{
    InitCheckGrid();
    Refresh_Check();
}

void frmPerDoctorPerOR::excludeRow(ctlGrid* grid)
{
    // Row 0 is the heading and must not be removed, and a value below it means that no row is
    // chosen.
    if (grid->Row() <= 0)
        return;
    if (ui::MsgBox("Do you really wish to delete row?", ui::vbYesNo | ui::vbQuestion, "Warning!") != ui::vbYes)
        return;
    // The line leaves the posting with its row (a blank row lists none).
    grid->RemoveRow(grid->Row());
}

void frmPerDoctorPerOR::cmdOption3_Click()
{
    excludeRow(ctlCard);
}

void frmPerDoctorPerOR::cmdExcude_Click()
{
    excludeRow(ctlCheck);
}

// ---- Postings ----

void frmPerDoctorPerOR::postList(bool check)
{
    // Posts a card or check list in four steps: gather the lines from the grid, check that the
    // pickers still show the list's period, mark and post inside one transaction, then tell the
    // clerk. Messages about the result wait until the transaction has ended, so no lock is held
    // while a dialog stays open.
    const int first = check ? 4 : 2;
    // The lines posted are the rows the grid shows, however many: each row carries the line it lists.
    disbursement::CardOrCheckList listed = check ? checkListed_ : cardListed_;
    const ctlGrid* grid = check ? ctlCheck : ctlCard;
    // The lines go into a local copy of the remembered list, whose own lines stay empty. A posting
    // tried twice therefore gathers the rows afresh and does not list them double. Rows removed by
    // excludeRow are simply not found here.
    for (int row = 1; row < grid->Rows(); ++row)
        if (const std::optional<disbursement::ListedLine> line = disbursement::ListedLineOf(grid->RowData(row)))
            listed.lines.append(*line);
    const QString kind = check ? QStringLiteral("CH") : QStringLiteral("CD");
    // Cleared first, so that each early return below leaves the window saying that nothing was
    // posted.
    PostingDone = false;
    // The posting is the list's: its lines are those of the period it was generated for.
    if (!listed.lines.isEmpty() &&
        (dtpReportDate[first]->Value() != listed.start || dtpReportDate[first + 1]->Value() != listed.end)) {
        ui::MsgBox("The list was generated for " + disbursement::MonthFirst(listed.start) + " to " +
                       disbursement::MonthFirst(listed.end) + ". Please generate it again for the period to post.",
                   ui::vbExclamation);
        return;
    }
    const QString start = disbursement::MonthFirst(dtpReportDate[first]->Value());
    const QString end = disbursement::MonthFirst(dtpReportDate[first + 1]->Value());
    // The test whether the period was posted already runs inside the posting, under its lock: of two
    // clerks posting at once, the second is told of the first.
    std::optional<QString> refusal;
    ui::Hourglass busy;
    std::optional<QString> changed;
    // A failure of the server (a statement it cannot run, a full disk) says what was not done beside its own text.
    const session::SaveFailureWording notPosted{.after =
                                                    QStringLiteral("\nThe %1 list was not posted: nothing was saved.")
                                                        .arg(check ? QStringLiteral("check") : QStringLiteral("card"))};
    // Within the transaction the order matters: test whether the period was posted, announce the
    // posting, mark the listed lines, post, and end the announcement. Throwing SaveAbandoned at
    // either test gives up everything done so far, so marked lines cannot remain without their
    // posting.
    PostingDone = session::SaveInTransaction(
        [&](db::Connection& connection) {
            // Asked before looking at the lines, so that a clerk with an empty list for a period
            // already posted is told of that posting. The text is kept outside the lambda to be
            // shown afterwards.
            refusal = disbursement::PostedAlready(connection, start, end, user(), kind, listed.classLetter);
            if (refusal || listed.lines.isEmpty())
                throw session::SaveAbandoned{};
            // Both copies are saved with a card or check posting.
            disbursement::AskPostingOn(connection, {listed.classLetter, kind, listed.start, listed.end}, 3);
            // Another workstation may have posted or changed a listed line since the list was generated: the posting
            // marks the lines the clerk saw, as they were listed, or nothing.
            changed = disbursement::MarkListedLines(connection, listed);
            // A text here means that at least one line is no longer as listed. The whole posting
            // is then dropped, including lines that had not changed.
            if (changed)
                throw session::SaveAbandoned{};
            connection.Execute(disbursement::PostDoctorsReportStatement(start, end, user(), kind, listed.classLetter));
            disbursement::DoneAskingOn(connection);
        },
        notPosted);
    // The wait cursor has to go before the message boxes, which expect an answer from the clerk.
    busy.Release();
    if (refusal) {
        ui::MsgBox(*refusal, ui::vbInformation);
        return;
    }
    if (changed) {
        ui::MsgBox(*changed, ui::vbCritical);
        return;
    }
    // Reached with no lines only when the period was not refused as posted. The transaction was
    // abandoned in that case, so PostingDone is false and the next test ends the method.
    if (listed.lines.isEmpty())
        ui::MsgBox(kUpdateFailed, ui::vbCritical);
    // Covers a failure inside the transaction as well. Its wording was handed to
    // SaveInTransaction, so no second message is given here.
    if (!PostingDone)
        return;
    ui::MsgBox("Charges successfully updated!", ui::vbInformation);
    // The list is generated again so that the grid shows the state after posting, and no longer
    // carries the lines just posted as its row data.
    check ? Refresh_Check() : Refresh_Card();
}

void frmPerDoctorPerOR::cmdCardPost_Click()
{
    postList(false);
}

void frmPerDoctorPerOR::cmdPostCheck_Click()
{
    postList(true);
}

// The one place where the detailed tab's class options become a PatientClass. In-patient is also
// the answer when none of the other three is chosen, so the method has a result in any state of
// the buttons.
PatientClass frmPerDoctorPerOR::detailedClass() const
{
    if (optOutPatient->isChecked())
        return PatientClass::OutPatient;
    if (optCash->isChecked())
        return PatientClass::Cash;
    if (optAR->isChecked())
        return PatientClass::AR;
    return PatientClass::InPatient;
}

// The copy codes are 1 for local, 2 for bank and 3 for both. DetailedReport may replace the code
// with one of its own.
int frmPerDoctorPerOR::detailedCopy() const
{
    if (optLocal->isChecked())
        return 1;
    if (optBank->isChecked())
        return 2;
    return 3;
}

void frmPerDoctorPerOR::cmdPost_Click()
{
    // The whole request is read from the controls before the transaction opens, so the work inside
    // depends on fixed values. The doctor's code is trimmed here, so a box holding only blanks
    // counts as an empty code.
    const disbursement::FinalRequest request{disbursement::FinalPosting(detailedClass(), chkCheck->isChecked()),
                                             disbursement::MonthFirst(dtpReportDate[0]->Value()),
                                             disbursement::MonthFirst(dtpReportDate[1]->Value()),
                                             txtDoctorID->text().trimmed(),
                                             detailedCopy(),
                                             user()};
    PostingDone = false;
    std::optional<QString> refusal;
    {
        ui::Hourglass busy;
        // PostFinalOn answers with a refusal text or nothing. A refusal abandons the transaction,
        // and its text survives in the variable outside to be shown once the wait cursor is gone.
        PostingDone = session::SaveInTransaction([&](db::Connection& connection) {
            refusal = disbursement::PostFinalOn(connection, request);
            if (refusal)
                throw session::SaveAbandoned{};
        });
    }
    // There are three outcomes but two messages: a transaction that failed without a refusal
    // leaves both tests false, and this method adds nothing.
    if (refusal)
        ui::MsgBox(*refusal, ui::vbInformation);
    else if (PostingDone)
        ui::MsgBox("Disbursement successfully posted!", ui::vbInformation);
}

void frmPerDoctorPerOR::cmdUpdate_Click()
{
    // Sets the day of remittance on a posting already made. The class and transaction type find
    // the posting together with the period in pickers 0 and 1, and picker 6 supplies the date to
    // record.
    disbursement::TransType trans = disbursement::TransType::Cash;
    if (optCheck->isChecked())
        trans = disbursement::TransType::Check;
    else if (optCard->isChecked())
        trans = disbursement::TransType::Card;
    // DetailedReport uses the same function for its mode 6, so the posting updated here and the
    // one printed there are chosen by one rule.
    const disbursement::Posting posting = disbursement::RemittancePosting(detailedClass(), trans);
    const disbursement::PostingOfPeriod period{posting.classLetter, posting.kind, dtpReportDate[0]->Value(),
                                               dtpReportDate[1]->Value()};
    const QString remittance = disbursement::ShortDate(dtpReportDate[6]->Value());
    PostingDone = false;
    // Starts false and is set only by the update itself, so it also stays false if the transaction
    // fails before an answer comes back.
    bool headerFound = false;
    {
        ui::Hourglass busy;
        // The date and its log entry share one transaction: if the log cannot be written, the date
        // is not kept either.
        PostingDone = session::SaveInTransaction([&](db::Connection& connection) {
            // A number without a posted header is no remittance: nothing is set nor logged for it.
            headerFound = disbursement::RecordRemittanceOn(connection, period, remittance);
            if (!headerFound)
                throw session::SaveAbandoned{};
            connection.Execute(disbursement::RemittanceLogStatement(period.document(), remittance, user()));
        });
    }
    if (!headerFound) {
        PostingDone = false;
        ui::MsgBox(kUpdateFailed, ui::vbCritical);
    } else if (PostingDone) {
        ui::MsgBox("Remittance Date successfully updated!", ui::vbInformation);
    }
}

void frmPerDoctorPerOR::UnpostDisbursement()
{
    // Reports its result through PostingDone alone; cmdView_Click reads it and shows the success
    // message. Resetting it first keeps an earlier success from being taken for this one.
    PostingDone = false;
    const disbursement::Posting posting = disbursement::FinalPosting(detailedClass(), chkCheck->isChecked());
    const QString start = disbursement::MonthFirst(dtpReportDate[0]->Value());
    const QString end = disbursement::MonthFirst(dtpReportDate[1]->Value());
    // The kind and class letter come from FinalPosting, the rule cmdPost_Click also posts by, so
    // undoing addresses the posting that the same choices would make. AR is passed as a flag of
    // its own besides.
    const QString statement =
        disbursement::UnpostStatement(optAR->isChecked(), start, end, user(), posting.kind, posting.classLetter);
    // The unposting records what it undid and removes the posting's record itself, whoever calls it.
    PostingDone = session::SaveInTransaction([&](db::Connection& connection) { connection.Execute(statement); },
                                             {.after = QStringLiteral("\nAn error occurred while unposting the "
                                                                      "transactions!")});
}

void frmPerDoctorPerOR::cmdCancel_Click()
{
    StartDate.clear();
    Unload();
}

// ---- Reports ----

namespace {

QString reportPath(const QString& file)
{
    return ModTOLV::ReportsFolder + "\\" + file;
}

// The copy options as the reports are told them: the code, and the text with or without the leading dash.
QString copyText(int copy, bool dashed, bool allNamed)
{
    // For example, copy 1 with a dash gives " - LOCAL COPY" and copy 3 without one gives "BOTH
    // BANK & LOCAL". When allNamed is false, copy 3 gives an empty text, so the report's heading
    // names no copy.
    const QString dash = dashed ? QStringLiteral(" - ") : QString();
    if (copy == 1)
        return dash + "LOCAL COPY";
    if (copy == 2)
        return dash + "BANK COPY";
    return allNamed ? dash + "BOTH BANK & LOCAL" : QString();
}

// The same codes as detailedCopy, for the card and check tabs, which pass in their own buttons.
// Neither button chosen means both copies.
int copyOf(const QRadioButton* local, const QRadioButton* bank)
{
    if (local->isChecked())
        return 1;
    if (bank->isChecked())
        return 2;
    return 3;
}

QString classLetter(PatientClass patientClass)
{
    // There is no default label, so a compiler that checks enum switches can point out a class
    // added without a letter. Such a class would fall through to "I".
    switch (patientClass) {
    case PatientClass::OutPatient:
        return QStringLiteral("O");
    case PatientClass::Cash:
        return QStringLiteral("C");
    case PatientClass::AR:
        return QStringLiteral("A");
    case PatientClass::InPatient:
        break;
    }
    return QStringLiteral("I");
}

void showReport(const reportoutput::PreparedReport& prepared)
{
    reportoutput::Show(prepared, {.caption = QString::fromLatin1(kCaption)});
}

} // namespace

disbursement::Report frmPerDoctorPerOR::DetailedReport() const
{
    // Builds the detailed tab's report for the current mode without running anything. Each mode
    // picks a file and then lists the parameters in the order its layouts expect; modes 5 and 6
    // return with lists of their own, and modes 1, 2 and 8 share the list at the end. Parameters
    // are matched by position, so none can be added or moved on one side only.
    const PatientClass patientClass = detailedClass();
    const bool ar = patientClass == PatientClass::AR;
    const QString start = disbursement::MonthFirst(dtpReportDate[0]->Value());
    const QString end = disbursement::MonthFirst(dtpReportDate[1]->Value());
    const QString doctor = txtDoctorID->text();
    // Both are needed: "Per Doctor" with a blank code is treated as a report of all doctors.
    const bool perDoctor = optReportOption[3]->isChecked() && !doctor.trimmed().isEmpty();
    QString tax = optOptions[0]->isChecked() ? QStringLiteral("W") : QStringLiteral("O");
    int copy = detailedCopy();
    disbursement::Report report;
    QString text;
    switch (ReportType) {
    case 1:
        text = copyText(copy, true, true);
        // One doctor's details use another layout, which is given copy code 4 in place of the
        // chosen one. The copy text was made before the change, so it still names the clerk's
        // choice: with "BANK COPY" the code is 4 and the text " - BANK COPY".
        if (perDoctor) {
            report.file = QStringLiteral("rptDoctorsReportDetailsPayroll.rpt");
            copy = 4;
        } else {
            report.file =
                ar ? QStringLiteral("rptDoctorsReportDetailsAR.rpt") : QStringLiteral("rptDoctorsReportDetails.rpt");
        }
        break;
    case 2:
        text = copyText(copy, true, true);
        // By day is tested before by tax, and the plain summary is what remains. Each of the three
        // has a second layout for AR patients.
        if (optGroupDate->isChecked())
            report.file = ar ? QStringLiteral("rptDoctorsReportGroupByDayAR.rpt")
                             : QStringLiteral("rptDoctorsReportGroupByDay.rpt");
        else if (optGroupWTax->isChecked())
            report.file = ar ? QStringLiteral("rptDoctorsReportAR_GroupbyWTax.rpt")
                             : QStringLiteral("rptDoctorsReport_GroupbyWTax.rpt");
        else
            report.file = ar ? QStringLiteral("rptDoctorsReportAR.rpt") : QStringLiteral("rptDoctorsReport.rpt");
        break;
    case 5:
        report.file = optDetailed->isChecked() ? QStringLiteral("rptDoctorsReportDetailsPosted.rpt")
                                               : QStringLiteral("rptDoctorsReportPosted.rpt");
        // The date goes in twice, since this mode has only one picker, and fills both ends of the
        // period. This list has ten parameters, without the title that ends the shared list.
        report.parameters = {start,
                             start,
                             doctor,
                             ModTOLV::HospitalName,
                             copy,
                             ModTOLV::HospitalAddress,
                             userName(),
                             tax,
                             copyText(copy, false, false),
                             patientClass == PatientClass::OutPatient ? "O" : "I"};
        return report;
    case 6: {
        // Two yes-or-no choices, grouping by tax and details, select one of four posted layouts.
        // The class does not change the file here; it goes into the parameters with the kind and
        // the title.
        const bool wtax = optGroupWTax->isChecked();
        const bool detailed = optDetailed->isChecked();
        if (wtax)
            report.file = detailed ? QStringLiteral("rptDoctorsReport_AR_POSTED_Details_GroupbyWTax.rpt")
                                   : QStringLiteral("rptDoctorsReport_AR_POSTED_GroupbyWTax.rpt");
        else
            report.file = detailed ? QStringLiteral("rptDoctorsReport_AR_POSTED_Details.rpt")
                                   : QStringLiteral("rptDoctorsReport_AR_POSTED.rpt");
        disbursement::TransType trans = disbursement::TransType::Cash;
        if (optCheck->isChecked())
            trans = disbursement::TransType::Check;
        else if (optCard->isChecked())
            trans = disbursement::TransType::Card;
        const QString kind = disbursement::RemittancePosting(patientClass, trans).kind;
        // Titles by posting kind. Kind "CC" is left out because the choice below handles it, and a
        // kind not found gives an empty title.
        static const QHash<QString, QString> titles = {{"CA", "CASH TRANSACTION"},
                                                       {"AR", "AR TRANSACTION"},
                                                       {"CH", "CHECK TRANSACTION"},
                                                       {"CD", "CARD TRANSACTION"}};
        // The out-patient class is tested first and decides the title whatever the kind. An
        // in-patient cash posting has kind "CC" and is named by the second test, and the rest are
        // looked up, "CH" giving "CHECK TRANSACTION".
        const QString title = patientClass == PatientClass::OutPatient ? QStringLiteral("OUT-PATIENT TRANSACTION")
                              : kind == "CC"                           ? QStringLiteral("IN-PATIENT TRANSACTION - CASH")
                                                                       : titles.value(kind);
        report.parameters = {start,
                             end,
                             doctor,
                             ModTOLV::HospitalName,
                             copy,
                             ModTOLV::HospitalAddress,
                             userName(),
                             tax,
                             copyText(copy, true, false),
                             classLetter(patientClass),
                             kind,
                             title};
        return report;
    }
    case 8:
        // The local copy is one doctor's: without a doctor there is no report to prepare.
        report.file = perDoctor ? QStringLiteral("rptDoctorsReportDetailsPayroll.rpt") : QString();
        // This mode overrides what was read from the controls: the copy is local in both code and
        // text, and the tax criterion is sent empty.
        copy = 1;
        text = QStringLiteral(" - LOCAL COPY");
        tax.clear();
        break;
    default:
        // Modes 3, 4 and 7 end here with an empty report; cmdView_Click does not ask for one in
        // those modes.
        return report;
    }
    static const QHash<PatientClass, QString> titles = {{PatientClass::InPatient, "IN-PATIENT TRANSACTIONS (CASH)"},
                                                        {PatientClass::Cash, "CASH TRANSACTIONS"},
                                                        {PatientClass::AR, "AR TRANSACTIONS"},
                                                        {PatientClass::OutPatient, "OUT-PATIENT TRANSACTIONS"}};
    // The shared list of eleven parameters. The copy, its text and the tax criterion may have been
    // changed by the mode above.
    report.parameters = {start,
                         end,
                         doctor,
                         ModTOLV::HospitalName,
                         copy,
                         ModTOLV::HospitalAddress,
                         userName(),
                         tax,
                         text,
                         classLetter(patientClass),
                         titles.value(patientClass)};
    return report;
}

disbursement::Report frmPerDoctorPerOR::CardReport() const
{
    return listReport(false);
}

disbursement::Report frmPerDoctorPerOR::CheckReport() const
{
    return listReport(true);
}

// The card and check tabs print alike from their own period, copy and grouping; the card report carries
// the class letter before the copy text (the check report the other way round) and a title.
disbursement::Report frmPerDoctorPerOR::listReport(bool check) const
{
    // By day, by tax (summary only), summary, details.
    static const char* const cardFiles[] = {"rptDoctorsReportDetails_CardbyDay.rpt",
                                            "rptDoctorsReport_Card_GroupbyWTax.rpt", "rptDoctorsReport_Card.rpt",
                                            "rptDoctorsReportDetails_Card.rpt"};
    static const char* const checkFiles[] = {"rptDoctorsReport_CheckGroupbyDay.rpt",
                                             "rptDoctorsReport_Check_GroupbyWTax.rpt", "rptDoctorsReport_Check.rpt",
                                             "rptDoctorsReportDetails_Check.rpt"};
    // The two arrays hold their files in the same order, so one index serves both. In mode 2 with
    // "by WTax" chosen on the check tab the index is 1, which gives
    // rptDoctorsReport_Check_GroupbyWTax.rpt.
    const char* const* files = check ? checkFiles : cardFiles;
    // Details are the starting choice. Grouping by day replaces them in any mode, while the two
    // summaries apply in mode 2 only.
    int choice = 3;
    if ((check ? optCheckDate : optCardDate)->isChecked())
        choice = 0;
    else if (ReportType == 2)
        choice = (check ? optCheckWTax : optCardWTax)->isChecked() ? 1 : 2;
    const int first = check ? 4 : 2;
    const int copy = check ? copyOf(optLocalCheck, optBankCheck) : copyOf(optCardLocal, optCardBank);
    const bool out = (check ? optOutPatientCheck : OptOutPatientCard)->isChecked();
    const QString letter = out ? QStringLiteral("O") : QStringLiteral("I");
    disbursement::Report report;
    report.file = QString::fromLatin1(files[choice]);
    // These eight parameters are common to both tabs. The doctor comes from the detailed tab's
    // box, as the list tabs have none of their own.
    report.parameters = {disbursement::MonthFirst(dtpReportDate[first]->Value()),
                         disbursement::MonthFirst(dtpReportDate[first + 1]->Value()),
                         txtDoctorID->text(),
                         ModTOLV::HospitalName,
                         copy,
                         ModTOLV::HospitalAddress,
                         userName(),
                         optOptions[0]->isChecked() ? "W" : "O"};
    if (check)
        report.parameters << copyText(copy, false, true) << letter;
    else
        report.parameters << letter << copyText(copy, false, true)
                          << (out ? "OUT-PATIENT TRANSACTIONS (CARD)" : "IN-PATIENT TRANSACTIONS (CARD)");
    return report;
}

namespace {

// Prepares a report of the window, offers its export to client KRV and shows it.
void printOffered(const disbursement::Report& report)
{
    const QString path = reportPath(report.file);
    reportoutput::PreparedReport prepared;
    {
        // The inner block ends the wait cursor before the export is offered, when the clerk has to
        // answer.
        ui::Hourglass busy;
        prepared = reportoutput::Prepare(path, report.parameters);
    }
    reportoutput::OfferExport(prepared, path);
    showReport(prepared);
}

} // namespace

void frmPerDoctorPerOR::cmdView_Click()
{
    // The detailed tab's button does the work of the current mode. Modes 3 and 4 write files and
    // mode 7 changes the posted data, the others only print or show.
    switch (ReportType) {
    case 1:
    case 2:
        printOffered(DetailedReport());
        break;
    case 3:
        ExportDiskette();
        break;
    case 4:
        ExportSupportingCopy();
        break;
    case 5:
        ViewPostedTransaction();
        break;
    case 6:
        ViewPostedTransactionAcctng();
        break;
    case 7:
        // Unposting may fail after its own message, so success is announced only when PostingDone
        // says that the transaction went through.
        UnpostDisbursement();
        if (PostingDone)
            ui::MsgBox("Transaction successfully unposted!", ui::vbInformation);
        break;
    case 8:
        ViewLocalCopy();
        break;
    default:
        break;
    }
}

void frmPerDoctorPerOR::cmdViewCard_Click()
{
    // Modes above 4 have no branch here because ApplyMode switches this tab off for them.
    if (ReportType == 1 || ReportType == 2)
        printOffered(CardReport());
    else if (ReportType == 3)
        ExportDiskette_Card();
    else if (ReportType == 4)
        ExportSupportingCopy_Card();
}

void frmPerDoctorPerOR::cmdCheckView_Click()
{
    if (ReportType == 1 || ReportType == 2) {
        const disbursement::Report report = CheckReport();
        const QString path = reportPath(report.file);
        reportoutput::PreparedReport prepared;
        {
            ui::Hourglass busy;
            prepared = reportoutput::Prepare(path, report.parameters);
        }
        // This is why the method does not use printOffered: the check report is offered for export
        // in Excel format.
        reportoutput::OfferExport(prepared, path, reportoutput::FileOffer(report::FormatExcel));
        showReport(prepared);
    } else if (ReportType == 3) {
        ExportDiskette_Check();
    } else if (ReportType == 4) {
        ExportSupportingCopy_Check();
    }
}

void frmPerDoctorPerOR::ViewPostedTransaction()
{
    // Posted transactions are shown without an offer to export, unlike the modes that go through
    // printOffered.
    const disbursement::Report report = DetailedReport();
    reportoutput::PreparedReport prepared;
    {
        ui::Hourglass busy;
        prepared = reportoutput::Prepare(reportPath(report.file), report.parameters);
    }
    showReport(prepared);
}

void frmPerDoctorPerOR::ViewPostedTransactionAcctng()
{
    printOffered(DetailedReport());
}

void frmPerDoctorPerOR::ViewLocalCopy()
{
    printOffered(DetailedReport());
}

// ---- The bank's diskette and supporting copies ----

namespace {

const char* const kDiskette = "A:\\PAYROLL.dat";

// Runs the bank-remittance procedure of a period and prepares the diskette layout that reads its rows.
reportoutput::PreparedReport prepareRemittance(const QString& procedure, const QString& file, const QDate& start,
                                               const QDate& end)
{
    ui::Hourglass busy;
    // The procedure has to run before the layout is prepared, because the layout reads the rows it
    // leaves behind. The period is given to the procedure alone; the layout gets no parameters.
    session::Connection().Execute(disbursement::BankRemittanceStatement(procedure, start, end));
    return reportoutput::Prepare(reportPath(file), {});
}

// The bank file of a kind (a class letter, "CD" card, "CH" check) and period that a remittance procedure prepared.
struct BankFileOfPeriod {
    QString file;
    QDate start, end;
};

// A bank file written is a payment: its fees are recorded as paid by it. Where that cannot be recorded the file is
// taken away again, so that no file reaches the bank that the disbursement does not know it paid.
bool recordPaid(const QString& path, const BankFileOfPeriod& bank)
{
    // Runs after the file has been written, so there are two things to keep in agreement: the file
    // and the record that it paid its fees. The record is made in a transaction, and if that fails
    // the file is what gets undone.
    if (session::SaveInTransaction(
            [&bank](db::Connection& connection) {
                disbursement::RecordBankFilePaid(connection, bank.file, bank.start, bank.end);
            },
            {.after = QStringLiteral("\nThe bank file was not written.")}))
        return true;
    // The path may be in the form the export offer used, so it is turned into a local one before
    // the file is removed.
    QFile::remove(components::FileSystemObject::LocalPath(path));
    return false;
}

// The offer of a bank file on the diskette, which records what the file pays once it is written.
reportoutput::ExportOffer disketteOffer(bool cleaned, const BankFileOfPeriod& bank)
{
    reportoutput::ExportOffer offer =
        reportoutput::FileOffer(report::FormatPlainText, true, QString::fromLatin1(kDiskette));
    // Cleaning comes first and must succeed, otherwise nothing is recorded as paid. The flag and
    // the bank file are captured by copy because the offer is used after this function has
    // returned.
    offer.afterWrite = [cleaned, bank](const QString& path) {
        return diskexports::CleanExportFile(path, cleaned) && recordPaid(path, bank);
    };
    return offer;
}

// A file that would pay a doctor who has no bank account is refused before anything is written, naming him: the
// bank would take his line as paying no account.
bool refusedUnbanked(const reportoutput::PreparedReport& prepared)
{
    // A report that could not be prepared is not refused here. The callers go on with it as they
    // would without this test.
    if (!prepared)
        return false;
    // A true result makes the caller stop at once, before the export is offered and before the
    // remittance is shown.
    const QStringList doctors = diskexports::UnbankedDoctors();
    if (doctors.isEmpty())
        return false;
    ui::MsgBox(diskexports::UnbankedRefusal(doctors), ui::vbExclamation, QStringLiteral("Export Report to Disk"));
    return true;
}

} // namespace

void frmPerDoctorPerOR::ExportDiskette()
{
    // Starts from the in-patient names and changes them for the other classes. For cash patients,
    // for example, the procedure ends in _Disk_Cash and the layout is DiskStringReportCash.rpt.
    // Procedure and layout must be changed together, since the layout reads what its procedure
    // prepared.
    QString procedure = QStringLiteral("Billing..sp_Report_BankRemittance_Disk");
    QString file = QStringLiteral("DiskStringReport.rpt");
    switch (detailedClass()) {
    case PatientClass::OutPatient:
        procedure += "_OP";
        file = QStringLiteral("DiskStringReportOP.rpt");
        break;
    case PatientClass::Cash:
        procedure += "_Cash";
        file = QStringLiteral("DiskStringReportCash.rpt");
        break;
    case PatientClass::AR:
        procedure += "_AR";
        file = QStringLiteral("DiskStringReportAR.rpt");
        break;
    case PatientClass::InPatient:
        break;
    }
    const reportoutput::PreparedReport prepared =
        prepareRemittance(procedure, file, dtpReportDate[0]->Value(), dtpReportDate[1]->Value());
    // Tested between preparing and offering: the rows exist by now, but no file has been written
    // and no fee recorded as paid.
    if (refusedUnbanked(prepared))
        return;
    reportoutput::ExportOffer offer =
        disketteOffer(true, {classLetter(detailedClass()), dtpReportDate[0]->Value(), dtpReportDate[1]->Value()});
    // Set for this export only. The card and check exports leave it alone and show their
    // remittance whatever the offer returns.
    offer.diskette = true;
    // A diskette that is not there ends the run: the remittance is not shown either.
    if (reportoutput::OfferExport(prepared, {}, offer) == reportoutput::Exported::NoDiskette)
        return;
    showReport(prepared);
}

void frmPerDoctorPerOR::ExportDiskette_Card()
{
    // The card file is recorded under kind "CD" in place of a class letter, and its lines are
    // cleaned with the flag off, where the detailed export has it on.
    const reportoutput::PreparedReport prepared = prepareRemittance(
        QStringLiteral("Billing..sp_Report_BankRemittance_Disk_Card"), QStringLiteral("DiskStringReportCard.rpt"),
        dtpReportDate[2]->Value(), dtpReportDate[3]->Value());
    if (refusedUnbanked(prepared))
        return;
    reportoutput::OfferExport(
        prepared, {},
        disketteOffer(false, {QStringLiteral("CD"), dtpReportDate[2]->Value(), dtpReportDate[3]->Value()}));
    showReport(prepared);
}

void frmPerDoctorPerOR::ExportDiskette_Check()
{
    // Prepared by the check procedure but printed through DiskStringReport.rpt, the layout of the
    // in-patient export. A change to that layout affects both files.
    const reportoutput::PreparedReport prepared =
        prepareRemittance(QStringLiteral("Billing..sp_Report_BankRemittance_Disk_Check"),
                          QStringLiteral("DiskStringReport.rpt"), dtpReportDate[4]->Value(), dtpReportDate[5]->Value());
    if (refusedUnbanked(prepared))
        return;
    reportoutput::OfferExport(
        prepared, {},
        disketteOffer(false, {QStringLiteral("CH"), dtpReportDate[4]->Value(), dtpReportDate[5]->Value()}));
    showReport(prepared);
}

void frmPerDoctorPerOR::ExportSupportingCopy()
{
    // The detailed tab's supporting copy is an ordinary report with an offer to export. It takes
    // the class letter as a third parameter, which the card and check copies do not have.
    printOffered({QStringLiteral("rptDoctorsReportMBTC.rpt"),
                  {disbursement::MonthFirst(dtpReportDate[0]->Value()),
                   disbursement::MonthFirst(dtpReportDate[1]->Value()), classLetter(detailedClass())}});
}

namespace {

void supportingCopy(const QString& file, const QDate& start, const QDate& end)
{
    // Prepares a supporting copy, offers it as a text file and shows it. The suggested file name
    // is built from the report's path, the user's profile folder and the current time.
    const QString path = reportPath(file);
    reportoutput::PreparedReport prepared;
    {
        ui::Hourglass busy;
        prepared = reportoutput::Prepare(path, {disbursement::MonthFirst(start), disbursement::MonthFirst(end)});
    }
    // The bank reads its supporting copy as it reads the file: every line ended with CR LF.
    reportoutput::ExportOffer offer = reportoutput::FileOffer(
        report::FormatPlainText, true, ReportExportPath(path, qEnvironmentVariable("USERPROFILE"), lang::Now(), "txt"));
    // Only the line ends are handled after writing. No fee is recorded as paid, in contrast to
    // disketteOffer, so a supporting copy can be written again without touching the disbursement.
    offer.afterWrite = [](const QString& written) { return diskexports::CleanExportFile(written, false); };
    reportoutput::OfferExport(prepared, path, offer);
    showReport(prepared);
}

} // namespace

void frmPerDoctorPerOR::ExportSupportingCopy_Card()
{
    supportingCopy(QStringLiteral("rptDoctorsReportMBTC_Card.rpt"), dtpReportDate[2]->Value(),
                   dtpReportDate[3]->Value());
}

void frmPerDoctorPerOR::ExportSupportingCopy_Check()
{
    supportingCopy(QStringLiteral("rptDoctorsReportMBTC_Check.rpt"), dtpReportDate[4]->Value(),
                   dtpReportDate[5]->Value());
}
