/*
 * Serves several doctors' reports and the medical fee collection from one window, switched by
 * ReportType. BuildControls() creates the controls for both uses and Form_Load() shows those the
 * type needs. Key filters and leave checks turn typed codes into stored codes and names. At OK the
 * period is tested first; a collection then goes to printCollection(), which saves the run in a
 * transaction before printing, while the other types are looked up in a table that supplies layout
 * and parameters. Both paths prepare the report while the boxes can still be read, then unload the
 * window, offer an export and show the viewer.
 */
#include "doctors/frmMedicalFeeCollection.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/frmMain.h"
#include "lookup/clsDocCategory.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Clock.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace medicalfee {

// A row returned by this search means the period is already reported: printCollection() refuses
// the new run and quotes UserId and ControlNo from that row. The arguments go by position, so
// their order must stay that of the procedure.
QString DuplicateStatement(const QString& start, const QString& end, const QString& user, const QString& category)
{
    return "Billing..spTolv_Search_MedicalFeeCollection " + db::Quote(start) + "," + db::Quote(end) + "," +
           db::Quote(user) + ", " + db::Quote(category);
}

// The control number comes first and the user second, unlike the duplicate search, which starts
// with the period. For a new report the number passed is the word NEW; for a reprint it is the
// stored number.
QString SaveStatement(const QString& controlNo, const QString& user, const QString& start, const QString& end,
                      const QString& category)
{
    return "Billing..spTolv_Save_MedicalFeeCollection " + db::Quote(controlNo) + "," + db::Quote(user) + "," +
           db::Quote(start) + "," + db::Quote(end) + ", " + db::Quote(category);
}

// Gives the highest number in the table, which is the new run's number only when read right after
// the save and inside the same transaction. Run elsewhere, it could return another workstation's
// number.
QString NewNumberStatement()
{
    return QStringLiteral("Select Max(ControlNo) as ControlNo From Billing..tbTolvMedicalFeeCollection");
}

// The upper bound is the day after the end date, exclusive, so fees with a time of day on the last
// day still count. For 03/01/2024 to 03/31/2024 it takes TransDate from March 1 at midnight up to,
// but not including, April 1. User and category play no part in the count.
QString FeesInPeriodStatement(const QString& start, const QString& end)
{
    return "Select count(*) as Fees From Billing..tbBillDoctorsFee Where TransDate >= " + db::Quote(start) +
           " and TransDate < dateadd(day, 1, " + db::Quote(end) + ")";
}

// controlNoCheck() reads ControlNo, UserId, StartDate, EndDate and DocCategory from this row by
// name, so those columns must stay in the table.
QString ReprintStatement(const QString& controlNo)
{
    return "Select * From Billing..tbTolvMedicalFeeCollection Where ControlNo = " + db::Quote(controlNo);
}

// The result is given the column name UserName because userCheck() fetches it under that name.
QString UserNameStatement(const QString& user)
{
    return "Select Billing.dbo.fncGetUserName( " + db::Quote(user) + ") as UserName ";
}

namespace {

// The balances choice changes the layout file alone; both layouts take the same five values in the
// same order.
DoctorsReport charges(const DoctorsReportInputs& in)
{
    return {.file = in.withBalances ? "DoctorsReport_WBalances.rpt" : "DoctorsReport.rpt",
            .parameters = {in.doctor, in.start, in.end, ModTOLV::HospitalName, ModTOLV::HospitalAddress},
            .groupTree = true};
}

// Differs from charges() in its parameter list as well as its files, because one of the two
// layouts takes an extra value.
DoctorsReport chargesDetailed(const DoctorsReportInputs& in)
{
    DoctorsReport report{.file = in.withBalances ? "DoctorsReportDetailed_WBalances.rpt" : "DoctorsReportDetailed.rpt",
                         .parameters = {in.doctor, in.start, in.end, ModTOLV::HospitalName, ModTOLV::HospitalAddress},
                         .groupTree = true};
    // The layout without balances has a sixth parameter, the user code, which has to come last.
    // Values are matched by position, so adding it for the other layout would give that one a
    // value too many.
    if (!in.withBalances)
        report.parameters << in.user;
    return report;
}

// The payments to the doctors (kind "1") and their outstanding charges (kind "2"), in the layout named.
DoctorsReport payments(const char* file, const char* kind, const DoctorsReportInputs& in)
{
    return {.file = file, .parameters = {in.doctor.trimmed(), in.start, in.end, kind, in.account, in.accountName}};
}

} // namespace

