/*
 * Runs the window for two reports, the medical staff benefits and the doctors' commission, told
 * apart by ReportType. The benefits report needs a period and a revenue code and prints directly.
 * The commission also has a control number and an item: a new run takes the next number when the
 * window loads and is generated in a transaction at OK, while a reprint loads its stored period,
 * codes and run time when the focus leaves the number box. RunDate and RunTime carry the run's
 * moment from either source to the layout, and CommissionType must be set before the window loads.
 */
#include "doctors/frmMedicalStaffBenefits.h"

#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/frmMain.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Clock.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EscKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace staffbenefits {

// A null counter is read as 0, so the first number is 1; a stored 41 gives 42. The statement only
// reads, and leaves the counter as it is. The date comes from the database server, so the run's
// time does not depend on the workstation's clock.
QString NextNumberStatement()
{
    return QStringLiteral("Select IsNull(LastCommissionNum, 0 ) + 1 as CommissionNum, GetDate() as CurDate From "
                          "Billing..tbTolvCommissionNumber");
}

// Styles 101 and 108 give mm/dd/yyyy and hh:mm:ss, the same forms Form_Load() uses for a new run,
// so a reprint shows its date and time alike. A null item becomes empty text.
QString ReprintStatement(const QString& controlNo)
{
    return "Select CommissionNum, StartDate, EndingDate, Convert( Varchar(10), RunDate, 101) as ReportDate, "
           "Convert(Varchar(10), RunDate, 108) as ReportTime, RevenueID, IsNull( ItemID, '') as ItemID From "
           "Billing..tbTolvCommission Where CommissionNum = " +
           db::Quote(controlNo);
}

// Dates are expected month first, as monthFirstDate() writes them, and the arguments go by
// position. An empty item is still sent, as an empty string.
QString GenerateStatement(const QString& start, const QString& end, const QString& controlNo, const QString& revenue,
                          const QString& item)
{
    return "Billing..spTolv_GenerateDoctorsCommisionPaid " + db::Quote(start) + "," + db::Quote(end) + "," +
           db::Quote(controlNo) + "," + db::Quote(revenue) + "," + db::Quote(item);
}

// Chooses the search list for an item from its revenue code, ignoring case and outer spaces: " xr
// " gives 29. A code not in the table gives 21, which itemCheck() treats as the general list that
// also needs the section.
int ItemKindOf(const QString& revenueCode)
{
    static const QHash<QString, int> kinds = {{"HS", 17}, {"LB", 18}, {"PT", 23}, {"US", 27}, {"XR", 29},
                                              {"CT", 14}, {"NU", 20}, {"PA", 25}, {"AU", 12}};
    return kinds.value(revenueCode.trimmed().toUpper(), 21);
}

} // namespace staffbenefits

