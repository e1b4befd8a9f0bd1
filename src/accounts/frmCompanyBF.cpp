/*
 * Lists the companies in a grid and shows the profile of the current one, both read through one
 * stored procedure whose second argument picks list or profile. Activation fills the grid; a
 * click, a key or the refresh button then runs ShowCompanyDetails, which takes the code from the
 * current row. Keys pass through eventFilter before the search box or the grid sees them, and the
 * handlers answer whether the key is used up. The accounts functions only work out texts and row
 * numbers, while SelectRow moves the grid. Row 0 is the header throughout, so data rows count from
 * 1.
 */
#include "accounts/frmCompanyBF.h"

#include "core/ModAR.h"
#include "core/ModCompany.h"
#include "core/Session.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ListHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

QString CompanyListSql()
{
    return QStringLiteral("build_file..sp_bui_search_company '','1'");
}

QString CompanyProfileSql(const QString& code)
{
    return QStringLiteral("build_file..sp_bui_search_company ") + db::Quote(ModCompany::UpperTrim(code)) +
           QStringLiteral(",'2'");
}

QString CompanyRecordLabel(int row, int count)
{
    return QStringLiteral("[") + ModAR::VarToText(row) + QStringLiteral("]  out of  [") + ModAR::VarToText(count) +
           QStringLiteral("]");
}

// Stays on the last row once there. With only the header in the grid it gives 0, which SelectRow
// refuses.
int CompanyRowDown(int row, int lastRow)
{
    return row < lastRow ? row + 1 : row;
}

// Rows 0, 1 and 2 all give 1, so the header is never the answer; SelectRow still refuses 1 when
// the grid holds no data.
int CompanyRowUp(int row)
{
    return row <= 2 ? 1 : row - 1;
}

// Eleven rows up, but straight to the first row from anywhere above row 14: 20 gives 9, 14 gives
// 3, 13 gives 1.
int CompanyPageUp(int row)
{
    return row >= 14 ? row - 11 : 1;
}

// Eleven rows down while at least twelve rows remain below, otherwise the last row. With 30 rows,
// 18 gives 29 and 19 gives 30.
int CompanyPageDown(int row, int lastRow)
{
    return row + 12 <= lastRow ? row + 11 : lastRow;
}

// The first match in list order wins wherever the current row is, so pressing the same letter
// again does not step on to the next name.
int CompanyNameJump(const QStringList& names, QChar character)
{
    const QString first = QString(character).toUpper();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].trimmed().toUpper().startsWith(first))
            return i + 1;
    return 0;
}

// The character is not in the box yet, so it is appended for the comparison, at the end wherever
// the caret stands: box "AB" and key C look for "ABC". Only the column texts are trimmed and
// upper-cased here, so the wanted text has to arrive in upper case to match.
int CompanySearchRow(const QStringList& column, const QString& boxText, int keyCode, bool byCode)
{
    const QChar typed(keyCode);
    const bool searchChar = typed.isLetterOrNumber() || QStringLiteral(" -.,").contains(typed);
    // A key such as Backspace or Enter adds nothing to the wanted text. With at most one character
    // in the box it leads to the first row; with more, the search runs on the text the box holds
    // before the key acts.
    if (!searchChar && boxText.trimmed().size() <= 1)
        return column.isEmpty() ? 0 : 1;
    const QString wanted = searchChar ? boxText + typed : boxText;
    for (int i = 0; i < column.size(); ++i) {
        const QString text = column[i].trimmed().toUpper();
        // A character typed in code mode needs the whole code to match: with 1234 as the only
        // code, typing 123 finds nothing and the 4 finds the row. Names, and keys that add no
        // character, match on the beginning.
        if (searchChar && byCode ? text == wanted : text.startsWith(wanted))
            return i + 1;
    }
    return 0;
}

} // namespace accounts

namespace {

// Goes only to FitGridWidth; the page steps above carry their own numbers and do not follow a
// change made here.
constexpr int kGridVisibleRows = 12;

// The label takes the given column and the box the next one, which is why callers pass columns 0
// and 2. Without a label that cell stays empty, as for the descriptions beside the class and
// province boxes.
QLineEdit* PanelBox(QGridLayout& grid, QWidget* parent, int row, int column, const QString& label, const char* name,
                    int span = 1)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    if (!label.isEmpty())
        grid.addWidget(new QLabel(label, parent), row, column);
    grid.addWidget(box, row, column + 1, 1, span);
    return box;
}

} // namespace

