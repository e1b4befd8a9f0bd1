#include "lookup/frmSearchPatient.h"

#include "lookup/LookupSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lookup {

QString HospitalBillForDeductionSql(const QString& idNum)
{
    return QStringLiteral("Select 1 where Billing.dbo.fn_ComputeHospitalBillForDeduction(") + db::Quote(idNum)
        + QStringLiteral(") > 0  ");
}

double ListAmount(const QString& text)
{
    return lang::IsNumeric(text) ? lang::CDbl(text) : 0.0;
}

} // namespace lookup

namespace {

struct ListColumn {
    const char* header;
    int width;  // twips
    const char* field;
};

const ListColumn kColumns[] = {
    {"Patient Name", 3300, "Patient Name"},
    {"IDNum", 1000, "IDNUM"},
    {"HB", 1550, "HB"},
    {"PF", 1550, "PF"},
    {"Total Hospital Bill", 1550, "Hospital Bill"},
    {"Account Num", 1550, "AccountNum"},
    {"Admission Date", 1550, "AdmDate"},
};

} // namespace

bool frmSearchPatient::HasHospitalBillForDeduction(const QString& idNum)
{
    return !lookup::OpenClient(lookup::HospitalBillForDeductionSql(idNum)).Eof();
}

void frmSearchPatient::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    lblHospital = new QLabel(this);
    lblSTitle = new QLabel(this);
    lblTitle = new QLabel(this);
    lblTitle->hide();  // the title's shadow: one label shows the text
    QFont titleFont = lblSTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblSTitle->setFont(titleFont);
    layout->addWidget(lblHospital);
    layout->addWidget(lblSTitle);

    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    auto* frameLayout = new QVBoxLayout(fraDispWinFrame);
    lvwDispWindow = new QTreeWidget(fraDispWinFrame);
    lvwDispWindow->setObjectName(QStringLiteral("lvwDispWindow"));
    lvwDispWindow->setRootIsDecorated(false);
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
    resize(ui::Twips(12500), ui::Twips(5500));

    lvwDispWindow->installEventFilter(this);
    ui::Connect(cmdSelect.data(), &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    ui::Connect(lvwDispWindow.data(), &QTreeWidget::itemDoubleClicked, this, [this] { cmdSelect_Click(); });
}

void frmSearchPatient::Form_Load()
{
    Valid = false;
    lblHospital->clear();
    SetCaption(SearchCaption);
    lblSTitle->setText(SearchCaption);
    lblTitle->setText(SearchCaption);
    lvwDispWindow->clear();
    QStringList headers;
    for (const ListColumn& column : kColumns)
        headers << QString::fromLatin1(column.header);
    lvwDispWindow->setHeaderLabels(headers);
    for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c)
        lvwDispWindow->setColumnWidth(c, ui::Twips(kColumns[c].width));
    LoadPickList();
    lvwDispWindow->setFocus();
}

void frmSearchPatient::LoadPickList()
{
    db::Recordset rs = lookup::LoginConnection().OpenRecordset(Query);
    if (rs.Eof()) {
        cmdSelect->setEnabled(false);
        fraDispWinFrame->setEnabled(false);
        return;
    }
    cmdSelect->setEnabled(true);
    fraDispWinFrame->setEnabled(true);
    lvwDispWindow->clear();
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!HasHospitalBillForDeduction(rs.Fields(QStringLiteral("IDNUM")).Text()))
            continue;
        auto* item = new QTreeWidgetItem(lvwDispWindow);
        for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c)
            item->setText(c, rs.Fields(QString::fromLatin1(kColumns[c].field)).Text());
    }
}

void frmSearchPatient::cmdSelect_Click()
{
    QTreeWidgetItem* item = lvwDispWindow->currentItem();
    if (!item || !item->isSelected())
        return;
    ResultCode = item->text(1);
    HBAmount = lookup::ListAmount(item->text(2));
    PFAmount = lookup::ListAmount(item->text(3));
    Amount = lookup::ListAmount(item->text(4));
    if (Amount > 0) {
        Valid = true;
    } else {
        Valid = false;
        ui::MsgBox(QStringLiteral("Cannot Proceed. Patient must have greater than zero Hospital Bill!"),
                   ui::vbInformation, QStringLiteral("Message"));
    }
    Unload();
}

void frmSearchPatient::cmdCancel_Click()
{
    Valid = false;
    Unload();
}

bool frmSearchPatient::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvwDispWindow && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (cmdSelect->isEnabled())
                ui::Guard([this] { cmdSelect_Click(); });
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}
