/*
 * Takes a period and a choice of summary or detail, and passes the two dates to the referral
 * printing or posting routine. The radio buttons decide which of the two action buttons is
 * visible, so only one action is offered at a time. AddPeriodPickers builds the date rows and is
 * shared with the revoke window. ReportType serves as the heading and has to be set before the
 * window loads.
 */
#include "doctors/frmReportPeriodDocReferral.h"

#include "doctors/ReferralPosting.h"
#include "platform/lang/Clock.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace doctors {

// Each picker lands in both the grid and the vector at the same index, 0 for the start and 1 for
// the end; callers read the period by these indexes. Rows 0 and 1 of the grid must be free, and
// the caller adds its own controls from row 2 on.
void AddPeriodPickers(QGridLayout& grid, QWidget* parent, QVector<QPointer<ui::DatePicker>>& pickers)
{
    // Drops the entries of an earlier build, which would otherwise keep indexes 0 and 1.
    pickers.clear();
    const char* const labels[] = {" Start Date", " End Date"};
    for (int i = 0; i < 2; ++i) {
        pickers.append(new ui::DatePicker(parent));
        pickers[i]->setObjectName(QStringLiteral("dtpPeriod(%1)").arg(i));
        grid.addWidget(new QLabel(QString::fromLatin1(labels[i]), parent), i, 0);
        grid.addWidget(pickers[i], i, 1);
        // The keys are typed into the picker's date box, which takes Enter itself before the picker sees it.
        ui::SetKeyFilter(pickers[i]->Editor(), [](int key) { return key == ui::vbKeyReturn ? ui::vbKeyTab : key; });
    }
}

} // namespace doctors

void frmReportPeriodDocReferral::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    label2.clear();
    for (int i = 0; i < 2; ++i) {
        label2.append(new QLabel(this));
        label2[i]->setObjectName(QStringLiteral("label2(%1)").arg(i));
    }
    layout->addWidget(label2[0]);
    label2[1]->hide(); // the shadow of the heading
    auto* period = new QGridLayout;
    doctors::AddPeriodPickers(*period, this, dtpPeriod);
    layout->addLayout(period);
    auto* kind = new QGroupBox(QStringLiteral("Report Type"), this);
    auto* kindLayout = new QHBoxLayout(kind);
    optSummary = new QRadioButton(QStringLiteral("Summary"), kind);
    optSummary->setObjectName(QStringLiteral("optSummary"));
    optDetailed = new QRadioButton(QStringLiteral("Detailed"), kind);
    optDetailed->setObjectName(QStringLiteral("optDetailed"));
    kindLayout->addWidget(optSummary);
    kindLayout->addWidget(optDetailed);
    layout->addWidget(kind);
    cmdOkTrans = new QPushButton(QStringLiteral("Ok"), this);
    cmdOkTrans->setObjectName(QStringLiteral("cmdOkTrans"));
    cmdPostTrans = new QPushButton(QStringLiteral("Post Transaction "), this);
    cmdPostTrans->setObjectName(QStringLiteral("cmdPostTrans"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    ui::AddButtonRow(layout, {cmdOkTrans, cmdPostTrans, cmdCancel});

    // Checked before the handler is connected, so the handler does not run for it; that is why the
    // post button is hidden by hand on the next line.
    optSummary->setChecked(true);
    cmdPostTrans->setVisible(false);
    // One handler is enough: the two radio buttons share a parent and exclude each other, so
    // choosing Detailed unchecks Summary and arrives here as false.
    ui::Connect(optSummary, &QRadioButton::toggled, this, [this](bool summary) {
        cmdOkTrans->setVisible(summary);
        cmdPostTrans->setVisible(!summary);
    });
    ui::Connect(cmdOkTrans, &QPushButton::clicked, this,
                [this] { doctors::PrintReferralSummary(dtpPeriod[0]->Value(), dtpPeriod[1]->Value()); });
    ui::Connect(cmdPostTrans, &QPushButton::clicked, this,
                [this] { doctors::PostReferralPeriod(dtpPeriod[0]->Value(), dtpPeriod[1]->Value()); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

// Both ends of the period start at today, so an untouched window covers a single day.
void frmReportPeriodDocReferral::Form_Load()
{
    for (ui::DatePicker* picker : dtpPeriod)
        picker->SetValue(lang::Date());
    for (QLabel* label : label2)
        label->setText(ReportType);
}
