/*
 * Shows the charge lines of a stay in a grid, where a click switches a line's mark, and previews
 * the statement report from them. AdmissionNumber and HospNumber must be set before Form_Load,
 * which prepares the lines in the database, binds them to the grid, and collects the header texts
 * that cmdSavePrint_Click later passes to the report. A click writes its mark to the database and
 * the total is read back from there, so the grid is only a view of the lines. Each new binding is
 * followed by Grid_Init and CompareGrid, which set the widths and the mark pictures.
 */
#include "breakdown/frmForHMODetailed.h"

#include "breakdown/BreakdownRules.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "ledger/LedgerRules.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Positions of the prepared lines in the grid.
enum HMOLineColumn {
    Marker = 0,
    LineDepartment = 1,
    LineRefnum = 4,
    LineItem = 8,
    LineRevenue = 9,
    // Holds the mark itself: empty, kForHMO or kFixed. The picture in Marker only mirrors it.
    LineMark = 12
};

// A click switches a line between an empty mark and kForHMO; a line marked kFixed is refused with
// a message and keeps its mark.
const QString kForHMO = QStringLiteral("1");
const QString kFixed = QStringLiteral("2");

// The mark pictures: a printer's tick for a line For HMO, an empty box for one Not For HMO.
QPixmap markPicture(bool marked)
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawRect(1, 1, 9, 9);
    if (marked) {
        painter.setPen(QPen(Qt::darkGreen, 2));
        painter.drawLine(3, 6, 5, 9);
        painter.drawLine(5, 9, 10, 2);
    }
    return picture;
}

} // namespace

void frmForHMODetailed::BuildControls()
{
    SetCaption(QStringLiteral("List of Charges for HMO"));
    auto* layout = new QVBoxLayout(this);
    fraSearch = new QGroupBox(QStringLiteral("Search"), this);
    auto* search = new QHBoxLayout(fraSearch);
    cboRevenueID = new QComboBox(fraSearch);
    cboRevenueID->setObjectName(QStringLiteral("cboRevenueID"));
    // Sends the list's key presses through eventFilter before the list handles them.
    cboRevenueID->installEventFilter(this);
    search->addWidget(cboRevenueID, 1);
    cmdSearch = new QPushButton(QStringLiteral("&Search"), fraSearch);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    search->addWidget(cmdSearch);
    layout->addWidget(fraSearch);

    Frame1 = new QGroupBox(this);
    auto* frame = new QVBoxLayout(Frame1);
    grdForHMO = new ui::FlexGrid(Frame1);
    grdForHMO->setObjectName(QStringLiteral("grdForHMO"));
    grdForHMO->setMinimumHeight(240);
    frame->addWidget(grdForHMO);
    layout->addWidget(Frame1, 1);

    auto* bottom = new QHBoxLayout;
    Picture1 = new QLabel(QStringLiteral("Click on the lists you want to view for HMO"), this);
    bottom->addWidget(Picture1);
    imgPrint = new QLabel(this);
    imgPrint->setPixmap(markPicture(true));
    bottom->addWidget(imgPrint);
    bottom->addWidget(new QLabel(QStringLiteral("For HMO"), this));
    imgEmpty = new QLabel(this);
    imgEmpty->setPixmap(markPicture(false));
    bottom->addWidget(imgEmpty);
    bottom->addWidget(new QLabel(QStringLiteral("Not For HMO"), this));
    bottom->addStretch();
    txtTotal = new QLineEdit(QStringLiteral("0.00"), this);
    txtTotal->setObjectName(QStringLiteral("txtTotal"));
    txtTotal->setReadOnly(true);
    txtTotal->setAlignment(Qt::AlignRight);
    bottom->addWidget(txtTotal);
    cmdSavePrint = new QPushButton(QStringLiteral("&OK"), this);
    cmdExit = new QPushButton(QStringLiteral("&Cancel"), this);
    for (QPushButton* button : {cmdSavePrint.data(), cmdExit.data()}) {
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);

    ui::Connect(grdForHMO, &ui::FlexGrid::Click, this, [this] { grdForHMO_Click(); });
    // The activated signal comes only from a choice by the user, so filling the list in
    // LoadRevenueCodes starts no search.
    ui::Connect(cboRevenueID, &QComboBox::activated, this, [this] { cboRevenueID_Click(); });
    ui::Connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    ui::Connect(cmdSavePrint, &QPushButton::clicked, this, [this] { cmdSavePrint_Click(); });
    ui::Connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    resize(1000, 520);
}

