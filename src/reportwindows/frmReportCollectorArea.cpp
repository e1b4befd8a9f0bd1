/*
 * Runs the collection schedule for a period, a zone and a balance limit. Two leave checks guard
 * the input: the barangay box swaps what was typed for the zone that the search found, and the
 * limit box refuses text that is not a number. OK then checks the period, reads the zone back from
 * that same box and hands everything to collectorarea::Run, which builds the request.
 * BuildControls must run before Form_Load, which fills the pickers it creates.
 */
#include "reportwindows/frmReportCollectorArea.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/components/Billing.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/MaskedEdit.h"
#include "reportwindows/ReportFrame.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The five parameters are positional: start, end, zone, limit, hospital address. The limit leaves
// as a double because the parameter list holds variants and not the currency type. The window
// closes for this report.
reportwindows::ReportRun collectorarea::Run(const QDate& start, const QDate& end, const QString& zone,
                                            const lang::Currency& limit)
{
    return {.file = "\\CollectorsAssignedArea.rpt",
            .parameters = {reportwindows::DateText(start), reportwindows::DateText(end), zone, limit.ToDouble(),
                           ModTOLV::HospitalAddress},
            .caption = "Schedule of Collection",
            .closesWindow = true};
}

void frmReportCollectorArea::BuildControls()
{
    SetCaption(QStringLiteral("Collector's Assigned Area"));
    SetEnterMovesNext(true);
    // This filter works for the whole window, the limit box included.
    SetKeyPreview(lookup::UpperNoApostrophe);
    auto* layout = new QVBoxLayout(this);
    lblSTitle = new QLabel(QStringLiteral("Collector's Assigned Area"), this);
    lblTitle = new QLabel(QStringLiteral("Collector's Assigned Area"), this);
    reportwindows::AddTitle(layout, lblTitle, lblSTitle);

    auto* grid = new QGridLayout;
    Label1.Add(0, new QLabel(QStringLiteral(" Report Period"), this));
    Label1.Add(1, new QLabel(QStringLiteral(" To"), this));
    for (int i : {0, 1}) {
        dtpPeriod.Add(i, new ui::DatePicker(this));
        grid->addWidget(Label1[i], 0, 2 * i);
        grid->addWidget(dtpPeriod[i], 0, 2 * i + 1);
    }
    Lable1.Add(10, new QLabel(QStringLiteral(" Barangay"), this));
    // Box 0 is for typing and later holds the zone; box 1 shows the barangay's name and is
    // read-only.
    txtBarangay.Add(0, new QLineEdit(this));
    txtBarangay.Add(1, new QLineEdit(this));
    txtBarangay[1]->setReadOnly(true);
    cmdFind = new QPushButton(QStringLiteral("..."), this);
    grid->addWidget(Lable1[10], 1, 0);
    grid->addWidget(txtBarangay[0], 1, 1);
    grid->addWidget(cmdFind, 1, 2);
    grid->addWidget(txtBarangay[1], 1, 3);
    Lable1.Add(0, new QLabel(QStringLiteral(" Balance Limit"), this));
    txtBalanceLimit = new ui::MaskedEdit(this);
    grid->addWidget(Lable1[0], 2, 0);
    grid->addWidget(txtBalanceLimit, 2, 1);
    layout->addLayout(grid);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    ui::AddOkCancel(layout, cmdOK, cmdCancel);

    // A barangay not found keeps the focus, says nothing and empties nothing.
    ui::SetLeaveCheck(txtBarangay[0], [this] {
        // The search object keeps the result of its last search, so Zone and Barangay are read
        // straight after the call that succeeded.
        components::clsSearch& search = session::Billing().clsSearch();
        if (!search.SearchBarangay(txtBarangay[0]->text().trimmed()))
            return false;
        // The typed text is replaced by the zone, and cmdOK_Click relies on that: it sends the
        // content of this box as the zone.
        txtBarangay[0]->setText(search.Zone);
        txtBarangay[1]->setText(search.Barangay);
        return true;
    });
    // A refused limit keeps the focus, so OK is not reached by tabbing out of a box that holds,
    // say, "12x".
    ui::SetLeaveCheck(txtBalanceLimit, [this] {
        if (lang::IsNumeric(txtBalanceLimit->text()))
            return true;
        ui::MsgBox(QStringLiteral("Please enter a numeric value!"), ui::vbCritical, QStringLiteral("Warning"));
        return false;
    });
    // Without this the eventFilter below would see nothing from the limit box and the reset to 0
    // would not happen.
    txtBalanceLimit->installEventFilter(this);
    // The button adds no search; it goes through the box, whose leave check does the work.
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtBarangay[0]); });
    ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

bool frmReportCollectorArea::eventFilter(QObject* watched, QEvent* event)
{
    // Every entry starts the limit again from 0, selected so that typing replaces it.
    if (watched == txtBalanceLimit && event->type() == QEvent::FocusIn) {
        // "0" is itself numeric, so tabbing through the box without typing passes the leave check
        // with a limit of 0.
        txtBalanceLimit->setText(QStringLiteral("0"));
        txtBalanceLimit->selectAll();
    }
    // The event is not swallowed here: the base class still gets it and decides the result, for
    // other watched objects too.
    return ui::Form::eventFilter(watched, event);
}

void frmReportCollectorArea::Form_Load()
{
    // One reading of the clock serves both pickers, so the starting period is a single day.
    const QDate today = lang::Now().date();
    dtpPeriod[0]->SetValue(today);
    dtpPeriod[1]->SetValue(today);
}

void frmReportCollectorArea::cmdOK_Click()
{
    const QDate start = dtpPeriod[0]->Value();
    const QDate end = dtpPeriod[1]->Value();
    // The period is tested before anything is sent; when refused, the window stays open with its
    // entries.
    if (!reportwindows::PeriodAccepted(start, end))
        return;
    // The limit is still text at this point, and BalanceLimitOf turns it into the amount that Run
    // expects.
    reportwindows::RunReport(*this, collectorarea::Run(start, end, txtBarangay[0]->text().trimmed(),
                                                       reportwindows::BalanceLimitOf(txtBalanceLimit->text())));
}