// The table cmdOK_Click() searches for the report type. To add a type, add a row with an
// upper-case key, since the caller upper-cases ReportType before comparing.
const QList<DoctorsReportRow>& DoctorsReportRows()
{
    // Built once, at the first call, and shared afterwards. The lambdas capture nothing, which is
    // what lets them convert to the plain function pointer in DoctorsReportRow.
    static const QList<DoctorsReportRow> rows{
        {"DOCTORS REPORT", charges},
        {"DOCTOR CHARGES DETAILED", chargesDetailed},
        {"DOCTORS PAYMENT REPORT",
         [](const DoctorsReportInputs& in) { return payments("DoctorsPayment.rpt", "1", in); }},
        {"OUTSTANDING DOCTOR CHARGES",
         [](const DoctorsReportInputs& in) { return payments("DoctorsPayment.rpt", "2", in); }},
        {"OUTSTANDING DOCTOR CHARGES DETAILED",
         [](const DoctorsReportInputs& in) { return payments("DoctorsPaymentDetail.rpt", "2", in); }},
        {"OUTSTANDING DOCTOR CHARGES SUMMARY",
         [](const DoctorsReportInputs& in) { return payments("DoctorsPaymentSummary.rpt", "2", in); }},
        {"PF PATIENT'S LEDGER",
         [](const DoctorsReportInputs& in) {
             return DoctorsReport{.file = "DoctorsPFAccountLedger.rpt",
                                  .parameters = {in.doctor.trimmed(), in.start, in.end, in.account, in.accountName}};
         }},
        {"PF AR REPORT", [](const DoctorsReportInputs& in) {
             // This layout's order differs from the others: the period comes before the doctor,
             // and the hospital's name and address stand where the ledger has the account name.
             return DoctorsReport{.file = "PFARReport.rpt",
                                  .parameters = {in.start, in.end, in.doctor.trimmed(), in.account,
                                                 ModTOLV::HospitalName, ModTOLV::HospitalAddress}};
         }}};
    return rows;
}

} // namespace medicalfee

namespace {

// Has no row in DoctorsReportRows(), so cmdOK_Click() must test for it before searching the table.
// It is compared with an upper-cased ReportType and must itself stay upper-case.
const char* const kCollection = "MEDICAL FEE COLLECTION";

// The form in which dates reach the SQL statements and the layouts, such as 03/09/2024. It does
// not sort by date as text, so the period test in cmdOK_Click() uses another format.
QString monthFirst(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QLineEdit* textBox(const char* name, QWidget* parent, bool readOnly = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    ui::NoColumn(edit); // what the collection lists
    // Click focus keeps a name box out of the Tab and Enter path, yet its text can still be
    // selected with the mouse.
    if (readOnly)
        edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

// The flat flag is more than looks: keyRule() leaves flat buttons alone, so Enter on OK or Cancel
// is not turned into a move to the next control. Auto-default is off so that Enter typed in a box
// is not taken as a press of some button.
QPushButton* pushButton(const char* name, const QString& caption, QWidget* parent, bool flat = false)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFlat(flat);
    return b;
}

} // namespace

// Builds the controls for every report type at once and hides those that depend on the type.
// Form_Load() relies on this hidden state, as it mostly shows controls and hides just the account
// row for a collection.
void frmMedicalFeeCollection::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Medical Fee Collection Report"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblSTitle = new QLabel(lblTitle->text(), this);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    lblSTitle->hide();
    QFont font = lblTitle->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    lblTitle->setFont(font);
    layout->addWidget(lblTitle);