bool frmForHMODetailed::eventFilter(QObject* watched, QEvent* event)
{
    // A key other than the arrows locks the filter list for the rest of the showing.
    if (watched == cboRevenueID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            cboRevenueID->setEnabled(false);
    }
    return ui::Form::eventFilter(watched, event);
}

// Loads the grid first and the header second. An inpatient's name comes from the admission record,
// an outpatient's from the patient master, which is why LoadPatientNameAddress is told whether to
// set the name.
void frmForHMODetailed::Form_Load()
{
    // What the header shows must come from this stay, never from the one shown before.
    for (QString* value :
         {&accountNum_, &company_, &patientName_, &patientAddress_, &admissionDate_, &admissionTime_, &dischargeDate_,
          &dischargeTime_, &billingDate_, &billingTime_, &room_, &roomRate_, &doctor_})
        value->clear();
    // Has to come first: it runs the statement that prepares the lines, and binds the rows that
    // CompareGrid walks.
    LoadGrid();
    Grid_Init();
    CompareGrid();
    TotalHMOLines();
    LoadRevenueCodes();
    if (staykind::IsInPatient(AdmissionNumber)) {
        // When the admission can't be opened, the header texts stay empty as cleared above and the
        // address isn't read. For an outpatient the name and address are read even if the visit
        // can't be opened.
        if (session::PatientSearch().Admission().OpenAdmission(AdmissionNumber, HospNumber)) {
            LoadStayHeader();
            LoadPatientNameAddress(false);
        }
    } else {
        if (session::PatientSearch().PatientClass().clsoutpatient().OpenOutPatient(AdmissionNumber))
            LoadVisitHeader();
        LoadPatientNameAddress(true);
    }
}

// Puts the stay's lines for a revenue code into the grid; LoadGrid passes an empty code,
// cmdSearch_Click the chosen filter.
void frmForHMODetailed::bind(const QString& revenueCode)
{
    db::Recordset lines = session::OpenClient(breakdown::HMOLinesQuery(AdmissionNumber, revenueCode));
    // With no lines found, the grid keeps the rows it had.
    if (lines.Eof())
        return;
    grdForHMO->setEnabled(true);
    grdForHMO->SetDataSource(lines);
    lines.Close();
}

void frmForHMODetailed::LoadGrid()
{
    // The prepare statement runs once per showing, here; a search only queries again, so the marks
    // set by clicks are not prepared anew.
    session::Connection().Execute(breakdown::PrepareHMOLinesStatement(AdmissionNumber));
    bind(QString());
}

void frmForHMODetailed::Grid_Init()
{
    // Twelve widths for columns 0 to 11. The grid has thirteen columns, and the last, LineMark,
    // gets no width here.
    const int widths[] = {250, 1300, 1000, 1000, 1200, 500, 3000, 1000, 800, 800, 2500, 2000};
    grdForHMO->SetRedraw(false);
    grdForHMO->SetCols(13);
    for (int col = 0; col < 12; ++col)
        grdForHMO->SetColWidth(col, widths[col]);
    grdForHMO->SetRedraw(true);
}

// Sets the picture of each line from its mark. Rows without a department are passed over, and a
// line marked kFixed gets neither picture.
void frmForHMODetailed::CompareGrid()
{
    for (int row = 1; row < grdForHMO->Rows(); ++row) {
        if (grdForHMO->TextMatrix(row, LineDepartment).isEmpty())
            continue;
        // The picture goes to the current cell, so row and column are set first. This leaves the
        // current row on the last line that has a department.
        grdForHMO->SetRow(row);
        grdForHMO->SetCol(Marker);
        const QString mark = grdForHMO->TextMatrix(row, LineMark);
        if (mark == kForHMO)
            grdForHMO->SetCellPicture(imgPrint->pixmap());
        else if (mark.isEmpty())
            grdForHMO->SetCellPicture(imgEmpty->pixmap());
    }
}

