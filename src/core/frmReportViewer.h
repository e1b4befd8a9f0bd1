#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

namespace report {
class ReportView;
}

// The plain viewer (the list of doctors): the report prepared in CurrentReport with the viewer's own
// navigation, zoom and group tree, and no buttons of its own. A new instance is made for every report;
// it empties CurrentReport when it closes.
class frmReportViewer : public ui::Form {
    Q_OBJECT
public:
    // The design caption; the caller's caption replaces it before the window is shown.
    frmReportViewer() { setWindowTitle(QStringLiteral("Form1")); }

    bool ShowGroupTree = false;
    bool DirectPrint = false;

    QPointer<report::ReportView> CRViewer1;

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};

// What both report viewers do at load: show ModTOLV::CurrentReport at page width with the group tree
// shown and usable as asked, then print it at once (directPrint) or view it.
void PresentCurrentReport(report::ReportView& viewer, bool showGroupTree, bool directPrint);
