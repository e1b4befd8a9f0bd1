/*
 * Runs the main window's patient search and shows the matches as stays or as master-file patients.
 * The search box, the category boxes and the filter options all lead to RunPatientSearch, which
 * builds one stored-procedure call, fills lvwLookUpRows from its result and opens the ledger when
 * a single stay is found. The chosen filter decides the procedure, the columns and the menu items
 * that ActivateMenus allows. SelectedRow turns the list's current row into a SearcherRow, while
 * the shared selection in ModTOLV is cleared at the start of a search action.
 */
#include "lookup/frmSearcher.h"

#include "core/MainWindowItems.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EscKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/LongListView.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextRowsModel.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace lookup {

// Fills exactly one of the three values, and the first test that fits wins. After trimming and
// upper-casing, "123" is an admission number, "h123" gives hospital number "123" without its
// prefix, and "123b" gives admission number "123B" with its suffix kept. "H12B" fits neither
// number form and is taken as a last name, as is plain text such as "SANTOS". Blank text leaves
// all three values empty.
SearchValues ClassifySearchText(const QString& text)
{
    const QString t = lang::Trim(text).toUpper();
    SearchValues values;
    if (lang::IsNumeric(t))
        values.admissionNumber = t;
    else if (t.startsWith('H') && lang::IsNumeric(t.mid(1)))
        values.hospNum = t.mid(1);
    else if (!t.startsWith('H') && t.endsWith('B') && lang::IsNumeric(t.left(t.size() - 1)))
        values.admissionNumber = t;
    else
        values.lastName = t;
    return values;
}

// Apart from "Advanced", a mode passes the text on unchanged: "H123" under "Hospital #" keeps its
// H, while "Advanced" strips it. The combo box is editable, so the mode can be text that matches
// none of the four; all values then stay empty and RunPatientSearch asks for input.
SearchValues ReadSearchBox(const QString& mode, const QString& text)
{
    SearchValues values;
    if (mode == "Advanced")
        values = ClassifySearchText(text);
    else if (mode == "Last Name")
        values.lastName = text;
    else if (mode == "Hospital #")
        values.hospNum = text;
    else if (mode == "Admission #")
        values.admissionNumber = text;
    return values;
}

QString PatientSearchStatement(SearcherFilter filter, const SearchValues& values)
{
    // Indexed by the filter, which RunPatientSearch gets by casting the option button's index. The
    // order must therefore match filterCaptions in BuildControls: index 2 is "Out Patient" and
    // calls sp_TOLV_LoadOutPatients.
    static const char* const procedures[] = {"Billing..sp_TOLV_LoadMasterFile", "Billing..sp_TOLV_LoadInPatients",
                                             "Billing..sp_TOLV_LoadOutPatients", "Billing..sp_TOLV_LoadAllAdmissions"};
    return QLatin1String(procedures[filter]) + " " + db::Quote(lang::Trim(values.lastName)) + "," +
           db::Quote(lang::Trim(values.hospNum)) + "," + db::Quote(lang::Trim(values.admissionNumber));
}

} // namespace lookup

namespace {

// SelectedRow reads positions 0, 1, 6 and 8 of this layout, so moving a column means changing the
// numbers there too.
const ui::ListColumn kStayColumns[] = {
    {"Hosp #", 1000, "HospNum"},         {"Adm #", 1000, "IDNUM"},
    {"Last Name", 1550, "LastName"},     {"First Name", 1550, "FirstName"},
    {"Middle Name", 1550, "MiddleName"}, {"Adm Date", 1200, "AdmDate"},
    {"Disc. Date", 1200, "dcrDate"},     {"Billing Date", 1200, "BillingDate"},
    {"Acct #", 1000, "AccountNum"},
};
// HospNum must stay first, as in the stay layout, because SelectedRow reads it from position 0 for
// both. The number of columns must also stay different from that of kStayColumns: SelectedRow
// tells the two layouts apart by it.
const ui::ListColumn kMasterColumns[] = {
    {"Hosp #", 1000, "HospNum"},         {"Last Name", 1800, "LastName"},   {"First Name", 1800, "FirstName"},
    {"Middle Name", 1800, "MiddleName"}, {"Birth Date", 1200, "BirthDate"}, {"Acct #", 1000, "AccountNum"},
};

std::span<const ui::ListColumn> columnsOf(bool master)
{
    return master ? std::span<const ui::ListColumn>(kMasterColumns) : std::span<const ui::ListColumn>(kStayColumns);
}

QIcon dotIcon(const QColor& colour)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker());
    painter.drawEllipse(2, 2, 10, 10);
    return QIcon(pixmap);
}

