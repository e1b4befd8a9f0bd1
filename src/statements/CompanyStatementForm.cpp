/*
 * Assembles the common part of the company statement windows and leaves the printing to them. A
 * window calls BuildShared, adds its own controls to the three layouts returned, then calls
 * AddButtons; LoadShared needs the pickers and so comes after the build. Leaving the section-head
 * box writes certifiedByTitle_, which the derived window can read when OK calls its Print.
 */
#include "statements/CompanyStatementForm.h"

#include "lookup/LookupSupport.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/LeaveCheck.h"
#include "statements/CompanyAccountBoxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CompanyStatementForm::Parts CompanyStatementForm::BuildShared(const QString& title, const QString& periodCaption)
{
    SetCaption(title);
    SetEnterMovesNext(true);
    SetKeyPreview(lookup::UpperNoApostrophe);
    auto* layout = new QVBoxLayout(this);
    statements::BuildTitle(this, layout, title, lblTitle, lblSTitle);
    Label3.Add(2,
               new QLabel(QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit"), this));
    layout->addWidget(Label3[2]);

    Frame2 = new QGroupBox(QStringLiteral("Report Options"), this);
    // The braces fill AccountBoxes by position. txtAccount and txtCollector have the same type, so
    // swapping them would compile and mix up the boxes.
    QGridLayout* options =
        statements::BuildAccountBoxes(Frame2, {optOption, txtAccount, cmdFind, Lable1, txtCollector, cmdBuild});
    layout->addWidget(Frame2);

    Frame1 = new QGroupBox(periodCaption, this);
    QGridLayout* period = statements::BuildPeriodBoxes(Frame1, dtpBeginningDate, dtpEndingDate);
    layout->addWidget(Frame1);

    // Both options share one parent, so checking "Specific" unchecks "All".
    optOption[1]->setChecked(true);
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
    ui::Connect(cmdBuild[0], &QPushButton::clicked, this, [this] { ui::TabThrough(txtCollector[0]); });
    ui::SetLeaveCheck(txtAccount[0], [this] { return statements::CheckAccountCode(txtAccount[0], txtAccount[1]); });
    statements::WireCertifiedBy(txtCollector[0], txtCollector[1], certifiedByTitle_);
    // The layouts belong to their widgets; the caller adds to them but must not delete them.
    return {layout, options, period};
}

void CompanyStatementForm::AddButtons(QVBoxLayout* window)
{
    // Cancel, as the last button, skips the leave check; otherwise a refused code would hold the
    // user in its box.
    ui::AddButtonArray(window, optOptions, {QStringLiteral("&OK"), QStringLiteral("&Cancel")},
                       [this](int index) {
                           if (index == 0)
                               Print();
                           else
                               Unload();
                       },
                       {.flat = true, .lastSkipsLeaveCheck = true});
}

void CompanyStatementForm::LoadShared()
{
    // The title is otherwise written only when the section-head box is left, so a reload would
    // keep the one from the last look-up.
    certifiedByTitle_.clear();
    statements::PresetPeriod(dtpBeginningDate, dtpEndingDate);
}