namespace {

QString monthFirstDate(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// Stricter than the numeric test in controlNoCheck(): 12.5 and 1E3 convert to a number but fail
// here, as does empty text.
bool isDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

// Creates the controls for both reports and hides those of the commission, which Form_Load() shows
// again when ReportType asks for them.
void frmMedicalStaffBenefits::BuildControls()
{
    ui::EscKeepsOpen(*this); // Enter moves on from the boxes and pickers; Esc does not close the window
    Label1.Clear();
    dtpPeriod.Clear();
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Revenue Centers"), this);
    title->setObjectName(QStringLiteral("label2_0"));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    title->setFont(font);
    layout->addWidget(title);
    auto* grid = new QGridLayout;
    // The index, not the order of creation, identifies a label later: 3 and 4 are the control
    // number and item captions that are hidden and shown with their boxes.
    auto label = [&](int index, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        Label1.Add(index, l);
        return l;
    };
    auto edit = [&](const char* name, bool readOnly = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        ui::NoColumn(e); // what the report lists, and the run reprinted
        return e;
    };
    auto push = [&](const char* name, const char* caption, bool flat) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFlat(flat);
        return b;
    };
    grid->addWidget(label(3, "Control No.      :"), 0, 0);
    txtControlNo = edit("txtControlNo");
    grid->addWidget(txtControlNo, 0, 1);
    grid->addWidget(label(0, "Report  Period:"), 1, 0);
    for (int i = 0; i < 2; ++i) {
        auto* picker = new ui::DatePicker(this);
        picker->setObjectName(QStringLiteral("dtpPeriod%1").arg(i));
        picker->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
        dtpPeriod.Add(i, picker);
    }
    grid->addWidget(dtpPeriod[0], 1, 1);
    grid->addWidget(label(1, "to"), 1, 2);
    grid->addWidget(dtpPeriod[1], 1, 3);
    grid->addWidget(label(2, "Revenue Code:"), 2, 0);
    txtRevenueID = edit("txtRevenueID");
    cmdSearch = push("cmdSearch", "...", false);
    txtRevenueName = edit("txtRevenueName", true);
    grid->addWidget(txtRevenueID, 2, 1);
    grid->addWidget(cmdSearch, 2, 2);
    grid->addWidget(txtRevenueName, 2, 3);
    grid->addWidget(label(4, "Specific Item   :"), 3, 0);
    txtItemID = edit("txtItemID");
    cmdSearchItem = push("cmdSearchItem", "...", false);
    txtItemName = edit("txtItemName", true);
    grid->addWidget(txtItemID, 3, 1);
    grid->addWidget(cmdSearchItem, 3, 2);
    grid->addWidget(txtItemName, 3, 3);
    layout->addLayout(grid);
    cmdOK = push("cmdOK", "&OK    ", true);
    cmdCancel = push("cmdCancel", "&Cancel", true);
    ui::AddButtonRow(layout, {cmdOK, cmdCancel});
    for (QWidget* w : {static_cast<QWidget*>(Label1[3]), static_cast<QWidget*>(txtControlNo.data()),
                       static_cast<QWidget*>(Label1[4]), static_cast<QWidget*>(txtItemID.data()),
                       static_cast<QWidget*>(cmdSearchItem.data()), static_cast<QWidget*>(txtItemName.data())})
        w->hide();

    // The control number comes last in the chain, after the item and its button, although it
    // stands at the top of the window. In the benefits report the hidden controls are passed over.
    setTabOrder(dtpPeriod[0], dtpPeriod[1]);
    setTabOrder(dtpPeriod[1], txtRevenueID);
    setTabOrder(txtRevenueID, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdSearch);
    setTabOrder(cmdSearch, txtItemID);
    setTabOrder(txtItemID, cmdSearchItem);
    setTabOrder(cmdSearchItem, txtControlNo);
    // Enter acts like Tab in these boxes and is consumed by returning 0; other keys pass
    // unchanged.
    for (QWidget* w : {static_cast<QWidget*>(txtControlNo.data()), static_cast<QWidget*>(txtRevenueID.data()),
                       static_cast<QWidget*>(txtItemID.data()), static_cast<QWidget*>(dtpPeriod[0]),
                       static_cast<QWidget*>(dtpPeriod[1])})
        ui::SetKeyFilter(w, [this](int key) {
            if (key != 13)
                return key;
            focusNextChild();
            return 0;
        });
    ui::SetLeaveCheck(txtControlNo, [this] { return controlNoCheck(); });
    ui::SetLeaveCheck(txtRevenueID, [this] { return revenueCheck(); });
    ui::SetLeaveCheck(txtItemID, [this] { return itemCheck(); });
    // Lets the user cancel while a box still holds a code its check would refuse.
    ui::SetSkipsLeaveCheck(cmdCancel);
    ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    SetSizeTwips(7800, 3600);
}

// Sets today as the period and then narrows down by type: the benefits report is ready at the
// first return, a commission reprint at the second, and only a new commission goes on to fetch a
// number.
void frmMedicalStaffBenefits::Form_Load()
{
    SetCaption(ReportType);
    dtpPeriod[0]->SetValue(lang::Date());
    dtpPeriod[1]->SetValue(lang::Date());
    dtpPeriod[0]->setFocus();
    if (ReportType.toUpper() != QLatin1String("DOCTORS COMMISSION"))
        return;
    for (QWidget* w : {static_cast<QWidget*>(Label1[3]), static_cast<QWidget*>(txtControlNo.data()),
                       static_cast<QWidget*>(Label1[4]), static_cast<QWidget*>(txtItemID.data()),
                       static_cast<QWidget*>(cmdSearchItem.data()), static_cast<QWidget*>(txtItemName.data())})
        w->show();
    if (CommissionType != QLatin1String("NEW"))
        return;
    db::Recordset rs = session::OpenClient(staffbenefits::NextNumberStatement());
    // No counter row means no run has been numbered, so numbering starts at 1, written with the
    // usual eight digits.
    if (rs.Eof()) {
        txtControlNo->setText(QStringLiteral("00000001"));
        return;
    }
    // Padded to eight digits, so 42 becomes 00000042, and locked because the number will name the
    // stored run.
    txtControlNo->setText(ModAR::PadLeft(rs.Fields(QStringLiteral("CommissionNum")).Text().trimmed(), "0", 8));
    txtControlNo->setReadOnly(true);
    const QDateTime now = rs[QStringLiteral("CurDate")].toDateTime();
    RunDate = now.toString(QStringLiteral("MM/dd/yyyy"));
    RunTime = now.toString(QStringLiteral("HH:mm:ss"));
}

// Runs when the focus leaves the number box. A new run needs just a numeric value; a reprint also
// loads the stored run into the window.
bool frmMedicalStaffBenefits::controlNoCheck()
{
    bool numeric = false;
    txtControlNo->text().trimmed().toDouble(&numeric);
    if (!numeric) {
        ui::MsgBox("Invalid Control Number.", ui::vbCritical);
        return false;
    }
    if (CommissionType != QLatin1String("REPRINT"))
        return true;
    db::Recordset rs = session::OpenClient(staffbenefits::ReprintStatement(txtControlNo->text().trimmed()));
    if (rs.Eof()) {
        ui::MsgBox("Control Number does not exists!", ui::vbCritical);
        // The box is reopened and emptied so another number can be typed at once.
        txtControlNo->setReadOnly(false);
        txtControlNo->clear();
        return false;
    }
    txtControlNo->setText(rs.Fields(QStringLiteral("CommissionNum")).Text());
    dtpPeriod[0]->SetValue(rs[QStringLiteral("StartDate")].toDate());
    dtpPeriod[1]->SetValue(rs[QStringLiteral("EndingDate")].toDate());
    // The original run's date and time are kept, so the reprint carries them instead of the
    // current ones.
    RunDate = rs.Fields(QStringLiteral("ReportDate")).Text();
    RunTime = rs.Fields(QStringLiteral("ReportTime")).Text();
    txtRevenueID->setText(rs.Fields(QStringLiteral("RevenueID")).Text());
    txtItemID->setText(rs.Fields(QStringLiteral("ItemID")).Text());
    txtControlNo->setReadOnly(true);
    txtItemID->setReadOnly(true);
    return true;
}

// Always answers true, so an unknown revenue code never holds the focus. The code and name are
// written back trimmed when the code is valid.
bool frmMedicalStaffBenefits::revenueCheck()
{
    components::clsRevenueCode& revenue = session::Billing().clsRevenueCode();
    if (revenue.ValidateRevenue(txtRevenueID)) {
        txtRevenueID->setText(revenue.RevenueID.trimmed());
        txtRevenueName->setText(revenue.Revenue.trimmed());
    }
    return true;
}

bool frmMedicalStaffBenefits::itemCheck()
{
    components::clsCodeSearch& search = session::CodeSearch();
    const int kind = staffbenefits::ItemKindOf(txtRevenueID->text());
    // The general list covers many sections, so the search is told which one before it runs. This
    // makes the item depend on the revenue code, which should be entered first.
    if (kind == 21)
        search.OtherSectionID = txtRevenueID->text();
    QString criteria = txtItemID->text().trimmed().toUpper();
    if (search.SearchListing(criteria, kind)) {
        components::CodeRecord& item = search.Record(kind);
        txtItemID->setText(item.ResultCode);
        txtItemName->setText(item.Name);
        return true;
    }
    // Yes keeps the code as typed and lets the focus go on where the clerk sent it: the control number after the
    // item is where a reprint is looked up, and sending the focus back to OK left Tab no way to reach it.
    return ui::MsgBox("Invalid Code entered! Do you wish to continue?", ui::vbCritical | ui::vbYesNo) == ui::vbYes;
}

// Checks the period, generates the run if it is a new commission, and then prepares, exports and
// shows the report. A refused period, a bad number or a failed save returns early and leaves the
// window open with its entries.
void frmMedicalStaffBenefits::cmdOK_Click()
{
    ui::Hourglass busy;
    const QDate from = dtpPeriod[0]->Value();
    const QDate to = dtpPeriod[1]->Value();
    // Compares dates as dates, so no text format matters. Today as the end and a one-day period
    // are both accepted.
    if (to > lang::Date() || from > to) {
        busy.Release();
        ui::MsgBox("Invalid Report Period...", ui::vbOKOnly);
        return;
    }
    const QString start = monthFirstDate(from);
    const QString end = monthFirstDate(to);
    QString path;
    QString caption;
    reportoutput::PreparedReport prepared;
    if (ReportType.toUpper() == QLatin1String("MEDICAL STAFF BENEFITS")) {
        const reportoutput::LayoutRun benefits = staffbenefits::BenefitsRun(from, to, txtRevenueID->text());
        path = ModTOLV::ReportsFolder + "\\" + benefits.file;
        caption = QStringLiteral("List of Medical Staff Benefits");
        prepared = reportoutput::Prepare(path, benefits.values);
    } else if (ReportType.toUpper() == QLatin1String("DOCTORS COMMISSION")) {
        const QString controlNo = txtControlNo->text().trimmed();
        const QString item = txtItemID->text().trimmed();
        // A reprint skips this block and prints the run already stored; generating it again would
        // repeat the save under an existing number.
        if (CommissionType == QLatin1String("NEW")) {
            // The number names the run for its reprint: only digits are a number.
            if (!isDigits(controlNo)) {
                busy.Release();
                ui::MsgBox("Invalid Control Number.", ui::vbCritical);
                return;
            }
            // The report is prepared only after the transaction succeeds, so a failed generation
            // prints nothing.
            if (!session::SaveInTransaction([&](db::Connection& connection) {
                    connection.Execute(
                        staffbenefits::GenerateStatement(start, end, controlNo, txtRevenueID->text(), item));
                }))
                return;
        }
        path = ModTOLV::ReportsFolder + "\\DoctorsCommisionPaid.rpt";
        caption = ReportType;
        // Ten values matched by position. RunDate and RunTime belong to the run, but the employee
        // name is that of the user now signed in, also on a reprint.
        prepared = reportoutput::Prepare(path, {txtRevenueID->text(), txtControlNo->text(), ModTOLV::HospitalName,
                                                ModTOLV::HospitalAddress, session::User().employeename(), start, end,
                                                RunDate, RunTime, item});
    }
    busy.Release();
    // Everything the viewer needs is in locals by now, so the window can go before the export
    // offer and the viewer appear.
    Unload();
    reportoutput::OfferExport(prepared, path);
    reportoutput::Show(prepared, {.caption = caption});
}

namespace staffbenefits {

// Keeps the file name and its four values together and takes the choices as arguments instead of
// reading the window, so it can be called without one. The revenue code is passed as given,
// without trimming.
reportoutput::LayoutRun BenefitsRun(const QDate& start, const QDate& end, const QString& revenue)
{
    return {QStringLiteral("MedicalStaffBenefits.rpt"),
            {monthFirstDate(start), monthFirstDate(end), revenue, ModTOLV::HospitalAddress}};
}

} // namespace staffbenefits
