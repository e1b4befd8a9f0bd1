/*
 * Shows one patient's master record in a modal window and writes the edited boxes back through a
 * stored procedure. InitializeParms has to come first, because LoadForm reads the patient by the
 * number it kept. The row as it was read stays in loaded_, and the save holds the master and
 * compares it with that copy in its own transaction before writing. The zip code has no box: it
 * lives in zipCode_, set by the load or the zip code search, and goes out with the save. The
 * helpers in namespace accounts take a connection, so the patient profile window uses them for its
 * own check.
 */
#include "accounts/frmPatientMasterFileInfo.h"

#include "accounts/AccountForms.h"
#include "accounts/StayLoading.h"
#include "core/Session.h"
#include "core/frmUserSettings.h"
#include "platform/components/CodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace accounts {

// One text serves the window's load and the second read made by the save check, so both compare
// the same columns.
QString LoadMasterFileInfoSql(const QString& hospNum)
{
    return QStringLiteral("Billing..sp_Tolv_Load_Master_File_Info ") + db::Quote(hospNum);
}

// The values travel by position, without column names. A value added, dropped or moved in
// SaveMasterFileInfo has to match the order the procedure expects.
QString UpdateMasterFileInfoSql(const QStringList& values)
{
    return accounts::ProcedureCallWithoutBlanks(QStringLiteral("Patient_Data..sp_Tolv_Update_Master_File_Info"),
                                                values);
}

} // namespace accounts

