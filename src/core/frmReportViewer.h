#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

#include <memory>

namespace report {
class Report;
class ReportView;
} // namespace report

// The plain viewer (the list of doctors): the report handed to it with the viewer's own navigation, zoom
// and group tree, and no buttons of its own. A new instance is made for every report; it lets the report
// go when it closes.
class frmReportViewer : public ui::Form {
    Q_OBJECT
public:
    // The design caption; the caller's caption replaces it before the window is shown.
    frmReportViewer() { setWindowTitle(QStringLiteral("Form1")); }

    // Written by the caller before the window is shown.
    std::shared_ptr<report::Report> Report;
    bool ShowGroupTree = false;
    bool DirectPrint = false;

    QPointer<report::ReportView> CRViewer1;

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};

// What both report viewers do at load: show the report at page width with the group tree shown and usable
// as asked, then print it at once (directPrint) or view it.
void PresentReport(report::ReportView& viewer, const std::shared_ptr<report::Report>& shown, bool showGroupTree,
                   bool directPrint);
