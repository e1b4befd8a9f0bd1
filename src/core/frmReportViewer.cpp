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

void PresentCurrentReport(report::ReportView& viewer, bool showGroupTree, bool directPrint)
{
    viewer.SetReportSource(ModTOLV::CurrentReport);
    viewer.Zoom(report::ReportView::PageWidth);
    viewer.SetDisplayGroupTree(showGroupTree);
    viewer.SetEnableGroupTree(showGroupTree);
    if (directPrint)
        viewer.PrintReport();
    else
        viewer.ViewReport();
}

void frmReportViewer::Form_Load()
{
    PresentCurrentReport(*CRViewer1, ShowGroupTree, DirectPrint);
}

void frmReportViewer::Form_Unload(bool&)
{
    ModTOLV::CurrentReport.reset();
}
