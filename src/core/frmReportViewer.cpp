/*
 * Fills a window with a single report view and, at load, hands it the report and switches the
 * caller left in the public fields. PresentReport does that work for the modal viewer too.
 */
#include "core/frmReportViewer.h"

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

void PresentReport(report::ReportView& viewer, const std::shared_ptr<report::Report>& shown, bool showGroupTree,
                   bool directPrint)
{
    viewer.SetReportSource(shown);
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
    PresentReport(*CRViewer1, Report, ShowGroupTree, DirectPrint);
}

void frmReportViewer::Form_Unload(bool&)
{
    // Drops this window's share only; another holder of the pointer keeps the report alive.
    Report.reset();
}
