/*
 * Drives the window in which doctor records are listed, viewed, added and edited, together with
 * the terms of their clinic rental. The list supplies the code of the selected doctor, a stored
 * procedure returns his record, and the boxes are filled from that read, which is also kept as
 * text in loaded_. A save turns the boxes into a positional list of quoted arguments and, inside
 * one transaction, compares an existing doctor's stored row with loaded_ before writing. Browse,
 * add and edit modes are told apart by which controls are enabled and by the text of the mode
 * label. The rental page has its own edit switch and save, working on a subset of the same row.
 * The free functions build the SQL and work out row numbers without touching a widget.
 */
#include "doctors/frmDoctorBF.h"

#include "core/ActivityLog.h"
#include "core/ModAR.h"
#include "core/ModCompany.h"
#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "doctors/clsVendor.h"
#include "lookup/clsHELP.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/lang/Currency.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabbedDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <tuple>

namespace doctors {

// The last argument of the search procedure picks the kind of search: this window passes '3' for
// the whole list, '1' to find a code and '2' to find a name. The first three arguments are left
// blank here because the list is not narrowed.
QString DoctorListSql()
{
    return QStringLiteral("build_file..sp_bui_search_Doctor '','','','3'");
}

// The code goes in the first argument and '1' asks for a search by code. The caller passes it
// trimmed and upper-cased, the form in which this window compares codes everywhere.
QString DoctorRecordSql(const QString& code)
{
    return QStringLiteral("build_file..sp_Bui_Search_Doctor ") + db::Quote(code) + QStringLiteral(",'','','1'");
}

// Row 3 of 120 reads "[3]  out of  [120]". With an empty list both numbers are zero.
QString DoctorRecordLabel(int row, int count)
{
    return QStringLiteral("[") + ModAR::VarToText(row) + QStringLiteral("]  out of  [") + ModAR::VarToText(count) +
           QStringLiteral("]");
}

namespace {

// Quotes the values one by one before joining, so the separators between arguments are the ones
// added here. The order of the values is kept, because the procedures receive them by position; an
// empty value still takes its place as an argument.
QString quotedList(const QStringList& values, const QString& separator)
{
    QStringList quoted;
    for (const QString& value : values)
        quoted << db::Quote(value);
    return quoted.join(separator);
}

} // namespace

// Expects the doctor's code followed by the nine terms in the order RentalTermValues gives them,
// ten values in all. The arguments carry no names, so a value out of place would be stored in
// another column.
QString RentalTermsSql(const QStringList& values)
{
    return QStringLiteral("Billing..TOLV_Update_Doctor ") + quotedList(values, QStringLiteral(", "));
}

// Both procedures take a list of the same length, but not in quite the same order: PMCC and the
// license change places between them. DoctorValues must therefore be called with the same insert
// flag as this function.
QString DoctorSaveSql(bool insert, const QStringList& values)
{
    return (insert ? QStringLiteral("build_file..sp_Bui_Insert_Doctor ")
                   : QStringLiteral("build_file..sp_Bui_Update_Doctor_Details ")) +
           quotedList(values, QStringLiteral(","));
}

// These two flags are not among the arguments of the save procedures, so they need a statement of
// their own. It finds the doctor by code, which means that for a new doctor it has to run after
// the insert.
QString DoctorFlagsSql(bool resident, bool courtesy, const QString& code)
{
    return QStringLiteral("Update Build_file..tbCoDoctor Set isResident = '") + (resident ? "1" : "0") +
           QStringLiteral("', isCourtesy = '") + (courtesy ? "1" : "0") + QStringLiteral("' Where DoctorID = ") +
           db::Quote(code);
}

// Takes the three parts of the name in the order last, first, middle, with '2' asking for a search
// by name. cmdSave_Click uses it to warn of a namesake before a new doctor is stored.
QString DoctorNamesSql(const QString& lastName, const QString& firstName, const QString& middleName)
{
    return QStringLiteral("build_file..sp_Bui_Search_Doctor ") + db::Quote(lastName) + QStringLiteral(",") +
           db::Quote(firstName) + QStringLiteral(", ") + db::Quote(middleName) + QStringLiteral(",  '2'");
}

// Stays on the last row instead of running past it: with five doctors, row 4 leads to 5 and row 5
// to 5. In an empty list row 0 stays 0, which SearchBoxKeyDown does not select.
int DoctorRowDown(int row, int lastRow)
{
    return row < lastRow ? row + 1 : row;
}

// Row 0 is the heading, so moving up ends at row 1: row 3 gives 2, and rows 2, 1 and 0 all give 1.
// When the list has no doctors the row is handed back unchanged.
int DoctorRowUp(int row, int lastRow)
{
    if (row >= 3)
        return row - 1;
    return lastRow >= 1 ? 1 : row;
}

// A page moves nine rows, so that one row of the former page remains in view. Row 15 gives 6 and
// row 12 gives 3; from row 11 upwards the result is 1, which keeps it off the heading.
int DoctorPageUp(int row)
{
    return row - 10 > 1 ? row - 9 : 1;
}

// The mirror of DoctorPageUp, clipped to the end of the list. With 30 doctors, row 1 gives 10, row
// 20 gives 29 and row 21 gives 30.
int DoctorPageDown(int row, int lastRow)
{
    return row + 10 <= lastRow ? row + 9 : lastRow;
}

// Returns a grid row, not an index: the first name is at index 0 but stands on row 1. That leaves
// 0 free to mean that no name matches. Only the names are upper-cased, so the character must come
// in upper case, as the key codes of the letters do.
int DoctorNameJump(const QStringList& names, QChar character)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].trimmed().toUpper().startsWith(character))
            return i + 1;
    return 0;
}

// Finds the row the list should go to for a key that has not reached the search box yet. With
// "SAN" in the box and "T" typed it looks for the first name beginning with "SANT" and returns its
// one-based row, or 0 for no match. The names are upper-cased and trimmed but the wanted text is
// not, so box and key have to be in upper case already.
int DoctorSearchRow(const QStringList& names, const QString& boxText, int keyCode)
{
    const QChar typed(keyCode);
    const bool searchChar = typed.isLetterOrNumber() || QStringLiteral(" .,-").contains(typed);
    // A key that adds no search character, while the box holds at most one character, sends the
    // list back to its first doctor. With two or more characters in the box the search goes on
    // with the text as it stands before the key takes effect.
    if (!searchChar && boxText.trimmed().size() <= 1)
        return names.isEmpty() ? 0 : 1;
    const QString wanted = searchChar ? boxText + typed : boxText;
    for (int i = 0; i < names.size(); ++i)
        if (ModCompany::UpperTrim(names[i]).startsWith(wanted))
            return i + 1;
    return 0;
}

} // namespace doctors

namespace {

constexpr int kGridVisibleRows = 10;
// The widths of schedday1..7, RoomId and ClinicInfo: the hospital's server refuses a longer text.
constexpr int kScheduleWidth = 100;
constexpr int kRoomWidth = 10;
// The clinic info is typed into a multi-line box, which Qt gives no length limit of its own, so
// cmdSave_Click checks the trimmed text against this number as well.
constexpr int kClinicInfoWidth = 500;
// The ten characters of the birthday mask with nothing filled in: the two slashes stay in place
// and the digits are blanks, matching the mask and prompt character set in BuildControls.
const QString kEmptyBirthday = QStringLiteral("  /  /    ");

// Each entry is written under the employee who is signed in at that moment.
void log(const QString& remark)
{
    ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode, remark);
}

// Adds a labelled box that takes two or more grid columns: the label in `column`, the edit from
// `column + 1` over `span` columns. The address at column 0 with a span of 3 fills columns 1 to 3,
// so the next label can stand in column 4. An empty label leaves its cell blank without moving the
// edit, which is how the descriptions line up beside their codes. A limit of 0 sets no maximum
// length here. The parent widget owns both controls.
QLineEdit* box(QGridLayout& grid, QWidget* parent, int row, int column, const QString& label, const char* name,
               int limit = 0, int span = 1)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (limit > 0)
        edit->setMaxLength(limit);
    if (!label.isEmpty())
        grid.addWidget(new QLabel(label, parent), row, column);
    grid.addWidget(edit, row, column + 1, 1, span);
    return edit;
}

