/*
 * Lists the users' log-ins, shows one of them in detail and prints them, all by way of one stored
 * procedure or report whose first argument is a mode digit. Searches and refreshes build their
 * statement from the boxes and hand the rows to ShowLogs, which binds them to gridLog; a click on
 * a row then uses its user id and log-in date to fetch the details. Printing draws on the same
 * date boxes, search box and detail boxes, so what they hold decides what can be printed. Opening,
 * refreshing and printing are also written to the activity log.
 */
#include "core/frmUserLogs.h"

#include "core/ActivityLog.h"
#include "core/ModCompany.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ListHelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace userlogs {

// Each value is put into the statement text through db::Quote, since the text is run as it stands.
// DayEndText stretches the end date, so equal start and end dates cover one whole day.
QString SearchStatement(const QString& mode, const QString& searchText, const QString& startDate,
                        const QString& endDate)
{
    return "Billing..sp_Billing_Search_User " + db::Quote(mode) + "," + db::Quote(searchText) + "," +
           db::Quote(startDate) + ", " + db::Quote(lang::DayEndText(endDate));
}

// Shares the procedure's argument positions with the searches: the user id stands where they put
// the search text, the log-in date where they put the start date, and the end date is left empty.
QString DetailStatement(const QString& userId, const QString& loginDate)
{
    return "Billing..sp_Billing_Search_User '2'," + db::Quote(userId) + "," + db::Quote(loginDate) + ",''";
}

// Works on the key before the box has taken it, which is why the character is added here. With ids
// "ADMIN" and "BRAVO", a box holding "b" and the key R, the prefix is "BR", the match is at index
// 1 and the result is row 2.
int RowForTypedKey(const QStringList& userIds, const QString& boxText, int keyCode)
{
    const QChar typed = QChar(keyCode);
    const bool adds = typed.isLetterOrNumber() || typed == '-' || typed == ' ' || typed == '.' || typed == ',';
    const QString prefix = (adds ? boxText + typed : boxText).toUpper();
    // With at most one character in the box, a backspace is about to empty it, so the list returns
    // to its top; an empty list has no row 1 and gives -1.
    if (!adds && lang::Trim(boxText).size() < 2)
        return userIds.isEmpty() ? -1 : 1;
    // The first match wins. Index 0 is grid row 1, because row 0 holds the headings.
    for (int row = 0; row < userIds.size(); ++row)
        if (lang::Trim(userIds[row]).toUpper().startsWith(prefix))
            return row + 1;
    return -1;
}

} // namespace userlogs

namespace {

// Two-digit month and day and a four-digit year, to fit the input mask of the date boxes.
QString today()
{
    return lang::Now().date().toString("MM/dd/yyyy");
}

// The mask keeps its slashes in the text, so an unfilled box does not read as empty; its content
// has to be tested with IsDate instead.
QLineEdit* dateBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setInputMask("99/99/9999");
    return box;
}

} // namespace

