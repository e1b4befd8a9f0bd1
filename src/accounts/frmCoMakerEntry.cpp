/*
 * Maintains the list of co-makers: it searches, shows, adds, changes and deletes them. The text in
 * box 0 drives the upper list; picking a row there copies its columns into boxes 2 to 12 and loads
 * the patients of that co-maker into the lower list. Save and Delete work from the boxes, not from
 * the list, and the code in box 2 tells them which co-maker is meant. Both buttons start disabled:
 * a pick enables both, Add New only Save. Binding a result replaces a list's headings and widths,
 * so each loading is followed by laying the list out again.
 */
#include "accounts/frmCoMakerEntry.h"

#include "accounts/AccountForms.h"
#include "accounts/StayLoading.h"
#include "core/ModAR.h"
#include "core/Session.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/ListHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

QString LoadCoMakersSql(const QString& searchText)
{
    return QStringLiteral("Billing..sp_Tolv_Load_CoMakers ") + db::Quote(searchText);
}

QString LoadCoMakerPatientsSql(const QString& code)
{
    return QStringLiteral("Billing..sp_Tolv_Load_PxProm ") + db::Quote(code);
}

// Expects twelve values in the order Save gathers them: boxes 2 to 8, the user's employee code,
// then boxes 9 to 12.
QString SaveCoMakerSql(const QStringList& values)
{
    return accounts::ProcedureCallWithoutBlanks(QStringLiteral("Billing..sp_Tolv_Save_CoMaker"), values);
}

QString DeleteCoMakerSql(const QString& code)
{
    return QStringLiteral("Billing..sp_Tolv_Delete_CoMaker ") + db::Quote(code);
}

} // namespace accounts

namespace {

// Stands in the code box while the co-maker has no code of its own. Delete turns it away, and Save
// passes it on as the first value.
const QString kNew = QStringLiteral("NEW");

// The two lists run in parallel: widths[c] belongs to headings[c], so there must be a width for
// each heading. A width of 0 hides the column but keeps its text readable.
struct GridLayout {
    QStringList headings;
    QList<int> widths;
};

// Writes text in row 0 only and sets no row count, so it can be run again over a list that already
// holds rows.
void LayOut(ui::FlexGrid& grid, const GridLayout& layout)
{
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetCols(int(layout.headings.size()));
    for (int c = 0; c < layout.headings.size(); ++c) {
        grid.SetTextMatrix(0, c, layout.headings[c]);
        grid.SetColWidth(c, layout.widths[c]);
    }
    grid.SetColAlignment(0, ui::FlexGrid::flexAlignLeftCenter);
}

// The column order is tied to the boxes: ShowCoMakerDetails puts column c into box c + 2. Street
// (column 4) and zip code (column 5) have width 0, yet they must stay in the list because boxes 6
// and 7 are filled from them.
const GridLayout& CoMakerList()
{
    static const GridLayout layout{
        {QStringLiteral(" CODE "), QStringLiteral(" LAST NAME "), QStringLiteral(" FIRST NAME "),
         QStringLiteral(" MIDDLE NAME "), QStringLiteral(" STREET "), QStringLiteral(" ZIP CODE "),
         QStringLiteral(" TEL NO "), QStringLiteral(" RELATIONSHIP "), QStringLiteral(" EMPLOYER'S NAME "),
         QStringLiteral(" EMPLOYER'S ADDRESS "), QStringLiteral(" EMPLOYER'S TEL. NO.")},
        {1000, 1500, 1500, 1500, 0, 0, 1500, 2000, 3000, 4000, 1500}};
    return layout;
}

const GridLayout& PatientList()
{
    static const GridLayout layout{{QStringLiteral("IDNUM "), QStringLiteral(" PATIENT NAME "),
                                    QStringLiteral(" ADDRESS "), QStringLiteral(" CONTACT NUMBER "),
                                    QStringLiteral(" ADMISSION DATE "), QStringLiteral(" DISCHARGED DATE")},
                                   {1000, 3000, 3000, 2000, 1500, 1500}};
    return layout;
}

// Fills a list from a statement's rows; a result without rows leaves the heading row only.
void FillList(ui::FlexGrid& grid, const QString& sql)
{
    db::Recordset rs = session::OpenClient(sql);
    if (rs.Eof()) {
        // Also drops the rows of the previous search, so a co-maker who no longer matches cannot
        // be picked.
        grid.SetRows(1);
        return;
    }
    ui::BindGrid(grid, rs.Data(), false);
    rs.Close();
}

} // namespace

