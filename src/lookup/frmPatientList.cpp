/*
 * Searches the patient master by last name and hands the chosen patient back in HospNum, LastName,
 * FirstName and MiddleName. Form_Load searches at once when LastName is already filled; otherwise
 * cmdFind_Click starts the search, and both go through LoadMasterFilePatients. The list's enabled
 * state carries meaning: a search without a match keeps the old rows but disables the list, and
 * cmdSelect_Click then picks nothing. An empty HospNum tells the caller that no patient was
 * chosen.
 */
#include "lookup/frmPatientList.h"

#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lookup {

QString PatientListQuery(const QString& searchText)
{
    return "Billing..sp_TOLV_LoadMasterFile " + db::Quote(searchText) + ", '', ''";
}

} // namespace lookup

namespace {

// The order matters beyond display: cmdSelect_Click reads columns 0 to 3 by position, and the sort
// after a search uses column 1, the last name.
const ui::ListColumn kPatientListColumns[] = {
    {"Hosp #", 1000, "HospNum"},         {"Last Name", 1800, "LastName"},   {"First Name", 1800, "FirstName"},
    {"Middle Name", 1800, "MiddleName"}, {"Birth Date", 1200, "BirthDate"}, {"Acct #", 1000, "AccountNum"},
};

} // namespace

void frmPatientList::BuildControls()
{
    SetCaption("List of Patients");
    SetEscCloses(true);
    auto* layout = new QVBoxLayout(this);
    lblSTitle = new QLabel("List of Patients", this);
    lblTitle = new QLabel("List of Patients", this);
    lblTitle->hide(); // the shadow of the title: one label shows the text
    ui::EmphasizeTitle(*lblSTitle);
    layout->addWidget(lblSTitle);

    auto* search = new QHBoxLayout;
    Label1 = new QLabel("Last Name", this);
    txtSearch = new QLineEdit(this);
    txtSearch->installEventFilter(this);
    cmdFind = new QPushButton("Search", this);
    cmdFind->setFlat(true);
    search->addWidget(Label1);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdFind);
    layout->addLayout(search);

    lvwLookUp = new QTreeWidget(this);
    lvwLookUp->setRootIsDecorated(false);
    lvwLookUp->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwLookUp->setAllColumnsShowFocus(true);
    lvwLookUp->header()->setSectionsClickable(true);
    lvwLookUp->installEventFilter(this);
    layout->addWidget(lvwLookUp, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSelect = new QPushButton("&Select", this);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdSelect->setFlat(true);
    cmdCancel->setFlat(true);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(ui::Twips(9000), ui::Twips(6000));

    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    ui::Connect(txtSearch, &QLineEdit::returnPressed, this, [this] { cmdFind_Click(); });
    ui::Connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    ui::Connect(lvwLookUp, &QTreeWidget::itemDoubleClicked, this, [this] { cmdSelect_Click(); });
    // Qt numbers header sections from 0 while the click handler counts from 1, so a click on "Last
    // Name" (section 1) arrives as column 2.
    ui::Connect(lvwLookUp->header(), &QHeaderView::sectionClicked, this,
                [this](int section) { lvwLookUp_ColumnClick(section + 1); });
}

void frmPatientList::Form_Load()
{
    for (bool& descending : columnSortedDescending_)
        descending = false;
    ui::Hourglass busy;
    SetPatientListColumns();
    // cmdSelect_Click writes LastName as well, so unless it is changed in between, the next load
    // searches for the last name picked before.
    if (!LastName.isEmpty()) {
        txtSearch->setText(LastName);
        LoadMasterFilePatients(LastName);
    }
    // A search that finds rows moves the focus to the list; this brings it back to the search box
    // once loading ends.
    txtSearch->setFocus();
}

bool frmPatientList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtSearch && key->key() == Qt::Key_Down) {
            lvwLookUp->setFocus();
            return true;
        }
        if (watched == lvwLookUp && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Guard wraps the call because Qt does not support exceptions escaping from an event
            // handler.
            ui::Guard([this] { cmdSelect_Click(); });
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void frmPatientList::cmdFind_Click()
{
    // A blank search runs no query and leaves the list as it is.
    if (lang::Trim(txtSearch->text()).isEmpty()) {
        txtSearch->setFocus();
        return;
    }
    LoadMasterFilePatients(txtSearch->text());
}

void frmPatientList::SetPatientListColumns()
{
    ui::SetListColumns(*lvwLookUp, kPatientListColumns);
}

void frmPatientList::LoadMasterFilePatients(const QString& searchText)
{
    ui::Hourglass busy;
    lvwLookUp->setEnabled(true);
    try {
        db::Recordset rs = session::OpenListing(lookup::PatientListQuery(searchText));
        // The rows stay while the columns are rebuilt: a search that finds nothing keeps them.
        QList<QTreeWidgetItem*> kept;
        // takeTopLevelItem detaches a row without deleting it; the rows belong to this method
        // until addTopLevelItems hands them back to the list.
        while (lvwLookUp->topLevelItemCount() > 0)
            kept.append(lvwLookUp->takeTopLevelItem(0));
        SetPatientListColumns();
        lvwLookUp->addTopLevelItems(kept);
        if (rs.Eof()) {
            lvwLookUp->setEnabled(false);
            return;
        }
        lvwLookUp->setEnabled(true);
        ui::ClearList(*lvwLookUp);
        ui::FillList(*lvwLookUp, rs, kPatientListColumns);
        lvwLookUp->sortItems(1, Qt::AscendingOrder);
        columnSortedDescending_[1] = false;
        // Selected as well as made current, because cmdSelect_Click accepts an item only when it
        // is both.
        if (QTreeWidgetItem* first = lvwLookUp->topLevelItem(0)) {
            lvwLookUp->setCurrentItem(first);
            first->setSelected(true);
        }
        lvwLookUp->setFocus();
    } catch (...) {
        // A failed query ends here with a message instead of reaching the caller; the normal
        // pointer returns before the box opens.
        busy.Release();
        ui::MsgBox(ui::ErrorText(std::current_exception()), ui::vbOKOnly);
    }
}

void frmPatientList::lvwLookUp_ColumnClick(int column)
{
    if (column < 1 || column > lvwLookUp->columnCount())
        return;
    ui::SortByClickedColumn(*lvwLookUp, column, columnSortedDescending_, [this](const QString& key) {
        if (key == "Blank")
            return QIcon();
        return style()->standardIcon(key == "ArrowDown" ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp);
    });
}

QString frmPatientList::HeaderIconKey(int column) const
{
    return ui::HeaderIconKey(lvwLookUp, column);
}

void frmPatientList::cmdSelect_Click()
{
    // Cleared first, so that Select without a usable row returns an empty number. The name fields
    // keep their earlier values in that case.
    HospNum.clear();
    QTreeWidgetItem* item = lvwLookUp->isEnabled() ? lvwLookUp->currentItem() : nullptr;
    if (item && item->isSelected()) {
        HospNum = item->text(0);
        LastName = item->text(1);
        FirstName = item->text(2);
        MiddleName = item->text(3);
    }
    Unload();
}

void frmPatientList::cmdCancel_Click()
{
    HospNum.clear();
    Unload();
}