    // The arrays are emptied before they are filled again by index, so no entry from an earlier
    // build remains in them.
    txtDoctor.Clear();
    cmdBuild.Clear();
    dtpPeriod.Clear();
    txtAccount.Clear();
    txtUser.Clear();
    txtCollector.Clear();

    fraCategory = new QGroupBox(QStringLiteral("Category"), this);
    fraCategory->setObjectName(QStringLiteral("fraCategory"));
    auto* category = new QHBoxLayout(fraCategory);
    txtDocCategoryID = textBox("txtDocCategoryID", fraCategory);
    txtDocCategory = textBox("txtDocCategory", fraCategory, true);
    cmdCategory = pushButton("cmdCategory", QStringLiteral("..."), fraCategory);
    category->addWidget(txtDocCategoryID);
    category->addWidget(cmdCategory);
    category->addWidget(txtDocCategory, 1);
    // The category group stays hidden in Form_Load() too, but its code box is still in use: a
    // reprint fills it, and printCollection() sends its text to the database and the layout.
    fraCategory->hide();
    layout->addWidget(fraCategory);

    auto* options = new QGroupBox(QStringLiteral("Report Options"), this);
    auto* grid = new QGridLayout(options);
    lblDoctor = new QLabel(QStringLiteral("Doctors' Code "), options);
    txtDoctor.Add(0, textBox("txtDoctor0", options));
    cmdBuild.Add(1, pushButton("cmdBuild1", QStringLiteral("..."), options));
    txtDoctor.Add(1, textBox("txtDoctor1", options, true));
    lblControlNo = new QLabel(QStringLiteral("Control No. "), options);
    txtControlNo = textBox("txtControlNo", options);
    // The doctor's controls and the control number share the first grid row. Form_Load() shows one
    // set or the other, according to the type.
    for (QWidget* w : {static_cast<QWidget*>(lblDoctor.data()), static_cast<QWidget*>(txtDoctor[0]),
                       static_cast<QWidget*>(cmdBuild[1]), static_cast<QWidget*>(txtDoctor[1]),
                       static_cast<QWidget*>(lblControlNo.data()), static_cast<QWidget*>(txtControlNo.data())})
        w->hide();
    grid->addWidget(lblDoctor, 0, 0);
    grid->addWidget(txtDoctor[0], 0, 1);
    grid->addWidget(cmdBuild[1], 0, 2);
    grid->addWidget(txtDoctor[1], 0, 3);
    grid->addWidget(lblControlNo, 0, 4);
    grid->addWidget(txtControlNo, 0, 5);

    grid->addWidget(new QLabel(QStringLiteral("Report Period "), options), 1, 0);
    dtpPeriod.Add(0, new ui::DatePicker(options));
    dtpPeriod.Add(1, new ui::DatePicker(options));
    for (int i = 0; i < 2; ++i) {
        dtpPeriod[i]->setObjectName(QStringLiteral("dtpPeriod%1").arg(i));
        dtpPeriod[i]->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
        // The filter sits on the picker's inner editor, where the keys arrive. Returning 0
        // consumes Enter after the focus has moved; other keys go on to the editor unchanged.
        ui::SetKeyFilter(dtpPeriod[i]->Editor(), [this](int key) {
            if (key != ui::vbKeyReturn)
                return key;
            focusNextChild();
            return 0;
        });
    }
    grid->addWidget(dtpPeriod[0], 1, 1);
    grid->addWidget(new QLabel(QStringLiteral(" To"), options), 1, 2);
    grid->addWidget(dtpPeriod[1], 1, 3);

