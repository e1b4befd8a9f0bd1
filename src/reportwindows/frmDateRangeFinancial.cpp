/*
 * Shows a dialog with two date pickers and keeps the chosen dates as text for the caller.
 * Form_Load sets both pickers to today and empties the stored texts, OK fills them from the
 * pickers, and Cancel closes without writing. After a cancelled run both texts are therefore still
 * empty, which is how a caller can tell it from OK.
 */
#include "reportwindows/frmDateRangeFinancial.h"

#include "platform/lang/Clock.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Guard.h"
#include "reportwindows/ReportFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void frmDateRangeFinancial::BuildControls()
{
    SetCaption(QStringLiteral("Report Generation"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Label1.Add(0, new QLabel(QStringLiteral("Start Date"), this));
    Label1.Add(1, new QLabel(QStringLiteral("End Date"), this));
    dtStart = new ui::DatePicker(this);
    dtEnd = new ui::DatePicker(this);
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(dtStart, 0, 1);
    grid->addWidget(Label1[1], 1, 0);
    grid->addWidget(dtEnd, 1, 1);
    layout->addLayout(grid);
    cmdok = new QPushButton(QStringLiteral("&OK"), this);
    cmdcancel = new QPushButton(QStringLiteral("&Cancel"), this);
    ui::AddOkCancel(layout, cmdok, cmdcancel);
    // No check of the range: an end before the start is handed back as chosen.
    ui::Connect(cmdok, &QPushButton::clicked, this, [this] {
        // Both texts are written before Unload, so they are in place by the time the caller reads
        // them.
        startDate_ = reportwindows::DateText(dtStart->Value());
        endDate_ = reportwindows::DateText(dtEnd->Value());
        Unload();
    });
    ui::Connect(cmdcancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmDateRangeFinancial::Form_Load()
{
    // A new caller starts without the dates an earlier one was given.
    startDate_.clear();
    endDate_.clear();
    const QDate today = lang::Now().date();
    dtStart->SetValue(today);
    dtEnd->SetValue(today);
}