namespace {

// A box of the window and the column its save writes it into (through the update procedure), with the characters it
// takes; a box with no column is shown and never sent.
QLineEdit* InfoBox(QGridLayout& grid, QWidget* parent, int row, int column, const QString& label, const char* name,
                   const QString& savedInto, int width)
{
    QLineEdit* box = accounts::AddBox(grid, parent, row, column, label, QLatin1String(name));
    // An empty savedInto marks a box that is only shown; width counts only when a column is named,
    // which is why ShownBox can pass 0.
    if (!savedInto.isEmpty())
        ui::FitToColumn(box, savedInto, width);
    else
        ui::NoColumn(box);
    return box;
}

// The boxes shown and never sent: the town of the zip code, and what the patient's registration keeps.
QLineEdit* ShownBox(QGridLayout& grid, QWidget* parent, int row, int column, const QString& label, const char* name,
                    int maxLength = 0)
{
    QLineEdit* box = InfoBox(grid, parent, row, column, label, name, QString(), 0);
    // Zero means no limit of its own: setMaxLength(0) would give a box that can hold no text at
    // all.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

} // namespace

// Nothing is read here. The number is kept as given, untrimmed, and later goes to the load, the
// check and the first value of the save.
void frmPatientMasterFileInfo::InitializeParms(const QString& pstrHospNum)
{
    hospNum_ = pstrHospNum;
}

// A box that is to be saved needs three places kept in step: its column here, its text in
// LoadMasterFileInfo and its position in the value list of SaveMasterFileInfo.
void frmPatientMasterFileInfo::BuildControls()
{
    SetCaption(QStringLiteral("Patient Master File Information"));
    auto* layout = new QVBoxLayout(this);

    auto* personal = new QGroupBox(QStringLiteral("Personal Information"), this);
    auto* grid = new QGridLayout(personal);
    txtStreet = InfoBox(*grid, personal, 0, 0, QStringLiteral("Street"), "txtStreet",
                        "Patient_Data..tbMaster.Housestreet", 100);
    txtBarangay = InfoBox(*grid, personal, 0, 2, QStringLiteral("Barangay"), "txtBarangay",
                          "Patient_Data..tbMaster.Barangay", 60);
    // The town is for reading only. What the save sends is zipCode_, so typing another town here
    // changes nothing on file.
    txtTown = ShownBox(*grid, personal, 1, 0, QStringLiteral("Town / Prov."), "txtTown", 500);
    cmdSearchZipCode = new QPushButton(QStringLiteral("..."), personal);
    cmdSearchZipCode->setObjectName(QStringLiteral("cmdSearchZipCode"));
    cmdSearchZipCode->setFixedWidth(28);
    grid->addWidget(cmdSearchZipCode, 1, 2);
    txtTelNo =
        InfoBox(*grid, personal, 2, 0, QStringLiteral("Tel. No."), "txtTelNo", "Patient_Data..tbMaster.TelNum", 20);
    txtBirthDate = InfoBox(*grid, personal, 2, 2, QStringLiteral("Birth date"), "txtBirthDate",
                           "Patient_Data..tbMaster.BirthDate", 10);
    txtSSS =
        InfoBox(*grid, personal, 3, 0, QStringLiteral("SSS / GSIS"), "txtSSS", "Patient_Data..tbMaster2.SSSNo", 20);
    // Radio buttons exclude one another within the same parent, so this frame makes the pair a
    // group of its own.
    auto* sex = new QGroupBox(QStringLiteral("Sex"), personal);
    auto* sexRow = new QHBoxLayout(sex);
    optMale = new QRadioButton(QStringLiteral("Male"), sex);
    optMale->setObjectName(QStringLiteral("optMale"));
    optFemale = new QRadioButton(QStringLiteral("Female"), sex);
    optFemale->setObjectName(QStringLiteral("optFemale"));
    sexRow->addWidget(optMale);
    sexRow->addWidget(optFemale);
    grid->addWidget(sex, 3, 2, 1, 2);
    txtCivilStatus = ShownBox(*grid, personal, 4, 0, QStringLiteral("Civil Status"), "txtCivilStatus");
    txtNationalilty = ShownBox(*grid, personal, 4, 2, QStringLiteral("Nationality"), "txtNationalilty");
    txtReligion = ShownBox(*grid, personal, 5, 0, QStringLiteral("Religion"), "txtReligion");
    txtOccupation = InfoBox(*grid, personal, 5, 2, QStringLiteral("Occupation"), "txtOccupation",
                            "Patient_Data..tbMasterInfo.Occupation", 30);
    txtBarangayCaptain = InfoBox(*grid, personal, 6, 0, QStringLiteral("B. Captain"), "txtBarangayCaptain",
                                 "Patient_Data..tbMasterInfo.BarangayCaptain", 60);
    txtEmployeeNo = InfoBox(*grid, personal, 6, 2, QStringLiteral("Emp. No."), "txtEmployeeNo",
                            "Patient_Data..tbMasterInfo.EmployeeNo", 20);
    chkBlockListed = new QCheckBox(QStringLiteral("Blocklisted"), personal);
    chkBlockListed->setObjectName(QStringLiteral("chkBlockListed"));
    chkSeniorCitizen = new QCheckBox(QStringLiteral("Senior Citizen"), personal);
    chkSeniorCitizen->setObjectName(QStringLiteral("chkSeniorCitizen"));
    grid->addWidget(chkBlockListed, 7, 1);
    grid->addWidget(chkSeniorCitizen, 7, 3);
    layout->addWidget(personal);

    // Name, address and telephone of one person, on one row of a frame.
    // The person's three columns of the patient's extended data are named as the boxes are, without "txt".
    auto person = [](QGridLayout& g, QWidget* frame, int row, const QString& label, const char* name,
                     const char* address, const char* telNo, QPointer<QLineEdit>& nameBox,
                     QPointer<QLineEdit>& addressBox, QPointer<QLineEdit>& telBox) {
        // Adding 3 to the pointer steps over the letters "txt": txtSpouseTelNo becomes
        // Patient_Data..tbMasterInfo.SpouseTelNo. A name passed here needs that prefix, or the
        // column name comes out cut.
        const auto column = [](const char* box) {
            return QStringLiteral("Patient_Data..tbMasterInfo.") + QLatin1String(box + 3);
        };
        // The members are passed as QPointer references so that these assignments reach the window
        // itself. The widths 100, 200 and 30 are the same for each person, from spouse to contact.
        nameBox = InfoBox(g, frame, row, 0, label, name, column(name), 100);
        addressBox = InfoBox(g, frame, row, 2, QStringLiteral("Address"), address, column(address), 200);
        telBox = InfoBox(g, frame, row, 4, QStringLiteral("Tel. No."), telNo, column(telNo), 30);
    };
    auto* family = new QGroupBox(QStringLiteral("Family Information"), this);
    auto* familyGrid = new QGridLayout(family);
    person(*familyGrid, family, 0, QStringLiteral("Spouse"), "txtSpouse", "txtSpouseAddress", "txtSpouseTelNo",
           txtSpouse, txtSpouseAddress, txtSpouseTelNo);
    person(*familyGrid, family, 1, QStringLiteral("Father"), "txtFather", "txtFatherAddress", "txtFatherTelNo",
           txtFather, txtFatherAddress, txtFatherTelNo);
    person(*familyGrid, family, 2, QStringLiteral("Mother"), "txtMother", "txtMotherAddress", "txtMotherTelNo",
           txtMother, txtMotherAddress, txtMotherTelNo);
    layout->addWidget(family);

    auto* employer = new QGroupBox(QStringLiteral("Employer Information"), this);
    auto* employerGrid = new QGridLayout(employer);
    person(*employerGrid, employer, 0, QStringLiteral("Name"), "txtEmployer", "txtEmployerAddress", "txtEmployerTelNo",
           txtEmployer, txtEmployerAddress, txtEmployerTelNo);
    layout->addWidget(employer);

    auto* contact = new QGroupBox(QStringLiteral("Other Contact Information"), this);
    auto* contactGrid = new QGridLayout(contact);
    person(*contactGrid, contact, 0, QStringLiteral("Name"), "txtContact", "txtContactAddress", "txtContactTelNo",
           txtContact, txtContactAddress, txtContactTelNo);
    // The relation stands on a second row and outside the person helper, because only the contact
    // has one.
    txtContactRelation = InfoBox(*contactGrid, contact, 1, 0, QStringLiteral("Relation"), "txtContactRelation",
                                 "Patient_Data..tbMasterInfo.ContactRelation", 30);
    layout->addWidget(contact);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&OK"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    SetEscCloses(true);
    ui::Connect(cmdSearchZipCode, &QPushButton::clicked, this, [this] { SearchZipCode(); });
    ui::Connect(cmdSave, &QPushButton::clicked, this, [this] { SaveMasterFileInfo(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

// Runs before LoadMasterFileInfo fills the boxes. zipCode_ is a plain member that is not rebuilt
// with the controls, so it is emptied here; otherwise the code of the patient shown before could
// go out with the next one.
void frmPatientMasterFileInfo::Form_Load()
{
    zipCode_.clear();
    if (usersettings::UpdateMasterFileAllowed())
        return;
    ui::MsgBox(QStringLiteral("Access denied. Patient information entries are disabled."), ui::vbInformation);
    // findChildren searches through all levels, so the boxes inside the frames are reached too.
    // Check boxes and push buttons are not line edits and stay as they are.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->setEnabled(false);
}

void frmPatientMasterFileInfo::LoadForm()
{
    Load();
    // The window may not have stayed loaded, and then there are no boxes to fill or show.
    if (!IsLoaded())
        return;
    // The data is read before the window is shown. When the read throws, Guard answers false and
    // the window is taken down again without ever having been seen.
    if (!ui::Guard([this] { LoadMasterFileInfo(); })) {
        Unload();
        return;
    }
    Show(ui::Modal);
}

namespace accounts {

// Gives the copy a window has to keep when it fills its boxes. It runs the same query as
// RefuseMasterFileChangedSince, so an unchanged record compares equal.
MasterFileRecord ReadMasterFileRecord(db::Connection& connection, const QString& hospNum)
{
    return db::RecordReadOf(connection.Execute(LoadMasterFileInfoSql(hospNum)));
}

void RefuseMasterFileChangedSince(db::Connection& connection, const QString& hospNum, const MasterFileRecord& loaded)
{
    // Only the text for the message is trimmed; the query takes the number exactly as the first
    // load did.
    db::RefuseRecordChangedSince(connection, QStringLiteral("Patient_Data..tbMaster"), LoadMasterFileInfoSql(hospNum),
                                 loaded, QStringLiteral("The record of patient %1").arg(hospNum.trimmed()));
}

} // namespace accounts

// One read feeds both the boxes and loaded_, so the save check compares against exactly what the
// user was shown.
void frmPatientMasterFileInfo::LoadMasterFileInfo()
{
    db::Recordset rs = session::OpenClient(accounts::LoadMasterFileInfoSql(hospNum_));
    // Taken before the test for an empty result, so loaded_ belongs to this read even when there
    // is no row. The recordset has to stay on its row, since the boxes are read from it next.
    loaded_ = db::RecordReadOf(rs);
    // A number without a row is not an error here: the boxes stay blank and zipCode_ stays empty.
    if (rs.Eof())
        return;
    auto text = [&rs](const char* column) { return rs.Fields(QLatin1String(column)).Text(); };
    txtStreet->setText(text("Street"));
    txtBarangay->setText(text("Barangay"));
    txtTown->setText(text("Town"));
    const QVariant birth = rs[QStringLiteral("Birthdate")];
    // A blank date has to be caught before formatting and gives an empty box. A birth date of 5
    // March 1980 shows as 03/05/1980, which just fills the box's 10 characters.
    txtBirthDate->setText(text("Birthdate").trimmed().isEmpty() ? QString()
                                                                : lang::Format(birth, QStringLiteral("mm/dd/yyyy")));
    txtTelNo->setText(text("TelNo"));
    txtSSS->setText(text("SSS"));
    (text("Sex").toUpper() == QLatin1String("M") ? optMale : optFemale)->setChecked(true);
    txtCivilStatus->setText(text("CivilStatus"));
    txtNationalilty->setText(text("Nationality"));
    txtReligion->setText(text("Religion"));
    txtOccupation->setText(text("Occupation"));
    txtBarangayCaptain->setText(text("BarangayCaptain"));
    txtEmployeeNo->setText(text("EmployeeNo"));
    // Only the letter B, in either case, ticks the box; the save turns the tick back into B and no
    // tick into an empty status.
    chkBlockListed->setChecked(text("PatientStatus").toUpper() == QLatin1String("B"));
    // Pairs each remaining box with the result column that fills it. The names are those the load
    // procedure returns, so a misspelt one is not noticed when compiling.
    const std::pair<QLineEdit*, const char*> others[] = {
        {txtSpouse, "Spouse"},
        {txtSpouseAddress, "SpouseAddress"},
        {txtSpouseTelNo, "SpouseTelNo"},
        {txtFather, "Father"},
        {txtFatherAddress, "FatherAddress"},
        {txtFatherTelNo, "FatherTelNo"},
        {txtMother, "Mother"},
        {txtMotherAddress, "MotherAddress"},
        {txtMotherTelNo, "MotherTelNo"},
        {txtEmployer, "Employer"},
        {txtEmployerAddress, "EmployerAddress"},
        {txtEmployerTelNo, "EmployerTelNo"},
        {txtContact, "Contact"},
        {txtContactAddress, "ContactAddress"},
        {txtContactTelNo, "ContactTelNo"},
        {txtContactRelation, "ContactRelation"},
    };
    for (const auto& [box, column] : others)
        box->setText(text(column));
    // Kept even though it is not shown, so that a save without a zip code search sends back the
    // code the record already had.
    zipCode_ = text("ZipCode");
}

void frmPatientMasterFileInfo::SearchZipCode()
{
    QString criteria;
    // A search that is given up leaves both the code and the town as they were.
    if (!session::CodeSearch().SearchListing(criteria, 0))
        return;
    const components::CodeRecord& address = session::CodeSearch().AddressRecord();
    // The code and the town change together, so the town on the screen belongs to the code that
    // will be saved.
    zipCode_ = address.ResultCode;
    txtTown->setText(
        accounts::TownProvince(address.Value(QStringLiteral("Town")), address.Value(QStringLiteral("Province"))));
}

// Checks the date, asks about the blocklist, then writes everything in one transaction and closes.
// Each early return leaves the window open with the user's entries in place.
void frmPatientMasterFileInfo::SaveMasterFileInfo()
{
    QString birth = txtBirthDate->text();
    if (!birth.trimmed().isEmpty()) {
        if (!lang::IsDate(birth)) {
            ui::MsgBox(QStringLiteral("Birth date is invalid."), ui::vbOKOnly, QStringLiteral("Input validation"));
            return;
        }
        // Whatever form was typed goes out in one form: 3/5/1980, read month first, is sent as
        // 03/05/1980.
        birth = lang::Format(lang::CDate(birth), QStringLiteral("mm/dd/yyyy"));
    } else {
        // A box holding nothing but blanks counts as no date and is sent as empty text, not as
        // blanks.
        birth.clear();
    }
    // Asked at each save with the box ticked, also when the patient was blocklisted already. The
    // second button is the default, so pressing Enter by habit answers No and stops the save.
    if (chkBlockListed->isChecked() &&
        ui::MsgBox(QStringLiteral("This patient was marked as BLOCKLISTED.\nIs this correct?"),
                   ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, QStringLiteral("Verification")) != ui::vbYes)
        return;
    const QString status = chkBlockListed->isChecked() ? QStringLiteral("B") : QString();
    // Position carries the meaning: the number comes first, zipCode_ fourth in place of the town,
    // the status tenth, and the employee number last, after the contact's four values.
    const QStringList values = {hospNum_,
                                txtStreet->text(),
                                txtBarangay->text(),
                                zipCode_,
                                txtTelNo->text(),
                                birth,
                                txtSSS->text(),
                                txtOccupation->text(),
                                txtBarangayCaptain->text(),
                                status,
                                txtSpouse->text(),
                                txtSpouseAddress->text(),
                                txtSpouseTelNo->text(),
                                txtFather->text(),
                                txtFatherAddress->text(),
                                txtFatherTelNo->text(),
                                txtMother->text(),
                                txtMotherAddress->text(),
                                txtMotherTelNo->text(),
                                txtEmployer->text(),
                                txtEmployerAddress->text(),
                                txtEmployerTelNo->text(),
                                txtContact->text(),
                                txtContactAddress->text(),
                                txtContactTelNo->text(),
                                txtContactRelation->text(),
                                txtEmployeeNo->text()};
    // Every box is written back: over a record another workstation changed since it was loaded, the save
    // would put that clerk's old values back without a word. The record is read again, held, and must be
    // the one loaded.
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        // Has to come before the update and on the same connection. When it throws, the update
        // below is not run.
        accounts::RefuseMasterFileChangedSince(connection, hospNum_, loaded_);
        connection.Execute(accounts::UpdateMasterFileInfoSql(values));
    });
    // After a refused or failed save the window stays open, so the entries are not lost.
    if (!saved)
        return;
    ui::MsgBox(QStringLiteral("Record was updated."), ui::vbOKOnly, QStringLiteral("Notification"));
    Unload();
}
