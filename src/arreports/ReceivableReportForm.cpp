#include "arreports/ReceivableReportForm.h"

#include "lookup/LookupSupport.h"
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
    if (rules.previewEverywhere) {
        SetKeyPreview(lookup::UpperNoApostrophe);
    } else {
        // The option buttons and other controls take their keys unfiltered.
        SetKeyPreview([](int key) {
            QWidget* focus = QApplication::focusWidget();
            if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPushButton*>(focus))
                return lookup::UpperNoApostrophe(key);
            return key;
        });
    }
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(title, this);
    lblSTitle = new QLabel(title, this);
    QFont font = lblTitle->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    lblTitle->setFont(font);
    layout->addWidget(lblTitle);
    lblSTitle->hide(); // the title's shadow in the design; one label shows the text

    Frame2 = new QGroupBox(QStringLiteral("Report Options"), this);
    auto* options = new QGridLayout(Frame2);
    optOption.Add(0, new QRadioButton(QStringLiteral("All"), Frame2));
    optOption.Add(1, new QRadioButton(QStringLiteral("Specific"), Frame2));
    txtAccount.Add(0, new QLineEdit(Frame2));
    txtAccount.Add(1, new QLineEdit(Frame2));
    txtAccount[1]->setReadOnly(true);
    txtAccount[1]->setFocusPolicy(Qt::NoFocus);
    cmdFind = new QPushButton(QStringLiteral("..."), Frame2);
    cmdFind->setFixedWidth(30);
    Lable1.Add(0, new QLabel(QStringLiteral("Certified by:"), Frame2));
    txtCollector.Add(0, new QLineEdit(Frame2));
    txtCollector[0]->setMaxLength(30);
    txtCollector.Add(1, new QLineEdit(Frame2));
    txtCollector[1]->setFocusPolicy(Qt::NoFocus);
    cmdBuild.Add(0, new QPushButton(QStringLiteral("..."), Frame2));
    cmdBuild[0]->setFixedWidth(30);
    options->addWidget(optOption[0], 0, 0);
    options->addWidget(optOption[1], 0, 1);
    options->addWidget(txtAccount[0], 1, 0);
    options->addWidget(cmdFind, 1, 1);
    options->addWidget(txtAccount[1], 1, 2);
    options->addWidget(Lable1[0], 2, 0);
    options->addWidget(txtCollector[0], 3, 0);
    options->addWidget(cmdBuild[0], 3, 1);
    options->addWidget(txtCollector[1], 3, 2);
    options->setColumnStretch(2, 1);
    layout->addWidget(Frame2);

    ui::Connect(optOption[0], &QRadioButton::clicked, this, [this] { ChooseAll(); });
    ui::Connect(optOption[1], &QRadioButton::clicked, this, [this] { ChooseSpecific(); });
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
    if (rules.buildLooksUp)
        ui::Connect(cmdBuild[0], &QPushButton::clicked, this, [this] { ui::TabThrough(txtCollector[0]); });
    ui::SetLeaveCheck(txtAccount[0], [this] { return CheckAccount(); });
    ui::SetLeaveCheck(txtCollector[0], [this] {
        return statements::CheckSectionHead(txtCollector[0], txtCollector[1], certifiedByTitle_);
    });
    statements::OnFocusIn(txtCollector[0],
                          [this] { QMetaObject::invokeMethod(txtCollector[0], "selectAll", Qt::QueuedConnection); });
    if (rules.specificFocusEnables)
        statements::OnFocusIn(optOption[1], [this] {
            // The focus reaches "Specific" on its way into the account box.
            txtAccount[0]->setEnabled(true);
            cmdFind->setEnabled(true);
            QMetaObject::invokeMethod(
                this,
                [box = txtAccount[0]] {
                    if (box)
                        box->setFocus();
                },
                Qt::QueuedConnection);
        });
    if (rules.accountFocusSelectsSpecific)
        statements::OnFocusIn(txtAccount[0], [this] {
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
    ui::SetSkipsLeaveCheck(optOptions[1]);
    ui::Connect(optOptions[0], &QPushButton::clicked, this, [this] { Print(); });
    ui::Connect(optOptions[1], &QPushButton::clicked, this, [this] { Unload(); });
}

bool ReceivableReportForm::CheckAccount()
{
    return statements::CheckAccountCode(txtAccount[0], txtAccount[1]);
}

void ReceivableReportForm::ChooseAll()
{
    txtAccount[0]->setEnabled(false);
    cmdFind->setEnabled(false);
    if (rules_.allEmptiesAccount) {
        txtAccount[0]->clear();
        txtAccount[1]->clear();
    }
}

void ReceivableReportForm::ChooseSpecific()
{
    txtAccount[0]->setEnabled(true);
    cmdFind->setEnabled(true);
    txtAccount[0]->setFocus();
}