QIcon imageOf(const QWidget* owner, const QString& key)
{
    if (key == "In")
        return dotIcon(QColor(0, 120, 215));
    if (key == "Out")
        return dotIcon(QColor(0, 160, 80));
    if (key == "ArrowUp")
        return owner->style()->standardIcon(QStyle::SP_ArrowUp);
    if (key == "ArrowDown")
        return owner->style()->standardIcon(QStyle::SP_ArrowDown);
    // An unknown key gives a transparent picture of the same size as the dots, not a null icon.
    QPixmap blank(14, 14);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

} // namespace

frmSearcher::frmSearcher()
{
    SetMdiChild(true);
}

// The answer comes from the shared selection, not from the list's current row; it is blank once a
// search action has cleared it and until it is set again.
QString frmSearcher::AdmissionNumber() const
{
    return ModTOLV::SelectedAdmissionNumber;
}

QString frmSearcher::HospNum() const
{
    return ModTOLV::SelectedHospNum;
}

void frmSearcher::BuildControls()
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* layout = new QVBoxLayout(this);

    Frame1 = new QGroupBox("'IN' as PatientType,", this);
    auto* bar = new QHBoxLayout(Frame1);
    Label1 = new QLabel("Search By:", Frame1);
    cboSearch = new QComboBox(Frame1);
    cboSearch->setObjectName("cboSearch");
    cboSearch->setEditable(true);
    txtSearch = new QLineEdit(Frame1);
    txtSearch->setObjectName("txtSearch");
    txtSearch->installEventFilter(this);
    cmdFind = new QPushButton("Search", Frame1);
    cmdFind->setObjectName("cmdFind");
    cmdFind->setFlat(true);
    pbProgress = new ui::ProgressBar(Frame1);
    pbProgress->setObjectName("pbProgress");
    pbProgress->hide();
    bar->addWidget(Label1);
    bar->addWidget(cboSearch);
    bar->addWidget(txtSearch, 1);
    bar->addWidget(cmdFind);
    bar->addWidget(pbProgress);
    layout->addWidget(Frame1);

    // The category panel: three boxes and their button, hidden from the start.
    Picture1 = new QWidget(this);
    auto* categories = new QHBoxLayout(Picture1);
    static const char* const categoryLabels[] = {"Enter Lastname", "Enter Hospital Number", "Enter Admission Number :"};
    txtSearchCategory.Clear();
    // The index given to Add fixes the meaning of a box: CategoryValues takes 0 as last name, 1 as
    // hospital number and 2 as admission number, in line with the labels.
    for (int i = 0; i < 3; ++i) {
        categories->addWidget(new QLabel(categoryLabels[i], Picture1));
        auto* box = new QLineEdit(Picture1);
        box->setObjectName(QStringLiteral("txtSearchCategory(%1)").arg(i));
        txtSearchCategory.Add(i, box);
        categories->addWidget(box);
        ui::Connect(box, &QLineEdit::returnPressed, this, [this] { cmdSearch_Click(); });
    }
    cmdSearch = new QPushButton("&Search", Picture1);
    categories->addWidget(cmdSearch);
    // Hidden boxes still count: optPatientType_Click falls back on their text when the main search
    // box is empty.
    Picture1->hide();
    layout->addWidget(Picture1);

    Frame5 = new QGroupBox(this);
    auto* panel = new QVBoxLayout(Frame5);
    // A search can list every stay of the hospital: the list keeps no layout per row.
    lvwLookUp = new ui::LongListView(Frame5);
    lvwLookUp->setObjectName("lvwLookUp");
    lvwLookUpRows = new ui::TextRowsModel(lvwLookUp);
    lvwLookUp->setModel(lvwLookUpRows);
    lvwLookUp->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwLookUp->setContextMenuPolicy(Qt::CustomContextMenu);
    lvwLookUp->horizontalHeader()->setSortIndicatorShown(false);
    // Widening a column to its values measures a sample of rows, not every one of a long result.
    lvwLookUp->horizontalHeader()->setResizeContentsPrecision(100);
    panel->addWidget(lvwLookUp, 1);

    auto* below = new QHBoxLayout;
    frameLegend = new QGroupBox("Legend", Frame5);
    auto* legend = new QHBoxLayout(frameLegend);
    for (const auto& [key, text] : {std::pair{"In", "In Patient"}, std::pair{"Out", "Out Patient"}}) {
        auto* icon = new QLabel(frameLegend);
        icon->setPixmap(imageOf(this, key).pixmap(14, 14));
        legend->addWidget(icon);
        legend->addWidget(new QLabel(text, frameLegend));
    }
    fraFilter = new QGroupBox("Filter", Frame5);
    auto* filter = new QHBoxLayout(fraFilter);
    static const char* const filterCaptions[] = {"Master File", "In Patient", "Out Patient", "Both"};
    optPatientType.Clear();
    // The button's index doubles as its lookup::SearcherFilter value, so captions, enum and
    // procedure table share one order.
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(filterCaptions[i], fraFilter);
        option->setObjectName(QStringLiteral("optPatientType(%1)").arg(i));
        optPatientType.Add(i, option);
        filter->addWidget(option);
    }
    optPatientType[lookup::MasterFileFilter]->hide();
    // Checked before Form_Load, which picks the columns and menu items by the chosen option.
    // setChecked does not emit clicked, so this starts no search.
    optPatientType[lookup::BothFilter]->setChecked(true);
    below->addWidget(frameLegend);
    below->addStretch(1);
    below->addWidget(fraFilter);
    panel->addLayout(below);
    layout->addWidget(Frame5, 1);

    // Every character typed in the window: an apostrophe dropped, the rest upper-cased.
    SetKeyPreview(lookup::UpperNoApostrophe);
    // The searcher stays open in the main window for the whole run: Esc does not close it.
    ui::EscKeepsOpen(*this);

    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    ui::Connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    // Return in a blank box does nothing, whereas the Search button leads to the message asking
    // for input.
    ui::Connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        if (!lang::Trim(txtSearch->text()).isEmpty())
            cmdFind_Click();
    });
    // clicked is also emitted for the option that is already chosen, so clicking it again repeats
    // the search.
    optPatientType.Connect(&QRadioButton::clicked, this, [this](int index) { optPatientType_Click(index); });
    // The header counts sections from 0, the handler counts columns from 1.
    ui::Connect(lvwLookUp->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int section) { lvwLookUp_ColumnClick(section + 1); });
    ui::Connect(lvwLookUp, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& position) { ShowListMenu(position); });
    ui::Connect(lvwLookUp, &QTableView::doubleClicked, this, [this] { lvwLookUp_DblClick(); });
    lvwLookUp->installEventFilter(this);
}