    lblAccount = new QLabel(QStringLiteral("Account No. "), options);
    txtAccount.Add(0, textBox("txtAccount0", options));
    cmdFind = pushButton("cmdFind", QStringLiteral("..."), options);
    txtAccount.Add(1, textBox("txtAccount1", options, true));
    lblUser = new QLabel(QStringLiteral("User Code "), options);
    txtUser.Add(0, textBox("txtUser0", options));
    cmdUser = pushButton("cmdUser", QStringLiteral("..."), options);
    txtUser.Add(1, textBox("txtUser1", options, true));
    for (QWidget* w : {static_cast<QWidget*>(lblUser.data()), static_cast<QWidget*>(txtUser[0]),
                       static_cast<QWidget*>(cmdUser.data()), static_cast<QWidget*>(txtUser[1])})
        w->hide();
    grid->addWidget(lblAccount, 2, 0);
    grid->addWidget(txtAccount[0], 2, 1);
    grid->addWidget(cmdFind, 2, 2);
    grid->addWidget(txtAccount[1], 2, 3);
    grid->addWidget(lblUser, 3, 0);
    grid->addWidget(txtUser[0], 3, 1);
    grid->addWidget(cmdUser, 3, 2);
    grid->addWidget(txtUser[1], 3, 3);

    grid->addWidget(new QLabel(QStringLiteral("Certified by "), options), 4, 0);
    txtCollector.Add(0, textBox("txtCollector0", options));
    cmdBuild.Add(0, pushButton("cmdBuild0", QStringLiteral("..."), options));
    txtCollector.Add(1, textBox("txtCollector1", options, true));
    grid->addWidget(txtCollector[0], 4, 1);
    grid->addWidget(cmdBuild[0], 4, 2);
    grid->addWidget(txtCollector[1], 4, 3);
    layout->addWidget(options);