void frmCompanyBF::BuildControls()
{
    SetCaption(QStringLiteral("Company"));
    auto* layout = new QVBoxLayout(this);
    const ui::SearchLine top = ui::AddSearchLine(*layout, *this);
    txtSearch = top.search;
    lblMode = top.mode;
    // The Code choice stands right after the search box.
    ChkCode = new QCheckBox(QStringLiteral("Code"), this);
    ChkCode->setObjectName(QStringLiteral("ChkCode"));
    top.line->insertWidget(2, ChkCode);
    const ui::RecordList list = ui::AddRecordList(*layout, *this, 240);
    Grid1 = list.grid;
    lblRecordNum = list.recordNum;

    fraCompany = new QGroupBox(QStringLiteral("Company Information"), this);
    auto* grid = new QGridLayout(fraCompany);
    QWidget* f = fraCompany;
    txtAccountNum = PanelBox(*grid, f, 0, 0, QStringLiteral("Account Code"), "txtAccountNum");
    txtCompany = PanelBox(*grid, f, 0, 2, QStringLiteral("Company Name"), "txtCompany", 2);
    txtClassID = PanelBox(*grid, f, 1, 0, QStringLiteral("Business Class"), "txtClassID");
    txtClass = PanelBox(*grid, f, 1, 2, QString(), "txtClass", 2);
    txtStreet = PanelBox(*grid, f, 2, 0, QStringLiteral("House Street"), "txtStreet");
    txtBarangay = PanelBox(*grid, f, 2, 2, QStringLiteral("Barangay"), "txtBarangay", 2);
    txtProvinceID = PanelBox(*grid, f, 3, 0, QStringLiteral("Province"), "txtProvinceID");
    txtProvince = PanelBox(*grid, f, 3, 2, QString(), "txtProvince", 2);
    txtTIN = PanelBox(*grid, f, 4, 0, QStringLiteral("TIN"), "txtTIN");
    txtVAT = PanelBox(*grid, f, 4, 2, QStringLiteral("VAT"), "txtVAT");
    txtPhone = PanelBox(*grid, f, 5, 0, QStringLiteral("Tel. No."), "txtPhone");
    txtFAX = PanelBox(*grid, f, 5, 2, QStringLiteral("Fax No."), "txtFAX");
    txtCardCode = PanelBox(*grid, f, 6, 0, QStringLiteral("Card Code"), "txtCardCode");
    txtEmployeeID = PanelBox(*grid, f, 6, 2, QStringLiteral("Employee ID"), "txtEmployeeID");
    txtContactPerson = PanelBox(*grid, f, 7, 0, QStringLiteral("Contact Person"), "txtContactPerson");
    txtPosition = PanelBox(*grid, f, 7, 2, QStringLiteral("Position"), "txtPosition");
    txtOfficer = PanelBox(*grid, f, 8, 0, QStringLiteral("Officer"), "txtOfficer");
    txtCreditLimit = PanelBox(*grid, f, 8, 2, QStringLiteral("Credit Limit"), "txtCreditLimit");
    txtDiscount = PanelBox(*grid, f, 9, 0, QStringLiteral("Discount(%)"), "txtDiscount");
    chkActive = new QCheckBox(QStringLiteral("Active"), f);
    chkActive->setObjectName(QStringLiteral("chkActive"));
    grid->addWidget(chkActive, 9, 3);
    // Disabling the frame disables everything inside it, so the profile cannot be typed into,
    // while ShowCompanyDetails can still fill it.
    fraCompany->setEnabled(false);
    layout->addWidget(fraCompany);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdRefresh = new QPushButton(QStringLiteral("Re&fresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdExit = new QPushButton(QStringLiteral("E&XIT"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    resize(780, 640);

    txtSearch->installEventFilter(this);
    Grid1->installEventFilter(this);
    ui::Connect(cmdRefresh, &QPushButton::clicked, this, [this] { ShowCompanyDetails(); });
    ui::Connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    ui::Connect(Grid1, &ui::FlexGrid::Click, this, [this] { ShowCompanyDetails(); });
    // A row change alone renews only the label. The profile costs a query, so it is left to the
    // click and key handlers.
    ui::Connect(Grid1, &ui::FlexGrid::RowColChange, this, [this] { SetRecordLabel(); });
}

void frmCompanyBF::Form_Load()
{
    emptyTold_ = false;
    failureTold_ = false;
}

// The list is read again at every activation. A message the load shows activates the window once
// more when it closes: an empty build file or a failing read is told once per opening, not in a loop.
void frmCompanyBF::Form_Activate()
{
    try {
        LoadCompanies();
        // A read that succeeds lets a later failure in the same opening be told again.
        failureTold_ = false;
    } catch (...) {
        if (!failureTold_) {
            // Marked before the message opens, so that the activation following its close already
            // finds the flag set.
            failureTold_ = true;
            ui::ReportError(std::current_exception());
        }
    }
}

void frmCompanyBF::LoadCompanies()
{
    db::Recordset rs = session::OpenClient(accounts::CompanyListSql());
    if (rs.Eof()) {
        rs.Close();
        // Leaves only the header, so CompanyCount is 0 and ShowCompanyDetails asks for nothing.
        Grid1->SetRows(1);
        if (!emptyTold_) {
            emptyTold_ = true;
            ui::MsgBox(QStringLiteral("The company build file has no records."), ui::vbInformation,
                       QStringLiteral("Notification"));
        }
        return;
    }
    ui::BindGrid(*Grid1, rs.Data(), true);
    Grid1->SetFixedCols(1);
    ModCompany::SetGridHeaders(*Grid1, 5, QStringLiteral("Company?Code?Business Class?Status?"));
    ModCompany::SetGridAlignment(*Grid1, QStringLiteral("<|<|>|<|<"));
    // Column 0 is the fixed one and gets no width. The searches and ShowCompanyDetails read the
    // name from column 1 and the code from column 2 by number, so this order has to hold.
    const int widths[] = {0, 4000, 1400, 3500, 1200};
    for (int c = 0; c < 5; ++c)
        Grid1->SetColWidth(c, widths[c]);
    ModCompany::FitGridWidth(*Grid1, 5, kGridVisibleRows);
    rs.Close();
    // Each reload makes the first company current again; its profile is not read here.
    Grid1->SetRow(1);
    Grid1->SetCol(1);
    SetRecordLabel();
}

int frmCompanyBF::CompanyCount() const
{
    return Grid1->Rows() - 1;
}

void frmCompanyBF::SetRecordLabel()
{
    lblRecordNum->setText(accounts::CompanyRecordLabel(Grid1->Row(), CompanyCount()));
}

// The header row and an empty list ask for nothing, and a code without a record leaves the boxes
// as they were.
void frmCompanyBF::ShowCompanyDetails()
{
    if (Grid1->Row() == 0 || CompanyCount() < 1)
        return;
    db::Recordset rs = session::OpenClient(accounts::CompanyProfileSql(Grid1->TextMatrix(Grid1->Row(), 2)));
    if (rs.Eof())
        return;
    // Box and column names do not always agree: txtClassID takes Class and txtClass takes
    // Description, while txtProvinceID is filled from ZipCode.
    const std::pair<QLineEdit*, const char*> boxes[] = {
        {txtAccountNum, "AccountNum"},
        {txtCompany, "Company"},
        {txtClassID, "Class"},
        {txtClass, "Description"},
        {txtStreet, "Housestreet"},
        {txtBarangay, "Barangay"},
        {txtProvinceID, "ZipCode"},
        {txtProvince, "Province"},
        {txtTIN, "TIN"},
        {txtVAT, "VAT"},
        {txtPhone, "Phone"},
        {txtFAX, "Fax"},
        {txtCardCode, "CardCode"},
        {txtEmployeeID, "EmployeeID"},
        {txtContactPerson, "ContactPerson"},
        {txtPosition, "Position"},
        {txtOfficer, "Officer"},
        {txtCreditLimit, "CreditLimit"},
        {txtDiscount, "CompanyDiscount"},
    };
    for (const auto& [box, column] : boxes)
        box->setText(rs.Fields(QLatin1String(column)).Text());
    // Only an A, in either case and with or without blanks around it, ticks the box; any other
    // status clears it.
    chkActive->setChecked(ModCompany::UpperTrim(rs.Fields(QStringLiteral("Status")).Text()) == QLatin1String("A"));
    rs.Close();
}

// Leaves out the header, so entry 0 is grid row 1; the search functions add that 1 back.
QStringList frmCompanyBF::ColumnTexts(int column) const
{
    QStringList texts;
    for (int r = 1; r < Grid1->Rows(); ++r)
        texts << Grid1->TextMatrix(r, column);
    return texts;
}

// A row outside the data, such as the 0 that stands for no match, changes nothing.
void frmCompanyBF::SelectRow(int row, bool alwaysOnTop)
{
    if (row < 1 || row >= Grid1->Rows())
        return;
    const int top = Grid1->TopRow();
    const int rowHeight = std::max(1, Grid1->rowHeight(0));
    // Rows that fit below the header: a view 260 high with rows of 20 gives 13 - 1 = 12. With row
    // 5 on top, rows 5 to 16 are then in view and row 17 scrolls. The lower limits of 1 keep the
    // division valid and the count positive.
    const int visible = std::max(1, Grid1->viewport()->height() / rowHeight - 1);
    Grid1->SetRow(row);
    Grid1->SetCol(0);
    Grid1->SetRowSel(row);
    Grid1->SetColSel(Grid1->Cols() - 1);
    if (alwaysOnTop || row < top || row >= top + visible)
        Grid1->SetTopRow(row);
}

bool frmCompanyBF::SearchBoxKeyDown(const QKeyEvent& event)
{
    const int row = Grid1->Row();
    const int last = Grid1->Rows() - 1;
    bool moved = false;
    switch (event.key()) {
    case Qt::Key_Escape:
        Unload();
        return true;
    case Qt::Key_Down:
        SelectRow(accounts::CompanyRowDown(row, last), false);
        moved = true;
        break;
    case Qt::Key_Up:
        SelectRow(accounts::CompanyRowUp(row), false);
        moved = true;
        break;
    case Qt::Key_PageUp:
        SelectRow(accounts::CompanyPageUp(row), false);
        moved = true;
        break;
    case Qt::Key_PageDown:
        SelectRow(accounts::CompanyPageDown(row, last), false);
        moved = true;
        break;
    // These keys leave the row alone; the profile is read again and the key goes on to move the
    // caret.
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        moved = true;
        break;
    default:
        break;
    }
    if (!IsLoaded())
        return true;
    if (moved)
        ShowCompanyDetails();
    SetRecordLabel();
    // The arrows and page keys move the grid, not the caret.
    return event.key() == Qt::Key_Up || event.key() == Qt::Key_Down || event.key() == Qt::Key_PageUp ||
           event.key() == Qt::Key_PageDown;
}

// A character typed into the search box, before it reaches the box: filtered, then the grid follows
// the text. True when the key is used up here.
bool frmCompanyBF::SearchBoxKeyPress(int keyCode)
{
    // Kept to tell further down whether a filter has changed the character.
    const int typed = keyCode;
    int key = keyCode;
    key = ModCompany::FilterKey(ModCompany::Digits() + ModCompany::Letters() + QStringLiteral(",.-/ "), key);
    if (key != 0)
        key = ModCompany::FilterNameKey(txtSearch->text(), key);
    // A key the filters turn into 0 is swallowed: no search, no read, nothing added to the box.
    if (key == 0)
        return true;
    const int row = accounts::CompanySearchRow(ColumnTexts(ChkCode->isChecked() ? 2 : 1), txtSearch->text(), key,
                                               ChkCode->isChecked());
    if (row > 0)
        SelectRow(row, true);
    // Runs even when no row matched and the current one stayed, so each accepted key but Enter
    // costs a read.
    if (key != ui::vbKeyReturn)
        ShowCompanyDetails();
    // Enter ends here, while the other three go on to the box so that it can act on them.
    if (key == ui::vbKeyBack || key == ui::vbKeyTab || key == ui::vbKeyReturn || key == ui::vbKeyEscape)
        return key == ui::vbKeyReturn;
    // The box must not receive the original of a changed character, so the new one is inserted
    // here and the key is used up. An unchanged character is left for the box to insert.
    if (key != typed) {
        txtSearch->insert(QString(QChar(key)));
        return true;
    }
    return false;
}

bool frmCompanyBF::GridKeyDown(const QKeyEvent& event)
{
    const int key = event.key();
    if (key == Qt::Key_Escape) {
        Unload();
        return true;
    }
    bool used = false;
    if (CompanyCount() > 0 && (key == Qt::Key_Home || key == Qt::Key_End)) {
        SelectRow(key == Qt::Key_Home ? 1 : Grid1->Rows() - 1, true);
        used = true;
    } else if (!(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
               ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))) {
        // Qt's codes for these keys equal the digits and capital letters themselves, so the key
        // converts directly. It is used up even when no name matches. With a modifier held, as in
        // Ctrl+C, it goes on to the grid instead.
        if (const int row = accounts::CompanyNameJump(ColumnTexts(1), QChar(key)))
            SelectRow(row, true);
        used = true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        ShowCompanyDetails();
    return used;
}

// For the search box the character step runs only if the key-down step neither used the key nor
// closed the form. Returning true keeps the event from the widget.
bool frmCompanyBF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && IsLoaded() && (watched == txtSearch || watched == Grid1)) {
        const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
        bool used = false;
        ui::Guard([&] {
            if (watched == Grid1) {
                used = GridKeyDown(keyEvent);
                return;
            }
            used = SearchBoxKeyDown(keyEvent);
            if (!used && IsLoaded())
                if (const int code = ui::KeyCodeOf(keyEvent))
                    used = SearchBoxKeyPress(code);
        });
        if (used)
            return true;
    }
    return ui::Form::eventFilter(watched, event);
}
