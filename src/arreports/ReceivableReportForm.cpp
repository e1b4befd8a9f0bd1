/*
 * Builds the common part of the receivable report windows: title, account and collector boxes, and
 * the OK and Cancel buttons. BuildShared stores the window's Rules and wires the controls by them,
 * then returns the layouts for the window to extend; AddButtons reads the stored rules and so has
 * to come after it. "All" and "Specific" switch the account box off and on, and OK leads to Print.
 */
#include "arreports/ReceivableReportForm.h"

#include "core/BrowseRequest.h"
#include "lookup/LookupSupport.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LeaveCheck.h"
#include "statements/CompanyAccountBoxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

ReceivableReportForm::Parts ReceivableReportForm::BuildShared(const QString& title, const Rules& rules)
{
    rules_ = rules;
    SetCaption(title);
    SetEnterMovesNext(true);
    SetEscCloses(true);
    // With previewEverywhere the key filter applies whatever has the focus; otherwise
    // TextAndButtonKeys limits it to text boxes and push buttons.
    if (rules.previewEverywhere) {
        SetKeyPreview(lookup::UpperNoApostrophe);
    } else {
        SetKeyPreview(TextAndButtonKeys);
    }
    auto* layout = new QVBoxLayout(this);
    statements::BuildTitle(this, layout, title, lblTitle, lblSTitle);

    Frame2 = new QGroupBox(QStringLiteral("Report Options"), this);
    QGridLayout* options =
        statements::BuildAccountBoxes(Frame2, {optOption, txtAccount, cmdFind, Lable1, txtCollector, cmdBuild});
    layout->addWidget(Frame2);

    ui::Connect(optOption[0], &QRadioButton::clicked, this, [this] { ChooseAll(); });
    ui::Connect(optOption[1], &QRadioButton::clicked, this, [this] { ChooseSpecific(); });
    if (rules.findRaisesBrowse)
        ui::Connect(cmdFind, &QPushButton::clicked, this,
                    [this] { ui::BrowseInto(txtAccount[0], ModTOLV::BrowseRequested); });
    else
        ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
    if (rules.buildLooksUp)
        ui::Connect(cmdBuild[0], &QPushButton::clicked, this, [this] { ui::TabThrough(txtCollector[0]); });
    ui::SetLeaveCheck(txtAccount[0], [this] { return CheckAccount(); });
    statements::WireCertifiedBy(txtCollector[0], txtCollector[1], certifiedByTitle_);
    if (rules.specificFocusEnables)
        statements::OnFocusIn(optOption[1], [this] {
            // The focus reaches "Specific" on its way into the account box.
            txtAccount[0]->setEnabled(true);
            cmdFind->setEnabled(true);
            // Queued so that the focus moves only after the current focus change is finished. The
            // QPointer covers a box destroyed before the call is delivered.
            QMetaObject::invokeMethod(
                this,
                [box = QPointer<QLineEdit>(txtAccount[0])] {
                    if (box)
                        box->setFocus();
                },
                Qt::QueuedConnection);
        });
    if (rules.accountFocusSelectsSpecific)
        statements::OnFocusIn(txtAccount[0], [this] {
            // A window that has disabled "Specific" keeps its choice. setChecked does not emit
            // clicked, so ChooseSpecific does not run and set the focus again.
            if (optOption[1]->isEnabled())
                optOption[1]->setChecked(true);
        });
    return {layout, options};
}

void ReceivableReportForm::AddButtons(QVBoxLayout* window)
{
    auto* buttons = new QHBoxLayout;
    const bool captioned = rules_.captionedButtons;
    optOptions.Add(0, new QPushButton(captioned ? QStringLiteral("&OK") : QString(), this));
    optOptions.Add(1, new QPushButton(captioned ? QStringLiteral("&Cancel") : QString(), this));
    if (!captioned) {
        optOptions[0]->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        optOptions[1]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    }
    buttons->addStretch(1);
    for (int i : {0, 1})
        buttons->addWidget(optOptions[i]);
    window->addLayout(buttons);
    // Lets the user cancel while the account box holds a code that CheckAccount would refuse.
    ui::SetSkipsLeaveCheck(optOptions[1]);
    ui::Connect(optOptions[0], &QPushButton::clicked, this, [this] { Print(); });
    ui::Connect(optOptions[1], &QPushButton::clicked, this, [this] { Unload(); });
}

int ReceivableReportForm::TextAndButtonKeys(int key)
{
    QWidget* focus = QApplication::focusWidget();
    // qobject_cast gives null for a null pointer, so with no focused widget the key passes
    // unchanged.
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPushButton*>(focus))
        return lookup::UpperNoApostrophe(key);
    return key;
}

bool ReceivableReportForm::CheckAccount()
{
    return statements::CheckAccountCode(txtAccount[0], txtAccount[1]);
}

// Turns a typed percentage into a fraction: "12.5" gives 0.125, and an empty or blank box gives 0.
double ReceivableReportForm::RateFraction(const QLineEdit* box)
{
    const QString text = box->text().trimmed();
    return text.isEmpty() ? 0.0 : lang::Val(text) * 0.01; // not money: a rate typed in percent
}

void ReceivableReportForm::ChooseAll()
{
    txtAccount[0]->setEnabled(false);
    cmdFind->setEnabled(false);
    // Without this rule the code stays in the disabled box and is there again when "Specific" is
    // chosen.
    if (rules_.allEmptiesAccount) {
        txtAccount[0]->clear();
        txtAccount[1]->clear();
    }
}

void ReceivableReportForm::ChooseSpecific()
{
    // Enabled before setFocus, because a disabled widget does not accept the focus in Qt.
    txtAccount[0]->setEnabled(true);
    cmdFind->setEnabled(true);
    txtAccount[0]->setFocus();
}