    chkAll = new QCheckBox(QStringLiteral("All Doctors"), this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkWBalances = new QCheckBox(QStringLiteral("With Balances"), this);
    chkWBalances->setObjectName(QStringLiteral("chkWBalances"));
    chkWBalances->hide();
    cmdOK = pushButton("cmdOK", QStringLiteral("&OK    "), this, true);
    cmdCancel = pushButton("cmdCancel", QStringLiteral("&Cancel"), this, true);
    auto* bar = new QHBoxLayout;
    bar->addWidget(chkWBalances);
    bar->addWidget(chkAll);
    bar->addStretch();
    bar->addWidget(cmdOK);
    bar->addWidget(cmdCancel);
    layout->addLayout(bar);

    // The form-wide rule sees keys for whichever control has the focus, while the filters below
    // belong to single boxes.
    SetKeyPreview([this](int key) { return keyRule(key); });
    SetEscCloses(true);
    // Both doctor boxes share one filter, so a key pressed in the read-only name box starts the
    // same search as one in the code box.
    for (int i = 0; i < 2; ++i)
        ui::SetKeyFilter(txtDoctor[i], [this](int key) {
            // A key that opened the pick-list went into the search: the box holds the picked code alone.
            return doctorKey() ? 0 : key;
        });
    // A check that returns true lets the focus leave the box, and false holds it there. The checks
    // also rewrite their boxes with the code and name found.
    ui::SetLeaveCheck(txtAccount[0], [this] { return accountCheck(); });
    ui::SetLeaveCheck(txtCollector[0], [this] { return certifierCheck(); });
    ui::SetLeaveCheck(txtControlNo, [this] { return controlNoCheck(); });
    ui::SetLeaveCheck(txtUser[0], [this] { return userCheck(); });
    // Without this, a wrong or empty code would trap the user in its box, with Cancel out of
    // reach.
    ui::SetSkipsLeaveCheck(cmdCancel);
    ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    ui::Connect(cmdCategory, &QPushButton::clicked, this, [this] { cmdCategory_Click(); });
    SetSizeTwips(8400, 5200);
}

bool frmMedicalFeeCollection::isCollection() const
{
    return ReportType.toUpper() == QLatin1String(kCollection);
}

// Arranges the window for ReportType and ReportForm, so the opener must set both beforehand. The
// doctors' reports return early; the rest of the method is for the collection alone.
void frmMedicalFeeCollection::Form_Load()
{
    SetCaption(ReportType);
    // Forgets the run of an earlier opening. Otherwise the same number typed again would pass
    // controlNoCheck() without its period, user and category being loaded.
    loadedControlNo_.clear();
    // Both dates start as today, a one-day period that passes the test at OK as it stands.
    dtpPeriod[0]->SetValue(lang::Date());
    dtpPeriod[1]->SetValue(lang::Date());
    lblTitle->setText(ReportType);
    lblSTitle->setText(ReportType);
    if (!isCollection()) {
        for (QWidget* w : {static_cast<QWidget*>(lblDoctor.data()), static_cast<QWidget*>(txtDoctor[0]),
                           static_cast<QWidget*>(cmdBuild[1]), static_cast<QWidget*>(txtDoctor[1])})
            w->show();
        setFocusOrder({txtDoctor[0], cmdBuild[1], dtpPeriod[0], dtpPeriod[1], txtAccount[0], cmdFind, txtCollector[0],
                       cmdBuild[0], cmdOK, cmdCancel, chkWBalances, chkAll});
        txtDoctor[0]->setFocus();
        return;
    }
    // For a new report the box shows NEW and is locked. For a reprint ReportForm is empty, so the
    // box starts blank and open for the number to be looked up.
    txtControlNo->setText(ReportForm);
    txtControlNo->setReadOnly(!ReportForm.isEmpty());
    txtAccount[0]->setEnabled(false);
    cmdFind->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(lblControlNo.data()), static_cast<QWidget*>(txtControlNo.data()),
                       static_cast<QWidget*>(lblUser.data()), static_cast<QWidget*>(txtUser[0]),
                       static_cast<QWidget*>(cmdUser.data()), static_cast<QWidget*>(txtUser[1])})
        w->show();
    lblAccount->hide();
    txtAccount[0]->hide();
    cmdFind->hide();
    txtAccount[1]->hide();
    // The control number comes first because in a reprint it fills the period, the user and the
    // category.
    setFocusOrder({txtControlNo, dtpPeriod[0], dtpPeriod[1], txtUser[0], cmdUser, txtCollector[0], cmdBuild[0], cmdOK,
                   cmdCancel, txtDocCategoryID, cmdCategory, chkAll});
    txtControlNo->setFocus();
}

// Tab and Enter move through the entry controls in this order and wrap round; the controls a type
// hides are passed over, and so are the read-only name boxes.
void frmMedicalFeeCollection::setFocusOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        // The first control has no predecessor. Each later one is tied to the one before it, so A,
        // B, C gives the pairs A-B and B-C.
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

// Text boxes and standard buttons: Enter moves on, an apostrophe is dropped, letters are upper-cased.
// Pickers, check boxes and the flat OK and Cancel buttons take their keys untouched.
int frmMedicalFeeCollection::keyRule(int key)
{
    QWidget* focus = QApplication::focusWidget();
    auto* push = qobject_cast<QPushButton*>(focus);
    // With no focused widget both casts give null and the key passes untouched. A button takes
    // part only when it is not flat, which leaves out OK and Cancel.
    if (!qobject_cast<QLineEdit*>(focus) && !(push && !push->isFlat()))
        return key;
    if (key == 13) {
        focusNextChild();
        return 0;
    }
    if (key == '\'')
        return 0;
    return ui::UpperCaseLetter(key);
}