// Reached by a double click, by Enter in the list and by a search that finds one row. The test
// here covers all three: a master-file row names a patient and no stay, so no ledger is opened for
// it.
void frmSearcher::lvwLookUp_DblClick()
{
    if (!MasterFileSelected())
        ModTOLV::OpenPatientsLedger();
}

void frmSearcher::Form_Load()
{
    for (bool& descending : columnSortedDescending_)
        descending = false;
    cboSearch->clear();
    cboSearch->addItems({"Advanced", "Last Name", "Hospital #", "Admission #"});
    cboSearch->setCurrentIndex(0);
    txtSearch->setText("Enter the Name (Last, First, Middle), Admission No. OR Hospital No. (prefixed by an H)");
    ActivateMenus();
    SetSearchColumns();
    // The list stays disabled until a search finds rows, and SelectedRow reports no row while it
    // is disabled.
    lvwLookUp->setEnabled(false);
    SetCaption(FormType);
}

void frmSearcher::ShowInMainWindow()
{
    Show(ui::Modeless);
    if (QMdiSubWindow* sub = MdiSubWindow()) {
        // No close box and no control menu: the searcher stays open until the program ends.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setSystemMenu(nullptr);
        // Changing the window flags hides a widget, so showing it has to come after them.
        sub->showMaximized();
    }
}

