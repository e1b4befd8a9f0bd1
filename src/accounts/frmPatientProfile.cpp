/*
 * Edits the basic record of a patient or company: the one in HospNum, one found by name, or a new
 * one when HospNum is empty. Data passes through the patient object shared by the session:
 * LoadPatient fills it, FillFromPatient copies it to the boxes, and SavePatientProfile copies the
 * boxes back and calls Update. loaded_ keeps the master record as read, for the check before
 * writing. Leave checks look at single boxes, and Save tests the required ones together. The
 * person is written first on the patient search's connection, then the linked number and user on
 * the session's.
 */
#include "accounts/frmPatientProfile.h"

#include "accounts/AccountForms.h"
#include "accounts/StayLoading.h"
#include "accounts/frmARRegistration.h"
#include "core/BrowseRequest.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "lookup/frmKelvane.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/MaskedEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace accounts {

// isnull makes a missing linked number read as empty text, the same as one that was saved blank.
QString LinkedNumberSql(const QString& hospNum)
{
    return QStringLiteral("Select isnull(SeqNum,'') as SeqNum from Patient_Data..tbMaster where HospNum = ") +
           db::Quote(hospNum);
}

// Gives a row only when the number is on file; HospNumCheck looks at whether there is one, not at
// what it holds.
QString HospNumTakenSql(const QString& hospNum)
{
    return QStringLiteral("Select hospNum from Patient_Data..tbMaster where HospNum = ") + db::Quote(hospNum.trimmed());
}

// A blank linked number is written as empty text, so emptying the box removes the link.
QString UpdateLinkedNumberSql(const QString& linkedNumber, const QString& hospNum)
{
    return QStringLiteral("Update Patient_Data..tbMaster Set SeqNum = ") + db::Quote(linkedNumber.trimmed()) +
           QStringLiteral(" where HospNum = ") + db::Quote(hospNum.trimmed());
}

// Each save from this window overwrites UserID, so an earlier user's code is not kept.
QString UpdateProfileUserSql(const QString& employeeCode, const QString& hospNum)
{
    return QStringLiteral("Update Patient_Data..tbMaster Set UserID = ") + db::Quote(employeeCode.trimmed()) +
           QStringLiteral(" where HospNum = ") + db::Quote(hospNum.trimmed());
}

} // namespace accounts

namespace {

// Returns a reference to the one object held by the session's patient search, not a copy. What an
// earlier load left in it stays there until LoadPatient or Clear, so a new person has to start
// with Clear.
components::clsPatient& Patient()
{
    return session::PatientSearch().Admission().Patient;
}

// Hands the box back so that it can be created, named and added in one expression.
QLineEdit* Named(QLineEdit* box, const QString& name)
{
    box->setObjectName(name);
    return box;
}

} // namespace