// Builds the window from top to bottom and attaches the key filter and the handlers last, since
// they use controls from several sections.
void frmUserLogs::BuildControls()
{
    SetCaption("User Logs Viewer");
    auto* layout = new QVBoxLayout(this);

    auto* search = new QHBoxLayout;
    cmdUserID = new QRadioButton("USER ID", this);
    cmdIDnum = new QRadioButton("IDNUM", this);
    search->addWidget(cmdUserID);
    search->addWidget(cmdIDnum);
    search->addWidget(new QLabel("Search by User ID:", this));
    txtSearch = new QLineEdit(this);
    txtSearch->installEventFilter(this);
    search->addWidget(txtSearch, 1);
    cmdSearch = new QPushButton("SEARCH", this);
    search->addWidget(cmdSearch);
    layout->addLayout(search);

    auto* dates = new QGroupBox("Login Date", this);
    auto* dateRow = new QHBoxLayout(dates);
    txtStartDate = dateBox(dates);
    txtEndDate = dateBox(dates);
    // The form itself watches both date boxes: eventFilter makes Enter move on and checks the date
    // when a box loses the focus.
    for (QLineEdit* box : {txtStartDate.data(), txtEndDate.data()})
        box->installEventFilter(this);
    dateRow->addWidget(new QLabel("FROM:", dates));
    dateRow->addWidget(txtStartDate);
    dateRow->addWidget(new QLabel("TO:", dates));
    dateRow->addWidget(txtEndDate);
    dateRow->addStretch(1);
    layout->addWidget(dates);

    layout->addWidget(new QLabel("To view details of the user logs, click on the item below.", this));
    gridLog = new ui::FlexGrid(this);
    gridLog->setObjectName("gridLog");
    gridLog->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    layout->addWidget(gridLog, 1);

    auto* details = new QGridLayout;
    txtUserID = new QLineEdit(this);
    txtName = new QLineEdit(this);
    txtLogin = new QLineEdit(this);
    txtLogout = new QLineEdit(this);
    txtActivities = new QPlainTextEdit(this);
    // Read-only because cmdPrint1_Click takes a filled txtUserID as the sign that a listed row was
    // chosen; typed text would pass for a choice.
    for (QLineEdit* box : {txtUserID.data(), txtName.data(), txtLogin.data(), txtLogout.data()})
        box->setReadOnly(true);
    txtActivities->setReadOnly(true);
    txtActivities->setMaximumHeight(90);
    details->addWidget(new QLabel("User ID", this), 0, 0);
    details->addWidget(txtUserID, 0, 1);
    details->addWidget(new QLabel("User Name", this), 0, 2);
    details->addWidget(txtName, 0, 3);
    details->addWidget(new QLabel("Login Date", this), 1, 0);
    details->addWidget(txtLogin, 1, 1);
    details->addWidget(new QLabel("Logout Date", this), 1, 2);
    details->addWidget(txtLogout, 1, 3);
    details->addWidget(new QLabel("Activities", this), 2, 0);
    details->addWidget(txtActivities, 2, 1, 1, 3);
    layout->addLayout(details);

    auto* buttons = new QHBoxLayout;
    cmdClear = new QPushButton("CLEAR", this);
    cmdClose = new QPushButton("REFRESH", this);
    cmdPrint = new QPushButton("PRINT", this);
    buttons->addStretch(1);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdPrint);
    layout->addLayout(buttons);

    frPrint = new QGroupBox("PRINTING OPTIONS", this);
    auto* print = new QVBoxLayout(frPrint);
    optSelect = new QRadioButton("Print Selected User Log", frPrint);
    optAll = new QRadioButton("Print All User Logs", frPrint);
    optUser = new QRadioButton("Print User Logs", frPrint);
    print->addWidget(optSelect);
    print->addWidget(optAll);
    print->addWidget(optUser);
    auto* printButtons = new QHBoxLayout;
    cmdPrint1 = new QPushButton("PRINT", frPrint);
    cmdCancel = new QPushButton("CANCEL", frPrint);
    printButtons->addWidget(cmdPrint1);
    printButtons->addWidget(cmdCancel);
    print->addLayout(printButtons);
    frPrint->hide();
    layout->addWidget(frPrint);
    // An option takes a click on its caption only.
    for (QRadioButton* option : findChildren<QRadioButton*>())
        option->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    cmdPrint->setObjectName("cmdPrint");
    cmdPrint1->setObjectName("cmdPrint1");
    cmdSearch->setObjectName("cmdSearch");
    cmdClose->setObjectName("cmdClose");
    resize(900, 640);

    // Typed into the search box: digits, letters and ",.-/ " as a name is typed; each remaining key
    // moves the list to the first user id that the box's text then begins.
    ui::SetKeyFilter(txtSearch, [this](int keyCode) {
        // The key goes through two filters in turn, the second judging it against the text already
        // in the box. A result of 0 or Enter leaves the list where it is.
        int code = keyCode;
        code = ModCompany::FilterKey(ModCompany::Digits() + ModCompany::Letters() + ",.-/ ", code);
        code = ModCompany::FilterNameKey(txtSearch->text(), code);
        if (code != 0 && code != ui::vbKeyReturn && gridLog) {
            // Gathers column 1 of each row below the headings. A grid without that column adds
            // empty strings, so that positions in the list still match the rows.
            QStringList ids;
            for (int row = 1; row < gridLog->Rows(); ++row)
                ids.append(gridLog->Cols() > 1 ? gridLog->TextMatrix(row, 1) : QString());
            const int row = userlogs::RowForTypedKey(ids, txtSearch->text(), code);
            // Drops the -1 of a failed match, and row 1 when the grid has no such row. Scrolling
            // the match to the top keeps it in view while the user types on.
            if (row > 0 && row < gridLog->Rows()) {
                gridLog->SetRow(row);
                gridLog->SetTopRow(row);
            }
        }
        return code;
    });

    ui::Connect(cmdUserID, &QRadioButton::clicked, this, [this] { cmdIDnum->setChecked(false); });
    ui::Connect(cmdIDnum, &QRadioButton::clicked, this, [this] { cmdUserID->setChecked(false); });
    ui::Connect(txtSearch, &QLineEdit::returnPressed, this, [this] { Search_Log(); });
    // The checked option decides how the text is read: as a user id, or otherwise as a stay
    // number.
    ui::Connect(cmdSearch, &QPushButton::clicked, this, [this] {
        if (cmdUserID->isChecked())
            Search_Log();
        else
            Search_Log_IDNum();
    });
    ui::Connect(gridLog, &ui::FlexGrid::Click, this, [this] { gridLog_Click(); });
    ui::Connect(cmdClear, &QPushButton::clicked, this, [this] { Clear_Fields(); });
    ui::Connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    ui::Connect(cmdPrint, &QPushButton::clicked, this, [this] { frPrint->show(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { frPrint->hide(); });
    ui::Connect(cmdPrint1, &QPushButton::clicked, this, [this] { cmdPrint1_Click(); });
}

void frmUserLogs::Form_Load()
{
    ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode, "Open User Logs;");
    // The boxes need a date before RefreshList builds its statement from them.
    txtStartDate->setText(today());
    txtEndDate->setText(today());
    cmdUserID->setChecked(true);
}

