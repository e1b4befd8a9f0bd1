/*
 * Warns that an out-patient visit still has requests waiting in other departments and lists those
 * departments with their request counts. The caller sets IDNUM and PatientName before showing the
 * window, because Form_Load puts the name into the message and sends the number to the query. The
 * grid gets its columns first and its rows after that. View Details hands the same two values to a
 * printed list.
 */
#include "statements/frmOPDPendingRequest.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "lookup/ctlGrid.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Twips.h"
#include "statements/StatementRules.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace statements {

QString PendingRequestMessage(const QString& patientName)
{
    return QStringLiteral("There are still pending request(s) for Patient ") + patientName +
           QStringLiteral(" in the following Department(s) listed below. ") +
           QStringLiteral("Please inform the concerned department(s) to process all the request(s) before you can "
                          "proceed with the SOA Printing.");
}

} // namespace statements

void frmOPDPendingRequest::BuildControls()
{
    SetCaption(QStringLiteral("WARNING!"));
    auto* layout = new QVBoxLayout(this);
    lblMessage = new QLabel(this);
    lblMessage->setWordWrap(true);
    layout->addWidget(lblMessage);
    fraDept = new QGroupBox(QStringLiteral("DEPARTMENT(S)"), this);
    auto* frame = new QVBoxLayout(fraDept);
    grdPendingCharges = new ctlGrid(fraDept);
    grdPendingCharges->setObjectName(QStringLiteral("grdPendingCharges"));
    frame->addWidget(grdPendingCharges);
    layout->addWidget(fraDept, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdView = new QPushButton(QStringLiteral("&View Details"), this);
    cmdFileValue = new QPushButton(QStringLiteral("&Close  "), this);
    // With auto-default off, neither button becomes the one that Enter presses.
    for (QPushButton* b : {cmdView.data(), cmdFileValue.data()}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    ui::Connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    ui::Connect(cmdFileValue, &QPushButton::clicked, this, [this] { Unload(); });
    resize(ui::Twips(7000), ui::Twips(5200));
}

void frmOPDPendingRequest::Form_Load()
{
    lblMessage->setText(statements::PendingRequestMessage(PatientName));
    InitializeGrid();
    LoadGridData();
}

// Row 0 holds the headings and column 0 is a narrow margin without one, so the data starts at row
// 1, column 1. Every column is locked because the list is only for reading.
void frmOPDPendingRequest::InitializeGrid()
{
    grdPendingCharges->SetCols(4);
    const int widths[4] = {300, 1200, 3500, 800};
    const char* headers[4] = {"", "RevenueID", "Department", "#"};
    for (int c = 0; c < 4; ++c) {
        grdPendingCharges->SetColWidth(c, widths[c]);
        grdPendingCharges->SetText(0, c, QString::fromLatin1(headers[c]));
    }
    for (int c = 0; c < grdPendingCharges->Cols(); ++c)
        grdPendingCharges->SetColumnLock(c, true);
}

// Writes one record per row in the order the call returns them. A call that opens no recordset
// leaves just the headings.
void frmOPDPendingRequest::LoadGridData()
{
    db::Recordset rs = session::OpenClient(statements::PendingRequestsCall(IDNUM));
    if (!rs.IsOpen())
        return;
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++row;
        // Rows() counts the heading too: in a grid of 5 rows the last usable row is 4, so the
        // fifth record grows it to 6.
        if (row >= grdPendingCharges->Rows())
            grdPendingCharges->SetRows(static_cast<int>(row + 1));
        grdPendingCharges->SetText(row, 1, rs.Fields(QStringLiteral("RevenueID")).Text());
        grdPendingCharges->SetText(row, 2, rs.Fields(QStringLiteral("RevenueName")).Text());
        grdPendingCharges->SetText(row, 3, rs.Fields(QStringLiteral("RequestsNumber")).Text());
    }
}

void frmOPDPendingRequest::cmdView_Click()
{
    // The report receives its values as an unnamed list, so their order carries their meaning.
    reportoutput::Show(reportoutput::Prepare(ModTOLV::ReportsFolder + QStringLiteral("\\ListofOPDPendingRequests.rpt"),
                                             {IDNUM, PatientName, ModTOLV::HospitalName, ModTOLV::HospitalAddress}),
                       {.caption = QStringLiteral("List of OPD Pending Requests")});
}