void frmCoMakerEntry::BuildControls()
{
    SetCaption(QStringLiteral("Build File of Co-Maker"));
    auto* layout = new QVBoxLayout(this);
    txtFileValue.Clear();
    cmdFileValue.Clear();
    // Creates a box and files it under its index, which is how the other methods find it. The
    // index does not follow the position on the window: box 1, the town, stands below box 7, the
    // zip code.
    auto box = [this](int index, QWidget* parent) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("txtFileValue%1").arg(index));
        txtFileValue.Add(index, edit);
        return edit;
    };
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("SEARCH Code / Last Name "), this));
    search->addWidget(box(0, this));
    layout->addLayout(search);
    lblInstruction =
        new QLabel(QStringLiteral("Type Code / First Few letters of Co-Maker's Last Name to Search existing "
                                  "Co-Makers otherwise Click ADD button to ADD new Co-Maker."),
                   this);
    lblInstruction->setWordWrap(true);
    layout->addWidget(lblInstruction);

    auto* details = new QHBoxLayout;
    auto* maker = new QGroupBox(QStringLiteral("MAKER'S INFO"), this);
    auto* makerGrid = new QGridLayout(maker);
    const QString makerLabels[] = {QStringLiteral("Code "),          QStringLiteral("Last Name "),
                                   QStringLiteral("First Name "),    QStringLiteral("Middle Name "),
                                   QStringLiteral("Street / Brgy "), QStringLiteral("Zip Code ")};
    // Box i goes to row i - 2, so the code is in row 0 and the zip code in row 5. The zip code
    // spans one column instead of two, which leaves room for its browse button.
    for (int i = 2; i <= 7; ++i) {
        makerGrid->addWidget(new QLabel(makerLabels[i - 2], maker), i - 2, 0);
        makerGrid->addWidget(box(i, maker), i - 2, 1, 1, i == 7 ? 1 : 2);
    }
    cmdFileValue.Add(1, new QPushButton(QStringLiteral("..."), maker));
    cmdFileValue[1]->setFixedWidth(28);
    makerGrid->addWidget(cmdFileValue[1], 5, 2);
    makerGrid->addWidget(box(1, maker), 6, 1, 1, 2);
    makerGrid->addWidget(new QLabel(QStringLiteral("Tel. No. "), maker), 7, 0);
    makerGrid->addWidget(box(8, maker), 7, 1, 1, 2);
    makerGrid->addWidget(new QLabel(QStringLiteral("Relationship"), maker), 8, 0);
    makerGrid->addWidget(box(9, maker), 8, 1, 1, 2);
    details->addWidget(maker);
    auto* employer = new QGroupBox(QStringLiteral("EMPLOYER'S INFO"), this);
    auto* employerGrid = new QGridLayout(employer);
    const QString employerLabels[] = {QStringLiteral("Name "), QStringLiteral("Address"), QStringLiteral("Tel. No. ")};
    for (int i = 10; i <= 12; ++i) {
        employerGrid->addWidget(new QLabel(employerLabels[i - 10], employer), i - 10, 0);
        employerGrid->addWidget(box(i, employer), i - 10, 1);
    }
    employerGrid->setRowStretch(3, 1);
    details->addWidget(employer);
    layout->addLayout(details);
    // What the save writes each box into (Billing..tbTolvCoMaker); the first box searches, the second shows the
    // zip code's town.
    ui::NoColumn(txtFileValue[0]);
    ui::NoColumn(txtFileValue[1]);
    // One entry for each of boxes 2 to 12, read as columns[i - 2]: box 2 takes Code and box 12
    // takes EmployerTelNo. Moving an entry would fit a box to another box's column.
    const std::pair<const char*, int> columns[] = {
        {"Code", 10},          {"LastName", 50},         {"FirstName", 50},    {"MiddleName", 50},
        {"Barangay", 100},     {"ZipCode", 10},          {"TelNo", 30},        {"Relationship", 30},
        {"EmployerName", 100}, {"EmployerAddress", 100}, {"EmployerTelNo", 30}};
    for (int i = 2; i <= 12; ++i)
        ui::FitToColumn(txtFileValue[i],
                        QStringLiteral("Billing..tbTolvCoMaker.") + QLatin1String(columns[i - 2].first),
                        columns[i - 2].second);
    // Neither box is typed into: the town follows from the zip code, and the code comes from a
    // picked row or from the NEW mark.
    for (int i : {1, 2}) {
        txtFileValue[i]->setReadOnly(true);
        txtFileValue[i]->setStyleSheet(QStringLiteral("background-color: #ffffe1;"));
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString captions[] = {QStringLiteral("&Add New"), QStringLiteral("&Delete"), QStringLiteral("&Save"),
                                QStringLiteral("&Close")};
    // Button 1 is the zip code's browse button, so the captions start at button 2: captions[0] is
    // Add New and captions[3] is Close.
    for (int i = 2; i <= 5; ++i) {
        cmdFileValue.Add(i, new QPushButton(captions[i - 2], this));
        buttons->addWidget(cmdFileValue[i]);
    }
    for (int i = 1; i <= 5; ++i)
        cmdFileValue[i]->setObjectName(QStringLiteral("cmdFileValue%1").arg(i));
    layout->addLayout(buttons);

    auto grid = [this, layout](const QString& caption, const char* name) {
        auto* frame = new QGroupBox(caption, this);
        auto* frameLayout = new QVBoxLayout(frame);
        auto* g = new ui::FlexGrid(frame);
        g->setObjectName(QLatin1String(name));
        g->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
        frameLayout->addWidget(g);
        layout->addWidget(frame, 1);
        return g;
    };
    mshFileValue = grid(QStringLiteral(" List of Co-Makers "), "mshFileValue");
    mshFlexPx = grid(QStringLiteral(" List of Patient(s)"), "mshFlexPx");
    resize(900, 720);

    for (int i : {0, 3, 4, 5, 6, 8})
        ui::SetKeyFilter(txtFileValue[i], [](int key) { return ModAR::UpperCaseKey(key); });
    // Enter in the zip code box starts the address search and is answered with 0 in place of the
    // key; other keys pass unchanged.
    ui::SetKeyFilter(txtFileValue[7], [this](int key) {
        if (key != ui::vbKeyReturn)
            return key;
        ui::Guard([this] { SearchAddress(); });
        return 0;
    });
    ui::SetLeaveCheck(txtFileValue[7], [this] { return ZipCodeCheck(); });
    // Runs at each change of the text, including changes made by code: when ClearCoMakerFields
    // empties a filled search box, the list is loaded again from here.
    ui::Connect(txtFileValue[0], &QLineEdit::textChanged, this, [this] {
        SetupCoMakerGrids();
        LoadCoMakers();
        SetupCoMakerGrids();
    });
    ui::Connect(mshFileValue, &ui::FlexGrid::Click, this, [this] { Pick(); });
    // The current row can also change while the list is being reloaded, for instance during typing
    // in the search box. The focus test keeps such changes from overwriting the boxes; only moves
    // made in the list itself count as a pick.
    ui::Connect(mshFileValue, &ui::FlexGrid::RowColChange, this, [this] {
        if (mshFileValue->hasFocus())
            Pick();
    });
    // Ties a button to a method without a result and shows the hourglass while it runs.
    // SearchAddress returns a bool and does not fit this pointer type, so button 1 is connected on
    // its own.
    auto action = [this](int index, void (frmCoMakerEntry::*handler)()) {
        ui::Connect(cmdFileValue[index], &QPushButton::clicked, this, [this, handler] {
            ui::Hourglass busy;
            (this->*handler)();
        });
    };
    ui::Connect(cmdFileValue[1], &QPushButton::clicked, this, [this] { SearchAddress(); });
    action(2, &frmCoMakerEntry::AddNew);
    action(3, &frmCoMakerEntry::Delete);
    action(4, &frmCoMakerEntry::Save);
    action(5, &frmCoMakerEntry::Close);
}

