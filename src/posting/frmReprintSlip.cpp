/*
 * Asks for a reference number and shows the charge slip report for it. BuildControls lays out the
 * entry box and the two option buttons, and both buttons lead to optOptions_Click, which either
 * closes the window or takes the report's file, parameters and caption from
 * posting::ChargeSlipReport, prepares it and shows it.
 */
#include "posting/frmReprintSlip.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "posting/Verification.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void frmReprintSlip::BuildControls()
{
    SetCaption(QStringLiteral("Charge Slip Reprinting"));
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Charge Slip Reprinting"), this);
    QFont title = lblTitle->font();
    title.setBold(true);
    // The size is scaled from the label's own font, so the title follows the font in use: 10
    // points become 14.
    title.setPointSizeF(title.pointSizeF() * 1.4);
    lblTitle->setFont(title);
    lblSTitle = new QLabel(QStringLiteral("Charge Slip Reprinting"), this);
    lblSTitle->hide(); // the title's shadow
    layout->addWidget(lblTitle);
    auto* frame = new QGroupBox(this);
    auto* reference = new QHBoxLayout(frame);
    auto* label = new QLabel(QStringLiteral("Reference #: "), frame);
    txtRefNum = new QLineEdit(frame);
    txtRefNum->setObjectName(QStringLiteral("txtRefNum"));
    label->setBuddy(txtRefNum);
    reference->addWidget(label);
    reference->addWidget(txtRefNum, 1);
    layout->addWidget(frame);
    lblHint = new QLabel(QStringLiteral("Enter Reference Number  or <ESC>/Cancel to exit"), this);
    layout->addWidget(lblHint);
    // The order of the captions sets the index passed to optOptions_Click: 0 is OK and 1 is
    // Cancel.
    ui::AddButtonArray(layout, optOptions, {QStringLiteral("&OK      "), QStringLiteral("&Cancel      ")},
                       [this](int i) { optOptions_Click(i); },
                       {.name = QStringLiteral("optOptions"), .autoDefault = false});
    resize(ui::Twips(5200), ui::Twips(2600));
}

void frmReprintSlip::optOptions_Click(int index)
{
    if (index != 0) {
        Unload();
        return;
    }
    // The reference goes to the layout exactly as typed; nothing is looked up first.
    const posting::ReportChoice slip =
        posting::ChargeSlipReport(txtRefNum->text(), ModTOLV::HospitalAddress, session::User().employeename());
    reportoutput::PreparedReport prepared;
    {
        // The inner block ends the hourglass before the report is shown; prepared is declared
        // outside it so that it outlives the block.
        ui::Hourglass busy;
        prepared = reportoutput::Prepare(ModTOLV::ReportsFolder + QStringLiteral("\\") + slip.file, slip.parameters);
    }
    // Nothing unloads the window on this path, so another reference can be entered afterwards.
    reportoutput::Show(prepared, {.caption = slip.caption});
}