// The indexes given here are used throughout the class. In cmdBuild, 0 is the zip code, 1
// religion, 2 account, 3 nationality and 4 the name search; in the code box arrays, 0 is the code
// and 1 its description.
void frmPatientProfile::BuildControls()
{
    SetCaption(QStringLiteral("Patient/Company Profile"));
    auto* layout = new QVBoxLayout(this);
    QPointer<QLabel> label3;
    accounts::AddTitleBand(*layout, this, QStringLiteral("Patient/Company Profile"),
                           QStringLiteral("Patient/Company Profile"), lblSTitle, lblTitle,
                           QStringLiteral("Type the LastName / Hospital Number / Company Number of the Patient or "
                                          "<ESC>/Close to exit"),
                           &label3);
    Label3 = label3;

    auto* numbers = new QGridLayout;
    txtHospNum = accounts::AddBox(*numbers, this, 0, 0, QStringLiteral("Hosp. #"), QStringLiteral("txtHospNum"));
    txtHospNum->setMaxLength(8);
    txtLinkNum = accounts::AddBox(*numbers, this, 0, 2, QStringLiteral("Linked PNO:"), QStringLiteral("txtLinkNum"));
    txtLinkNum->setMaxLength(8);
    layout->addLayout(numbers);

    auto* names = new QHBoxLayout;
    names->addWidget(accounts::NameFrame(this, txtPatientName), 1);
    for (int i = 0; i < 3; ++i)
        txtPatientName[i]->setMaxLength(30);
    // Emptied once, before the first Add. The rows below add their own buttons to the same array,
    // so clearing it again later would lose this one.
    cmdBuild.Clear();
    cmdBuild.Add(4, accounts::NewBrowseButton(this));
    names->addWidget(cmdBuild[4]);
    layout->addLayout(names);

    auto* personal = new QGroupBox(this);
    auto* grid = new QGridLayout(personal);
    txtBirthDate =
        accounts::AddDateBox(*grid, personal, 0, 0, QStringLiteral("Date Of Birth"), QStringLiteral("txtBirthDate"));
    txtBirthPlace =
        accounts::AddBox(*grid, personal, 0, 2, QStringLiteral("Birth Place"), QStringLiteral("txtBirthPlace"));
    optSex.Clear();
    optSex.Add(0, new QRadioButton(QStringLiteral("Male"), personal));
    optSex.Add(1, new QRadioButton(QStringLiteral("Female"), personal));
    optSex[0]->setObjectName(QStringLiteral("optSex0"));
    optSex[1]->setObjectName(QStringLiteral("optSex1"));
    auto* sex = new QHBoxLayout;
    sex->addWidget(optSex[0]);
    sex->addWidget(optSex[1]);
    grid->addWidget(new QLabel(QStringLiteral("Sex"), personal), 1, 0);
    grid->addLayout(sex, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Civil Status"), personal), 1, 2);
    cboCivilStatus = new QComboBox(personal);
    cboCivilStatus->setObjectName(QStringLiteral("cboCivilStatus"));
    // Text outside the list can be typed. When CivilStatusCode finds no code for it, the save
    // leaves the patient's code unchanged.
    cboCivilStatus->setEditable(true);
    cboCivilStatus->addItems({QStringLiteral("Child"), QStringLiteral("Single"), QStringLiteral("Married"),
                              QStringLiteral("Widow"), QStringLiteral("Separated"), QStringLiteral("Divorced")});
    grid->addWidget(cboCivilStatus, 1, 3);
    // A code box, its "..." button and its description on one row.
    auto codeRow = [&](int row, const QString& label, const QString& name, ui::ControlArray<QLineEdit>& boxes,
                       int button) {
        // Only the row's own boxes are cleared. cmdBuild is shared by the rows and already holds
        // buttons.
        boxes.Clear();
        boxes.Add(0, accounts::AddBox(*grid, personal, row, 0, label, name + QStringLiteral("0")));
        cmdBuild.Add(button, accounts::NewBrowseButton(personal));
        grid->addWidget(cmdBuild[button], row, 2);
        boxes.Add(1, Named(new QLineEdit(personal), name + QStringLiteral("1")));
        grid->addWidget(boxes[1], row, 3);
    };
    // The last argument is the button's index in cmdBuild, and it has to agree with the browse
    // table further down.
    codeRow(2, QStringLiteral("Nationality"), QStringLiteral("txtNationality"), txtNationality, 3);
    codeRow(3, QStringLiteral("Religion"), QStringLiteral("txtReligion"), txtReligion, 1);
    txtSpouseName =
        accounts::AddBox(*grid, personal, 4, 0, QStringLiteral("Spouse's Name"), QStringLiteral("txtSpouseName"));
    txtSSSNum = accounts::AddBox(*grid, personal, 4, 2, QStringLiteral("SSS #:"), QStringLiteral("txtSSSNum"));
    txtFathersName =
        accounts::AddBox(*grid, personal, 5, 0, QStringLiteral("Father's Name"), QStringLiteral("txtFathersName"));
    txtMothersName =
        accounts::AddBox(*grid, personal, 5, 2, QStringLiteral("Mother's Name"), QStringLiteral("txtMothersName"));
    codeRow(6, QStringLiteral("Acct. #"), QStringLiteral("txtAccount"), txtAccount, 2);
    layout->addWidget(personal);

    QPointer<QLineEdit> zip;
    QGroupBox* address = accounts::AddressFrame(this, txtAddress, zip);
    txtZipCode = zip;
    cmdBuild.Add(0, accounts::NewBrowseButton(address));
    // The cast relies on AddressFrame laying out its frame with a QGridLayout; with any other
    // layout the call would be undefined behaviour.
    static_cast<QGridLayout*>(address->layout())->addWidget(cmdBuild[0], 3, 2);
    layout->addWidget(address);

    auto* buttons = new QHBoxLayout;
    accounts::AddOptionButtons(*layout, *buttons, this, optOptions, QStringLiteral("&Save"), QStringLiteral("&Cancel"));

    SetKeyPreview([](int key) { return lookup::UpperNoApostrophe(key); });
    SetEnterMovesNext(true);
    SetEscCloses(true);

    ui::SetLeaveCheck(txtHospNum, [this] { return HospNumCheck(); });
    ui::SetLeaveCheck(txtBirthDate, [this] { return BirthDateCheck(); });
    ui::SetLeaveCheck(txtZipCode, [this] { return ZipCodeCheck(); });
    // The code box and the description box share one check, because each check works on the pair:
    // leaving either one tests both.
    for (int i : {0, 1}) {
        ui::SetLeaveCheck(txtReligion[i], [this] { return ReligionCheck(); });
        ui::SetLeaveCheck(txtNationality[i], [this] { return NationalityCheck(); });
        ui::SetLeaveCheck(txtAccount[i], [this] { return AccountCheck(); });
    }
    // Ties each "..." button to the code box its choice goes into. Button 4 is left out because it
    // searches for a person and loads a whole record.
    const std::pair<int, QLineEdit*> browse[] = {
        {0, txtZipCode}, {1, txtReligion[0]}, {2, txtAccount[0]}, {3, txtNationality[0]}};
    // The table is gone when a button is clicked, so the lambda takes its own copy of the box
    // pointer instead of a reference into the table.
    for (const auto& [button, box] : browse)
        ui::Connect(cmdBuild[button], &QPushButton::clicked, this,
                    [box = box] { ui::BrowseInto(box, ModTOLV::BrowseRequested); });
    ui::Connect(cmdBuild[4], &QPushButton::clicked, this, [this] { MasterSearch(); });
    ui::Connect(optOptions[0], &QPushButton::clicked, this, [this] { Save(); });
    ui::Connect(optOptions[1], &QPushButton::clicked, this, [this] {
        if (accounts::ConfirmExit())
            Unload();
    });
}

// The defaults of a new person are set first, and a record that loads then writes over them.
// HospNum has to be set before the window loads, since it decides between the two.
void frmPatientProfile::Form_Load()
{
    optSex[0]->setChecked(true);
    cboCivilStatus->setCurrentText(QStringLiteral("Single"));
    txtBirthDate->SetText(accounts::kEmptyDateBox);
    txtHospNum->setEnabled(true);
    if (!HospNum.isEmpty()) {
        if (Patient().LoadPatient(HospNum)) {
            FillFromPatient(false);
            // The number is the key the save writes by, so it is closed once it belongs to a
            // loaded record.
            txtHospNum->setEnabled(false);
        }
    }
    // A new person has no number yet, so no linked number: a read keyed by an empty number could only
    // find a row of no one.
    if (HospNum.trimmed().isEmpty())
        return;
    // The linked number is read separately, by the number the window was opened with.
    db::Recordset rs = session::OpenClient(accounts::LinkedNumberSql(HospNum));
    if (!rs.Eof())
        txtLinkNum->setText(rs.Fields(QStringLiteral("SeqNum")).Text());
}

// The boxes from the patient object: at opening everything, after a master search all but the
// family names.
void frmPatientProfile::FillFromPatient(bool reload)
{
    const components::clsPatient& patient = Patient();
    // Read at the moment the boxes are filled and through the same query the save check uses. A
    // change made on another workstation after this point is what the check finds.
    loaded_ = accounts::ReadMasterFileRecord(session::Connection(), HospNum);
    // The boxes go by position. The nullptr keeps the place of a box this window does not have, so
    // the ones after it are not shifted.
    accounts::FillPersonBoxes({txtHospNum, txtPatientName, txtBirthDate, optSex, txtBirthPlace, nullptr, txtAddress,
                               txtZipCode, cboCivilStatus, txtNationality, txtReligion, txtAccount, txtSSSNum},
                              patient);
    if (!reload) {
        txtSpouseName->setText(patient.Spouse.SpouseName.trimmed());
        txtFathersName->setText(patient.Father.FatherName.trimmed());
        txtMothersName->setText(patient.Mother.MotherName.trimmed());
    }
}

// Empties the person's boxes and opens them again for a new person.
void frmPatientProfile::ClearPerson()
{
    // With HospNum empty the next save counts as a new person: it starts from a cleared patient
    // object and skips the comparison. loaded_ goes with it, since it described the record just
    // dropped.
    HospNum.clear();
    loaded_.clear();
    txtHospNum->clear();
    // data() turns the QPointer members into plain pointers, because the list needs a single
    // element type.
    for (QLineEdit* box : {txtPatientName[0], txtPatientName[1], txtPatientName[2], txtBirthPlace.data(), txtAddress[0],
                           txtAddress[1], txtAddress[3], txtZipCode.data(), txtNationality[0], txtNationality[1],
                           txtReligion[0], txtReligion[1], txtAccount[0], txtAccount[1], txtSSSNum.data()})
        box->clear();
    // The date box is masked, so it is emptied by giving it the text of an empty mask.
    txtBirthDate->SetText(accounts::kEmptyDateBox);
    optSex[0]->setChecked(true);
    cboCivilStatus->setCurrentText(QStringLiteral("Single"));
    // ReloadPatientProfile closes the name boxes for a person on file; a new person's name has to
    // be typed.
    for (int i = 0; i < 3; ++i)
        txtPatientName[i]->setEnabled(true);
}

void frmPatientProfile::MasterSearch()
{
    const QString found = accounts::MasterSearchByName(txtPatientName);
    // The window may have been closed while the search was open, and its boxes are then gone.
    if (!IsLoaded())
        return;
    HospNum = found;
    if (!HospNum.isEmpty()) {
        // The search button closes only after a record was really loaded. After a failed load the
        // user can search again.
        if (ReloadPatientProfile())
            cmdBuild[4]->setEnabled(false);
        return;
    }
    // Nobody was chosen, so the entry goes on as a new person. The names typed for the search
    // stay, and the focus moves to the middle name.
    HospNum.clear();
    for (int i = 0; i < 3; ++i)
        txtPatientName[i]->setEnabled(true);
    txtHospNum->clear();
    txtPatientName[2]->setFocus();
}

// Shows the person in HospNum and tells whether that worked; MasterSearch decides by the answer
// whether the search button stays open.
bool frmPatientProfile::ReloadPatientProfile()
{
    if (!Patient().LoadPatient(HospNum)) {
        // The chosen number has no record to show: the window takes a new person, with nothing of the
        // person shown before.
        ClearPerson();
        ui::MsgBox(QStringLiteral("Patient record could not be loaded."), ui::vbExclamation);
        return false;
    }
    FillFromPatient(true);
    // The name of a person on file is closed to typing after the search.
    for (int i = 0; i < 3; ++i)
        txtPatientName[i]->setEnabled(false);
    return true;
}

bool frmPatientProfile::HospNumCheck()
{
    // A blank number names no one: there is nothing on file to compare it with.
    if (txtHospNum->text().trimmed().isEmpty())
        return true;
    // A read that fails is shown and then counts as passed, so the user is not held in the box
    // while the database cannot be reached.
    try {
        db::Recordset rs = session::Connection().Execute(accounts::HospNumTakenSql(txtHospNum->text()));
        // No row means the number is free.
        if (!rs.IsOpen() || rs.Eof())
            return true;
    } catch (const std::exception&) {
        ui::MsgBox(ui::ErrorText(std::current_exception()), ui::vbCritical, QStringLiteral("Error"));
        return true;
    }
    // OK keeps the typed number to be corrected and Cancel empties the box. Both refuse the entry,
    // but an emptied box passes the next time, because a blank number is not looked up.
    if (ui::MsgBox(QStringLiteral("Hospital Number already exist in the masterfile.\nPlease type another Hosp. Number"),
                   ui::vbInformation | ui::vbOKCancel, QStringLiteral("Warning")) == ui::vbCancel)
        txtHospNum->clear();
    return false;
}

bool frmPatientProfile::BirthDateCheck()
{
    const QString text = txtBirthDate->Text();
    // An untouched mask is refused here as well as an impossible date, so CDate below gets only
    // text that is a date.
    if (accounts::IsEmptyDateBox(text) || !lang::IsDate(text)) {
        ui::MsgBox(QStringLiteral("Invalid Date!"), ui::vbCritical, QStringLiteral("Warning"));
        return false;
    }
    // Only the days are compared. A child born on the business date itself passes, whatever time
    // of day BusinessDate carries.
    if (lang::CDate(text).date() > lang::CDate(ModTOLV::BusinessDate).date()) {
        ui::MsgBox(QStringLiteral("The date of birth cannot be later than today's business date."), ui::vbCritical,
                   QStringLiteral("Warning"));
        return false;
    }
    return true;
}

// This check and the two after it only hand their boxes to checks shared in accounts. Here the
// second box is the address line that belongs to the zip code.
bool frmPatientProfile::ZipCodeCheck()
{
    return accounts::ZipCodeBoxCheck(txtZipCode, txtAddress[3]);
}

bool frmPatientProfile::ReligionCheck()
{
    return accounts::ReligionBoxCheck(txtReligion[0], txtReligion[1]);
}

bool frmPatientProfile::NationalityCheck()
{
    // Unlike the religion check, the shared nationality check takes a third argument.
    return accounts::NationalityBoxCheck(txtNationality[0], txtNationality[1], true);
}

bool frmPatientProfile::AccountCheck()
{
    return accounts::CompanyCodeCheck(txtAccount[0], txtAccount[1]);
}

// Called by Save before anything is written. It shows its own message, so Save adds none when the
// answer is false.
bool frmPatientProfile::ValidatePatientProfile()
{
    // Everything missing is told in one message, one line each, and the focus goes to the first of it.
    QWidget* focus = nullptr;
    QStringList missing;
    // Adds one line for each failed test and keeps only the first box. With the birth date and the
    // address both missing, the message has two lines and the focus goes to the birth date.
    auto check = [&](bool failed, const char* message, QWidget* box) {
        if (!failed)
            return;
        missing << QLatin1String(message);
        if (!focus)
            focus = box;
    };
    // The master is keyed by the number: without one nothing could be saved but rows of no one.
    check(txtHospNum->text().trimmed().isEmpty(), "Please enter the patient's hospital number!", txtHospNum);
    const QString birth = txtBirthDate->Text();
    check(accounts::IsEmptyDateBox(birth) || !lang::IsDate(birth), "Please enter the patient's birthday!",
          txtBirthDate);
    check(txtPatientName[0]->text().isEmpty(), "Please enter the patient's last name!", txtPatientName[0]);
    check(txtPatientName[1]->text().isEmpty(), "Please enter the patient's first name!", txtPatientName[1]);
    check(txtAddress[0]->text().isEmpty(), "Please enter the patient's Address!", txtAddress[0]);
    // An empty focus doubles as the sign that nothing failed, so each check has to be given a real
    // box.
    if (!focus)
        return true;
    ui::MsgBox(missing.join(QLatin1Char('\n')), ui::vbInformation, QStringLiteral("Warning"));
    focus->setFocus();
    return false;
}

// Answers false for a failure that Save reports in general words, but lets the refusal of a
// changed record pass through as an exception. The boxes are first copied to the patient object,
// then two transactions follow.
bool frmPatientProfile::SavePatientProfile()
{
    ui::Hourglass busy;
    try {
        // The trimmed number is put back into the box because the steps below, down to the last
        // update, read it from there.
        txtHospNum->setText(txtHospNum->text().trimmed());
        if (txtHospNum->text().isEmpty())
            return false;
        components::clsPatient& patient = Patient();
        // A new person starts from an empty object: nothing of a person loaded before is written with it.
        if (HospNum.isEmpty())
            patient.Clear();
        patient.HospitalNumber = txtHospNum->text();
        patient.LastName = txtPatientName[0]->text();
        patient.FirstName = txtPatientName[1]->text();
        patient.MiddleName = txtPatientName[2]->text();
        // A person without an account code is billed under their own number: with 00012345 as the
        // hospital number and an empty account box, the account number is 00012345.
        patient.Account.AccountNumber =
            txtAccount[0]->text().trimmed().isEmpty() ? txtHospNum->text() : txtAccount[0]->text();
        patient.Address.Housestreet = txtAddress[0]->text();
        patient.Address.Barangay = txtAddress[1]->text();
        patient.Address.ZipCode = txtZipCode->text();
        // With neither button chosen the sex is written as empty text, not as a guess.
        patient.Sex = optSex[0]->isChecked()   ? QStringLiteral("M")
                      : optSex[1]->isChecked() ? QStringLiteral("F")
                                               : QString();
        patient.BirthDate = lang::Format(lang::CDate(txtBirthDate->Text()), QStringLiteral("mm/dd/yyyy"));
        // A status without a code keeps what the object held: the loaded person's code, or what
        // Clear left for a new one.
        const QString civilStatus = accounts::CivilStatusCode(cboCivilStatus->currentText());
        if (!civilStatus.isEmpty())
            patient.CivilStatus.Code = civilStatus;
        patient.SSSGSIS = txtSSSNum->text();
        patient.BirthPlace = txtBirthPlace->text();
        patient.Nationality.Code = txtNationality[0]->text();
        patient.Religion.Code = txtReligion[0]->text();
        patient.Spouse.SpouseName = txtSpouseName->text();
        patient.Mother.MotherName = txtMothersName->text();
        patient.Father.FatherName = txtFathersName->text();
    } catch (const std::exception&) {
        // Up to here only the patient object in memory was changed, so nothing has reached the
        // database.
        return false;
    }
    // The person is written back whole: over a record another workstation changed since the boxes were filled,
    // it would put that clerk's old values back. The record is held and read again on the patients'
    // connection, which writes the person, and must be the one loaded: a refusal passes on with its text,
    // which the action's guard shows in place of the general failure.
    db::Connection* patients = session::PatientSearch().Connection();
    // The person is written through the patient search's own connection; without one there is
    // nothing to hold the record on.
    if (!patients)
        return false;
    try {
        session::InTransactionHolding(*patients, QStringLiteral("Patient_Data..tbMaster"), [&] {
            // A new person has no loaded record to compare with. For one on file the check has to
            // run before Update, while the master is held.
            if (!HospNum.trimmed().isEmpty())
                accounts::RefuseMasterFileChangedSince(*patients, HospNum, loaded_);
            // Update reports failure by its return value, which alone would let the transaction
            // end normally. The exception leaves it instead and is turned into false just below;
            // other exceptions are not caught here.
            if (!Patient().Update())
                throw session::SaveAbandoned();
        });
    } catch (const session::SaveAbandoned&) {
        return false;
    }
    // Runs only after the person's transaction has ended, because both statements update an
    // existing row and a new person's row has to be there first. A failure here answers false
    // although the person is already written.
    try {
        // The linked number and the profile's user land together, or neither does.
        db::Connection& connection = session::Connection();
        session::InTransaction(connection, [&] {
            // Keyed by the box and not by HospNum, which is empty for a new person.
            connection.Execute(accounts::UpdateLinkedNumberSql(txtLinkNum->text(), txtHospNum->text()));
            connection.Execute(accounts::UpdateProfileUserSql(session::User().employeecode(), txtHospNum->text()));
        });
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The window closes only after everything was written. When the record was changed elsewhere, the
// exception leaves this method before either message below, and the window stays open.
void frmPatientProfile::Save()
{
    if (!ValidatePatientProfile())
        return;
    if (!SavePatientProfile()) {
        ui::MsgBox(QStringLiteral("An Error occured while saving the data!\nPlease check the data entered and try "
                                  "saving it again"),
                   ui::vbCritical, QStringLiteral("Notification"));
        return;
    }
    ui::MsgBox(QStringLiteral("Patient/Company profile was successfully saved!"), ui::vbInformation,
               QStringLiteral("Notification"));
    Unload();
}
