/*
 * Lays out the parts the list-view pick-lists have in common and leads the OK button, a double
 * click and Enter to the same cmdSelect_Click. BuildHeading and BuildListAndButtons must run
 * before ShowSearchCaption and PrepareList, which use the labels, OK and the frame without testing
 * them. PrepareList then decides from the query's result whether a row can be chosen at all.
 */
#include "lookup/ListViewPickList.h"

#include "lookup/LookupSupport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListHelpers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

void ListViewPickList::BuildHeading(QVBoxLayout* layout, const QString& hospitalText, const QString& titleText)
{
    lblHospital = new QLabel(hospitalText, this);
    lblSTitle = new QLabel(titleText, this);
    lblTitle = new QLabel(titleText, this);
    lblTitle->hide(); // the title's shadow: one label shows the text
    ui::EmphasizeTitle(*lblSTitle);
    layout->addWidget(lblHospital);
    layout->addWidget(lblSTitle);
}

void ListViewPickList::BuildListAndButtons(QVBoxLayout* layout)
{
    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    auto* frameLayout = new QVBoxLayout(fraDispWinFrame);
    lvwDispWindow = new QTreeWidget(fraDispWinFrame);
    lvwDispWindow->setObjectName(QStringLiteral("lvwDispWindow"));
    lvwDispWindow->setRootIsDecorated(false);
    frameLayout->addWidget(lvwDispWindow);
    // The stretch of 1 gives the list the spare height when the window grows.
    layout->addWidget(fraDispWinFrame, 1);

    auto* bottom = new QHBoxLayout;
    lblHelpTip = new QLabel(QStringLiteral("Help Tip"), this);
    bottom->addWidget(lblHelpTip);
    bottom->addStretch();
    lookup::AddSelectCancel(*bottom, this, QStringLiteral("&OK"), QStringLiteral("&Cancel"), cmdSelect, cmdCancel);
    layout->addLayout(bottom);

    lvwDispWindow->installEventFilter(this);
    ui::Connect(cmdSelect.data(), &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // OK's state needs no test here: PrepareList disables the frame along with OK, and a list
    // inside a disabled frame gets no mouse events.
    ui::Connect(lvwDispWindow.data(), &QTreeWidget::itemDoubleClicked, this, [this] { cmdSelect_Click(); });
}

void ListViewPickList::ShowSearchCaption()
{
    lblHospital->clear();
    SetCaption(SearchCaption);
    lblSTitle->setText(SearchCaption);
    lblTitle->setText(SearchCaption);
}

bool ListViewPickList::PrepareList(const db::Recordset& rs)
{
    // Only tests for a row and does not move rs, so the caller can fill the list from the current
    // row.
    const bool found = !rs.Eof();
    cmdSelect->setEnabled(found);
    fraDispWinFrame->setEnabled(found);
    if (found)
        lvwDispWindow->clear();
    return found;
}

bool ListViewPickList::eventFilter(QObject* watched, QEvent* event)
{
    // The cast below relies on this KeyPress test.
    if (watched == lvwDispWindow && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (cmdSelect->isEnabled())
                ui::Guard([this] { cmdSelect_Click(); });
            // Enter is consumed even while OK is disabled, so the list does not act on it as well.
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}