void frmCoMakerEntry::Form_Load()
{
    ClearCoMakerFields();
    SetupCoMakerGrids();
    LoadCoMakers();
    // Until a row is picked or Add New is pressed, there is no co-maker to save or delete.
    cmdFileValue[4]->setEnabled(false);
    cmdFileValue[3]->setEnabled(false);
}

void frmCoMakerEntry::Form_Activate()
{
    // The box is tested before use, so an activation without it does nothing.
    if (txtFileValue.Contains(0) && txtFileValue[0])
        txtFileValue[0]->setFocus();
}

void frmCoMakerEntry::ClearCoMakerFields()
{
    for (int i = 0; i <= 12; ++i)
        txtFileValue[i]->clear();
}

void frmCoMakerEntry::SetupCoMakerGrids()
{
    LayOut(*mshFileValue, CoMakerList());
    LayOut(*mshFlexPx, PatientList());
}

void frmCoMakerEntry::LoadCoMakers()
{
    FillList(*mshFileValue, accounts::LoadCoMakersSql(txtFileValue[0]->text()));
    // Binding puts the result's own column names and widths; the list keeps its headings and hidden columns.
    LayOut(*mshFileValue, CoMakerList());
}

// Takes the code from box 2, so that box must be filled before this is called.
void frmCoMakerEntry::LoadCoMakerPatients()
{
    FillList(*mshFlexPx, accounts::LoadCoMakerPatientsSql(txtFileValue[2]->text()));
    LayOut(*mshFlexPx, PatientList());
}