// Runs on each activation, not just the first, so coming back to the window replaces search
// results with every user's log-ins, provided there are any for the dates in the boxes.
void frmUserLogs::Form_Activate()
{
    RefreshList();
}

// Watches the search box and the two date boxes. Apart from Enter in a date box, every event goes
// on to the base class, so the boxes still handle their own focus changes.
bool frmUserLogs::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::FocusIn) {
        txtSearch->setStyleSheet("background-color: #FFFFC0;");
        cmdSearch->setEnabled(true);
    }
    if (watched == txtStartDate || watched == txtEndDate) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                focusNextChild();
                // Returning true ends the key here; the box does not see an Enter that has already
                // moved the focus.
                return true;
            }
        }
        // Hiding the window takes the focus away as well, and the visibility test keeps that from
        // raising a date check. The reformatted date is only for ValidateDate; the box keeps the
        // text as typed.
        if (event->type() == QEvent::FocusOut && isVisible()) {
            const QString text =
                lang::IsDate(box->text()) ? lang::CDate(box->text()).date().toString("MM/dd/yyyy") : box->text();
            // Starts true, so the focus is pulled back only when ValidateDate has actually
            // answered false.
            bool valid = true;
            ui::Guard([&] { valid = ModTOLV::ValidateDate(text); });
            if (!valid) {
                QPointer<QLineEdit> refocus = box;
                // The focus is still on its way to the next control during FocusOut, so the box
                // takes it back from the event loop, after the move is finished. The QPointer
                // covers a box destroyed in the meantime.
                QTimer::singleShot(0, this, [refocus] {
                    if (refocus)
                        refocus->setFocus();
                });
            }
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Relies on the column order of the procedure's result: gridLog_Click reads the user id from
// column 1 and the log-in date from column 3. Columns with width 0 stay in the grid without taking
// up room, and a result with fewer than six columns sets only the widths it has.
void frmUserLogs::ShowLogs(const db::Recordset& rs)
{
    ui::BindGrid(*gridLog, rs.Data(), false);
    static const int widths[] = {0, 1500, 4000, 4500, 0, 0};
    for (int c = 0; c < 6 && c < gridLog->Cols(); ++c)
        gridLog->SetColWidth(c, widths[c]);
}

void frmUserLogs::RefreshList()
{
    // This is today's date, not the text the boxes held. A range typed before a refresh is
    // therefore used once, and the next refresh asks for today.
    const QString remembered = today();
    db::Recordset rs =
        session::OpenClient(userlogs::SearchStatement("3", "", txtStartDate->text(), txtEndDate->text()));
    if (rs.RecordCount() > 0)
        ShowLogs(rs);
    rs.Close();
    txtStartDate->setText(remembered);
    txtEndDate->setText(remembered);
}

// Guards the searches, because the check on leaving a date box only brings the focus back and
// stops nothing. It reports the first problem found and puts the focus on the box concerned.
bool frmUserLogs::DatesValid()
{
    for (QLineEdit* box : {txtStartDate.data(), txtEndDate.data()})
        if (!lang::IsDate(box->text())) {
            ui::MsgBox("Invalid date!", ui::vbExclamation);
            box->setFocus();
            return false;
        }
    // Reached only when both texts are dates, as CDate needs. Equal dates pass, which allows a
    // search of a single day.
    if (lang::CDate(txtEndDate->text()) < lang::CDate(txtStartDate->text())) {
        ui::MsgBox("Please Check Date Range. StartDate is greater than EndDate!", ui::vbInformation, "MESSAGE");
        txtStartDate->setFocus();
        return false;
    }
    return true;
}

// Common path of both searches, which differ only in the mode digit. Leading blanks are cut from
// the search text.
void frmUserLogs::SearchBy(const QString& mode)
{
    if (!DatesValid())
        return;
    db::Recordset rs = session::OpenClient(
        userlogs::SearchStatement(mode, lang::LTrim(txtSearch->text()), txtStartDate->text(), txtEndDate->text()));
    // Only a result with rows replaces the grid. Otherwise the earlier list stays, and the focus
    // goes to the start date so that the range can be changed.
    if (rs.RecordCount() > 0) {
        ShowLogs(rs);
    } else {
        ui::MsgBox("No Logs Found on the given date!");
        txtStartDate->setFocus();
    }
    rs.Close();
}

void frmUserLogs::Search_Log()
{
    SearchBy("4");
}

void frmUserLogs::Search_Log_IDNum()
{
    SearchBy("5");
}

// Leaves the search box, the dates and the grid alone. With txtUserID empty, printing the selected
// log is refused until a row is clicked again.
void frmUserLogs::Clear_Fields()
{
    for (QLineEdit* box : {txtUserID.data(), txtName.data(), txtLogin.data(), txtLogout.data()})
        box->clear();
    txtActivities->clear();
}

void frmUserLogs::Ini_Grid()
{
    gridLog->Clear();
    gridLog->SetRows(2);
    gridLog->SetCols(3);
    gridLog->SetFixedRows(1);
    gridLog->SetTextMatrix(0, 0, "User ID");
    gridLog->SetTextMatrix(0, 1, "Name");
    gridLog->SetTextMatrix(0, 2, "LoginDate");
    gridLog->SetColWidth(0, 1500);
    gridLog->SetColWidth(1, 5000);
    gridLog->SetColWidth(2, 5000);
}

void frmUserLogs::gridLog_Click()
{
    // Emptied before anything else, so a click that finds no details does not leave those of an
    // earlier row on show.
    Clear_Fields();
    const int row = gridLog->Row();
    // Row 0 holds the headings, and the log-in date in column 3 needs at least four columns.
    if (row < 1 || row >= gridLog->Rows() || gridLog->Cols() < 4)
        return;
    db::Recordset rs = session::OpenClient(
        userlogs::DetailStatement(lang::Trim(gridLog->TextMatrix(row, 1)), lang::Trim(gridLog->TextMatrix(row, 3))));
    if (!rs.Eof()) {
        txtUserID->setText(ui::CellText(rs["EmployeeID"]));
        txtName->setText(ui::CellText(rs["Name"]));
        txtLogin->setText(ui::CellText(rs["LoginDate"]));
        // A log-in whose actions filled a row goes on in rows of its own log-in time: its activities are those of
        // every row, in order, and it ended when the last row did.
        QString activities;
        // Each pass overwrites the log-out date, leaving that of the last row, and joins the
        // remarks without a separator: "Open User Logs;" and " Cancel;" become "Open User Logs;
        // Cancel;". The rows must therefore arrive in order of time.
        for (; !rs.Eof(); rs.MoveNext()) {
            txtLogout->setText(ui::CellText(rs["LogoutDate"]));
            activities += ui::CellText(rs["Remarks"]);
        }
        txtActivities->setPlainText(activities);
    }
    rs.Close();
}

// Answers the button captioned REFRESH: it reloads the list and leaves the window open.
void frmUserLogs::cmdClose_Click()
{
    ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode, " Cancel;");
    RefreshList();
}