// Only creates and names the button under its parent; the caller still has to put it into a
// layout.
QPushButton* button(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A rental amount or rate as the record shows it: plain, NULL as "0".
QString numberText(const db::Field& field)
{
    return field.IsNull() ? QStringLiteral("0") : ModAR::VarToText(field.Value());
}

// A small "y" counts as well. Whatever else the column holds leaves the box unticked.
bool flagYes(const db::Field& field)
{
    return field.Text().toUpper() == QLatin1String("Y");
}

// NULL is tested first and counts as unticked, so the value is converted only when there is one.
bool flagTrue(const db::Field& field)
{
    return !field.IsNull() && field.Value().toBool();
}

// How the record's boxes show a column of the doctor's own row.
enum class Shown {
    Text,     // as stored
    Upper,    // upper-cased and trimmed
    Trimmed,  // trimmed
    Number,   // plain, NULL as "0"
    YesNo,    // ticked for "Y"
    OneZero,  // ticked for a true flag
    Sex,      // female for "F", else male
    Status,   // active for "A"
    Birthday, // "MM/dd/yyyy", NULL empty
};

// The columns of the doctor's own row that his saves write, each as the record's boxes show it: the record's
// Save writes them all, the rental Save the nine terms (GrossRental to RentalVAT).
const std::pair<const char*, Shown> kWrittenColumns[] = {{"DoctorID", Shown::Text},
                                                         {"commoncode", Shown::Upper},
                                                         {"LastName", Shown::Upper},
                                                         {"FirstName", Shown::Upper},
                                                         {"MiddleName", Shown::Upper},
                                                         {"Sex", Shown::Sex},
                                                         {"doctoraddress", Shown::Upper},
                                                         {"TelNo", Shown::Upper},
                                                         {"PMCC", Shown::Upper},
                                                         {"TaxNumber", Shown::Upper},
                                                         {"Status", Shown::Status},
                                                         {"Title", Shown::Upper},
                                                         {"Visiting", Shown::YesNo},
                                                         {"isForOpdCheckup", Shown::YesNo},
                                                         {"HouseCase", Shown::YesNo},
                                                         {"License", Shown::Upper},
                                                         {"BankAccount", Shown::Trimmed},
                                                         {"SpecializationID", Shown::Text},
                                                         {"SpecializationID2", Shown::Text},
                                                         {"SpecializationID3", Shown::Text},
                                                         {"DrClinic", Shown::Text},
                                                         {"CategoryID", Shown::Text},
                                                         {"ClinicInfo", Shown::Text},
                                                         {"Birthday", Shown::Birthday},
                                                         {"EmailAdd", Shown::Text},
                                                         {"PhilHealthNum", Shown::Text},
                                                         {"PMANum", Shown::Text},
                                                         {"TinNum", Shown::Text},
                                                         {"CellNum", Shown::Text},
                                                         {"schedday1", Shown::Text},
                                                         {"schedday2", Shown::Text},
                                                         {"schedday3", Shown::Text},
                                                         {"schedday4", Shown::Text},
                                                         {"schedday5", Shown::Text},
                                                         {"schedday6", Shown::Text},
                                                         {"schedday7", Shown::Text},
                                                         {"WithholdingTax", Shown::Number},
                                                         {"CardCode", Shown::Upper},
                                                         {"DoctorInfo", Shown::Upper},
                                                         {"isResident", Shown::OneZero},
                                                         {"iscourtesy", Shown::OneZero},
                                                         {"GrossRental", Shown::Number},
                                                         {"LightBill", Shown::Number},
                                                         {"TelBill", Shown::Number},
                                                         {"WaterBill", Shown::Number},
                                                         {"Cable", Shown::Number},
                                                         {"RoomId", Shown::Text},
                                                         {"RentalWTax", Shown::Number},
                                                         {"ElectricRate", Shown::Number},
                                                         {"RentalVAT", Shown::Number}};

// Decides which columns the rental save compares and refreshes. The names have to agree with those
// in kWrittenColumns, apart from upper and lower case; a new rental term must be added to both
// lists, or a change to it would go unnoticed by the rental save.
bool isRentalTerm(const QString& column)
{
    static const QStringList terms{"GrossRental", "LightBill",  "TelBill",      "WaterBill", "Cable",
                                   "RoomId",      "RentalWTax", "ElectricRate", "RentalVAT"};
    return terms.contains(column, Qt::CaseInsensitive);
}

// Repeats in text form what ShowSelectedDoctor does with the same column when it fills the boxes.
// The two must change together: if they treated a value differently, the comparison before a save
// would see a change where the clerk sees none, or miss one he could see.
QString shownText(const db::Field& field, Shown shown)
{
    switch (shown) {
    case Shown::Upper:
        return ModCompany::UpperTrim(field.Text());
    case Shown::Trimmed:
        return field.Text().trimmed();
    case Shown::Number:
        return numberText(field);
    // Visiting is saved as an empty text when unticked, while the other two flags of this kind are
    // saved as "N". Both read back as "N" here, so the difference in storage does not look like a
    // change of the record.
    case Shown::YesNo:
        return flagYes(field) ? QStringLiteral("Y") : QStringLiteral("N");
    case Shown::OneZero:
        return flagTrue(field) ? QStringLiteral("1") : QStringLiteral("0");
    // Anything but "F" selects the male button on screen, so a row with no sex stored compares as
    // "M" too.
    case Shown::Sex:
        return field.Text() == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("M");
    case Shown::Status:
        return field.Text() == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("I");
    // The same format as the masked box, with the time of day dropped, so two values of the same
    // day compare equal.
    case Shown::Birthday:
        return field.IsNull() ? QString() : field.Value().toDateTime().toString(QStringLiteral("MM/dd/yyyy"));
    case Shown::Text:
        break;
    }
    return field.Text();
}

// The written columns of the first row of `rs` (the doctor's search or his own row) as his record's boxes show
// them, only the rental terms when `termsOnly`; empty when there is no row. A NULL and what the box shows for
// it are the same record to the clerk, and the same to a save that writes the boxes back.
db::RecordRead shownRecord(const db::Recordset& rs, bool termsOnly)
{
    // An empty record stands for a doctor who was not found. RefuseDoctorChangedSince treats an
    // empty loaded_ as nothing to compare with.
    db::RecordRead record;
    if (!rs.IsOpen() || rs.Eof())
        return record;
    // The columns are kept in the order of kWrittenColumns whichever query produced the row. A
    // record from the search procedure can therefore be compared entry by entry with one read by
    // DoctorWrittenColumnsSql.
    for (const auto& [column, shown] : kWrittenColumns)
        if (!termsOnly || isRentalTerm(QLatin1String(column)))
            record.append({QLatin1String(column), shownText(rs.Fields(QLatin1String(column)), shown)});
    return record;
}

} // namespace

namespace doctors {

// The doctor's own row, the columns his saves write and no description joined from another table.
QString DoctorWrittenColumnsSql(const QString& code)
{
    // The select list is drawn from the same table that shownRecord walks, so a column added there
    // is asked for here without a second edit, and shownRecord finds each name it looks up in the
    // result.
    QStringList columns;
    for (const auto& column : kWrittenColumns)
        columns << QLatin1String(column.first);
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM Build_File..tbCoDoctor WHERE DoctorID = ") + db::Quote(code);
}

} // namespace doctors