// Switches the mark of the clicked line, writes it to the database and refreshes the total. For
// example, an empty mark becomes "1" with a tick, and a second click empties it again.
void frmForHMODetailed::grdForHMO_Click()
{
    const int row = grdForHMO->Row();
    // Row 0 holds the column titles.
    if (row < 1)
        return;
    // Only a line with both a reference number and a department can change its mark.
    if (!grdForHMO->TextMatrix(row, LineRefnum).isEmpty() && !grdForHMO->TextMatrix(row, LineDepartment).isEmpty()) {
        const QString mark = grdForHMO->TextMatrix(row, LineMark);
        grdForHMO->SetCol(Marker);
        if (mark.isEmpty()) {
            grdForHMO->SetTextMatrix(row, LineMark, kForHMO);
            grdForHMO->SetCellPicture(imgPrint->pixmap());
        } else if (mark == kForHMO) {
            grdForHMO->SetTextMatrix(row, LineMark, QString());
            grdForHMO->SetCellPicture(imgEmpty->pixmap());
        } else if (mark == kFixed) {
            ui::MsgBox(QStringLiteral("Patient already selected!"), ui::vbOKOnly);
        }
    }
    // Runs for every row from 1 on, with the mark the grid holds at this point, so a line whose
    // mark did not change has the same mark written again. Reference number, revenue code and item
    // together name the line within the stay.
    session::Connection().Execute(breakdown::MarkHMOLineStatement(
        grdForHMO->TextMatrix(row, LineMark), AdmissionNumber, grdForHMO->TextMatrix(row, LineRefnum),
        grdForHMO->TextMatrix(row, LineRevenue), grdForHMO->TextMatrix(row, LineItem)));
    TotalHMOLines();
}

// Sums in the database, by the stay alone. The revenue filter plays no part, so the total also
// covers marked lines that the grid doesn't show at the moment.
void frmForHMODetailed::TotalHMOLines()
{
    db::Recordset rs = session::OpenClient(breakdown::MarkedTotalQuery(AdmissionNumber));
    lang::Currency total;
    if (!rs.Eof()) {
        const QVariant amount = rs[QStringLiteral("Amount")];
        // A null sum, as SQL gives when no row matches, leaves the total at zero.
        if (!amount.isNull())
            total = lang::CCur(amount);
    }
    // cmdSavePrint_Click compares this text with "0.00" to find out whether there is anything to
    // print, so a change of format must be made there too.
    txtTotal->setText(breakdown::StandardNumber(total));
}

void frmForHMODetailed::LoadRevenueCodes()
{
    cboRevenueID->clear();
    db::Recordset rs =
        session::OpenClient(breakdown::HMORevenueCodesQuery(AdmissionNumber, staykind::IsInPatient(AdmissionNumber)));
    while (!rs.Eof()) {
        // RevenueFilterOf gets this whole text back in cboRevenueID_Click, so the code, the " - "
        // and the name must keep a form it can read.
        cboRevenueID->addItem(lang::ToText(rs[QStringLiteral("RevenueID")]) + QStringLiteral(" - ") +
                              lang::ToText(rs[QStringLiteral("ItemName")]));
        rs.MoveNext();
    }
}

void frmForHMODetailed::cboRevenueID_Click()
{
    // Kept in a member so that the Search button can repeat the last choice.
    RevenueFilter = breakdown::RevenueFilterOf(cboRevenueID->currentText());
    cmdSearch_Click();
}

void frmForHMODetailed::cmdSearch_Click()
{
    // Widths and pictures are set again after the binding. The total isn't, since the filter
    // doesn't affect it.
    bind(RevenueFilter);
    Grid_Init();
    CompareGrid();
}

// Turns the three values into six texts, a date and a time for each; used for admissions and
// outpatient visits alike.
void frmForHMODetailed::setDates(const QVariant& admitted, const QVariant& discharged, const QVariant& billed)
{
    const ledger::StayDateTexts texts = ledger::StayDateTextsOf(admitted, discharged, billed);
    admissionDate_ = texts.admissionDate;
    dischargeDate_ = texts.dischargeDate;
    billingDate_ = texts.billingDate;
    admissionTime_ = texts.admissionTime;
    dischargeTime_ = texts.dischargeTime;
    billingTime_ = texts.billingTime;
}

