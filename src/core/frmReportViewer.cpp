#include "core/frmReportViewer.h"

#include "core/ModTOLV.h"
#include "platform/report/Report.h"
#include "platform/report/ReportView.h"

#include <QVBoxLayout>

void frmReportViewer::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CRViewer1 = new report::ReportView(this);
    layout->addWidget(CRViewer1);
    resize(900, 700);
    SetEscCloses(true);
}

void frmReportViewer::Form_Load()
{
    CRViewer1->SetReportSource(ModTOLV::CurrentReport);
    CRViewer1->Zoom(report::ReportView::PageWidth);
    CRViewer1->SetDisplayGroupTree(ShowGroupTree);
    CRViewer1->SetEnableGroupTree(ShowGroupTree);
    if (DirectPrint)
        CRViewer1->PrintReport();
    else
        CRViewer1->ViewReport();
}

void frmReportViewer::Form_Unload(bool&)
{
    ModTOLV::CurrentReport.reset();
}