void frmSearcher::Form_Activate()
{
    if (txtSearch && txtSearch->isVisible() && txtSearch->isEnabled())
        txtSearch->setFocus();
}

void frmSearcher::Form_QueryUnload(bool& cancel, ui::UnloadMode mode)
{
    // Only the program closes the searcher (with the main window).
    if (mode == ui::vbFormControlMenu)
        cancel = true;
}

bool frmSearcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::FocusIn) {
        // All of the text is selected whenever the box gets the focus, so typing replaces the hint.
        QPointer<QLineEdit> box = txtSearch;
        // When a mouse click brings the focus, the press is handled after FocusIn and would drop
        // the selection made below. The zero timer selects again once that event is done; with the
        // box as its context, it does not fire after the box is destroyed.
        QTimer::singleShot(0, box, [box] {
            if (box)
                box->selectAll();
        });
        txtSearch->selectAll();
    }
    if (watched == lvwLookUp && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::Guard([this] { lvwLookUp_DblClick(); });
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// False as long as BuildControls has not created the option, so it can be asked before the window
// is built.
bool frmSearcher::MasterFileSelected() const
{
    return optPatientType.Contains(lookup::MasterFileFilter) && optPatientType[lookup::MasterFileFilter]->isChecked();
}

// Items that work on one stay are allowed for the stay filters, and those that work on the patient
// as a whole for the master file. It has to run after each change of the filter, as Form_Load and
// optPatientType_Click do.
void frmSearcher::ActivateMenus()
{
    const MainWindowItems& main = MainWindow();
    const bool m = MasterFileSelected();
    for (ToolbarButton button :
         {ToolbarButton::UpdateAccount, ToolbarButton::Zoning, ToolbarButton::PxLedger, ToolbarButton::CIFile})
        MainWindowItems::SetFilterAllowed(main.Button(button), !m);
    MainWindowItems::SetFilterAllowed(main.Button(ToolbarButton::ConsolidatedAR), m);
    MainWindowItems::SetFilterAllowed(main.ButtonMenuItem("PatientProfileSelect"), m);
    MainWindowItems::SetFilterAllowed(main.ButtonMenuItem("ManualPostingSelect"), !m);
    for (const char* name : {"mnuUpdateOfAccountNumber", "mnuPatientsLedger", "mnuManualPostingSelect"})
        MainWindowItems::SetFilterAllowed(main.Item(name), !m);
    for (const char* name : {"mnuCompanyProfileSelect", "mnuConsolidatedPatientsAR"})
        MainWindowItems::SetFilterAllowed(main.Item(name), m);
}

void frmSearcher::SetSearchColumns()
{
    const std::span<const ui::ListColumn> columns = columnsOf(MasterFileSelected());
    // The model gets its columns first, since a width set on a section that does not exist yet is
    // ignored.
    lvwLookUpRows->SetColumns(columns);
    for (int c = 0; c < int(columns.size()); ++c)
        lvwLookUp->setColumnWidth(c, ui::Twips(columns[c].widthTwips));
}

SearchValues frmSearcher::CategoryValues() const
{
    return {lang::Trim(txtSearchCategory[0]->text()), lang::Trim(txtSearchCategory[1]->text()),
            lang::Trim(txtSearchCategory[2]->text())};
}

void frmSearcher::cmdFind_Click()
{
    // Cleared before the search, so that a search with no match or no input does not leave the
    // previous patient selected.
    ModTOLV::SelectedHospNum.clear();
    ModTOLV::SelectedAdmissionNumber.clear();
    const SearchValues values = lookup::ReadSearchBox(cboSearch->currentText(), txtSearch->text());
    RunPatientSearch(values.lastName, values.hospNum, values.admissionNumber);
}

void frmSearcher::cmdSearch_Click()
{
    ModTOLV::SelectedHospNum.clear();
    ModTOLV::SelectedAdmissionNumber.clear();
    const SearchValues values = CategoryValues();
    RunPatientSearch(values.lastName, values.hospNum, values.admissionNumber);
}

void frmSearcher::optPatientType_Click(int index)
{
    ModTOLV::SelectedAdmissionNumber.clear();
    ModTOLV::SelectedHospNum.clear();
    // The main box goes before the category boxes: with "H55" in it and mode "Advanced", hospital
    // number "55" is searched whatever the others hold.
    const SearchValues values = !txtSearch->text().isEmpty()
                                    ? lookup::ReadSearchBox(cboSearch->currentText(), txtSearch->text())
                                    : CategoryValues();
    bool anyText = !txtSearch->text().isEmpty();
    txtSearchCategory.ForEach([&](int, QLineEdit* box) { anyText = anyText || !box->text().isEmpty(); });
    // With all boxes empty only the menus change; calling the search would show the prompt for
    // input merely because a filter was clicked.
    if (anyText)
        RunPatientSearch(values.lastName, values.hospNum, values.admissionNumber);
    ActivateMenus();
}

void frmSearcher::RunPatientSearch(const QString& lastName, const QString& hospNum, const QString& admissionNumber)
{
    if (lastName.isEmpty() && hospNum.isEmpty() && admissionNumber.isEmpty()) {
        ui::MsgBox("Please enter Patient's Last Name, Admission Number or Hospital Number!", ui::vbInformation);
        return;
    }
    // Stands when no option is checked; otherwise the index of the checked one replaces it.
    lookup::SearcherFilter filter = lookup::BothFilter;
    optPatientType.ForEach([&](int index, QRadioButton* option) {
        if (option->isChecked())
            filter = lookup::SearcherFilter(index);
    });
    {
        // The block limits the hourglass to the query and the filling, so it is over before the
        // ledger may open below. The no-match branch releases it earlier, because its message
        // waits for the user.
        ui::Hourglass busy;
        lvwLookUp->setEnabled(true);
        db::Recordset rs =
            session::OpenListing(lookup::PatientSearchStatement(filter, {lastName, hospNum, admissionNumber}));
        // Done before the row count is looked at, so the headings follow the chosen filter even
        // when nothing is found.
        SetSearchColumns();
        if (rs.RecordCount() == 0) {
            lvwLookUpRows->Clear();
            lvwLookUp->setEnabled(false);
            busy.Release();
            ui::MsgBox("No patient match was found.", ui::vbOKOnly, "Patient Search");
        } else {
            const bool master = filter == lookup::MasterFileFilter;
            const std::span<const ui::ListColumn> columns = columnsOf(master);
            lvwLookUp->setEnabled(true);
            lvwLookUpRows->Clear();
            // A search can list every stay of the hospital: the list reads the listing's rows in place.
            ui::ListFillOptions fill;
            fill.progress = pbProgress;
            if (!master) {
                // The field's position is looked up once and captured, not searched by name for
                // each row. Exactly "IN" gives the in-patient dot; any other value, an empty one
                // included, gives the out-patient dot.
                fill.rowIconKey = [type = rs.FieldIndex("PatientType")](const db::Recordset& row) {
                    return row.FieldText(type) == "IN" ? QStringLiteral("In") : QStringLiteral("Out");
                };
                fill.icons = {{"In", imageOf(this, "In")}, {"Out", imageOf(this, "Out")}};
            }
            lvwLookUpRows->Fill(rs, fill);
            rs.Close();
            ui::GiveBackFreedMemory();
            // A column is at least as wide as its layout says, and wide enough to read its values.
            for (int c = 0; c < int(columns.size()); ++c) {
                // Fitting comes first because the next line reads the fitted width back. If the
                // layout asks for 67 pixels and the values need 90, the column gets 90; if they
                // need 40, it gets 67.
                lvwLookUp->resizeColumnToContents(c);
                lvwLookUp->setColumnWidth(c, std::max(ui::Twips(columns[c].widthTwips), lvwLookUp->columnWidth(c)));
            }
            // Column 1 counts from 0 here: the admission number for stays, the last name for the
            // master file. Sorting precedes the choice of row 0, so the selected row is the first
            // one the user sees.
            lvwLookUpRows->sort(1, Qt::AscendingOrder);
            columnSortedDescending_[1] = false;
            if (lvwLookUpRows->rowCount() > 0)
                lvwLookUp->setCurrentIndex(lvwLookUpRows->index(0, 0));
            if (lvwLookUp->isVisible())
                lvwLookUp->setFocus();
        }
        rs.Close();
    }
    // After a search without a match the list is disabled, which skips this part. A single stay
    // opens its ledger at once; a single master-file patient is merely selected, as
    // lvwLookUp_DblClick ignores it.
    if (isVisible() && isEnabled() && lvwLookUp->isEnabled()) {
        lvwLookUp->setFocus();
        if (lvwLookUpRows->rowCount() == 1)
            lvwLookUp_DblClick();
    }
}

void frmSearcher::lvwLookUp_ColumnClick(int column)
{
    if (column < 1 || column > lvwLookUpRows->columnCount() || column > 15)
        return;
    // The array carries the direction of each column from one click to the next, and imageOf
    // supplies the pictures for the keys the sort asks for.
    ui::SortByClickedColumn(*lvwLookUpRows, column, columnSortedDescending_,
                            [this](const QString& key) { return imageOf(this, key); });
}

std::optional<SearcherRow> frmSearcher::SelectedRow() const
{
    if (!IsLoaded() || !lvwLookUp || !lvwLookUp->isEnabled())
        return std::nullopt;
    const QModelIndex current = lvwLookUp->currentIndex();
    // The current cell can remain after its row has been deselected, so the selection is checked
    // as well; menu actions then never work on a row that is not highlighted.
    if (!current.isValid() || !lvwLookUp->selectionModel()->isRowSelected(current.row(), {}))
        return std::nullopt;
    const ui::TextRowsModel& rows = *lvwLookUpRows;
    const int r = current.row();
    SearcherRow row;
    row.hospNum = rows.Text(r, 0);
    // The count of the columns on show is tested, not the filter option, because an option can be
    // clicked without a search and leave the old rows in place. With nine columns the row is a
    // stay, and a blank discharge date means not discharged; a master-file row yields its hospital
    // number alone.
    if (rows.columnCount() == int(std::size(kStayColumns))) {
        row.discharged = !lang::Trim(rows.Text(r, 6)).isEmpty();
        row.admissionNumber = rows.Text(r, 1);
        row.accountNum = rows.Text(r, 8);
    }
    return row;
}

QString frmSearcher::RowIconKey(int row) const
{
    return lvwLookUpRows ? lvwLookUpRows->IconKey(row) : QString();
}

QString frmSearcher::HeaderIconKey(int column) const
{
    // Callers count from 1 and the model from 0, so column 1 asks for heading 0. Before the model
    // exists the key is empty.
    return lvwLookUpRows ? lvwLookUpRows->HeaderIconKey(column - 1) : QString();
}

void frmSearcher::ShowListMenu(const QPoint& position)
{
    QMenu* menu = MainWindow().Menu(MasterFileSelected() ? "mnuMasterFile" : "mnuConfinement");
    // The position of a context-menu request in a scroll area is relative to its viewport; mapping
    // it from the view itself would shift the menu by the header's height.
    if (menu)
        menu->popup(lvwLookUp->viewport()->mapToGlobal(position));
}
