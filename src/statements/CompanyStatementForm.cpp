#include "statements/CompanyStatementForm.h"

#include "lookup/LookupSupport.h"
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
    lblTitle = new QLabel(title, this);
    lblSTitle = new QLabel(title, this);
    QFont font = lblTitle->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    lblTitle->setFont(font);
    layout->addWidget(lblTitle);
    lblSTitle->hide(); // the title's shadow in the design; one label shows the text
    Label3.Add(2,
               new QLabel(QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit"), this));
    layout->addWidget(Label3[2]);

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

    Frame1 = new QGroupBox(periodCaption, this);
    auto* period = new QGridLayout(Frame1);
    dtpBeginningDate = new ui::DatePicker(Frame1);
    dtpEndingDate = new ui::DatePicker(Frame1);
    period->addWidget(new QLabel(QStringLiteral("Beginning Date: "), Frame1), 0, 0);
    period->addWidget(dtpBeginningDate, 0, 1);
    period->addWidget(new QLabel(QStringLiteral("Ending Date: "), Frame1), 1, 0);
    period->addWidget(dtpEndingDate, 1, 1);
    layout->addWidget(Frame1);

    optOption[1]->setChecked(true);
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
    ui::Connect(cmdBuild[0], &QPushButton::clicked, this, [this] { ui::TabThrough(txtCollector[0]); });
    ui::SetLeaveCheck(txtAccount[0], [this] { return statements::CheckAccountCode(txtAccount[0], txtAccount[1]); });
    ui::SetLeaveCheck(txtCollector[0], [this] {
        return statements::CheckSectionHead(txtCollector[0], txtCollector[1], certifiedByTitle_);
    });
    statements::OnFocusIn(txtCollector[0],
                          [this] { QMetaObject::invokeMethod(txtCollector[0], "selectAll", Qt::QueuedConnection); });
    return {layout, options, period};
}

void CompanyStatementForm::AddButtons(QVBoxLayout* window)
{
    auto* buttons = new QHBoxLayout;
    optOptions.Add(0, new QPushButton(QStringLiteral("&OK"), this));
    optOptions.Add(1, new QPushButton(QStringLiteral("&Cancel"), this));
    buttons->addStretch(1);
    for (int i : {0, 1}) {
        optOptions[i]->setFlat(true);
        buttons->addWidget(optOptions[i]);
    }
    window->addLayout(buttons);
    ui::SetSkipsLeaveCheck(optOptions[1]);
    ui::Connect(optOptions[0], &QPushButton::clicked, this, [this] { Print(); });
    ui::Connect(optOptions[1], &QPushButton::clicked, this, [this] { Unload(); });
}

void CompanyStatementForm::LoadShared()
{
    certifiedByTitle_.clear();
    statements::PresetPeriod(dtpBeginningDate, dtpEndingDate);
}