// Runs the search with the text already in the code box and fills both boxes from the record
// picked. If nothing is picked, both are cleared, so a code and a name never come from different
// searches. The return value tells the filter whether to consume the key.
bool frmMedicalFeeCollection::doctorKey()
{
    components::clsCodeSearch& search = session::CodeSearch();
    search.SearchMode = true;
    // This report can be run without a doctor: while the code box is empty, keys are passed on
    // instead of opening the search. Once it holds text, a key searches as for the other types.
    if (ReportType.toUpper() == QLatin1String("PF AR REPORT") && txtDoctor[0]->text().isEmpty())
        return false;
    QString criteria = txtDoctor[0]->text();
    if (search.SearchListing(criteria, 1)) {
        components::CodeRecord& doctor = search.DoctorRecord();
        txtDoctor[0]->setText(doctor.ResultCode);
        txtDoctor[1]->setText("DR. " + doctor.LastName() + ", " + doctor.FirstName());
    } else {
        txtDoctor[0]->clear();
        txtDoctor[1]->clear();
    }
    return true;
}

bool frmMedicalFeeCollection::accountCheck()
{
    const QString text = txtAccount[0]->text();
    bool numeric = false;
    text.trimmed().toDouble(&numeric);
    // A number is taken as an account code without a lookup: 1024 returns here, while a name such
    // as ACME goes to the company search. Empty text does not convert to a number, so it is
    // searched as well.
    if (numeric)
        return true;
    components::clsSearch& search = session::Billing().clsSearch();
    if (search.SearchCompany(text.trimmed())) {
        txtAccount[0]->setText(search.CompanyCode);
        txtAccount[1]->setText(search.CompanyName);
        return true;
    }
    txtAccount[0]->clear();
    txtAccount[1]->clear();
    ui::MsgBox("Account Code does not exist...", ui::vbCritical);
    return false;
}

// Besides the two boxes this sets CertifierTitle, which is not shown in the window but printed on
// the collection report. All three are set or cleared together, so the title belongs to the name
// displayed.
bool frmMedicalFeeCollection::certifierCheck()
{
    components::clsSearch& search = session::Billing().clsSearch();
    if (search.SearchSectionHead(txtCollector[0]->text().trimmed())) {
        txtCollector[0]->setText(search.ResultCode);
        txtCollector[1]->setText(search.SectionHead);
        CertifierTitle = search.SectionHeadTitle;
        return true;
    }
    txtCollector[0]->clear();
    txtCollector[1]->clear();
    CertifierTitle.clear();
    return false;
}

// For a reprint this loads the stored run into the window and locks it, so that the report repeats
// the saved period and user. A new report passes at once, as its number does not exist yet.
bool frmMedicalFeeCollection::controlNoCheck()
{
    const QString number = txtControlNo->text().trimmed();
    if (number == QLatin1String("NEW"))
        return true;
    // A run loaded already is not loaded again each time Tab passes its number: the load sends the focus to
    // OK, which would keep Tab from ever reaching the boxes after the number.
    if (!loadedControlNo_.isEmpty() && number == loadedControlNo_)
        return true;
    if (number.isEmpty()) {
        ui::MsgBox("Please enter Control Number to search.", ui::vbInformation);
        return false;
    }
    db::Recordset rs = session::OpenClient(medicalfee::ReprintStatement(number));
    if (rs.Eof()) {
        ui::MsgBox("Control Number not found!");
        return false;
    }
    txtControlNo->setText(rs.Fields(QStringLiteral("ControlNo")).Text());
    txtUser[0]->setText(rs.Fields(QStringLiteral("UserId")).Text());
    // Called for its side effect of filling the user's name from the code just loaded; its answer
    // is not used.
    userCheck();
    dtpPeriod[0]->SetValue(rs[QStringLiteral("StartDate")].toDate());
    dtpPeriod[1]->SetValue(rs[QStringLiteral("EndDate")].toDate());
    // The stored period must not be edited, because at OK it is sent to the save statement again
    // under the same control number.
    dtpPeriod[0]->setEnabled(false);
    dtpPeriod[1]->setEnabled(false);
    txtControlNo->setReadOnly(true);
    txtUser[0]->setReadOnly(true);
    txtDocCategoryID->setText(rs.Fields(QStringLiteral("DocCategory")).Text());
    rs.Close();
    loadCategory();
    // Noted before the focus moves to OK, so that a check set off by that move finds the run
    // loaded and returns early.
    loadedControlNo_ = txtControlNo->text().trimmed();
    cmdOK->setFocus();
    return true;
}