// Creates the controls first and only then fits them to their columns, connects them and installs
// the filters, because those later steps take the pointers the earlier ones have set. The window
// comes out of it in browse state: the record's frame is disabled and the code box inside it as
// well.
void frmDoctorBF::BuildControls()
{
    SetCaption(QStringLiteral("  Doctor Build File"));
    auto* layout = new QVBoxLayout(this);
    const ui::SearchLine top = ui::AddSearchLine(*layout, *this);
    txtSearch = top.search;
    lblMode = top.mode;
    const ui::RecordList list = ui::AddRecordList(*layout, *this, 200);
    Grid1 = list.grid;
    lblRecordNum = list.recordNum;

    // The order in which the pages are added fixes their numbers: 0 is the doctor's information, 1
    // the clinic schedule and 2 the rental. Form_Load, cmdAdd_Click and cmdEdit_Click select pages
    // by these numbers.
    SSTab1 = new ui::TabbedDialog(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(SSTab1);

    // Doctor Info. Its record takes more rows than a 768-pixel screen leaves under the list, so the page
    // scrolls: the tabs then take the height of the Rental page, and both rows of buttons stay in sight.
    QWidget* infoTab = SSTab1->AddTab(QStringLiteral("Doctor Info."));
    auto* infoScroll = new QScrollArea(infoTab);
    infoScroll->setObjectName(QStringLiteral("infoScroll"));
    infoScroll->setWidgetResizable(true);
    infoScroll->setFrameShape(QFrame::NoFrame);
    auto* infoTabLayout = new QVBoxLayout(infoTab);
    infoTabLayout->setContentsMargins(0, 0, 0, 0);
    infoTabLayout->addWidget(infoScroll);
    // Created without a parent because setWidget on the next line hands it to the scroll area,
    // which owns it from then on.
    auto* info = new QWidget;
    infoScroll->setWidget(info);
    auto* infoLayout = new QVBoxLayout(info);
    // Nearly all boxes of the record live inside this frame, so enabling or disabling it switches
    // them together. In Qt a child that was disabled on its own stays disabled when the frame is
    // enabled; that keeps the descriptions and, while editing, the code box out of reach.
    frameDoctor = new QGroupBox(QStringLiteral("Doctor Information"), info);
    frameDoctor->setObjectName(QStringLiteral("frameDoctor"));
    infoLayout->addWidget(frameDoctor);
    auto* g = new QGridLayout(frameDoctor);
    QWidget* f = frameDoctor;
    txtDoctorID = box(*g, f, 0, 0, QStringLiteral("Code"), "txtDoctorID");
    txtCommonCode = box(*g, f, 0, 2, QStringLiteral("Common Code"), "txtCommonCode");
    txtLastName = box(*g, f, 1, 0, QStringLiteral("Last Name"), "txtLastName");
    txtFirstName = box(*g, f, 1, 2, QStringLiteral("First Name"), "txtFirstName");
    txtMiddleName = box(*g, f, 1, 4, QStringLiteral("M."), "txtMiddleName");
    txtAddress = box(*g, f, 2, 0, QStringLiteral("Address"), "txtAddress", 0, 3);
    txtPMCC = box(*g, f, 2, 4, QStringLiteral("            PMCC"), "txtPMCC");
    const char* const specLabels[] = {"Specilization 1", "Specilization 2", "Specilization 3"};
    const char* const codeNames[] = {"txtSpCode(0)", "txtSpCode(1)", "txtSpCode1(2)"};
    const char* const nameNames[] = {"txtspecialization(0)", "txtspecialization(1)", "txtspecialization(2)"};
    const char* const helpNames[] = {"cmdHelp(0)", "cmdHelp(1)", "cmdHelp1(2)"};
    // Every load builds the boxes afresh: the ones of an earlier opening are gone.
    txtSpCode.clear();
    txtspecialization.clear();
    cmdHelp.clear();
    for (int i = 0; i < 3; ++i) {
        txtSpCode.append(box(*g, f, 3 + i, 0, QString::fromLatin1(specLabels[i]), codeNames[i]));
        txtspecialization.append(box(*g, f, 3 + i, 2, QString(), nameNames[i], 35, 2));
        // The description follows from the code beside it: it is filled from the record or by the
        // look-up, not typed.
        txtspecialization[i]->setEnabled(false);
        cmdHelp.append(button(f, QStringLiteral("..."), helpNames[i]));
        g->addWidget(cmdHelp[i], 3 + i, 5);
    }
    txtCategoryID = box(*g, f, 6, 0, QStringLiteral("Category"), "txtCategoryID");
    txtCategory = box(*g, f, 6, 2, QString(), "txtCategory", 35, 2);
    txtCategory->setEnabled(false);
    cmdCat = button(f, QStringLiteral("..."), "cmdCat");
    g->addWidget(cmdCat, 6, 5);
    txtTitle = box(*g, f, 7, 0, QStringLiteral("Title"), "txtTitle", 0, 3);
    txtVendorID = box(*g, f, 8, 0, QStringLiteral("Vendor Code  "), "txtVendorID", 10);
    txtVendor = box(*g, f, 8, 2, QString(), "txtVendor", 35, 2);
    cmdVend = button(f, QStringLiteral("..."), "cmdVend");
    g->addWidget(cmdVend, 8, 5);
    txtTelephone = box(*g, f, 9, 0, QStringLiteral("Telephone"), "txtTelephone");
    txtLicense = box(*g, f, 9, 2, QStringLiteral("License"), "txtLicense");
    txtTaxNum = box(*g, f, 9, 4, QStringLiteral("Tax Number"), "txtTaxNum");
    txtBankAccount = box(*g, f, 10, 0, QStringLiteral("Bank Account #"), "txtBankAccount");
    txtDocClinic = box(*g, f, 10, 2, QStringLiteral("Clinic"), "txtDocClinic");
    g->addWidget(new QLabel(QStringLiteral("Gender"), f), 10, 4);
    // Both radio buttons have the frame as their parent, and Qt makes sibling radio buttons
    // exclude each other. ClearDoctorFields has to lift that for a moment to leave neither of them
    // chosen.
    auto* gender = new QHBoxLayout;
    optFemale = new QRadioButton(QStringLiteral("Female"), f);
    optFemale->setObjectName(QStringLiteral("optFemale"));
    optMale = new QRadioButton(QStringLiteral("Male"), f);
    optMale->setObjectName(QStringLiteral("optMale"));
    gender->addWidget(optFemale);
    gender->addWidget(optMale);
    g->addLayout(gender, 10, 5);
    txtCardCode = box(*g, f, 11, 0, QStringLiteral("Card Code"), "txtCardCode");
    txtDoctorInfo = box(*g, f, 11, 2, QStringLiteral("Doctor Info"), "txtDoctorInfo", 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Birthday"), f), 12, 0);
    txtBday = new ui::MaskedEdit(f);
    txtBday->setObjectName(QStringLiteral("txtBday"));
    // The mask and the blank prompt character together give the empty text that kEmptyBirthday
    // holds. A change to either needs the same change there.
    txtBday->SetMask(QStringLiteral("##/##/####"));
    txtBday->SetPromptChar(QLatin1Char(' '));
    g->addWidget(txtBday, 12, 1);
    txtEmailAdd = box(*g, f, 12, 2, QStringLiteral("Email Address"), "txtEmailAdd");
    txtCPNum = box(*g, f, 12, 4, QStringLiteral("Mobile #"), "txtCPNum");
    txtPhilHealth = box(*g, f, 13, 0, QStringLiteral("PhilHealth #"), "txtPhilHealth");
    txtPMA = box(*g, f, 13, 2, QStringLiteral("   PMA #"), "txtPMA");
    txtTin = box(*g, f, 13, 4, QStringLiteral(" TIN"), "txtTin");
    txtWithTax = box(*g, f, 14, 0, QStringLiteral("With Holding Tax"), "txtWithTax", 4);
    g->addWidget(new QLabel(QStringLiteral("(%)"), f), 14, 2);
    g->addWidget(new QLabel(QStringLiteral("Status"), f), 14, 3);
    chkStatus = new QCheckBox(QStringLiteral("Active"), f);
    chkStatus->setObjectName(QStringLiteral("chkStatus"));
    g->addWidget(chkStatus, 14, 4);
    g->addWidget(new QLabel(QStringLiteral("Doctors Clinic Info"), f), 15, 0);
    txtDoctorsInfo = new QPlainTextEdit(f);
    txtDoctorsInfo->setObjectName(QStringLiteral("txtDoctorsInfo"));
    txtDoctorsInfo->setMaximumHeight(60);
    g->addWidget(txtDoctorsInfo, 15, 1, 1, 5);
    fraSignature = new QGroupBox(QStringLiteral("Doctor's Signature"), info);
    fraSignature->setObjectName(QStringLiteral("fraSignature"));
    auto* sig = new QHBoxLayout(fraSignature);
    imgSig = new QLabel(fraSignature);
    imgSig->setObjectName(QStringLiteral("imgSig"));
    cmdSig = button(fraSignature, QStringLiteral("Browse..."), "cmdSig");
    sig->addWidget(imgSig, 1);
    sig->addWidget(cmdSig);
    infoLayout->addWidget(fraSignature);

    // Clinic Schedule.
    QWidget* schedule = SSTab1->AddTab(QStringLiteral("Clinic Schedule"));
    auto* s = new QGridLayout(schedule);
    const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // Sized before the loop because the boxes are stored by index and not in the order in which
    // they are made.
    txtSchedule.resize(7);
    for (int day = 1; day <= 7; ++day) {
        // The week is laid out from Monday to Sunday while the boxes are indexed from Sunday as 0.
        // Day 1 gives index 1, Monday, on row 0; day 7 gives index 0, Sunday, on row 6. The same
        // remainder pairs the boxes with the columns schedday1 to schedday7 when the record is
        // fitted, shown and saved.
        const int index = day % 7;
        const QString name = QStringLiteral("txtSchedule(%1)").arg(index);
        txtSchedule[index] = box(*s, schedule, day - 1, 0, QString::fromLatin1(days[index]), qPrintable(name));
    }
    // The ticks stand to the right of the seven day boxes, in the column after the edits. They sit
    // outside the doctor frame, so SetBrowsing does not switch them.
    auto check = [&](const QString& caption, const char* name, int row) {
        auto* c = new QCheckBox(caption, schedule);
        c->setObjectName(QLatin1String(name));
        s->addWidget(c, row, 2);
        return c;
    };
    chkResident = check(QStringLiteral("Resident"), "chkResident", 0);
    chkCourtesy = check(QStringLiteral("Courtesy"), "chkCourtesy", 1);
    chkVisiting = check(QStringLiteral("Visiting"), "chkVisiting", 2);
    chkOPDCheckup = check(QStringLiteral("Opd Checkup"), "chkOPDCheckup", 3);
    chkHouseCase = check(QStringLiteral("HouseCase"), "chkHouseCase", 4);

    // Rental.
    QWidget* rental = SSTab1->AddTab(QStringLiteral("Rental"));
    auto* r = new QGridLayout(rental);
    txtCode = box(*r, rental, 0, 0, QStringLiteral("Code"), "txtCode", 10);
    txtName = box(*r, rental, 0, 2, QStringLiteral("Doctor's Name"), "txtName", 30);
    // The rental page repeats the doctor's code and name so that the clerk can see whose terms are
    // shown. They are filled by ShowSelectedDoctor and are not read back: SaveRental takes the
    // code from the record's own box.
    txtCode->setEnabled(false);
    txtName->setEnabled(false);
    txtGrossRental = box(*r, rental, 1, 0, QStringLiteral("Gross Rental"), "txtGrossRental");
    txtRoomID = box(*r, rental, 1, 2, QStringLiteral("Room #"), "txtRoomID");
    txtLightBill = box(*r, rental, 2, 0, QStringLiteral("Light Bill"), "txtLightBill");
    txtRate = box(*r, rental, 2, 2, QStringLiteral("Electric Rate"), "txtRate");
    txtTelBill = box(*r, rental, 3, 0, QStringLiteral("Telephone Bill"), "txtTelBill");
    txtTaxPercent = box(*r, rental, 3, 2, QStringLiteral("Withholding Tax %"), "txtTaxPercent");
    txtWaterBill = box(*r, rental, 4, 0, QStringLiteral("Water Bill"), "txtWaterBill");
    txtRentalVat = box(*r, rental, 4, 2, QStringLiteral("VAT %"), "txtRentalVat");
    txtCable = box(*r, rental, 5, 0, QStringLiteral("Cable"), "txtCable");
    cmdRentalEdit = button(rental, QStringLiteral("&Edit"), "cmdRentalEdit");
    cmdRentalSave = button(rental, QStringLiteral("&Save"), "cmdRentalSave");
    cmdRentalCancel = button(rental, QStringLiteral("Can&cel"), "cmdRentalCancel");
    cmdRentalExit = button(rental, QStringLiteral("E&xit"), "cmdRentalExit");
    r->addLayout(ui::ButtonRow({cmdRentalEdit, cmdRentalSave, cmdRentalCancel, cmdRentalExit}), 6, 0, 1, 4);

    cmdRefresh = button(this, QStringLiteral("Re&fresh"), "cmdRefresh");
    cmdAdd = button(this, QStringLiteral("&Add"), "cmdAdd");
    cmdEdit = button(this, QStringLiteral("&Edit"), "cmdEdit");
    cmdSave = button(this, QStringLiteral("&Save"), "cmdSave");
    cmdCancel = button(this, QStringLiteral("Can&cel"), "cmdCancel");
    cmdExit = button(this, QStringLiteral("E&xit"), "cmdExit");
    cmdPrint = button(this, QStringLiteral("&Print"), "cmdPrint");
    ui::AddButtonRow(layout, {cmdRefresh, cmdAdd, cmdEdit, cmdSave, cmdCancel, cmdExit, cmdPrint});

    // Holds its own set of radio buttons. As their parent differs from that of the sex buttons, Qt
    // keeps the two choices independent. The panel stays hidden until the Print button shows it.
    pictPrintOption = new QGroupBox(this);
    pictPrintOption->setObjectName(QStringLiteral("pictPrintOption"));
    auto* p = new QVBoxLayout(pictPrintOption);
    p->addWidget(new QLabel(QStringLiteral("Choose Print Option"), pictPrintOption));
    optALL = new QRadioButton(QStringLiteral("Print All Active/Inactive"), pictPrintOption);
    optAllActive = new QRadioButton(QStringLiteral("Print All Active"), pictPrintOption);
    optAllInactive = new QRadioButton(QStringLiteral("Print All Inactive"), pictPrintOption);
    optALL->setObjectName(QStringLiteral("optALL"));
    optAllActive->setObjectName(QStringLiteral("optAllActive"));
    optAllInactive->setObjectName(QStringLiteral("optAllInactive"));
    for (QRadioButton* o : {optALL.data(), optAllActive.data(), optAllInactive.data()})
        p->addWidget(o);
    auto* printButtons = new QHBoxLayout;
    cmdPrintOption = button(pictPrintOption, QStringLiteral("Print"), "cmdPrintOption");
    cmdCancelPrint = button(pictPrintOption, QStringLiteral("Cancel"), "cmdCancelPrint");
    printButtons->addWidget(cmdPrintOption);
    printButtons->addWidget(cmdCancelPrint);
    p->addLayout(printButtons);
    pictPrintOption->setVisible(false);
    layout->addWidget(pictPrintOption);
    resize(820, 700);

    // What the record's save keeps of each box: its column's whole width, so that a record loaded for Edit is saved
    // back whole.
    const auto doctor = [](const char* column) { return QStringLiteral("Build_File..tbCoDoctor.") + column; };
    // The last member is the width of a text column. The amounts, the rates and the birthday pass
    // 0, having no text width to give.
    const std::tuple<QWidget*, const char*, int> columns[] = {{txtDoctorID, "DoctorID", 10},
                                                              {txtCommonCode, "commoncode", 4},
                                                              {txtLastName, "LastName", 50},
                                                              {txtFirstName, "FirstName", 50},
                                                              {txtMiddleName, "MiddleName", 50},
                                                              {txtAddress, "doctoraddress", 35},
                                                              {txtPMCC, "PMCC", 30},
                                                              {txtCategoryID, "CategoryID", 4},
                                                              {txtTitle, "Title", 40},
                                                              {txtTelephone, "TelNo", 20},
                                                              {txtLicense, "License", 20},
                                                              {txtTaxNum, "TaxNumber", 20},
                                                              {txtBankAccount, "BankAccount", 20},
                                                              {txtDocClinic, "DrClinic", 20},
                                                              {txtCardCode, "CardCode", 40},
                                                              {txtDoctorInfo, "DoctorInfo", 50},
                                                              {txtBday, "Birthday", 0},
                                                              {txtEmailAdd, "EmailAdd", 35},
                                                              {txtCPNum, "CellNum", 35},
                                                              {txtPhilHealth, "PhilHealthNum", 20},
                                                              {txtPMA, "PMANum", 20},
                                                              {txtTin, "TinNum", 20},
                                                              {txtWithTax, "WithholdingTax", 0},
                                                              {txtDoctorsInfo, "ClinicInfo", kClinicInfoWidth},
                                                              {txtGrossRental, "GrossRental", 0},
                                                              {txtRoomID, "RoomId", kRoomWidth},
                                                              {txtLightBill, "LightBill", 0},
                                                              {txtRate, "ElectricRate", 0},
                                                              {txtTelBill, "TelBill", 0},
                                                              {txtTaxPercent, "RentalWTax", 0},
                                                              {txtWaterBill, "WaterBill", 0},
                                                              {txtRentalVat, "RentalVAT", 0},
                                                              {txtCable, "Cable", 0}};
    // Inside this loop `box` names the widget from the tuple and hides the helper function of the
    // same name.
    for (const auto& [box, column, width] : columns)
        ui::FitToColumn(box, doctor(column), width);
    // The first of the three columns has no number at the end of its name, so the names are spelt
    // out instead of being put together from the index.
    for (int i = 0; i < 3; ++i) {
        ui::FitToColumn(txtSpCode[i],
                        doctor(i == 0   ? "SpecializationID"
                               : i == 1 ? "SpecializationID2"
                                        : "SpecializationID3"),
                        4);
        ui::NoColumn(txtspecialization[i]);
    }
    for (int day = 1; day <= 7; ++day)
        ui::FitToColumn(txtSchedule[day % 7], QStringLiteral("Build_File..tbCoDoctor.schedday%1").arg(day),
                        kScheduleWidth);
    // Shown beside the codes, or shown only: the names looked up, the rental's doctor and the search.
    for (QWidget* shown :
         {static_cast<QWidget*>(txtCategory), static_cast<QWidget*>(txtVendorID), static_cast<QWidget*>(txtVendor),
          static_cast<QWidget*>(txtCode), static_cast<QWidget*>(txtName), static_cast<QWidget*>(txtSearch)})
        ui::NoColumn(shown);

    // The vendor look-up and the signature picture cannot be used in this window.
    for (QWidget* w : {static_cast<QWidget*>(txtVendorID), static_cast<QWidget*>(txtVendor),
                       static_cast<QWidget*>(cmdVend), static_cast<QWidget*>(fraSignature)})
        w->setEnabled(false);
    // Typing a code is possible in add mode alone. cmdAdd_Click enables the box and cmdEdit_Click
    // disables it, and cmdCancel_Click and RecordBoxKeyDown read its state to tell whether a
    // doctor is being added.
    txtDoctorID->setEnabled(false);
    frameDoctor->setEnabled(false);

    // Esc closes the window wherever the focus is, in any mode, without a question.
    SetKeyPreview([this](int key) {
        if (key == ui::vbKeyEscape) {
            Unload();
            return 0;
        }
        return key;
    });
    ui::Connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    ui::Connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Refresh reads the selected doctor's record again. It leaves the list as it is; the list is
    // reloaded when the window is activated and after a save or a cancel.
    ui::Connect(cmdRefresh, &QPushButton::clicked, this, [this] { ShowSelectedDoctor(); });
    ui::Connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    ui::Connect(cmdRentalExit, &QPushButton::clicked, this, [this] { Unload(); });
    ui::Connect(cmdRentalEdit, &QPushButton::clicked, this, [this] { cmdRentalEdit_Click(); });
    ui::Connect(cmdRentalSave, &QPushButton::clicked, this, [this] { cmdRentalSave_Click(); });
    ui::Connect(cmdRentalCancel, &QPushButton::clicked, this, [this] { cmdRentalCancel_Click(); });
    ui::Connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::Connect(Grid1, &ui::FlexGrid::Click, this, [this] { ShowSelectedDoctor(); });
    ui::Connect(Grid1, &ui::FlexGrid::DblClick, this, [this] { cmdEdit_Click(); });
    // A move of the cursor changes just the "row out of count" label. The record is read by the
    // click and key handlers, so moves made by code do not each cost a query.
    ui::Connect(Grid1, &ui::FlexGrid::RowColChange, this, [this] { SetRecordLabel(); });
    for (int i = 0; i < 3; ++i)
        ui::Connect(cmdHelp[i], &QPushButton::clicked, this, [this, i] { SpecializationLookUp(i); });
    ui::Connect(cmdCat, &QPushButton::clicked, this, [this] { CategoryLookUp(); });
    ui::Connect(cmdVend, &QPushButton::clicked, this, [this] { cmdVend_Click(); });
    ui::Connect(cmdSig, &QPushButton::clicked, this, [this] { cmdSig_Click(); });
    ui::Connect(cmdPrint, &QPushButton::clicked, this, [this] { pictPrintOption->setVisible(true); });
    ui::Connect(cmdCancelPrint, &QPushButton::clicked, this, [this] { pictPrintOption->setVisible(false); });
    ui::Connect(cmdPrintOption, &QPushButton::clicked, this, [this] { cmdPrintOption_Click(); });

    // These are boxes whose typed letters go through the upper-case filter. The others keep what
    // is typed, although several of them are upper-cased when the values are collected for the
    // save.
    for (QLineEdit* b : {txtDoctorID.data(), txtLastName.data(), txtFirstName.data(), txtMiddleName.data(),
                         txtAddress.data(), txtTitle.data(), txtLicense.data(), txtTaxNum.data(), txtCommonCode.data()})
        ui::SetKeyFilter(b, ModAR::UpperCaseKey);
    // The boxes listed here have their key presses, and their gain of focus, pass through
    // eventFilter first. A box left out keeps Qt's own handling and takes no part in the walk with
    // Enter and the arrows.
    for (QLineEdit* b :
         {txtDoctorID.data(), txtLastName.data(), txtFirstName.data(), txtMiddleName.data(), txtAddress.data(),
          txtPMCC.data(), txtSpCode[0].data(), txtSpCode[1].data(), txtSpCode[2].data(), txtCategoryID.data(),
          txtTitle.data(), txtTelephone.data(), txtLicense.data(), txtTaxNum.data(), txtBankAccount.data(),
          txtDocClinic.data(), txtSearch.data()})
        b->installEventFilter(this);
    Grid1->installEventFilter(this);

    // The pair is copied into the check because the vector from RentalNumberBoxes is a temporary:
    // it is gone when the loop ends, whereas the check runs each time the box is left.
    for (const auto& term : RentalNumberBoxes())
        ui::SetLeaveCheck(term.first, [this, term] { return ShowTermAmount(term.first, term.second); });
    // The withholding tax belongs to the record and not to the rental page, so it is missing from
    // RentalNumberBoxes and gets its check by itself. ShowTermAmount applies an upper limit to
    // this box as well.
    ui::SetLeaveCheck(txtWithTax, [this] { return ShowTermAmount(txtWithTax, QStringLiteral("With Holding Tax")); });
    // These buttons abandon what was typed. Without the exemption a box holding a wrong number
    // would hold the clerk back with a message when he only wants to cancel or leave.
    for (QPushButton* leaves : {cmdCancel.data(), cmdExit.data(), cmdRentalCancel.data(), cmdRentalExit.data()})
        ui::SetSkipsLeaveCheck(leaves);
}

// Sets the starting state before the first list is read. The saves and cancels start disabled
// because nothing is being edited yet, and the doctors themselves are fetched by Form_Activate.
void frmDoctorBF::Form_Load()
{
    log(QStringLiteral("Open Doctor;"));
    firstActivation_ = true;
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdRentalSave->setEnabled(false);
    cmdRentalCancel->setEnabled(false);
    // In spite of its name this empties nothing: it disables the rental boxes until the page's
    // Edit is pressed.
    ClearRentalInfo();
    cmdPrint->setVisible(false);
    // The record's tabs are shown so that Add and Edit can reach their boxes; the window opens on Rental.
    SSTab1->SetTab(2);
}

// Runs whenever the window becomes active, so doctors stored elsewhere appear in the list on
// return. After the first activation this touches the list and the record label and leaves the
// boxes of the record alone.
void frmDoctorBF::Form_Activate()
{
    LoadDoctorList();
}

// Reads the whole list into the grid and puts the cursor back on the row number it had. That is a
// position, not a doctor: if rows were added or removed above it, another doctor may now stand
// there, which is why a save or a cancelled edit looks its doctor up by code afterwards.
void frmDoctorBF::LoadDoctorList()
{
    db::Recordset rs = session::OpenClient(doctors::DoctorListSql());
    if (rs.Eof()) {
        rs.Close();
        ui::MsgBox(QStringLiteral("The Doctor build file has no records. Click ADD to insert records!"),
                   ui::vbInformation, QStringLiteral("Notification"));
        // With no doctors there is nothing to edit, while Add stays available. firstActivation_ is
        // still true at this return, so the first doctor is selected and shown as soon as a later
        // activation finds one.
        cmdEdit->setEnabled(false);
        return;
    }
    {
        // The block sets the lifetime of this object: binding the data, setting the columns and
        // restoring the row all happen while it exists, and the selection of the first doctor
        // comes after it has gone.
        ui::FlexGrid::WindowMove own(*Grid1);
        const int row = Grid1->Row();
        ui::BindGrid(*Grid1, rs.Data(), false);
        // Column 0 is given no width and stays hidden. Column 1 holds the name, which ListedNames
        // reads, and column 2 the code, which ShowSelectedDoctor and ShowDoctorOfCode read; moving
        // either column means changing those places too.
        Grid1->SetCols(5);
        ModCompany::SetGridHeaders(*Grid1, 5, QStringLiteral("Doctor?Code?License?Tax. No.?"));
        ModCompany::SetGridAlignment(*Grid1, QStringLiteral("<|<|>|>|>"));
        const int widths[] = {0, 4500, 700, 1800, 2000};
        for (int c = 0; c < 5; ++c)
            Grid1->SetColWidth(c, widths[c]);
        ModCompany::FitGridWidth(*Grid1, 5, kGridVisibleRows);
        // A row that no longer exists, because the list has become shorter, is not restored. Row 0
        // is the heading and is not worth restoring.
        if (row >= 1 && row < Grid1->Rows())
            Grid1->SetRow(row);
    }
    rs.Close();
    // The first doctor is shown by itself just once, when the window opens. On later activations
    // that would throw away the doctor the clerk was looking at.
    if (firstActivation_) {
        if (Grid1->Rows() > 1) {
            SelectRow(1, false);
            ShowSelectedDoctor();
        }
        firstActivation_ = false;
    }
    SetRecordLabel();
}

// One is taken off the row count because the grid counts its heading row: 121 rows are 120
// doctors.
void frmDoctorBF::SetRecordLabel()
{
    lblRecordNum->setText(doctors::DoctorRecordLabel(Grid1->Row(), Grid1->Rows() - 1));
}

// Marks one whole row: the cursor goes to its first column and the selection is then stretched to
// the last one. The heading and rows beyond the end are ignored, so callers may pass row 1 for an
// empty list. It does not read the record; a caller that wants it shown follows with
// ShowSelectedDoctor.
void frmDoctorBF::SelectRow(int row, bool onTop)
{
    if (row < 1 || row >= Grid1->Rows())
        return;
    Grid1->SetRow(row);
    Grid1->SetCol(0);
    Grid1->SetRowSel(row);
    Grid1->SetColSel(Grid1->Cols() - 1);
    // Scrolls the row to the top of the list. Callers pass false when the row is in view already
    // and the list need not jump.
    if (onTop)
        Grid1->SetTopRow(row);
}

// Reads the doctor on the cursor's row from the server and fills all three pages. The same read is
// stored in loaded_, so what the clerk sees and what a later save compares with are one and the
// same state of the row.
void frmDoctorBF::ShowSelectedDoctor()
{
    if (Grid1->Row() < 1)
        return;
    db::Recordset rs =
        session::OpenClient(doctors::DoctorRecordSql(ModCompany::UpperTrim(Grid1->TextMatrix(Grid1->Row(), 2))));
    // The doctor may have been removed since the list was read. The boxes, loaded_ and loadedCode_
    // then all keep the former doctor, and so still belong together.
    if (rs.Eof()) {
        rs.Close();
        return;
    }
    // Every box of the record is filled from this read: it is what a save writes back over.
    loaded_ = shownRecord(rs, false);
    // Names the doctor loaded_ belongs to, in the trimmed upper-case form that the saves compare
    // with.
    loadedCode_ = ModCompany::UpperTrim(Grid1->TextMatrix(Grid1->Row(), 2));
    // The three helpers hold a reference to the recordset, so they may be used only until it is
    // closed at the end of this method.
    auto text = [&](const char* column) { return rs.Fields(QLatin1String(column)).Text(); };
    auto upper = [&](const char* column) { return ModCompany::UpperTrim(text(column)); };
    auto number = [&](const char* column) { return numberText(rs.Fields(QLatin1String(column))); };
    txtDoctorID->setText(text("DoctorID"));
    txtCommonCode->setText(upper("commoncode"));
    txtLastName->setText(upper("LastName"));
    txtFirstName->setText(upper("FirstName"));
    txtMiddleName->setText(upper("MiddleName"));
    txtAddress->setText(upper("doctoraddress"));
    txtCardCode->setText(upper("CardCode"));
    txtDoctorInfo->setText(upper("DoctorInfo"));
    const QVariant birthday = rs.Fields(QStringLiteral("Birthday")).Value();
    // NULL must become the blank mask and not an empty text, since the box is a masked one with
    // fixed slashes.
    txtBday->SetText(birthday.isNull() ? kEmptyBirthday : birthday.toDateTime().toString(QStringLiteral("MM/dd/yyyy")));
    txtEmailAdd->setText(text("EmailAdd"));
    txtPhilHealth->setText(text("PhilHealthNum"));
    txtPMA->setText(text("PMANum"));
    txtTin->setText(text("TinNum"));
    txtCPNum->setText(text("CellNum"));
    for (int day = 1; day <= 7; ++day)
        txtSchedule[day % 7]->setText(rs.Fields(QStringLiteral("schedday%1").arg(day)).Text());
    chkResident->setChecked(flagTrue(rs.Fields(QStringLiteral("isResident"))));
    chkCourtesy->setChecked(flagTrue(rs.Fields(QStringLiteral("iscourtesy"))));
    chkVisiting->setChecked(flagYes(rs.Fields(QStringLiteral("Visiting"))));
    chkOPDCheckup->setChecked(flagYes(rs.Fields(QStringLiteral("isForOpdCheckup"))));
    chkHouseCase->setChecked(flagYes(rs.Fields(QStringLiteral("HouseCase"))));
    // One of the two buttons is chosen for any stored value, so an edit does not need the question
    // about the sex that cmdSave_Click puts for a new doctor.
    if (text("Sex") == QLatin1String("F"))
        optFemale->setChecked(true);
    else
        optMale->setChecked(true);
    txtTelephone->setText(upper("TelNo"));
    txtLicense->setText(upper("License"));
    txtPMCC->setText(upper("PMCC"));
    txtTaxNum->setText(upper("TaxNumber"));
    txtBankAccount->setText(text("BankAccount").trimmed());
    chkStatus->setChecked(text("Status") == QLatin1String("A"));
    txtTitle->setText(upper("Title"));
    const char* const codes[] = {"SpecializationID", "SpecializationID2", "SpecializationID3"};
    const char* const names[] = {"Specialization", "Specialization2", "Specialization3"};
    for (int i = 0; i < 3; ++i) {
        // Codes are shown as stored, with the descriptions that the search procedure returns
        // beside them. The descriptions are for reading; the codes are what gets saved.
        txtSpCode[i]->setText(text(codes[i]));
        txtspecialization[i]->setText(text(names[i]));
    }
    txtDocClinic->setText(text("DrClinic"));
    txtCategoryID->setText(text("CategoryID"));
    txtCategory->setText(text("Category"));
    txtDoctorsInfo->setPlainText(text("ClinicInfo"));
    txtWithTax->setText(number("WithholdingTax"));
    txtCode->setText(text("DoctorID"));
    txtName->setText(upper("LastName") + QStringLiteral(", ") + upper("FirstName") + QStringLiteral(" ") +
                     upper("MiddleName"));
    // Kept apart because cancelling a rental edit must put back these nine boxes without touching
    // the rest of the record.
    ShowRentalTerms(rs);
    rs.Close();
}

// Fills the rental boxes from a row that the caller has opened, checked for being there and will
// close. It changes neither loaded_ nor which boxes are enabled.
void frmDoctorBF::ShowRentalTerms(const db::Recordset& rs)
{
    auto number = [&](const char* column) { return numberText(rs.Fields(QLatin1String(column))); };
    txtGrossRental->setText(number("GrossRental"));
    txtLightBill->setText(number("LightBill"));
    txtTelBill->setText(number("TelBill"));
    txtWaterBill->setText(number("WaterBill"));
    txtCable->setText(number("Cable"));
    // The room is a text and not an amount, so it does not go through the helper that shows NULL
    // as "0".
    txtRoomID->setText(rs.Fields(QStringLiteral("RoomId")).Text());
    txtTaxPercent->setText(number("RentalWTax"));
    txtRate->setText(number("ElectricRate"));
    txtRentalVat->setText(number("RentalVAT"));
}

void frmDoctorBF::cmdRentalCancel_Click()
{
    // Switched off before the query, so the boxes are already closed to typing whatever the read
    // brings.
    SetRentalEditing(false);
    // The record's Save sends the rental boxes too: a cancelled edit must not stay in them for it to store.
    const QString code = ModCompany::UpperTrim(txtDoctorID->text());
    db::Recordset rs = session::OpenClient(doctors::DoctorRecordSql(code));
    // Without a code, or with one not stored yet, as when a doctor is being added, there are no
    // terms to go back to. The amounts then return to "0" and the room to blank.
    if (code.isEmpty() || rs.Eof()) {
        for (QLineEdit* b : RentalTermBoxes())
            b->setText(b == txtRoomID ? QString() : QStringLiteral("0"));
    } else {
        ShowRentalTerms(rs);
    }
    rs.Close();
}

// Empties the boxes for a new doctor or before another one is shown. It always leaves the record's
// frame disabled, so cmdAdd_Click has to enable it again afterwards.
void frmDoctorBF::ClearDoctorFields()
{
    frameDoctor->setEnabled(true);
    for (QLineEdit* b :
         {txtDoctorID.data(), txtCommonCode.data(), txtLastName.data(),   txtFirstName.data(), txtMiddleName.data(),
          txtAddress.data(),  txtTelephone.data(),  txtLicense.data(),    txtWithTax.data(),   txtTaxNum.data(),
          txtTitle.data(),    txtDoctorInfo.data(), txtDocClinic.data(),  txtPMCC.data(),      txtEmailAdd.data(),
          txtCardCode.data(), txtCPNum.data(),      txtPhilHealth.data(), txtPMA.data(),       txtTin.data()})
        b->clear();
    // Neither sex is chosen until the user picks one.
    optFemale->setAutoExclusive(false);
    optMale->setAutoExclusive(false);
    // Qt does not let the chosen button of an exclusive group be unticked, so these two lines work
    // only while exclusivity is off. It is restored straight after, or both sexes could be ticked
    // together.
    optFemale->setChecked(false);
    optMale->setChecked(false);
    optFemale->setAutoExclusive(true);
    optMale->setAutoExclusive(true);
    for (int i = 0; i < 3; ++i) {
        txtspecialization[i]->clear();
        txtSpCode[i]->clear();
    }
    txtDoctorsInfo->clear();
    txtBday->SetText(kEmptyBirthday);
    frameDoctor->setEnabled(false);
    txtCode->clear();
    txtName->clear();
    // Amounts are emptied to "0" rather than to nothing, the form in which a NULL amount is shown
    // too; a save started from here then finds numbers in these boxes.
    for (QLineEdit* b : {txtGrossRental.data(), txtLightBill.data(), txtTelBill.data(), txtWaterBill.data(),
                         txtCable.data(), txtTaxPercent.data(), txtRate.data()})
        b->setText(QStringLiteral("0"));
    txtRoomID->clear();
}

// All nine terms, the room included, for the places that treat them alike: enabling, disabling and
// resetting. RentalNumberBoxes is the list without the room, for the checks that need a number.
QVector<QLineEdit*> frmDoctorBF::RentalTermBoxes() const
{
    return {txtGrossRental, txtLightBill,  txtTelBill, txtWaterBill, txtCable,
            txtRoomID,      txtTaxPercent, txtRate,    txtRentalVat};
}

// Closes the nine boxes to typing and keeps their contents, which go on showing the terms of the
// selected doctor.
void frmDoctorBF::ClearRentalInfo()
{
    for (QLineEdit* b : RentalTermBoxes())
        b->setEnabled(false);
}

// Browse mode against add and edit mode: which of the list, the record and the buttons can be used.
void frmDoctorBF::SetBrowsing(bool browsing)
{
    // The list is locked during an edit because moving in it would fill the boxes with another
    // doctor and overwrite what has been typed. The rental buttons are left out here;
    // SetRentalEditing switches those.
    txtSearch->setEnabled(browsing);
    Grid1->setEnabled(browsing);
    frameDoctor->setEnabled(!browsing);
    for (QPushButton* b : {cmdRefresh.data(), cmdAdd.data(), cmdEdit.data()})
        b->setEnabled(browsing);
    cmdSave->setEnabled(!browsing);
    cmdCancel->setEnabled(!browsing);
    cmdPrint->setEnabled(browsing);
}

// Starts an empty record. The boxes are cleared before the frame is opened for typing, because the
// clearing closes it; the page is then brought forward and the code box enabled before the focus
// can go there.
void frmDoctorBF::cmdAdd_Click()
{
    log(QStringLiteral("Click add; "));
    SetBrowsing(false);
    ClearDoctorFields();
    frameDoctor->setEnabled(true);
    SSTab1->SetTab(0);
    // More than a caption: cmdSave_Click looks for "EDIT" in this label to choose between update
    // and insert, so this text must not contain that word.
    lblMode->setText(QStringLiteral("( ADD ) "));
    txtDoctorID->setEnabled(true);
    lblRecordNum->setText(QStringLiteral("NEW"));
    chkStatus->setChecked(true);
    txtDoctorID->setFocus();
}

// Opens the record that is already in the boxes; it is not read again here. If somebody else
// changes the row in the meantime, the comparison with loaded_ at the save finds it.
void frmDoctorBF::cmdEdit_Click()
{
    log(QStringLiteral("Click Edit;"));
    if (Grid1->Row() < 1)
        return;
    SetBrowsing(false);
    // Adding leaves this box enabled inside its frame, so it has to be disabled again here. The
    // code is the key of the row being updated and must not change while editing.
    txtDoctorID->setEnabled(false);
    SSTab1->SetTab(0);
    // The word "EDIT" in this text is what makes cmdSave_Click run an update.
    lblMode->setText(QStringLiteral("( EDIT )"));
    txtLastName->setFocus();
}

// Gives up an add or an edit, reloads the list and shows a stored doctor again: the first one
// after an add, the one being edited otherwise. The boxes are filled from a new read, so none of
// the abandoned typing stays in the boxes that read fills.
void frmDoctorBF::cmdCancel_Click()
{
    log(QStringLiteral("Click Cancel;"));
    // Both values must be taken now. SetBrowsing disables the frame, after which the code box
    // reports itself disabled in either mode, and ClearDoctorFields empties the code.
    const bool adding = txtDoctorID->isEnabled();
    const QString code = ModCompany::UpperTrim(txtDoctorID->text());
    SetBrowsing(true);
    LoadDoctorList();
    frameDoctor->setEnabled(false);
    txtSearch->clear();
    ClearDoctorFields();
    if (adding) {
        SelectRow(1, false);
        ShowSelectedDoctor();
        SetRecordLabel();
    } else {
        ShowDoctorOfCode(code);
    }
    lblMode->setText(QStringLiteral("( VIEW)"));
    txtSearch->setFocus();
}

// Switches the rental page's buttons and, when editing ends, closes its boxes. Opening the boxes
// is left to cmdRentalEdit_Click; the record's own buttons and the list are not affected.
void frmDoctorBF::SetRentalEditing(bool editing)
{
    cmdRentalSave->setEnabled(editing);
    cmdRentalCancel->setEnabled(editing);
    cmdRentalEdit->setEnabled(!editing);
    if (!editing)
        ClearRentalInfo();
}

void frmDoctorBF::cmdRentalEdit_Click()
{
    SetRentalEditing(true);
    for (QLineEdit* b : RentalTermBoxes())
        b->setEnabled(true);
}

// The eight numeric terms with the names used in messages. The order matters: RentalTermValues
// walks this list to build the procedure's arguments, with the five amounts first and the three
// rates after the place where the room is put in.
QVector<std::pair<QLineEdit*, QString>> frmDoctorBF::RentalNumberBoxes() const
{
    return {{txtGrossRental, QStringLiteral("Gross Rental")},
            {txtLightBill, QStringLiteral("Light Bill")},
            {txtTelBill, QStringLiteral("Telephone Bill")},
            {txtWaterBill, QStringLiteral("Water Bill")},
            {txtCable, QStringLiteral("Cable")},
            {txtTaxPercent, QStringLiteral("Withholding Tax %")},
            {txtRate, QStringLiteral("Electric Rate")},
            {txtRentalVat, QStringLiteral("VAT %")}};
}

// Brings forward the page that contains the control before focusing it, since a box on a hidden
// page could not be seen or typed into. This is needed because a save can refuse a value on any
// page. A control outside the pages is simply focused.
void frmDoctorBF::FocusOnItsTab(QWidget* control)
{
    for (int tab = 0; tab < SSTab1->Tabs(); ++tab)
        if (SSTab1->Page(tab)->isAncestorOf(control) && SSTab1->Tab() != tab)
            SSTab1->SetTab(tab);
    control->setFocus();
}

// No rental amount, rate or percentage of a doctor is below zero.
bool frmDoctorBF::ShowTermAmount(QLineEdit* box, const QString& label)
{
    // Stays empty while nothing is wrong. The test for a readable number comes first, because the
    // comparisons below turn the text into an amount with CurrencyOrZero. In Cable "-1" is refused
    // and "0" passes. In the withholding tax 999.99 passes and 1000 is refused, while 1000 is
    // accepted as Gross Rental, which has no such limit.
    QString refusal;
    if (!ui::ShowStoredAmount(box))
        refusal = QStringLiteral("Please enter a number in ") + label + QStringLiteral(".");
    else if (lang::CurrencyOrZero(box->text()) < lang::Currency())
        refusal = label + QStringLiteral(" cannot be below zero.");
    // The rate is kept in a numeric(5,2): three whole digits at most.
    else if (box == txtWithTax && lang::CurrencyOrZero(box->text()) > lang::Currency::FromDouble(999.99))
        refusal = label + QStringLiteral(" cannot be more than 999.99.");
    else
        return true;
    // Tells the clerk and takes him to the box in one place. Callers that receive false therefore
    // just stop, without a message of their own. The same method serves as the check on leaving a
    // box and as the check before a save.
    ui::MsgBox(refusal, ui::vbExclamation, QStringLiteral("Notification"));
    FocusOnItsTab(box);
    return false;
}

// The checked content of a box as text for a statement. An empty optional means that the message
// has been shown already. The check is repeated at the save because a box need not have been
// entered and left since it was filled.
std::optional<QString> frmDoctorBF::TermValue(QLineEdit* box, const QString& label)
{
    if (!ShowTermAmount(box, label))
        return std::nullopt;
    return lang::CStr(lang::CurrencyOrZero(box->text()));
}

// Builds the nine arguments in the order amounts, room, rates. It stops at the first refused box,
// so the clerk gets one message at a time. The five amounts take positions 0 to 4, the room goes
// in at 5, and the withholding tax, the electric rate and the VAT move up to 6, 7 and 8.
std::optional<QStringList> frmDoctorBF::RentalTermValues()
{
    QStringList values;
    for (const auto& [box, label] : RentalNumberBoxes()) {
        const std::optional<QString> value = TermValue(box, label);
        if (!value)
            return std::nullopt;
        values << *value;
    }
    // The room stands between the cable and the withholding tax.
    values.insert(5, txtRoomID->text().trimmed());
    return values;
}

// Guards against overwriting a change that another user stored after this window read the record.
// It has to be called inside the save's transaction and before the write; run any later, it would
// compare with the row this save has just written.
void frmDoctorBF::RefuseDoctorChangedSince(db::Connection& connection, const QString& code, bool termsOnly) const
{
    // There is nothing to compare with when no record was read or when the save is for a doctor
    // other than the one read.
    if (loaded_.isEmpty() || code != loadedCode_)
        return;
    // For a rental save the kept record is cut down to the nine terms, so a change somebody made
    // to, say, the telephone number does not stop the terms from being saved.
    db::RecordRead loaded;
    for (const auto& column : loaded_)
        if (!termsOnly || isRentalTerm(column.first))
            loaded << column;
    // The row is read with the columns that saves write and passed through shownRecord with the
    // same termsOnly flag. Both sides are then in the form the boxes show and hold the same
    // columns in the same order.
    db::RefuseRecordChangedSince(connection, QStringLiteral("Build_File..tbCoDoctor"),
                                 doctors::DoctorWrittenColumnsSql(code), loaded,
                                 QStringLiteral("The record of doctor %1").arg(code),
                                 [termsOnly](const db::Recordset& rs) { return shownRecord(rs, termsOnly); });
}

// Saves the nine terms of the doctor in the boxes and returns whether they were stored. The caller
// decides what happens to the buttons. After a refusal the boxes stay open, so the clerk can
// correct them and try again.
bool frmDoctorBF::SaveRental()
{
    const QString code = txtDoctorID->text().trimmed();
    if (code.isEmpty()) {
        ui::MsgBox(QStringLiteral("Unable to save. Doctors Code Missing."));
        return false;
    }
    QStringList values{code};
    // Collected before the transaction starts, because a refused value shows a message box and the
    // transaction would otherwise stay open until somebody answers it.
    const std::optional<QStringList> terms = RentalTermValues();
    if (!terms)
        return false;
    values << *terms;
    const QString doctor = ModCompany::UpperTrim(code);
    db::RecordRead saved;
    if (!session::SaveInTransaction(
            [&](db::Connection& connection) {
                // The order inside the transaction matters: compare with what was read, write,
                // then read the row back. Reading back gives the terms as the server has stored
                // them, which may differ in form from the texts sent.
                RefuseDoctorChangedSince(connection, doctor, true);
                connection.Execute(doctors::RentalTermsSql(values));
                saved = shownRecord(connection.Execute(doctors::DoctorWrittenColumnsSql(doctor)), true);
            },
            {.after = QStringLiteral("\nError saving data."), .title = QStringLiteral("ERROR SAVING")}))
        return false;
    // A later save compares the terms with what this one has just written; the rest of the record stays as the
    // window read it, for the record's Save writes that back.
    if (doctor == loadedCode_)
        for (auto& column : loaded_)
            for (const auto& term : saved)
                if (term.first == column.first)
                    column.second = term.second;
    return true;
}

// A refused or failed save returns at once and leaves the page in edit mode with the typed values
// in it.
void frmDoctorBF::cmdRentalSave_Click()
{
    if (!SaveRental())
        return;
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdPrint->setVisible(false);
    SetRentalEditing(false);
}

std::optional<qint32> frmDoctorBF::Get_DoctorID()
{
    db::Recordset rs = session::OpenClient(
        QStringLiteral("Select Convert(VarChar(10),Max( Convert(Float,Replace(doctorid,'','')) ) + 1) as DoctorID "
                       "from Build_File..tbcodoctor"));
    if (rs.Eof())
        return std::nullopt;
    const QVariant next = rs.Fields(QStringLiteral("DoctorID")).Value();
    bool ok = false;
    const double number = next.toString().toDouble(&ok);
    // The value is tested as a floating-point number before the cast. NULL, a text that is no
    // number, or anything beyond 2147483647 raises "Overflow" instead of being cast to a code that
    // was never computed.
    if (next.isNull() || !ok || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<qint32>::max())
        throw db::Error(QStringLiteral("Overflow"));
    return static_cast<qint32>(number);
}

// Collects the 48 arguments of the save procedures: 29 of the record, the seven schedule days,
// three more of the record and the nine rental terms. The resident and courtesy flags are the two
// written columns left out, since DoctorFlagsSql stores them. In an insert PMCC is ninth and the
// license sixteenth; in an update it is the other way round.
std::optional<QStringList> frmDoctorBF::DoctorValues(bool insert)
{
    auto upper = [](QLineEdit* box) { return ModCompany::UpperTrim(box->text()); };
    auto trimmed = [](QLineEdit* box) { return box->text().trimmed(); };
    QString birthday = txtBday->Text();
    // A text that reads as a date is written out again in the same format. One that does not is
    // sent as it stands; whether the box holds an acceptable day was settled by cmdSave_Click
    // before this call.
    const QDate date = QDate::fromString(birthday, QStringLiteral("MM/dd/yyyy"));
    if (date.isValid())
        birthday = date.toString(QStringLiteral("MM/dd/yyyy"));
    // Checked ahead of the long list because a refusal has to end the method before anything is
    // built.
    const std::optional<QString> withTax = TermValue(txtWithTax, QStringLiteral("With Holding Tax"));
    if (!withTax)
        return std::nullopt;
    QStringList values{upper(txtDoctorID),
                       upper(txtCommonCode),
                       upper(txtLastName),
                       upper(txtFirstName),
                       upper(txtMiddleName),
                       optFemale->isChecked() ? QStringLiteral("F") : QStringLiteral("M"),
                       upper(txtAddress),
                       upper(txtTelephone),
                       insert ? upper(txtPMCC) : upper(txtLicense),
                       upper(txtTaxNum),
                       chkStatus->checkState() == Qt::Checked ? QStringLiteral("A") : QStringLiteral("I"),
                       upper(txtTitle),
                       chkVisiting->checkState() == Qt::Checked ? QStringLiteral("Y") : QString(),
                       chkOPDCheckup->checkState() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N"),
                       chkHouseCase->checkState() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N"),
                       insert ? txtLicense->text() : txtPMCC->text(),
                       trimmed(txtBankAccount),
                       trimmed(txtSpCode[0]),
                       trimmed(txtSpCode[1]),
                       trimmed(txtSpCode[2]),
                       trimmed(txtDocClinic),
                       trimmed(txtCategoryID),
                       txtDoctorsInfo->toPlainText().trimmed(),
                       birthday,
                       trimmed(txtEmailAdd),
                       trimmed(txtPhilHealth),
                       trimmed(txtPMA),
                       trimmed(txtTin),
                       trimmed(txtCPNum)};
    // Sent from Monday to Sunday, the order of schedday1 to schedday7. Day 7 takes the box at
    // index 0, Sunday.
    for (int day = 1; day <= 7; ++day)
        values << txtSchedule[day % 7]->text();
    values << *withTax << (insert ? txtCardCode->text() : trimmed(txtCardCode)) << trimmed(txtDoctorInfo);
    // The rental terms go along with each save of the record, whichever page the clerk worked on.
    // A wrong number on the rental page therefore stops this save too, and cmdRentalCancel_Click
    // has to restore those boxes.
    const std::optional<QStringList> terms = RentalTermValues();
    if (!terms)
        return std::nullopt;
    values << *terms;
    return values;
}

// Checks the record, stores it and shows it again in browse mode. The checks that ask or refuse
// come first, then the values are collected, and the transaction opens once no more questions can
// arise. Any refusal returns with the mode and the typed text unchanged.
void frmDoctorBF::cmdSave_Click()
{
    if (txtDoctorID->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Unable to save. Doctors Code Missing."));
        txtDoctorID->setFocus();
        return;
    }
    // The label set by cmdAdd_Click or cmdEdit_Click decides between insert and update. The answer
    // is taken once and used for the checks, the choice of procedure, the order of the arguments
    // and the messages.
    const bool editing = lblMode->text().contains(QLatin1String("EDIT"));
    const QString code = ModCompany::UpperTrim(txtDoctorID->text());
    // Only a new doctor can collide with a stored code, because the code box is closed while
    // editing. The code was perhaps checked by NewCodeCheck already, but that runs just for Enter
    // or Down in the box and not when it is left with the mouse.
    if (!editing) {
        db::Recordset taken = session::OpenClient(QStringLiteral("build_file..sp_Bui_Search_Doctor ") +
                                                  db::Quote(code) + QStringLiteral(",'', '',  '1'"));
        if (!taken.Eof()) {
            taken.Close();
            ui::MsgBox(QStringLiteral(
                           "There is already another doctor with exactly the same code. Please choose another code."),
                       ui::vbOKOnly, QStringLiteral("Notification"));
            txtLastName->setFocus();
            return;
        }
        // An equal name is a warning and not a refusal, since two doctors may share one. Cancel
        // goes back to the record and Ok carries on with the save.
        db::Recordset named = session::OpenClient(doctors::DoctorNamesSql(
            ModCompany::UpperTrim(txtLastName->text()), ModCompany::UpperTrim(txtFirstName->text()),
            ModCompany::UpperTrim(txtMiddleName->text())));
        const bool sameName = !named.Eof();
        named.Close();
        if (sameName &&
            ui::MsgBox(QStringLiteral("Warning : There is already another doctor with exactly the same name. Click "
                                      "Ok to Continue."),
                       ui::vbOKCancel, QStringLiteral("Notification")) == ui::vbCancel) {
            txtLastName->setFocus();
            return;
        }
        // Adding starts with neither button chosen. DoctorValues sends "M" whenever female is not
        // ticked, so without this question an omitted choice would be stored as male.
        if (!optFemale->isChecked() && !optMale->isChecked()) {
            ui::MsgBox(QStringLiteral("You must toggle the doctor's sex."), ui::vbOKOnly,
                       QStringLiteral("Notification"));
            optMale->setFocus();
            return;
        }
    } else if (ModCompany::IsBlank(txtLastName->text())) {
        ui::MsgBox(QStringLiteral("Last Name field must not be left blank."), ui::vbOKOnly,
                   QStringLiteral("Notification"));
        txtLastName->setFocus();
        return;
    }
    // The trimmed text is measured because that is what DoctorValues sends: 500 characters pass
    // and 501 are refused.
    if (txtDoctorsInfo->toPlainText().trimmed().size() > kClinicInfoWidth) {
        ui::MsgBox(QStringLiteral("Doctors Clinic Info can hold no more than %1 characters.").arg(kClinicInfoWidth),
                   ui::vbExclamation, QStringLiteral("Notification"));
        FocusOnItsTab(txtDoctorsInfo);
        return;
    }
    // The birthday is on the first page while the clerk may be on another one, so the page is
    // brought forward along with the focus.
    if (!ui::DateBoxHoldsADay(txtBday, QStringLiteral("Birthday"))) {
        FocusOnItsTab(txtBday);
        return;
    }
    // Done before the transaction for the same reason as in SaveRental: a refused number opens a
    // message box.
    const std::optional<QStringList> values = DoctorValues(!editing);
    if (!values)
        return;
    // The record and its resident and courtesy flags land together or not at all.
    const bool saved = session::SaveInTransaction(
        [&](db::Connection& connection) {
            // A new doctor has no stored row to compare with; an edited one is checked before
            // anything is written.
            if (editing)
                RefuseDoctorChangedSince(connection, code, false);
            connection.Execute(doctors::DoctorSaveSql(!editing, *values));
            // Has to follow the save procedure: for a new doctor the row this statement updates
            // does not exist until the insert has run.
            connection.Execute(doctors::DoctorFlagsSql(chkResident->checkState() != Qt::Unchecked,
                                                       chkCourtesy->checkState() != Qt::Unchecked, code));
        },
        {.after = editing ? QStringLiteral("\nAn error has occured while updating the Doctor's record. Please "
                                           "click on SAVE again.")
                          : QStringLiteral("\nAn error has occured while appending the Doctor's record. Please "
                                           "click on SAVE again."),
         .title = QStringLiteral("Notification")});
    // On failure the window stays in its mode with the typed values, so Save can be pressed again.
    if (!saved)
        return;
    log(QStringLiteral("Click Save; Sign Doctor Code : ") + (editing ? txtDoctorID->text() : code) +
        QStringLiteral(";"));
    ui::MsgBox(editing ? QStringLiteral("Doctor information was updated in the build file.")
                       : QStringLiteral("Doctor Information was registered in the build file."),
               ui::vbOKOnly, QStringLiteral("Notification"));
    lblMode->setText(QStringLiteral("( VIEW )"));
    // The list is read again before the doctor is looked for, because a new one is not in the old
    // list. The boxes are then emptied and filled from the server, which also renews loaded_ for
    // the next edit. The focus goes to the search box last, after SetBrowsing has enabled it.
    LoadDoctorList();
    SetBrowsing(true);
    txtSearch->clear();
    ClearDoctorFields();
    ShowDoctorOfCode(code);
    txtSearch->setFocus();
}

// Finds the doctor by his code after the list was reloaded, since his row number may have changed.
// The code must come trimmed and upper-cased, as the codes of the list are brought to that form
// before they are compared. The first match ends the search.
void frmDoctorBF::ShowDoctorOfCode(const QString& code)
{
    // A doctor removed meanwhile is no longer listed: the current row stays where it was.
    for (int row = 1; row < Grid1->Rows(); ++row)
        if (ModCompany::UpperTrim(Grid1->TextMatrix(row, 2)) == code) {
            SelectRow(row, true);
            break;
        }
    // Called whether or not the code was found, so the boxes are filled from the current row in
    // either case.
    ShowSelectedDoctor();
    SetRecordLabel();
}

// Opens the look-up for one of the three specializations, starting from the code typed so far. The
// two queries differ in their first argument and both carry that text.
void frmDoctorBF::SpecializationLookUp(int index)
{
    const QString text = txtSpCode[index]->text().trimmed();
    clsHELP help;
    help.sqlQuery = QStringLiteral("Build_file.dbo.Help_SearchSpecialization '1', ") + db::Quote(text);
    help.SQLQuerySearch = QStringLiteral("Build_file.dbo.Help_SearchSpecialization '2', ") + db::Quote(text);
    // When nothing was chosen, the code and its description both stay as they were, so the pair
    // still matches.
    if (!help.Help_FindItem(text, QString()))
        return;
    txtSpCode[index]->setText(help.ItemCode);
    txtspecialization[index]->setText(help.ItemDescription);
    if (index == 2)
        txtCategoryID->setFocus();
}

// Works like the specialization look-up, but starts from the category's description. Code and
// description are replaced together, and the focus then goes on to the title.
void frmDoctorBF::CategoryLookUp()
{
    const QString text = txtCategory->text().trimmed();
    clsHELP help;
    help.sqlQuery = QStringLiteral("Build_file.dbo.Help_SearchDoctorsCategory '1', ") + db::Quote(text);
    help.SQLQuerySearch = QStringLiteral("Build_file.dbo.Help_SearchDoctorsCategory '2', ") + db::Quote(text);
    if (!help.Help_FindItem(text, QString()))
        return;
    txtCategoryID->setText(help.ItemCode);
    txtCategory->setText(help.ItemDescription);
    txtTitle->setFocus();
}

// Runs when Enter or Down leaves the code box of a new doctor. A code that is free moves the focus
// on to the last name; one that is taken brings a message and leaves the focus where it is.
// cmdSave_Click asks the server again, since another user may store the same code in between.
void frmDoctorBF::NewCodeCheck()
{
    db::Recordset rs =
        session::OpenClient(QStringLiteral("build_file..sp_Bui_Search_Doctor ") +
                            db::Quote(ModCompany::UpperTrim(txtDoctorID->text())) + QStringLiteral(", '', '', '1'"));
    const bool taken = !rs.Eof();
    rs.Close();
    if (!taken) {
        txtLastName->setFocus();
        return;
    }
    ui::MsgBox(
        QStringLiteral("There is already another Doctor with exactly the same name. Please choose another name."),
        ui::vbOKOnly, QStringLiteral("Notification"));
}

// Handles a key pressed in a box of the record and returns true when the key is used up and must
// not reach the box. Enter and Down lead forward and Up leads back; in the boxes that have a
// look-up, Enter opens it instead and the other keys are left to the box.
bool frmDoctorBF::RecordBoxKeyDown(QObject* box, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool forward = enter || key == Qt::Key_Down;
    for (int i = 0; i < 3; ++i)
        if (box == txtSpCode[i]) {
            if (enter)
                SpecializationLookUp(i);
            return enter;
        }
    if (box == txtCategoryID) {
        if (enter)
            CategoryLookUp();
        return enter;
    }
    if (box == txtVendorID) {
        if (enter)
            cmdVend_Click();
        return enter;
    }
    if (box == txtDoctorID) {
        if (forward)
            NewCodeCheck();
        return forward;
    }
    // Where Enter or Down and Up lead from each box. The vendor code box is never enabled: the title and the
    // telephone boxes lead to each other past it.
    struct Move {
        QWidget* box;
        QWidget* next;
        QWidget* previous;
    };
    // Leads to the chosen sex. With neither chosen, as in a new record, the focus goes to the male
    // button.
    QWidget* const gender = optFemale->isChecked() ? static_cast<QWidget*>(optFemale) : optMale;
    // While editing, the code box is disabled and cannot take the focus, so the last name has no
    // box before it.
    QWidget* const code = txtDoctorID->isEnabled() ? static_cast<QWidget*>(txtDoctorID) : nullptr;
    const Move moves[] = {
        {txtLastName, txtFirstName, code},         {txtFirstName, txtMiddleName, txtLastName},
        {txtMiddleName, txtAddress, txtFirstName}, {txtAddress, txtPMCC, txtMiddleName},
        {txtPMCC, txtSpCode[0], txtAddress},       {txtTitle, txtTelephone, txtCategoryID},
        {txtTelephone, txtLicense, txtTitle},      {txtLicense, txtTaxNum, txtTelephone},
        {txtTaxNum, txtBankAccount, txtLicense},   {txtBankAccount, txtDocClinic, txtTaxNum},
        {txtDocClinic, gender, txtBankAccount},
    };
    for (const Move& move : moves) {
        if (move.box != box)
            continue;
        // For a key that is neither forward nor Up there is no target, and the key is passed on to
        // the box.
        QWidget* target = forward ? move.next : key == Qt::Key_Up ? move.previous : nullptr;
        if (target)
            target->setFocus();
        // Forward keys are used up in each of these boxes, all of which have a next one. Up is
        // used up only if there is somewhere to go: in the last name during an edit it is handed
        // on to the box.
        return forward || (key == Qt::Key_Up && target);
    }
    return false;
}

// The names in list order without the heading: index 0 is row 1. DoctorNameJump and
// DoctorSearchRow add that one back when they return a row.
QStringList frmDoctorBF::ListedNames() const
{
    QStringList names;
    for (int r = 1; r < Grid1->Rows(); ++r)
        names << Grid1->TextMatrix(r, 1);
    return names;
}

// Takes over the keys pressed in the list and shows the record the cursor ends up on. Home and End
// go to the first and last doctor, a digit or letter jumps to the first name beginning with it,
// and the remaining keys are given to the grid itself. It uses up each key it gets.
bool frmDoctorBF::GridKeyDown(QKeyEvent& event)
{
    const int key = event.key();
    const int last = Grid1->Rows() - 1;
    if ((key == Qt::Key_Home || key == Qt::Key_End) && last >= 1) {
        SelectRow(key == Qt::Key_Home ? 1 : last, true);
    } else if (key >= Qt::Key_0 && key <= Qt::Key_Z) {
        // Only the bare key searches; with Shift the list's own type-ahead must not search in its place.
        if (!(event.modifiers() & Qt::ShiftModifier))
            if (const int row = doctors::DoctorNameJump(ListedNames(), QChar(key)))
                SelectRow(row, true);
    } else {
        // The list's own keys (the arrows, the page keys) move the selection before the record follows it.
        // The hidden column 0 cannot hold the cursor while it moves.
        if (Grid1->Col() == 0 && Grid1->Cols() > 1)
            Grid1->SetCol(1);
        // The filter is taken off while the grid receives the event, because otherwise the same
        // event would come straight back to eventFilter and call this method again without end.
        Grid1->removeEventFilter(this);
        QCoreApplication::sendEvent(Grid1, &event);
        // Handling a key can end in the window being closed, so the guarded pointer is tested
        // before the filter is put back.
        if (Grid1)
            Grid1->installEventFilter(this);
    }
    // The window may have been unloaded by the key just handled, and an empty list leaves the
    // cursor on the heading; in both cases there is no record to show.
    if (!IsLoaded() || Grid1->Row() < 1)
        return true;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        cmdEdit_Click();
    else
        ShowSelectedDoctor();
    return true;
}

// Lets the arrow and page keys move the list while the focus stays in the search box. It returns
// true when the key is used up; a false result lets eventFilter try the key as a typed character.
bool frmDoctorBF::SearchBoxKeyDown(int key)
{
    const int row = Grid1->Row();
    const int last = Grid1->Rows() - 1;
    // Stays at -1 for keys that do not move the list. Zero means that such a key was pressed with
    // no doctor to go to: nothing is selected, but the key still counts as used.
    int target = -1;
    switch (key) {
    case Qt::Key_Down:
        target = doctors::DoctorRowDown(row, last);
        break;
    case Qt::Key_Up:
        target = doctors::DoctorRowUp(row, last);
        break;
    case Qt::Key_PageUp:
        target = doctors::DoctorPageUp(row);
        break;
    case Qt::Key_PageDown:
        target = doctors::DoctorPageDown(row, last);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens the current doctor for editing, provided the cursor is on one. The key is
        // used up either way.
        if (row >= 1)
            cmdEdit_Click();
        SetRecordLabel();
        return true;
    default:
        break;
    }
    if (target >= 1 && target != row) {
        const int top = Grid1->TopRow();
        // The number of doctors that fit below the heading row. A viewport 240 pixels high with
        // rows of 24 gives 10 - 1 = 9. The inner minimum keeps the division from meeting a height
        // of zero and the outer one counts at least one row as visible.
        const int visible = std::max(1, Grid1->viewport()->height() / std::max(1, Grid1->rowHeight(0)) - 1);
        // Scrolls only when the new row is out of sight. With row 5 on top and nine rows visible,
        // rows 5 to 13 are in view: row 13 is selected in place, while row 14 is brought to the
        // top.
        SelectRow(target, target < top || target >= top + visible);
    }
    // Home and End belong to the cursor of the search box. They show the selected doctor again but
    // are not used up, so the box still receives them.
    const bool moving = target >= 0 || key == Qt::Key_Home || key == Qt::Key_End;
    if (moving && Grid1->Row() >= 1)
        ShowSelectedDoctor();
    SetRecordLabel();
    return target >= 0;
}

// A character typed into the search box, before it reaches the box: filtered, then the list follows the text.
bool frmDoctorBF::SearchBoxKeyPress(int keyCode)
{
    int key = keyCode;
    // The search box takes digits, letters and a few signs found in names. Both filters answer
    // with the character to use, which may differ from the one typed, or with 0 to refuse it.
    key = ModCompany::FilterKey(ModCompany::Digits() + ModCompany::Letters() + QStringLiteral(",.-/ "), key);
    if (key != 0)
        key = ModCompany::FilterNameKey(txtSearch->text(), key);
    // A refused character is reported as used, so it does not appear in the box.
    if (key == 0)
        return true;
    if (key != ui::vbKeyReturn) {
        // The search combines the present text of the box with the new character, because the box
        // has not received it yet. When no name matches, the selection stays where it is.
        if (const int row = doctors::DoctorSearchRow(ListedNames(), txtSearch->text(), key))
            SelectRow(row, true);
    }
    const QChar typed(key);
    if (Grid1->Row() >= 1 && (typed.isLetterOrNumber() || QStringLiteral("&. ,-").contains(typed)))
        ShowSelectedDoctor();
    // If the filters replaced the character, the replacement is inserted here and the original
    // held back; otherwise the box would show the character as it was typed. Unchanged characters,
    // and control codes below 32, are left to the box.
    if (key != keyCode && key >= 32) {
        txtSearch->insert(QString(typed));
        return true;
    }
    return false;
}

// Sees the events of the list, the search box and the record boxes before they do. Returning true
// keeps a key from the control, while everything else goes on to the base class and from there to
// the control.
bool frmDoctorBF::eventFilter(QObject* watched, QEvent* event)
{
    // Events can arrive before the window is loaded or after it was unloaded, when the handlers
    // below have no record or list to work on.
    if (!IsLoaded())
        return ui::Form::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        const bool selectAll = box && box != txtDoctorID && box != txtPMCC && box != txtTitle && box != txtCategoryID &&
                               box != txtSpCode[0] && box != txtSpCode[1] && box != txtSpCode[2];
        // Selecting the whole text lets the clerk type over it at once. The event is not held
        // back, so the box still gets its focus in the usual way.
        if (selectAll)
            ModCompany::HighlightText(*box);
    } else if (event->type() == QEvent::KeyPress) {
        auto& keyEvent = static_cast<QKeyEvent&>(*event);
        // Stays false unless a handler runs to its end and claims the key.
        bool used = false;
        ui::Guard([&] {
            if (watched == Grid1) {
                used = GridKeyDown(keyEvent);
            } else if (watched == txtSearch) {
                // A key in the search box is tried first as a movement and then as a character.
                // The window is tested again in between, because the first step can run further
                // actions. A key that yields no character code skips the second step.
                used = SearchBoxKeyDown(keyEvent.key());
                if (!used && IsLoaded())
                    if (const int code = ui::KeyCodeOf(keyEvent))
                        used = SearchBoxKeyPress(code);
            } else {
                used = RecordBoxKeyDown(watched, keyEvent.key());
            }
        });
        if (used)
            return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// Looks for the vendor by the code typed or, when that box is empty, by the doctor's last name. A
// failed look-up empties both vendor boxes so that no code remains beside a wrong name. The vendor
// is not among the values DoctorValues sends to the save.
void frmDoctorBF::cmdVend_Click()
{
    const QString text = txtVendorID->text().isEmpty() ? txtLastName->text() : txtVendorID->text();
    clsVendor vendor;
    if (vendor.Validate(text, QString())) {
        txtVendorID->setText(vendor.VendorID);
        txtVendor->setText(vendor.Company);
        txtTelephone->setFocus();
        return;
    }
    txtVendorID->clear();
    txtVendor->clear();
    txtVendorID->setFocus();
}

// The picture is for the window only: it is not saved with the doctor.
void frmDoctorBF::cmdSig_Click()
{
    const QString file = ui::OpenFileName(
        QStringLiteral("Open Doctor's Signature"),
        QStringLiteral("Bitmap Image (*.bmp) | *.bmp|JPEG Image (*.jpg) | *.jpg|GIF Image (*.gif)| *.gif|AllFiles "
                       "(*.*)|*.*"));
    // A cancelled dialog gives no file name and leaves the present picture in place.
    if (!file.isEmpty())
        imgSig->setPixmap(QPixmap(file));
}

// Chooses the report by the ticked option and opens it in a viewer that does not block this
// window. With no option ticked it does nothing beyond the log entry. The option panel stays open,
// so another list can be printed next.
void frmDoctorBF::cmdPrintOption_Click()
{
    log(QStringLiteral("Click Print;"));
    QString file;
    if (optALL->isChecked())
        file = QStringLiteral("\\listdoctors.rpt");
    else if (optAllActive->isChecked())
        file = QStringLiteral("\\listdoctors_Active.rpt");
    else if (optAllInactive->isChecked())
        file = QStringLiteral("\\listdoctors_InActive.rpt");
    else
        return;
    // The doctor lists ship with the program itself, not in the hospital's report folder.
    reportoutput::Show(reportoutput::Prepare(ModTOLV::ApplicationFolder() + file,
                                             {QString(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                              QStringLiteral("4"), ModTOLV::HospitalAddress, QString()}),
                       {.caption = QStringLiteral("List of Doctors"), .groupTree = true, .modalViewer = false});
}
