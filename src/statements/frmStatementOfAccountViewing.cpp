/*
 * Shows the statement lines of one stay in a grid and prints them as a report. BuildControls lays
 * out the window and wires its buttons, then Form_Load opens a recordset for AdmissionNumber and
 * SortType and binds it to the grid. Printing passes the same two members to the report, not the
 * grid's rows, so changing them after the load would print something other than what is on screen.
 */
#include "statements/frmStatementOfAccountViewing.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "statements/StatementRules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void frmStatementOfAccountViewing::BuildControls()
{
    SetCaption(QStringLiteral("Statement of Accounts"));
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Statement of Accounts"), this);
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    lblTitle->setFont(title);
    lblSTitle = new QLabel(QStringLiteral("Statement of Accounts"), this);
    lblSTitle->hide(); // the title's shadow
    layout->addWidget(lblTitle);
    Picture1 = new QWidget(this);
    auto* picture = new QVBoxLayout(Picture1);
    picture->setContentsMargins(0, 0, 0, 0);
    grdLookUp = new ui::FlexGrid(Picture1);
    grdLookUp->setObjectName(QStringLiteral("grdLookUp"));
    picture->addWidget(grdLookUp);
    layout->addWidget(Picture1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total Records:"), this));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    bottom->addWidget(lblTotal);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Press <ESC>/Cancel to exit"), this));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    // Qt lets a focused auto-default button in a dialog answer Enter; with it off, Enter does not
    // print or close by accident.
    for (QPushButton* b : {cmdPrint.data(), cmdCancel.data()}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);
    ui::Connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    SetCancelButton(cmdCancel);
    resize(ui::Twips(13000), ui::Twips(7000));
}

void frmStatementOfAccountViewing::Form_Load()
{
    ui::Hourglass busy;
    const int widths[10] = {100, 1020, 1020, 1020, 1020, 1020, 3520, 600, 1020, 1020};
    db::Recordset rs = session::OpenClient(statements::StatementViewingCall(AdmissionNumber, SortType));
    // Eof is asked only of an open recordset; a call that opened none counts as having no rows.
    const bool rows = rs.IsOpen() && !rs.Eof();
    // The grid shows the procedure's columns as they come, its headings in the fixed row; without
    // rows it stays as designed.
    grdLookUp->SetFixedCols(0);
    if (rows)
        grdLookUp->SetDataSource(rs);
    else
        grdLookUp->SetCols(10);
    // Bounded by both counts: a result of 8 columns uses the first 8 widths, and one of 12 leaves
    // the last two as the grid made them.
    for (int c = 0; c < grdLookUp->Cols() && c < 10; ++c)
        grdLookUp->SetColWidth(c, widths[c]);
    // Without rows the total label stays blank; it does not show 0.
    if (!rows)
        return;
    lblTotal->setText(QString::number(rs.RecordCount()));
}

void frmStatementOfAccountViewing::cmdPrint_Click()
{
    ui::Hourglass busy;
    const reportoutput::PreparedReport prepared = reportoutput::Prepare(
        ModTOLV::ReportsFolder + QStringLiteral("\\AccountViewing.rpt"), {AdmissionNumber, SortType});
    // Ends the busy cursor before the report is shown; otherwise it would last until this method
    // returns.
    busy.Release();
    reportoutput::Show(prepared, {.caption = QStringLiteral("Patient's Statement of Account"), .directPrint = true});
}