bool frmMedicalFeeCollection::userCheck()
{
    const QString user = txtUser[0]->text().trimmed();
    if (user.isEmpty()) {
        ui::MsgBox("Please enter User Code to search.");
        return false;
    }
    // ALL stands for no single user and has no name to look up; printCollection() prints ALL USERS
    // for it.
    if (user.toUpper() == QLatin1String("ALL"))
        return true;
    db::Recordset rs = session::OpenClient(medicalfee::UserNameStatement(user));
    if (rs.Eof()) {
        ui::MsgBox("Invalid User Code entered.", ui::vbCritical);
        return false;
    }
    txtUser[1]->setText(rs.Fields(QStringLiteral("UserName")).Text().trimmed());
    return true;
}

// Replaces the typed category with the code and description found. When the search fails, both
// boxes keep what they held.
void frmMedicalFeeCollection::loadCategory()
{
    clsDocCategory category;
    if (category.SearchDoctorCategory(txtDocCategoryID->text().trimmed())) {
        txtDocCategoryID->setText(category.Code());
        txtDocCategory->setText(category.Description());
    }
}

void frmMedicalFeeCollection::cmdCategory_Click()
{
    loadCategory();
}

void frmMedicalFeeCollection::cmdOK_Click()
{
    ui::Hourglass busy;
    // Year-first text with fixed widths sorts in date order, so plain string comparison works
    // below. Month-first text would not: 12/31/2023 would sort after 01/01/2024.
    const QString today = lang::Date().toString(QStringLiteral("yyyy/MM/dd"));
    const QString from = dtpPeriod[0]->Value().toString(QStringLiteral("yyyy/MM/dd"));
    const QString to = dtpPeriod[1]->Value().toString(QStringLiteral("yyyy/MM/dd"));
    // An empty doctor's code is what the layouts receive for all doctors. The box is cleared
    // before the period test, so it stays empty even if the period is refused.
    if (chkAll->isChecked())
        txtDoctor[0]->clear();
    // Today is allowed as the last day and a single-day period is valid; a future end or a start
    // after the end is refused. The hourglass is released before the message so the user gets a
    // normal pointer.
    if (to > today || from > to) {
        busy.Release();
        ui::MsgBox("Invalid Report Period...", ui::vbOKOnly);
        return;
    }
    const QString start = monthFirst(dtpPeriod[0]->Value());
    const QString end = monthFirst(dtpPeriod[1]->Value());
    // Copied while the window is still loaded, since the viewer needs it after Unload().
    const QString caption = ReportType;
    if (ReportType.toUpper() == QLatin1String(kCollection)) {
        busy.Release();
        printCollection(start, end);
        return;
    }
    // A type no row answers prints nothing the folder holds: the report is not prepared, as before.
    medicalfee::DoctorsReport report;
    const QString type = ReportType.toUpper();
    // The keys differ from one another, so at most one row matches and the loop needs no break.
    for (const medicalfee::DoctorsReportRow& row : medicalfee::DoctorsReportRows())
        if (type == QLatin1String(row.key))
            report = row.build({.withBalances = chkWBalances->isChecked(),
                                .doctor = txtDoctor[0]->text(),
                                .start = start,
                                .end = end,
                                .account = txtAccount[0]->text().trimmed(),
                                .accountName = txtAccount[1]->text().trimmed(),
                                .user = txtUser[0]->text()});
    const QString path = ModTOLV::ReportsFolder + "\\" + report.file;
    const reportoutput::PreparedReport prepared = reportoutput::Prepare(path, report.parameters);
    // The prepared report, the path and the caption are locals, so the export offer and the viewer
    // no longer depend on the window once it is unloaded.
    busy.Release();
    Unload();
    reportoutput::OfferExport(prepared, path);
    reportoutput::Show(prepared, {.caption = caption, .groupTree = report.groupTree});
}

