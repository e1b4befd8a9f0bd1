#include "lookup/frmSearchCompany.h"

#include "lookup/LookupSupport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

void frmSearchCompany::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    lblHospital = new QLabel(QStringLiteral("#Hospital#"), this);
    lblSTitle = new QLabel(QStringLiteral("Products"), this);
    lblTitle = new QLabel(QStringLiteral("Products"), this);
    lblTitle->hide();  // the title's shadow: one label shows the text
    QFont titleFont = lblSTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblSTitle->setFont(titleFont);
    layout->addWidget(lblHospital);
    layout->addWidget(lblSTitle);

    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    layout->addWidget(txtSearchStr);

    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    auto* frameLayout = new QVBoxLayout(fraDispWinFrame);
    lvwDispWindow = new QTreeWidget(fraDispWinFrame);
    lvwDispWindow->setObjectName(QStringLiteral("lvwDispWindow"));
    lvwDispWindow->setRootIsDecorated(false);
    lvwDispWindow->setHeaderLabels({QStringLiteral("Company"), QStringLiteral("Code")});
    lvwDispWindow->setColumnWidth(0, ui::Twips(4150));
    lvwDispWindow->setColumnWidth(1, ui::Twips(1500));
    frameLayout->addWidget(lvwDispWindow);
    layout->addWidget(fraDispWinFrame, 1);

    auto* bottom = new QHBoxLayout;
    lblHelpTip = new QLabel(QStringLiteral("Help Tip"), this);
    bottom->addWidget(lblHelpTip);
    bottom->addStretch();
    cmdSelect = new QPushButton(QStringLiteral("&OK"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdSelect.data(), cmdCancel.data()}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);
    resize(ui::Twips(6400), ui::Twips(6000));

    SetEscCloses(true);
    ui::SetKeyFilter(txtSearchStr, [](int key) { return lookup::UpperOnly(key); });
    txtSearchStr->installEventFilter(this);
    lvwDispWindow->installEventFilter(this);
    ui::Connect(cmdSelect.data(), &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    ui::Connect(lvwDispWindow.data(), &QTreeWidget::itemDoubleClicked, this, [this] { cmdSelect_Click(); });
    ui::Connect(txtSearchStr.data(), &QLineEdit::textChanged, this, [this] {
        if (!typing_)
            return;
        Criteria = txtSearchStr->text();
        FillList();
        typing_ = false;
    });
}

void frmSearchCompany::Form_Load()
{
    typing_ = false;
    lblHospital->clear();
    SetCaption(SearchCaption);
    lblSTitle->setText(SearchCaption);
    lblTitle->setText(SearchCaption);
    FillList();
}

void frmSearchCompany::FillList()
{
    db::Recordset rs = lookup::OpenClient(lookup::ReplaceCriteria(Query, Criteria));
    if (rs.Eof()) {
        // The rows already listed stay visible, but nothing can be chosen.
        cmdSelect->setEnabled(false);
        fraDispWinFrame->setEnabled(false);
        return;
    }
    cmdSelect->setEnabled(true);
    fraDispWinFrame->setEnabled(true);
    lvwDispWindow->clear();
    for (; !rs.Eof(); rs.MoveNext()) {
        auto* item = new QTreeWidgetItem(lvwDispWindow);
        item->setText(0, rs.Fields(QStringLiteral("Company")).Text());
        item->setText(1, rs.Fields(QStringLiteral("Code")).Text());
    }
}

void frmSearchCompany::cmdSelect_Click()
{
    QTreeWidgetItem* item = lvwDispWindow->currentItem();
    if (!item || !item->isSelected())
        return;
    ResultCode = item->text(1);
    Valid = true;
    Unload();
}

void frmSearchCompany::cmdCancel_Click()
{
    Valid = false;
    Unload();
}

void frmSearchCompany::Form_QueryUnload(bool& cancel, ui::UnloadMode mode)
{
    // The close box and Esc count as Cancel: a caller never takes an earlier choice for this one.
    if (mode == ui::vbFormControlMenu)
        Valid = false;
}

bool frmSearchCompany::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearchStr && event->type() == QEvent::FocusIn)
        txtSearchStr->selectAll();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == txtSearchStr) {
            if (key->key() == Qt::Key_Down) {
                lvwDispWindow->setFocus();
                return true;
            }
            if (enter) {
                if (cmdSelect->isEnabled())
                    ui::Guard([this] { cmdSelect_Click(); });
                return true;
            }
            if (key->key() != Qt::Key_Escape)
                typing_ = true;
        } else if (watched == lvwDispWindow && enter) {
            if (cmdSelect->isEnabled())
                ui::Guard([this] { cmdSelect_Click(); });
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}