void frmCoMakerEntry::ShowCoMakerDetails()
{
    const int row = mshFileValue->Row();
    // Columns 0 to 5 go to boxes 2 to 7. The town in box 1 is not in the list; it is looked up
    // from the zip code, so box 7 has to be filled first. Columns 6 to 10 then go to boxes 8 to
    // 12.
    for (int c = 0; c <= 5; ++c)
        txtFileValue[c + 2]->setText(mshFileValue->TextMatrix(row, c));
    txtFileValue[1]->setText(ModAR::GetZipCodeDesc(txtFileValue[7]->text()));
    for (int c = 6; c <= 10; ++c)
        txtFileValue[c + 2]->setText(mshFileValue->TextMatrix(row, c));
    LoadCoMakerPatients();
}

// A list that holds only its heading row has nothing to pick.
void frmCoMakerEntry::Pick()
{
    // Row 0 is the heading row; without the second test its captions would be copied into the
    // boxes as if they were a co-maker.
    if (mshFileValue->Rows() <= 1 || mshFileValue->Row() < 1)
        return;
    ShowCoMakerDetails();
    cmdFileValue[4]->setEnabled(true);
    cmdFileValue[3]->setEnabled(true);
}

// A failed search clears the town but leaves the typed zip code, so the two boxes do not show a
// town that belongs to another code. A successful one replaces the typed text with the code found
// and shows its town and province.
bool frmCoMakerEntry::SearchAddress()
{
    QString criteria = txtFileValue[7]->text();
    if (!session::CodeSearch().SearchListing(criteria, 0)) {
        txtFileValue[1]->clear();
        return false;
    }
    const components::CodeRecord& address = session::CodeSearch().AddressRecord();
    txtFileValue[7]->setText(address.ResultCode);
    txtFileValue[1]->setText(
        accounts::TownProvince(address.Value(QStringLiteral("Town")), address.Value(QStringLiteral("Province"))));
    return true;
}