// A new report is refused for a period, user and category reported already, and for a period without
// fees; its number is drawn with the save, so two workstations never print the same one.
bool frmMedicalFeeCollection::printCollection(const QString& start, const QString& end)
{
    const QString user = txtUser[0]->text().trimmed();
    const QString category = txtDocCategoryID->text().trimmed();
    // A non-empty ReportForm means a new report. A reprint skips both tests, because its own
    // stored run would be found as a duplicate.
    if (!ReportForm.isEmpty()) {
        db::Recordset rs =
            session::OpenClient(medicalfee::DuplicateStatement(start, end, txtUser[0]->text(), category));
        if (!rs.Eof()) {
            const QString message = "Report Range and Category entered was already reported by User: " +
                                    rs.Fields(QStringLiteral("UserId")).Text() +
                                    " with Control #: " + rs.Fields(QStringLiteral("ControlNo")).Text() +
                                    "\nPlease Choose another report date range or Category.";
            // Closed after the message is composed, as the text is read from the open row.
            rs.Close();
            ui::MsgBox(message, ui::vbCritical);
            return false;
        }
        // A control number stands for fees reported: a period without any is not numbered.
        db::Recordset fees = session::OpenClient(medicalfee::FeesInPeriodStatement(start, end));
        const bool none = fees.Eof() || fees.Fields(QStringLiteral("Fees")).Value().toInt() == 0;
        fees.Close();
        if (none) {
            ui::MsgBox(QStringLiteral("No medical fee was collected in the report period; no control number was "
                                      "given."),
                       ui::vbInformation);
            return false;
        }
    }
    // Comes before the layout values are gathered, which include the collection head's name and
    // title.
    ModTOLV::LoadCollectionHead();
    const QString controlNo = txtControlNo->text().trimmed();
    QString number = txtControlNo->text();
    // The save runs for reprints too, with their stored number. For a new report the number is
    // read back on the same connection before the transaction ends: if the save stored 42 as the
    // highest number, number changes from NEW to 42. A failure returns false with the window still
    // open.
    if (!session::SaveInTransaction([&](db::Connection& connection) {
            connection.Execute(medicalfee::SaveStatement(controlNo, user, start, end, category));
            if (txtControlNo->text() == QLatin1String("NEW")) {
                db::Recordset rs = connection.OpenRecordset(medicalfee::NewNumberStatement(), db::CursorType::Static,
                                                            db::LockType::ReadOnly);
                if (!rs.Eof())
                    number = rs.Fields(QStringLiteral("ControlNo")).Text();
                rs.Close();
            }
        }))
        return false;
    // The box changes only after the transaction succeeds. After a failure it still says NEW, so
    // pressing OK again counts as a new report.
    txtControlNo->setText(number);
    const QString path = ModTOLV::ReportsFolder + "\\MedicalFeeCollection.rpt";
    // Eleven values matched to the layout by position. They are read from boxes and members here,
    // ahead of Unload().
    const reportoutput::PreparedReport prepared = reportoutput::Prepare(
        path,
        {start, end, ModTOLV::HospitalAddress, txtCollector[1]->text(), CertifierTitle, ModTOLV::CollectionHead,
         ModTOLV::CollectionHeadTitle, user,
         user.toUpper() == QLatin1String("ALL") ? QStringLiteral("ALL USERS") : txtUser[1]->text(), number, category});
    Unload();
    reportoutput::OfferExport(prepared, path);
    reportoutput::Show(prepared, {.caption = QStringLiteral("Medical Fee Collection Report")});
    return true;
}