// Reads the shared admission object that OpenAdmission has just filled, so it may only run after
// that call succeeded.
void frmForHMODetailed::LoadStayHeader()
{
    const components::clsAdmission& stay = session::PatientSearch().Admission();
    accountNum_ = stay.Account.AccountNumber;
    company_ = stay.Account.Company;
    setDates(stay.AdmissionDate, stay.DischargeDate, stay.BillingDate);
    doctor_ = stay.AttendingDoctor1.CompleteName;
    room_ = stay.Room.RoomId;
    roomRate_ = lang::CStr(stay.Room.RoomRate);
    // Without a hospital number the name stays empty. Parts A, B and C for last, first and middle
    // name give "A, B C".
    if (!HospNumber.isEmpty())
        patientName_ = stay.Patient.LastName.trimmed() + QStringLiteral(", ") + stay.Patient.FirstName.trimmed() +
                       QLatin1Char(' ') + stay.Patient.MiddleName.trimmed();
}

void frmForHMODetailed::LoadVisitHeader()
{
    const components::clsOutPatient& visit = session::PatientSearch().PatientClass().clsoutpatient();
    setDates(visit.AdmissionDate, visit.DischargeDate, visit.BillingDate);
    doctor_ = visit.Doctor1.CompleteName;
    accountNum_ = visit.Account.AccountNumber;
    company_ = visit.Account.Company;
    // An outpatient visit has no room here, so the report gets empty texts for room and rate.
    room_.clear();
    roomRate_.clear();
}

// Loads the patient master by HospNumber. The address is set on each call, the name only when
// withName is true, so that an inpatient keeps the name LoadStayHeader set.
void frmForHMODetailed::LoadPatientNameAddress(bool withName)
{
    components::clsPatient& patient = session::PatientSearch().Patientmaster();
    patient.LoadPatient(HospNumber);
    if (withName && !HospNumber.isEmpty())
        patientName_ = patient.LastName.trimmed() + QStringLiteral(", ") + patient.FirstName.trimmed() +
                       QLatin1Char(' ') + patient.MiddleName.trimmed();
    const components::clsAddress& a = patient.Address;
    // The separators are added even where a part is empty.
    patientAddress_ = a.Housestreet.trimmed() + QLatin1Char(' ') + a.Barangay.trimmed() + QLatin1Char(' ') +
                      a.Town.trimmed() + QStringLiteral(", ") + a.Province + QLatin1Char(' ') + a.ZipCode;
}

void frmForHMODetailed::cmdSavePrint_Click()
{
    // Zero means that no line is marked, or that the marked amounts cancel out; the window then
    // closes without a report.
    if (txtTotal->text() == u"0.00") {
        ui::MsgBox(QStringLiteral("There are no entries to save!"), ui::vbInformation);
        Unload();
        return;
    }
    // The values carry no names, only positions, so their order must stay in step with what the
    // report takes.
    const QVariantList values{AdmissionNumber,
                              accountNum_,
                              ModTOLV::HospitalAddress,
                              patientName_,
                              patientAddress_,
                              company_,
                              HospNumber,
                              admissionDate_,
                              dischargeDate_,
                              room_,
                              roomRate_,
                              admissionTime_,
                              dischargeTime_,
                              session::User().employeename(),
                              billingDate_,
                              billingTime_,
                              ModTOLV::HospitalTinNo,
                              ModTOLV::HospitalContactNo,
                              doctor_};
    // The marks were already written click by click; from here on the report is only prepared and
    // shown. Preparing it before the message means that an exception there leaves the message
    // unshown.
    const reportoutput::PreparedReport statement = reportoutput::Prepare(
        ModTOLV::ReportsFolder + QStringLiteral("\\StatementOfAccountHMOByDepartment.rpt"), values);
    ui::MsgBox(QStringLiteral("Data Successfullt Saved"), ui::vbInformation);
    reportoutput::Show(statement, {.caption = QStringLiteral("HMO Statement of Account Detailed"), .groupTree = true});
    Unload();
}