// The parameters go by position: mode, user, start, end, hospital name and address. A change of
// order has to be made in each call and in the report layout together.
void frmUserLogs::PrintLogs(const QVariantList& parameters)
{
    ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode, "Click print User Logs;");
    reportoutput::Show(reportoutput::Prepare(ModTOLV::ReportsFolder + "\\listuserlogs.rpt", parameters),
                       {.caption = "User Logs"});
}

// Prints according to the checked option. The click is logged first and PrintLogs adds its own
// entry, so a refused request leaves only the first of the two.
void frmUserLogs::cmdPrint1_Click()
{
    ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode, " Print User Logs;");
    // Takes the dates from the boxes as they stand at the click, with the end date stretched to
    // the end of its day as in the searches.
    if (optAll->isChecked()) {
        PrintLogs({"3", "", txtStartDate->text(), lang::DayEndText(txtEndDate->text()), ModTOLV::HospitalName,
                   ModTOLV::HospitalAddress});
    } else if (optUser->isChecked()) {
        if (txtSearch->text().isEmpty()) {
            ui::MsgBox("Cannot Print Your Request because the User ID is blank.", ui::vbOKOnly, "Message");
            txtSearch->setFocus();
            return;
        }
        PrintLogs({"1", lang::Trim(txtSearch->text()), "", "", ModTOLV::HospitalName, ModTOLV::HospitalAddress});
    } else if (optSelect->isChecked()) {
        // gridLog_Click is what fills txtUserID, so an empty box means that no row's details have
        // been loaded.
        if (txtUserID->text().isEmpty()) {
            ui::MsgBox("Cannot Print Your Request because you did not choose any user.", ui::vbOKOnly, "Message");
            return;
        }
        PrintLogs(
            {"2", gridLog->TextMatrix(gridLog->Row(), 0), "", "", ModTOLV::HospitalName, ModTOLV::HospitalAddress});
    }
    // The refusals above return before this line and leave the options open for another choice.
    frPrint->hide();
}
