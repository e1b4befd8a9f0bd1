#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace report {
class Report;
class ReportView;
} // namespace report

// The viewer's zoom from the hospital's viewer-size setting: a whole number (surrounding blanks
// allowed) within the 16-bit range; anything else gives 100, so that a bad setting never stops a preview.
int ViewerZoomFromSetting(const QString& setting);

// The file name an export writes: the name chosen in the save dialog, with the export's extension when
// it has none (or ".xlsx" in place of ".xls", since the workbook written is the newer kind).
QString ExportFileName(const QString& chosen, const QString& extension);

// The one question before a file the clerk names is written over: `written` (the name the export makes of what was
// `asked` in the save dialog, which asked itself about that name) replaces a file already there only when the clerk
// says so. True when the file may be written.
bool ReplaceConfirmed(const QString& asked, const QString& written);

// The viewer of nearly every report: the report handed to it, with zoom, group tree, print, and export to
// Excel or rich text. A new instance is made for every report; it lets the report go when it closes.
class frmReportViewervbModal : public ui::Form {
    Q_OBJECT
public:
    // The design caption; the caller's caption replaces it before the window is shown.
    frmReportViewervbModal() { setWindowTitle(QStringLiteral("Form1")); }

    // Written by the caller before the window is shown.
    std::shared_ptr<report::Report> Report;
    bool ShowGroupTree = false;
    bool DirectPrint = false;

    QPointer<report::ReportView> CRViewer1;
    QPointer<QPushButton> cmdPrint;
    QPointer<QPushButton> cmdMore;
    QPointer<QFrame> pctMore;
    QPointer<QToolButton> imgRTF;
    QPointer<QToolButton> imgExcel;
    QPointer<QToolButton> imgPrint;
    QPointer<QLabel> lblRTF, lblExcel, lblPrint;

    void cmdPrint_Click();
    void cmdMore_Click();
    void imgPrint_Click();
    void imgExcel_Click();
    void imgRTF_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void exportReport(const QString& filter, int format, const QString& extension);
};
