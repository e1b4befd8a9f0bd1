/*
 * Asks for a period and a sort order, then runs a printed list of promissory notes from them. The
 * window opens on By Period with both dates at today, and the option buttons decide whether the
 * dates can be edited. OK reads the choices, has PromissoryListRun turn them into a layout name
 * with its values, prepares the report, and closes the window before offering the export and
 * showing the result. PromissoryListRun takes plain arguments and touches no control, so it can be
 * called without the window.
 */
#include "notes/frmPromisoryNoteReport.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/frmMain.h"
#include "lookup/LookupSupport.h"
#include "platform/lang/Clock.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void frmPromisoryNoteReport::BuildControls()
{
    SetCaption(QStringLiteral("Promissory Note"));
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        auto* title = new QLabel(QStringLiteral("Promissory Note"), this);
        title->setObjectName(QStringLiteral("label2_%1").arg(i));
        label2.Add(i, title);
    }
    QFont font = label2[0]->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label2[0]->setFont(font);
    label2[1]->hide(); // the title's shadow
    layout->addWidget(label2[0]);
    auto* period = new QGridLayout;
    const char* options[2] = {"All", "By Period"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(options[i]), this);
        option->setObjectName(QStringLiteral("optReportOption_%1").arg(i));
        optReportOption.Add(i, option);
        period->addWidget(option, i, 0);
        // The handler reads option 1 and both pickers, which do not exist yet while this loop
        // runs. That holds because no option is checked until the end of the method, after the
        // pickers are made.
        ui::Connect(option, &QRadioButton::toggled, this, [this] {
            const bool byPeriod = optReportOption[1]->isChecked();
            dtpPeriod[0]->setEnabled(byPeriod);
            dtpPeriod[1]->setEnabled(byPeriod);
        });
    }
    for (int i = 0; i < 2; ++i) {
        auto* date = new ui::DatePicker(this);
        date->setObjectName(QStringLiteral("dtpPeriod_%1").arg(i));
        date->SetFormat(ui::DatePicker::dtpCustom);
        date->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
        dtpPeriod.Add(i, date);
        // Enter in a picker moves on as a Tab would.
        ui::SetKeyFilter(date->Editor(), [date](int key) {
            if (key == ui::vbKeyReturn) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                // sendEvent delivers the Tab before it returns, so the event can live on the
                // stack; a posted event would have to be on the heap.
                QCoreApplication::sendEvent(date->Editor(), &tab);
            }
            return key;
        });
    }
    period->addWidget(dtpPeriod[0], 1, 1);
    period->addWidget(new QLabel(QStringLiteral("to"), this), 1, 2);
    period->addWidget(dtpPeriod[1], 1, 3);
    layout->addLayout(period);
    fraSort = new QGroupBox(QStringLiteral("Sort Option"), this);
    fraSort->setObjectName(QStringLiteral("fraSort"));
    auto* sort = new QVBoxLayout(fraSort);
    const char* sorts[2] = {"Sort by Patient Name", "Sort by Discharge Date"};
    for (int i = 0; i < 2; ++i) {
        // The parent is the group box, not the window: Qt makes radio buttons exclusive among
        // siblings, so a sort choice leaves All or By Period as it was.
        auto* option = new QRadioButton(QString::fromLatin1(sorts[i]), fraSort);
        option->setObjectName(QStringLiteral("optSorting_%1").arg(i));
        optSorting.Add(i, option);
        sort->addWidget(option);
    }
    layout->addWidget(fraSort);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    lookup::AddSelectCancel(*buttons, this, QStringLiteral("&OK    "), QStringLiteral("&Cancel"), cmdOK, cmdCancel,
                            QStringLiteral("cmdOK"));
    layout->addLayout(buttons);
    ui::Connect(cmdOK.data(), &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { Unload(); });
    // Checking By Period fires the toggled handler, which enables both pickers.
    optReportOption[1]->setChecked(true);
    optSorting[0]->setChecked(true);
    resize(ui::Twips(5200), ui::Twips(3600));
}

void frmPromisoryNoteReport::Form_Load()
{
    // One clock reading serves both pickers, so they cannot differ if midnight passes between the
    // two calls.
    const QDate today = lang::Now().date();
    dtpPeriod[0]->SetValue(today);
    dtpPeriod[1]->SetValue(today);
}

void frmPromisoryNoteReport::cmdOK_Click()
{
    ui::Hourglass busy;
    const QDate start = dtpPeriod[0]->Value();
    const QDate end = dtpPeriod[1]->Value();
    // Equal dates pass, giving a one-day period. The check also runs under All, where the disabled
    // pickers still supply the dates.
    if (start > end) {
        // The busy cursor is dropped first so that it does not stay up while the message waits for
        // an answer.
        busy.Release();
        ui::MsgBox(QStringLiteral("Invalid Report Period..."), ui::vbOKOnly);
        return;
    }
    // Sorting and period choices are read here, while the window is still open.
    const reportoutput::LayoutRun list =
        notes::PromissoryListRun(start, end, optSorting[1]->isChecked(), optReportOption[0]->isChecked());
    const QString path = ModTOLV::ReportsFolder + QStringLiteral("\\") + list.file;
    const reportoutput::PreparedReport prepared = reportoutput::Prepare(path, list.values);
    // The window is gone before the export question and the viewer: nothing of it is read afterwards.
    Unload();
    busy.Release();
    reportoutput::OfferExport(prepared, path);
    reportoutput::Show(prepared, {});
}

namespace notes {

// The values are positional, so their order must stay in step with the layout. For March 2024 with
// byDueDate false and firstOption true they are 03/01/2024, 03/31/2024, P, the hospital address
// and Y.
reportoutput::LayoutRun PromissoryListRun(const QDate& start, const QDate& end, bool byDueDate, bool firstOption)
{
    return {QStringLiteral("ListOfPromisory.rpt"),
            {start.toString(QStringLiteral("MM/dd/yyyy")), end.toString(QStringLiteral("MM/dd/yyyy")),
             byDueDate ? QStringLiteral("D") : QStringLiteral("P"), ModTOLV::HospitalAddress,
             firstOption ? QStringLiteral("Y") : QStringLiteral("N")}};
}

} // namespace notes