bool frmCoMakerEntry::ZipCodeCheck()
{
    // The zip code is optional: a blank box may be left without a search. Otherwise the result of
    // the search decides whether the focus may move on.
    if (txtFileValue[7]->text().trimmed().isEmpty())
        return true;
    return SearchAddress();
}

void frmCoMakerEntry::AddNew()
{
    // Has to come before the NEW mark is set, because it empties the code box too.
    ClearCoMakerFields();
    txtFileValue[2]->setText(kNew);
    txtFileValue[3]->setFocus();
    cmdFileValue[4]->setEnabled(true);
    // Stays disabled until a save succeeds, so a second press cannot wipe the entry being typed.
    cmdFileValue[2]->setEnabled(false);
    // A co-maker not yet saved has nothing to delete.
    cmdFileValue[3]->setEnabled(false);
}

void frmCoMakerEntry::Delete()
{
    const QString code = txtFileValue[2]->text();
    // With no code, or with the NEW mark, there is no stored record to delete, so the question is
    // not even asked.
    if (code.trimmed().isEmpty() || code == kNew)
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure you want to delete this Co-Maker?"), ui::vbCritical | ui::vbYesNo,
                   QStringLiteral("Warning")) != ui::vbYes)
        return;
    session::Connection().Execute(accounts::DeleteCoMakerSql(code));
    ui::MsgBox(QStringLiteral("Co-Maker was successfully deleted"), ui::vbInformation, QStringLiteral("Message"));
    ClearCoMakerFields();
    SetupCoMakerGrids();
    LoadCoMakers();
    SetupCoMakerGrids();
    cmdFileValue[3]->setEnabled(false);
    // The deleted code was cleared with the other boxes; NEW takes its place, so details typed
    // next are not sent under the old code.
    txtFileValue[2]->setText(kNew);
    txtFileValue[0]->setFocus();
}

void frmCoMakerEntry::Save()
{
    // The checks stop at the first one that fails and put the focus on the box to correct, before
    // the user is asked to confirm.
    if (txtFileValue[3]->text().isEmpty() || txtFileValue[4]->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please Enter Last Name and First Name."), ui::vbInformation,
                   QStringLiteral("Important"));
        txtFileValue[3]->setFocus();
        return;
    }
    if (txtFileValue[6]->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please Enter Street and Barangay."), ui::vbInformation, QStringLiteral("Important"));
        txtFileValue[6]->setFocus();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to save this data?"), ui::vbCritical | ui::vbYesNo,
                   QStringLiteral("Warning")) != ui::vbYes) {
        txtFileValue[3]->setFocus();
        return;
    }
    // The employee code goes in the middle, not at the end: boxes 2 to 8 give values 1 to 7, the
    // employee code is value 8, and boxes 9 to 12 give values 9 to 12. The call depends on this
    // order.
    QStringList values;
    for (int i = 2; i <= 8; ++i)
        values << txtFileValue[i]->text();
    values << session::User().employeecode();
    for (int i = 9; i <= 12; ++i)
        values << txtFileValue[i]->text();
    session::Connection().Execute(accounts::SaveCoMakerSql(values));
    ui::MsgBox(QStringLiteral("Data succesfully saved."), ui::vbInformation, QStringLiteral("Message"));
    // Empties the search box as well, so the list loaded next is no longer narrowed by the last
    // search and can show the saved co-maker.
    ClearCoMakerFields();
    LoadCoMakers();
    SetupCoMakerGrids();
    // The boxes are blank again, so Save waits for the next pick or Add New, and Add New, which
    // disabled itself when pressed, becomes available.
    cmdFileValue[4]->setEnabled(false);
    cmdFileValue[2]->setEnabled(true);
}

// Asks the same question whether or not something was typed; any answer but Yes keeps the window
// and its boxes as they are.
void frmCoMakerEntry::Close()
{
    if (ui::MsgBox(QStringLiteral("Are you sure?"), ui::vbCritical | ui::vbYesNo, QStringLiteral("Warning")) ==
        ui::vbYes)
        Unload();
}
