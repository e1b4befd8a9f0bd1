/*
 * Shows a report with print and export controls around the view. The caller fills the public
 * fields, the load passes them to PresentReport and then applies the hospital's own zoom, and the
 * unload gives up the window's share of the report. Both export buttons meet in exportReport,
 * which takes the name from the save dialog through ExportFileName and ReplaceConfirmed before the
 * report writes anything. The free functions hold the rules on settings and file names apart from
 * the window.
 */
#include "core/frmReportViewervbModal.h"

#include "core/ModTOLV.h"
#include "core/frmReportViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportView.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

int ViewerZoomFromSetting(const QString& setting)
{
    bool ok = false;
    const int value = setting.trimmed().toInt(&ok);
    // Text that is no whole number fails through ok, the empty setting included. With the range
    // test, " 120 " gives 120, while "40000" and "12.5" give 100.
    if (!ok || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return 100;
    return value;
}

QString ExportFileName(const QString& chosen, const QString& extension)
{
    const QFileInfo info(chosen);
    const QString suffix = info.suffix().toLower();
    // Only the chosen name's suffix is lowered, so the extension must arrive in lower case.
    // "March.XLSX" counts as a match and keeps its spelling.
    if (suffix == extension)
        return chosen;
    // Adding one letter is enough: "march.xls" becomes "march.xlsx".
    if (extension == u"xlsx" && suffix == u"xls")
        return chosen + u'x';
    // A name ending in a dot has an empty suffix too; adding only the extension turns "march."
    // into "march.rtf" instead of "march..rtf".
    if (suffix.isEmpty())
        return chosen.endsWith(u'.') ? chosen + extension : chosen + u'.' + extension;
    // Any other suffix stays as typed, so "march.v2" is written under that very name in either
    // format.
    return chosen;
}

bool ReplaceConfirmed(const QString& asked, const QString& written)
{
    // The order of the tests keeps the question rare: an unchanged name was already settled in the
    // save dialog, and a name not on disk replaces nothing. Only a changed name that exists
    // reaches the message box, and any answer but Yes gives false.
    return written == asked || !QFileInfo::exists(written) ||
           ui::MsgBox(
               QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(written).fileName()),
               ui::vbYesNo | ui::vbExclamation, QStringLiteral("Export Report")) == ui::vbYes;
}

void frmReportViewervbModal::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    CRViewer1 = new report::ReportView(this);
    layout->addWidget(CRViewer1, 1);

    pctMore = new QFrame(this);
    pctMore->setFrameShape(QFrame::StyledPanel);
    auto* more = new QGridLayout(pctMore);
    // Each call fills two grid columns, the button at twice the given number and its label beside
    // it, so column 2 lands in grid columns 4 and 5. The style's icon stands in where the theme
    // has none.
    const auto image = [&](const char* themeIcon, QStyle::StandardPixmap fallback, const QString& text, int column) {
        auto* button = new QToolButton(pctMore);
        button->setIcon(QIcon::fromTheme(QLatin1String(themeIcon), style()->standardIcon(fallback)));
        button->setIconSize(QSize(32, 32));
        button->setAutoRaise(true);
        button->setToolTip(text);
        auto* label = new QLabel(text, pctMore);
        label->setWordWrap(true);
        label->setBuddy(button);
        more->addWidget(button, 0, column * 2);
        more->addWidget(label, 0, column * 2 + 1);
        return std::pair{button, label};
    };
    std::tie(imgRTF, lblRTF) =
        image("x-office-document", QStyle::SP_FileIcon, QStringLiteral("Export Report to Rich Text Format"), 0);
    std::tie(imgExcel, lblExcel) = image("x-office-spreadsheet", QStyle::SP_FileDialogDetailedView,
                                         QStringLiteral("Export Report to Microsoft Excel Document"), 1);
    std::tie(imgPrint, lblPrint) = image("document-print", QStyle::SP_ComputerIcon,
                                         QStringLiteral("Print report without closing the report window"), 2);
    pctMore->setVisible(false);
    layout->addWidget(pctMore);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdMore = new QPushButton(QStringLiteral("&More"), this);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdMore);
    layout->addLayout(buttons);

    ui::Connect(cmdPrint.data(), &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::Connect(cmdMore.data(), &QPushButton::clicked, this, [this] { cmdMore_Click(); });
    ui::Connect(imgPrint.data(), &QToolButton::clicked, this, [this] { imgPrint_Click(); });
    ui::Connect(imgExcel.data(), &QToolButton::clicked, this, [this] { imgExcel_Click(); });
    ui::Connect(imgRTF.data(), &QToolButton::clicked, this, [this] { imgRTF_Click(); });

    resize(1000, 760);
    SetEscCloses(true);
}

void frmReportViewervbModal::Form_Load()
{
    PresentReport(*CRViewer1, Report, ShowGroupTree, DirectPrint);
    // Has to follow PresentReport, whose page-width zoom would otherwise be the last one set.
    CRViewer1->ZoomWithinWidth(ViewerZoomFromSetting(ModTOLV::ReportViewerZoom));
}

void frmReportViewervbModal::Form_Unload(bool&)
{
    Report.reset();
}

void frmReportViewervbModal::cmdPrint_Click()
{
    // Unlike imgPrint_Click, this closes the window once the print call returns.
    CRViewer1->PrintReport();
    Unload();
}

void frmReportViewervbModal::cmdMore_Click()
{
    // isHidden reads the panel's own flag, whereas isVisible would also be false whenever the
    // window itself is not showing.
    pctMore->setVisible(pctMore->isHidden());
}

void frmReportViewervbModal::imgPrint_Click()
{
    CRViewer1->PrintReport();
}

void frmReportViewervbModal::imgExcel_Click()
{
    exportReport(QStringLiteral("Microsof Excel (*.xlsx)|*.xlsx"), report::FormatExcel, QStringLiteral("xlsx"));
}

void frmReportViewervbModal::imgRTF_Click()
{
    exportReport(QStringLiteral("Rich Text Format (*.rtf)|*.rtf"), report::FormatRichText, QStringLiteral("rtf"));
}

// A cancelled save dialog ends the export quietly; a failed one says why, and the window stays open
// either way.
void frmReportViewervbModal::exportReport(const QString& filter, int format, const QString& extension)
{
    const QString chosen = ui::SaveFileName(QString(), filter);
    // The local shared pointer keeps the report alive until the export ends, even if the window
    // lets go of its own share meanwhile.
    const std::shared_ptr<report::Report> report = CRViewer1->ReportSource();
    if (chosen.isEmpty() || !report)
        return;
    // The save dialog asked about the name typed; the name the export's extension makes of it ("march" or
    // "march.xls" becoming march.xlsx) may be another workbook already there, which is replaced only when the
    // clerk says so.
    const QString fileName = ExportFileName(chosen, extension);
    if (!ReplaceConfirmed(chosen, fileName))
        return;
    try {
        // The options are taken by reference, so these assignments change the report's own
        // settings, and they must all be in place before Export runs.
        report::ExportOptions& options = report->ExportOptions();
        options.DestinationType = report::DestinationDiskFile;
        options.FormatType = format;
        options.DiskFileName = fileName;
        report->Export();
    } catch (const std::exception&) {
        // current_exception is valid only inside the handler, which is why the text is fetched
        // here.
        ui::MsgBox(QStringLiteral("The report could not be exported: %1").arg(ui::ErrorText(std::current_exception())),
                   ui::vbCritical);
    }
}
