/*
 * Posts by hand the opening receivable of a past stay: the person, the stay's receivable header,
 * the hospital bill and the doctors' fees. Entering a name runs the master search, which either
 * fills and locks the person's boxes from a found record or leaves them open for a new patient.
 * hospNum_, loaded_ and loadedNames_ carry that outcome to Save, which checks the entries, obtains
 * the missing numbers and writes everything in one transaction. The helpers in the accounts
 * namespace turn the entries into the positional lists that the ModAR writers take.
 */
#include "accounts/frmARRegistration.h"

#include "accounts/AccountForms.h"
#include "accounts/StayLoading.h"
#include "core/BrowseRequest.h"
#include "core/ModAR.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "lookup/frmKelvane.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/BillingGrid.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Stands in the hospital number box until a real number exists. Personal compares against it, so
// that this text never ends up as an account number.
const QString kToBeGenerated = QStringLiteral("TO BE GENERATED");

// Gives the month-first text that the date checks and the receivable header work with, zeros
// included: 5 March 2024 becomes "03/05/2024".
QString SlashedDay(const QDate& day)
{
    return lang::Format(day, QStringLiteral("mm/dd/yyyy"));
}

// "yyyy/mm/dd" of a date text, "" when it is blank or not a date.
QString Sortable(const QString& text)
{
    if (accounts::IsEmptyDateBox(text) || !lang::IsDate(text))
        return QString();
    // With the year first and zeros filled in, comparing the texts as strings orders them as
    // dates: "2023/12/31" sorts before "2024/02/10", which month-first text would get wrong.
    return lang::Format(lang::CDate(text), QStringLiteral("yyyy/mm/dd"));
}

} // namespace

namespace accounts {

// Ignores case, and gives "I" for whatever is not "Out-Patient", an empty text included. Save also
// picks the issuer of the stay number by this letter.
QString PatientTypeLetter(const QString& patientType)
{
    return patientType.toUpper() == QLatin1String("OUT-PATIENT") ? QStringLiteral("O") : QStringLiteral("I");
}

QString CivilStatusCode(const QString& civilStatus)
{
    // The position in this list is the stored code, so "Child" is 0 and "Divorced" is 5;
    // reordering or inserting entries would change the meaning of codes already saved. The match
    // is exact, and a status typed into the editable box that is not listed gives an empty code.
    static const QStringList statuses = {"Child", "Single", "Married", "Widow", "Separated", "Divorced"};
    const int index = statuses.indexOf(civilStatus);
    return index < 0 ? QString() : QString::number(index);
}

// Builds the charge lines of the opening balance: at most one for the hospital bill, then one for
// each fee row with an amount. A line is twelve values read by position, so the empty strings are
// placeholders that must stay. The two kinds differ in the bill code, in the item, which is the
// doctor's code for a fee, and in the "D" or "P" near the end.
QList<QStringList> BeginningBalanceLines(const QString& patientTypeLetter, const QString& stayNumber,
                                         const QString& hospNum, const QString& hospitalBill, const QList<FeeRow>& fees,
                                         const QString& employeeCode, const QString& clientCode)
{
    QList<QStringList> lines;
    const QString billCode = clientCode == QLatin1String("TRUO") ? QStringLiteral("BF") : QStringLiteral("B5");
    // A blank or zero bill gives no line. AmountCheck turns a blank box into "0", so a balance
    // made of fees alone passes through here without a hospital line.
    if (lang::Val(hospitalBill) != 0 && !hospitalBill.trimmed().isEmpty())
        lines.append({patientTypeLetter, stayNumber, hospNum, QString(), billCode, QString(), QStringLiteral("1"),
                      hospitalBill, employeeCode, QStringLiteral("OPD"), QStringLiteral("D"), QString()});
    for (const FeeRow& fee : fees) {
        // Only a blank amount drops a fee row, which is how the unused rows of the grid fall away.
        // Unlike the hospital bill, a fee entered as 0 still makes a line.
        if (fee.amount.trimmed().isEmpty())
            continue;
        lines.append({patientTypeLetter, stayNumber, hospNum, QString(), QStringLiteral("MD"), fee.doctorCode,
                      QStringLiteral("1"), fee.amount, employeeCode, QStringLiteral("OPD"), QStringLiteral("P"),
                      QString()});
    }
    return lines;
}

// Builds the fifteen header values in the order they are posted, so the empty ones in the middle
// must keep their places. The discharge date fills two of them. A blank account falls back to the
// hospital number, which makes the patient the debtor. The sixth value is one month after
// discharge, cut to the end of a shorter month: a discharge on 31 January 2023 gives "1/31/2023"
// twice and then "02/28/2023".
QStringList BeginningBalanceHeader(const QString& hospNum, const QString& stayNumber, const QDate& admitted,
                                   const QDate& discharged, const QString& account, const QString& employeeCode,
                                   const QString& age, const QString& patientTypeLetter)
{
    // The discharge date goes month first whatever the workstation's own date form is.
    const QString discharge = discharged.toString(QStringLiteral("M/d/yyyy"));
    return {hospNum,
            stayNumber,
            discharge,
            discharge,
            account.isEmpty() ? hospNum : account,
            SlashedDay(discharged.addMonths(1)),
            QString(),
            QString(),
            QString(),
            QString(),
            QString(),
            employeeCode,
            SlashedDay(admitted),
            age,
            patientTypeLetter};
}

// Runs once when the patient is loaded and again inside the save. The two results are compared, so
// both must come from this same statement.
QString PatientNamesSql(const QString& hospNum)
{
    return QStringLiteral("Select LastName, FirstName, MiddleName From Patient_Data..tbMaster Where HospNum = ") +
           db::Quote(hospNum.trimmed());
}

} // namespace accounts

// Creates the controls, ties the boxes to their columns and connects the events. The array indexes
// set here are used by number throughout the form: cmdBuild 0 is the zip code, 1 the patient
// search, 2 the company, 3 the nationality and 4 the religion. Controls are therefore added under
// explicit indexes, not in numeric order.
void frmARRegistration::BuildControls()
{
    SetCaption(QString());
    auto* layout = new QVBoxLayout(this);
    accounts::AddTitleBand(*layout, this, QStringLiteral("Manual Posting of Receivables"),
                           QStringLiteral("Manual Posting of Receivables"), lblSTitle, lblTitle);

    auto* admission = new QGroupBox(QStringLiteral("Admission Information"), this);
    auto* admissionGrid = new QGridLayout(admission);
    const QString nameLabels[] = {QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                  QStringLiteral("Middle Name")};
    txtPatientName.Clear();
    for (int i = 0; i < 3; ++i) {
        admissionGrid->addWidget(new QLabel(nameLabels[i], admission), 0, i);
        auto* box = new QLineEdit(admission);
        box->setObjectName(QStringLiteral("txtPatientName%1").arg(i));
        admissionGrid->addWidget(box, 1, i);
        txtPatientName.Add(i, box);
    }
    cmdBuild.Clear();
    cmdBuild.Add(1, accounts::NewBrowseButton(admission));
    admissionGrid->addWidget(cmdBuild[1], 1, 3);
    admissionGrid->addWidget(new QLabel(QStringLiteral("Hosp. #"), admission), 0, 4);
    txtHospNum = new QLineEdit(admission);
    txtHospNum->setObjectName(QStringLiteral("txtHospNum"));
    txtHospNum->setReadOnly(true);
    txtHospNum->setMinimumWidth(ui::Twips(2000));
    admissionGrid->addWidget(txtHospNum, 1, 4);
    admissionGrid->addWidget(new QLabel(QStringLiteral("Company"), admission), 2, 0);
    txtAccount.Clear();
    txtAccount.Add(0, new QLineEdit(admission));
    txtAccount.Add(1, new QLineEdit(admission));
    txtAccount[0]->setObjectName(QStringLiteral("txtAccount0"));
    txtAccount[1]->setObjectName(QStringLiteral("txtAccount1"));
    admissionGrid->addWidget(txtAccount[0], 3, 0);
    cmdBuild.Add(2, accounts::NewBrowseButton(admission));
    admissionGrid->addWidget(cmdBuild[2], 3, 1);
    admissionGrid->addWidget(txtAccount[1], 3, 2, 1, 2);
    // Both date boxes share this setup. The custom format fixes the month-first display.
    auto picker = [&](const QString& name) {
        auto* p = new ui::DatePicker(admission);
        p->setObjectName(name);
        p->SetFormat(ui::DatePicker::dtpCustom);
        p->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
        return p;
    };
    dtpAdmDate = picker(QStringLiteral("dtpAdmDate"));
    dtpDcrDate = picker(QStringLiteral("dtpDcrDate"));
    admissionGrid->addWidget(new QLabel(QStringLiteral("Adm. Date"), admission), 2, 4);
    admissionGrid->addWidget(dtpAdmDate, 3, 4);
    admissionGrid->addWidget(new QLabel(QStringLiteral("Dcr. Date"), admission), 2, 5);
    admissionGrid->addWidget(dtpDcrDate, 3, 5);
    layout->addWidget(admission);

    auto* personal = new QGroupBox(QStringLiteral("Personal Information"), this);
    auto* grid = new QGridLayout(personal);
    grid->addWidget(new QLabel(QStringLiteral("Patient Type"), personal), 0, 0);
    cboPatientType = new QComboBox(personal);
    cboPatientType->setObjectName(QStringLiteral("cboPatientType"));
    cboPatientType->addItems({QStringLiteral("Out-Patient"), QStringLiteral("In-Patient")});
    grid->addWidget(cboPatientType, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Civil Status"), personal), 0, 2);
    cboCivilStatus = new QComboBox(personal);
    cboCivilStatus->setObjectName(QStringLiteral("cboCivilStatus"));
    // Being editable, the box can hold a text outside the list or none at all.
    // ValidateRegistrationPatient refuses the empty one, and CivilStatusCode gives no code for an
    // unlisted one.
    cboCivilStatus->setEditable(true);
    cboCivilStatus->addItems({QStringLiteral("Child"), QStringLiteral("Single"), QStringLiteral("Married"),
                              QStringLiteral("Widow"), QStringLiteral("Separated"), QStringLiteral("Divorced")});
    grid->addWidget(cboCivilStatus, 0, 3);
    // Indexes 0 and 1 are the street and barangay boxes and 3 is the one beside the zip code.
    // Index 2 is never added, so code that walks this array must not assume consecutive indexes.
    txtAddress.Clear();
    txtAddress.Add(0,
                   accounts::AddBox(*grid, personal, 1, 0, QStringLiteral("House/St."), QStringLiteral("txtAddress0")));
    txtAddress.Add(1,
                   accounts::AddBox(*grid, personal, 1, 2, QStringLiteral("Barangay"), QStringLiteral("txtAddress1")));
    txtZipCode = accounts::AddBox(*grid, personal, 2, 0, QStringLiteral("Zip Code"), QStringLiteral("txtZipCode"));
    cmdBuild.Add(0, accounts::NewBrowseButton(personal));
    grid->addWidget(cmdBuild[0], 2, 2);
    txtAddress.Add(3, new QLineEdit(personal));
    txtAddress[3]->setObjectName(QStringLiteral("txtAddress3"));
    grid->addWidget(txtAddress[3], 2, 3);
    txtBirthPlace =
        accounts::AddBox(*grid, personal, 3, 0, QStringLiteral("Birth Place"), QStringLiteral("txtBirthPlace"));
    txtSSSNum = accounts::AddBox(*grid, personal, 3, 2, QStringLiteral("SSS #:"), QStringLiteral("txtSSSNum"));
    txtNationality.Clear();
    txtNationality.Add(
        0, accounts::AddBox(*grid, personal, 4, 0, QStringLiteral("Nationality"), QStringLiteral("txtNationality0")));
    cmdBuild.Add(3, accounts::NewBrowseButton(personal));
    grid->addWidget(cmdBuild[3], 4, 2);
    txtNationality.Add(1, new QLineEdit(personal));
    txtNationality[1]->setObjectName(QStringLiteral("txtNationality1"));
    grid->addWidget(txtNationality[1], 4, 3);
    txtReligion.Clear();
    txtReligion.Add(
        0, accounts::AddBox(*grid, personal, 5, 0, QStringLiteral("Religion"), QStringLiteral("txtReligion0")));
    cmdBuild.Add(4, accounts::NewBrowseButton(personal));
    grid->addWidget(cmdBuild[4], 5, 2);
    txtReligion.Add(1, new QLineEdit(personal));
    txtReligion[1]->setObjectName(QStringLiteral("txtReligion1"));
    grid->addWidget(txtReligion[1], 5, 3);
    optSex.Clear();
    optSex.Add(0, new QRadioButton(QStringLiteral("Male"), personal));
    optSex.Add(1, new QRadioButton(QStringLiteral("Female"), personal));
    auto* sex = new QHBoxLayout;
    sex->addWidget(optSex[0]);
    sex->addWidget(optSex[1]);
    grid->addLayout(sex, 6, 1);
    txtBirthDate =
        accounts::AddDateBox(*grid, personal, 7, 0, QStringLiteral("Date Of Birth"), QStringLiteral("txtBirthDate"));
    txtAge = accounts::AddBox(*grid, personal, 7, 2, QStringLiteral("Age"), QStringLiteral("txtAge"));
    layout->addWidget(personal);

    auto* balance = new QGroupBox(QStringLiteral("Beginning Balance (Account Info)"), this);
    auto* balanceGrid = new QGridLayout(balance);
    txtAmount =
        accounts::AddBox(*balanceGrid, balance, 0, 0, QStringLiteral("Hospital Bill"), QStringLiteral("txtAmount"));
    txtAmount->setAlignment(Qt::AlignRight);
    balanceGrid->addWidget(new QLabel(QStringLiteral("Professional Fee"), balance), 1, 0, 1, 2);
    grdProfFee = new ui::BillingGrid(balance);
    grdProfFee->setObjectName(QStringLiteral("grdProfFee"));
    grdProfFee->setMinimumHeight(ui::Twips(2600));
    balanceGrid->addWidget(grdProfFee, 2, 0, 1, 2);
    layout->addWidget(balance);

    // What the save writes each box into: the person to the master file, the stay's account to its receivable
    // header, the hospital bill to its opening line; the town, birth place, nationality and religion are shown.
    const std::pair<QLineEdit*, const char*> names[] = {
        {txtPatientName[0], "LastName"}, {txtPatientName[1], "FirstName"}, {txtPatientName[2], "MiddleName"}};
    for (const auto& [box, column] : names)
        ui::FitToColumn(box, QStringLiteral("Patient_Data..tbMaster.") + QLatin1String(column), 50);
    ui::FitToColumn(txtBirthDate, QStringLiteral("Patient_Data..tbMaster.BirthDate"), 0);
    ui::FitToColumn(txtAddress[0], QStringLiteral("Patient_Data..tbMaster2.Address1"), 100);
    ui::FitToColumn(txtAddress[1], QStringLiteral("Patient_Data..tbMaster2.Address2"), 100);
    ui::FitToColumn(txtZipCode, QStringLiteral("Patient_Data..tbMaster2.ZipCode"), 10);
    ui::FitToColumn(txtAge, QStringLiteral("Patient_Data..tbMaster2.Age"), 10);
    ui::FitToColumn(txtSSSNum, QStringLiteral("Patient_Data..tbMaster2.SSSNo"), 20);
    ui::FitToColumn(txtAccount[0], QStringLiteral("Billing..tbTolvMaster.AccountNum"), 20);
    ui::FitToColumn(txtAmount, QStringLiteral("Billing..tbBillDailyBill.Amount"), 0);
    for (QLineEdit* shown : {txtAddress[3], txtAccount[1], txtBirthPlace.data(), txtNationality[0], txtNationality[1],
                             txtReligion[0], txtReligion[1]})
        ui::NoColumn(shown);

    auto* buttons = new QHBoxLayout;
    cmdPersonal = new QPushButton(QStringLiteral("&Update to PERSONAL"), this);
    buttons->addWidget(cmdPersonal);
    buttons->addStretch();
    cmdOptions.Clear();
    cmdOptions.Add(0, new QPushButton(QStringLiteral("&Save   "), this));
    cmdOptions.Add(1, new QPushButton(QStringLiteral("&Cancel  "), this));
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    layout->addLayout(buttons);
    resize(ui::Twips(10500), sizeHint().height());

    // Keys: the fee grid has its own; elsewhere Enter moves on, an apostrophe is dropped and letters
    // are upper-cased (the name boxes and the amount act on Enter first).
    SetKeyPreview([this](int key) { return KeyPreview(key); });
    SetEnterMovesNext(true);
    // Codes below 32 pass so that Backspace and Enter keep working; of the printable keys only
    // digits and the point do. A minus sign cannot be typed. The filter sees single keys, so a
    // text such as "1.2.3" is left for AmountCheck to judge.
    ui::SetKeyFilter(txtAmount, [](int key) {
        if (key >= 32 && !QStringLiteral("1234567890.").contains(QChar(key)))
            return 0;
        return key;
    });

    // Without this, Cancel would first run the check of the box being left, and a clerk with an
    // invalid entry could not simply close the form.
    ui::SetSkipsLeaveCheck(cmdOptions[1]);
    ui::SetLeaveCheck(txtZipCode, [this] { return ZipCodeCheck(); });
    // Both boxes of each pair run the same check, so the code and its description are looked at
    // together whichever of the two is left.
    for (int i = 0; i < 2; ++i) {
        ui::SetLeaveCheck(txtNationality[i], [this] { return NationalityCheck(); });
        ui::SetLeaveCheck(txtReligion[i], [this] { return ReligionCheck(); });
        ui::SetLeaveCheck(txtAccount[i], [this] { return AccountCheck(); });
    }
    ui::SetLeaveCheck(txtBirthDate, [this] { return BirthDateCheck(); });
    ui::SetLeaveCheck(txtAge, [this] { return AgeCheck(); });
    ui::SetLeaveCheck(txtAmount, [this] { return AmountCheck(); });

    ui::Connect(cmdBuild[0], &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtZipCode, ModTOLV::BrowseRequested); });
    ui::Connect(cmdBuild[1], &QPushButton::clicked, this, [this] { MasterSearch(); });
    ui::Connect(cmdBuild[2], &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtAccount[0], ModTOLV::BrowseRequested); });
    ui::Connect(cmdBuild[3], &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtNationality[0], ModTOLV::BrowseRequested); });
    ui::Connect(cmdBuild[4], &QPushButton::clicked, this,
                [this] { ui::BrowseInto(txtReligion[0], ModTOLV::BrowseRequested); });
    ui::Connect(cmdPersonal, &QPushButton::clicked, this, [this] { Personal(); });
    ui::Connect(cmdOptions[0], &QPushButton::clicked, this, [this] { Save(); });
    ui::Connect(cmdOptions[1], &QPushButton::clicked, this, [this] { Unload(); });
    // Entering the grid starts at the doctor's code, since choosing the doctor is what fills the
    // name and opens the amount.
    ui::Connect(grdProfFee.data(), &ui::BillingGrid::GotFocus, this, [this] { grdProfFee->SetCurrentCol(2); });
    // An entry completed in some other way than Enter passes false. The doctor search then still
    // runs in the code column, but an amount does not advance to the next row.
    ui::Connect(grdProfFee.data(), &ui::BillingGrid::EntryCompleted, this, [this] { FeeEntry(false); });
    // The handler only watches for Enter and leaves the key as it is. Guard wraps the work because
    // this connection goes directly through QObject::connect.
    QObject::connect(grdProfFee.data(), &ui::BillingGrid::EntryKeyPress, this, [this](int& key) {
        if (key == ui::vbKeyReturn)
            ui::Guard([this] { FeeEntry(true); });
    });
}

// Sees keys before the focused control does, and returns the key to pass on or 0 to swallow it.
// Enter gets special treatment in the name boxes and the amount box; the remaining keys outside
// the grid go through the upper-casing filter.
int frmARRegistration::KeyPreview(int key)
{
    QWidget* focus = QApplication::focusWidget();
    // The fee grid takes its keys as typed (Enter included: a grid takes Enter itself).
    if (grdProfFee && grdProfFee->isAncestorOf(focus))
        return key;
    if (key == ui::vbKeyReturn) {
        // The result is negative when the focus is not in one of the three name boxes.
        const int name = txtPatientName.IndexOf(focus);
        if (name >= 0) {
            // The first name moves on; the last and middle names stay until their check lets the
            // master search run, which places the focus itself.
            NameEntered(name);
            return name == 1 ? key : 0;
        }
        if (focus == txtAmount) {
            // The focus is moved here by hand, so Enter is swallowed; passed on, it would make the
            // form move the focus a second time.
            grdProfFee->setFocus(Qt::TabFocusReason);
            return 0;
        }
        return key;
    }
    return lookup::UpperNoApostrophe(key);
}

// Puts the form in its state for a new patient: no number, no remembered record, and Save disabled
// until a master search has decided whether the person is new or known.
void frmARRegistration::Form_Load()
{
    hospNum_.clear();
    loaded_.clear();
    loadedNames_.clear();
    idNum_.clear();
    // Only stays that ended before the current business date are posted here. With a business date
    // of 15 March, both pickers start at 14 March and accept nothing later.
    const QDate lastDay = lang::CDate(ModTOLV::BusinessDate).date().addDays(-1);
    for (ui::DatePicker* p : {dtpAdmDate.data(), dtpDcrDate.data()}) {
        p->SetMaxDate(lastDay);
        p->SetValue(lastDay);
    }
    txtHospNum->setText(kToBeGenerated);
    txtSSSNum->setText(QStringLiteral("COMPANY"));
    cboCivilStatus->setCurrentText(QStringLiteral("Single"));
    txtBirthDate->SetText(accounts::kEmptyDateBox);
    cmdOptions[0]->setEnabled(false);
    SetupProfFeeGrid();
}

// Lays out one heading row and ten numbered fee rows. Column 0 is the row number, 1 has no width
// and receives the "MD" mark, 2 is the doctor's code, 3 his name and 4 the fee. FeeEntry and
// SaveBeginningBalanceLines use these column numbers directly, so a change in the layout has to be
// made in all three.
void frmARRegistration::SetupProfFeeGrid()
{
    ui::BillingGrid& g = *grdProfFee;
    g.SetGridCols(5);
    g.SetGridRows(11);
    const int widths[] = {275, 0, 1000, 4600, 1200};
    const char* headers[] = {"", "", "Code", "Doctor's Name", "Amount"};
    for (int c = 0; c < 5; ++c) {
        g.SetColumnWidth(c, widths[c]);
        // The name column is closed to typing because FeeEntry fills it from the doctor found by
        // the code.
        g.SetColumnEditable(c, c == 2 || c == 4);
        g.SetColumnEntryType(c, c == 4 ? 2 : 1);
        g.SetColumnStyle(c, c == 4 ? 2 : 0);
        g.SetCellText(0, c, QString::fromLatin1(headers[c]));
    }
    // The doctor's code typed in a row is kept as the item of his fee's line.
    ui::FitToColumn(&g, 2, QStringLiteral("Billing..tbBillDailyBill.ItemID"), 20);
    for (int r = 1; r <= 10; ++r)
        g.SetCellText(r, 0, QString::number(r));
    g.SetCurrentRow(1);
    g.SetCurrentCol(2);
}

// Clearing is followed by the full setup, which restores the headings, row numbers and starting
// cell and brings the grid back to ten fee rows if entry had added more.
void frmARRegistration::ClearDetails()
{
    grdProfFee->ClearGrid();
    SetupProfFeeGrid();
}

// Tells whether a date lies between two bounds, both included. A blank date gives blankResult, a
// text that is no date gives false, and a blank bound leaves that side open. For 05/20/1990 with
// no lower bound and an upper one of 03/14/2024, "1990/05/20" <= "2024/03/14" gives true.
bool frmARRegistration::ValidateDate(const QString& dateText, const QString& lower, const QString& upper,
                                     bool blankResult) const
{
    if (accounts::IsEmptyDateBox(dateText))
        return blankResult;
    if (!lang::IsDate(dateText))
        return false;
    const QString date = Sortable(dateText);
    const QString from = Sortable(lower);
    const QString to = Sortable(upper);
    return (from.isEmpty() || from <= date) && (to.isEmpty() || date <= to);
}

// Runs when Enter is pressed in a name box. The first name is only trimmed; the last and middle
// names go on to the master search once ValidateName accepts them.
void frmARRegistration::NameEntered(int index)
{
    QLineEdit* box = txtPatientName[index];
    box->setText(box->text().trimmed());
    if (index == 1)
        return;
    if (!ModAR::ValidateName(box->text(), index == 2, index == 0))
        return;
    MasterSearch();
    // The form may have been closed while the search was open, so its controls are touched only if
    // it is still loaded.
    if (IsLoaded())
        cmdOptions[0]->setEnabled(true);
}

// Looks the person up by the names typed and settles whether the save is for a known or a new
// patient. A number found loads that record; no number clears what an earlier search left and
// opens the boxes for entry.
void frmARRegistration::MasterSearch()
{
    const QString found = accounts::MasterSearchByName(txtPatientName);
    // Tested before hospNum_ or a control is used, because the form can be unloaded while the
    // search is showing.
    if (!IsLoaded())
        return;
    hospNum_ = found;
    if (!hospNum_.isEmpty()) {
        LoadRegistrationPatient();
        cmdBuild[1]->setEnabled(false);
        return;
    }
    // The number and both remembered records are cleared together. Save takes a filled loaded_ as
    // the sign of a known patient, so a leftover would be checked against a person who is no
    // longer on the form.
    hospNum_.clear();
    loaded_.clear();
    loadedNames_.clear();
    SetPersonLocked(false);
    cmdOptions[0]->setEnabled(true);
    txtHospNum->setText(kToBeGenerated);
    txtPatientName[2]->setFocus();
}

// Locks what belongs to the person, along with the account number. The patient type, both dates,
// the hospital bill and the fees are not in the list, since they describe the stay and must be
// entered for a known patient too.
void frmARRegistration::SetPersonLocked(bool locked)
{
    QList<QWidget*> person = {
        txtPatientName[0], txtPatientName[1], txtPatientName[2], txtBirthPlace,  txtNationality[0], txtNationality[1],
        txtReligion[0],    txtReligion[1],    txtAddress[0],     txtAddress[1],  txtAddress[3],     txtZipCode,
        txtBirthDate,      optSex[0],         optSex[1],         cboCivilStatus, txtSSSNum,         txtAge,
        txtAccount[0]};
    for (QWidget* control : person)
        control->setEnabled(!locked);
}

// Fills the form from the record of hospNum_ and remembers that record as it was read. Save later
// compares the remembered copies with the database, so they must come from the same load that
// fills the boxes.
void frmARRegistration::LoadRegistrationPatient()
{
    components::clsPatient& patient = session::PatientSearch().Admission().Patient;
    loaded_.clear();
    loadedNames_.clear();
    if (!patient.LoadPatient(hospNum_)) {
        // The number the search gave has no record to show: the person is entered as a new one.
        hospNum_.clear();
        txtHospNum->setText(kToBeGenerated);
        // The three name boxes are not in this list, so the clerk keeps the name already typed and
        // goes on with it as a new patient.
        for (QLineEdit* box :
             {txtBirthPlace.data(), txtNationality[0], txtNationality[1], txtReligion[0], txtReligion[1], txtAddress[0],
              txtAddress[1], txtAddress[3], txtZipCode.data(), txtAge.data(), txtAccount[0], txtAccount[1]})
            box->clear();
        txtBirthDate->SetText(accounts::kEmptyDateBox);
        SetPersonLocked(false);
        cmdOptions[0]->setEnabled(true);
        ui::MsgBox(QStringLiteral("Patient record could not be loaded."), ui::vbExclamation);
        return;
    }
    // Two snapshots are needed because the master file record does not contain the names, which
    // Save writes back as well.
    loaded_ = accounts::ReadMasterFileRecord(session::Connection(), hospNum_);
    loadedNames_ = db::RecordReadOf(session::Connection().Execute(accounts::PatientNamesSql(hospNum_)));
    accounts::FillPersonBoxes({txtHospNum, txtPatientName, txtBirthDate, optSex, txtBirthPlace, txtAge, txtAddress,
                               txtZipCode, cboCivilStatus, txtNationality, txtReligion, txtAccount, txtSSSNum},
                              patient);
    SetPersonLocked(true);
    cmdOptions[0]->setEnabled(true);
}

// Makes the patient the debtor by using the hospital number as the account. A new patient has no
// number yet, so the account is left blank, and BeginningBalanceHeader puts in the number issued
// during the save.
void frmARRegistration::Personal()
{
    txtAccount[0]->setText(txtHospNum->text() == kToBeGenerated ? QString() : txtHospNum->text());
    txtAccount[1]->setText(QStringLiteral("PERSONAL ACCOUNT"));
}

bool frmARRegistration::ZipCodeCheck()
{
    return accounts::ZipCodeBoxCheck(txtZipCode, txtAddress[3]);
}

bool frmARRegistration::NationalityCheck()
{
    return accounts::NationalityBoxCheck(txtNationality[0], txtNationality[1]);
}

bool frmARRegistration::ReligionCheck()
{
    return accounts::ReligionBoxCheck(txtReligion[0], txtReligion[1]);
}

// Like the other box checks, returns false when the box may not be left as it stands.
bool frmARRegistration::AccountCheck()
{
    return accounts::CompanyCodeCheck(txtAccount[0], txtAccount[1]);
}

// Checks the birth date and derives the age from it. The age is taken at the admission date, not
// today, because the stay being posted lies in the past.
bool frmARRegistration::BirthDateCheck()
{
    const QString birth = txtBirthDate->Text();
    const QString admitted = SlashedDay(dtpAdmDate->Value());
    // With no birth date the age is typed: the age box stays open, and the focus that Tab has just
    // brought there stays too (disabling it for a moment would push the focus on past it).
    if (accounts::IsEmptyDateBox(birth)) {
        txtAge->setEnabled(true);
        return true;
    }
    // With a birth date present the age is calculated, so its box is closed to keep the two from
    // disagreeing.
    txtAge->setEnabled(false);
    // The admission date is the upper bound and is itself allowed, so a child born on the day of
    // admission passes.
    if (!ValidateDate(birth, QString(), admitted, true)) {
        ui::MsgBox(QStringLiteral("Invalid date..."));
        return false;
    }
    const int age = ModAR::ComputeAge(birth, admitted);
    txtAge->setText(QString::number(age));
    cboCivilStatus->setCurrentText(QStringLiteral("Single"));
    if (age > 140 || age < 0) {
        ui::MsgBox(QStringLiteral("Invalid age..."));
        return false;
    }
    return true;
}

bool frmARRegistration::AgeCheck()
{
    const double value = std::round(lang::Val(txtAge->text().trimmed())); // not money: an age
    if (value == 0)
        cboCivilStatus->setCurrentText(QStringLiteral("Child"));
    if (value < 0 || value > 140) {
        ui::MsgBox(QStringLiteral("Invalid Age..."));
        return false;
    }
    return true;
}

bool frmARRegistration::AmountCheck()
{
    const QString text = txtAmount->text().trimmed();
    // A blank bill is allowed and shown as 0, for which BeginningBalanceLines makes no line.
    if (text.isEmpty()) {
        txtAmount->setText(QStringLiteral("0"));
        return true;
    }
    // The bill shows the cents its opening line stores.
    if (!ui::ShowStoredAmount(txtAmount)) {
        ui::MsgBox(QStringLiteral("Invalid amount!"), ui::vbCritical);
        return false;
    }
    return true;
}

// Handles an entry in the fee grid. In the code column it searches for the doctor and, when one is
// chosen, fills the row and moves to the amount. In the amount column it acts on Enter alone and
// goes on to the code of the next row.
void frmARRegistration::FeeEntry(bool enterPressed)
{
    ui::BillingGrid& g = *grdProfFee;
    const int row = g.CurrentRow();
    if (g.CurrentCol() == 2) {
        g.SetCellText(row, 1, QStringLiteral("MD"));
        session::CodeSearch().SearchMode = true;
        QString criteria = g.EntryText();
        // Without a chosen doctor the code, name and amount already in the row stay as they are,
        // and the cursor remains in the code column.
        if (!session::CodeSearch().SearchListing(criteria, 1))
            return;
        const components::CodeRecord& doctor = session::CodeSearch().DoctorRecord();
        g.SetCellText(row, 2, doctor.ResultCode);
        g.SetCellText(row, 3, QStringLiteral("DR. ") + doctor.LastName() + QStringLiteral(", ") + doctor.FirstName());
        // The amount is emptied with each doctor chosen, so a fee entered for the row's previous
        // doctor is not carried over to the new one.
        g.SetCellText(row, 4, QString());
        g.SetCurrentCol(4);
        return;
    }
    if (enterPressed && g.CurrentCol() == 4) {
        // The fee is kept as the grid's amount rule shows it; text that is no amount keeps the clerk in the cell.
        if (!g.CommitEntry())
            return;
        // Rows count from 0 with the heading included. In the last row of a fresh grid, 10 + 1 >=
        // 11 adds a twelfth row before the cursor moves to row 11, so the number of fees is not
        // limited to ten.
        if (row + 1 >= g.GridRows())
            g.SetGridRows(g.GridRows() + 1);
        g.SetCurrentRow(row + 1);
        g.SetCurrentCol(2);
    }
}

// Returns true when the dates are wrong, the opposite of ValidateRegistrationPatient, which calls
// it. The tests run in order and the first that fails gives the single message shown.
bool frmARRegistration::ValidateRegistrationDates()
{
    // Admission, today and birth are compared as year-first texts. A blank birth date gives an
    // empty text, which skips the birth date test; an admission on 1 January 1980 itself is still
    // accepted.
    const QString admitted = Sortable(SlashedDay(dtpAdmDate->Value()));
    const QString today = lang::Format(lang::Date(), QStringLiteral("yyyy/mm/dd"));
    const QString birth = Sortable(txtBirthDate->Text());
    QString message;
    if (admitted > today)
        message = QStringLiteral("Admission must not be later than the current date...");
    else if (!birth.isEmpty() && admitted < birth)
        message = QStringLiteral("Admission date must not be earlier than the patient's birthdate...");
    else if (admitted < QLatin1String("1980/01/01"))
        message = QStringLiteral("Invalid admission date...");
    // A stay discharged before it was admitted would age, bill and fall due from a day before it began.
    else if (dtpDcrDate->Value() < dtpAdmDate->Value())
        message = QStringLiteral("Discharge date must not be earlier than the admission date...");
    if (message.isEmpty())
        return false;
    ui::MsgBox(message);
    return true;
}

// Returns true when the entries may be saved, and otherwise stops after the first message. The
// last and first names are required; the middle name may stay blank.
bool frmARRegistration::ValidateRegistrationPatient()
{
    if (ModTOLV::TrimLen(txtPatientName[0]->text()) == 0 || ModTOLV::TrimLen(txtPatientName[1]->text()) == 0) {
        ui::MsgBox(QStringLiteral("Invalid patient name..."));
        return false;
    }
    if (ValidateRegistrationDates())
        return false;
    if (cboCivilStatus->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please Enter the civil status of the patient..."), ui::vbCritical);
        return false;
    }
    if (cboPatientType->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please Enter patient type..."), ui::vbCritical);
        return false;
    }
    return true;
}

// Turns the bill and the fee grid into charge lines and posts them one by one. It relies on idNum_
// and hospNum_ being set and runs inside Save's transaction, which undoes the lines already posted
// when a later one is refused. With no lines to post it succeeds.
bool frmARRegistration::SaveBeginningBalanceLines()
{
    ui::Hourglass busy;
    QList<accounts::FeeRow> fees;
    // Row 0 holds the headings. Unused rows are collected too, since BeginningBalanceLines drops
    // those without an amount.
    for (int r = 1; r < grdProfFee->GridRows(); ++r)
        fees.append({grdProfFee->CellText(r, 2), grdProfFee->CellText(r, 4)});
    const QList<QStringList> lines =
        accounts::BeginningBalanceLines(accounts::PatientTypeLetter(cboPatientType->currentText()), idNum_, hospNum_,
                                        txtAmount->text(), fees, session::User().employeecode(), ModTOLV::ClientCode);
    // One refused line fails the whole opening balance: a partial balance is never committed.
    for (const QStringList& line : lines)
        if (!ModAR::SaveCharges(line))
            return false;
    return true;
}

// Takes the pending fee, checks the entries, obtains the numbers, builds the positional lists and
// then writes them in one transaction. Each early return leaves the form open with its entries,
// and only a completed save unloads it.
void frmARRegistration::Save()
{
    // A fee still in its cell is taken as Enter takes it, whichever way the clerk left it (Tab, a click on Save):
    // text that is no amount keeps the clerk in the cell and nothing is saved.
    if (!grdProfFee->CommitEntry())
        return;
    if (!ValidateRegistrationPatient())
        return;
    // The numbers are issued before the transaction; an issuer that gives none stops the save here.
    if (hospNum_.trimmed().isEmpty()) {
        hospNum_ = ModAR::GetNewHospNum();
        if (hospNum_.isEmpty())
            return;
    }
    const QString type = accounts::PatientTypeLetter(cboPatientType->currentText());
    idNum_ = type == QLatin1String("O") ? ModAR::GetNewOPDID() : ModAR::GetTempIDNum();
    if (idNum_.isEmpty())
        return;

    // With neither button chosen the sex goes as an empty text; the checks above do not insist on
    // it.
    const QString sex = optSex[0]->isChecked()   ? QStringLiteral("M")
                        : optSex[1]->isChecked() ? QStringLiteral("F")
                                                 : QString();
    const QString birth = accounts::IsEmptyDateBox(txtBirthDate->Text())
                              ? QString()
                              : lang::Format(lang::CDate(txtBirthDate->Text()), QStringLiteral("mm/dd/yyyy"));
    const QString employee = session::User().employeecode();
    // The twelve values are read by position, so their order must not change. The zip code is
    // sent, but not the town shown beside it.
    const QStringList master = {hospNum_,
                                txtPatientName[0]->text(),
                                txtPatientName[1]->text(),
                                txtPatientName[2]->text(),
                                txtAddress[0]->text(),
                                txtAddress[1]->text(),
                                txtZipCode->text(),
                                sex,
                                birth,
                                txtAge->text(),
                                accounts::CivilStatusCode(cboCivilStatus->currentText()),
                                txtSSSNum->text()};
    const QStringList header =
        accounts::BeginningBalanceHeader(hospNum_, idNum_, dtpAdmDate->Value(), dtpDcrDate->Value(),
                                         txtAccount[0]->text(), employee, txtAge->text(), type);

    // The module's wrappers tell their own refusal; the save then ends with nothing of it stored. A found
    // patient's boxes are written back whole, so only over the record they were filled from: changed since on
    // another workstation, the save is refused with the helper's text.
    bool abandoned = false;
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        // An empty loaded_ means a new patient, for whom there is no earlier record to compare.
        // For a found one both comparisons come before the first write.
        if (!loaded_.isEmpty()) {
            accounts::RefuseMasterFileChangedSince(connection, hospNum_, loaded_);
            // The names go back with the person too, and the master file's record does not hold them.
            db::RefuseRecordChangedSince(connection, QStringLiteral("Patient_Data..tbMaster"),
                                         accounts::PatientNamesSql(hospNum_), loadedNames_,
                                         QStringLiteral("The record of patient %1").arg(hospNum_.trimmed()));
        }
        // The || stops at the first refusal, so the steps run in this order: the person, the
        // receivable header, then the charge lines. After a refusal the later steps are not tried.
        abandoned =
            !ModAR::UpdateMasterFile(master) || !ModAR::SaveManualPosting(header) || !SaveBeginningBalanceLines();
        // The wrappers report a refusal by returning false, which would not stop the transaction
        // by itself; the exception is what ends it without a commit.
        if (abandoned)
            throw session::SaveAbandoned();
    });
    // abandoned tells the two failures apart. When it is false, the save was stopped by something
    // other than a wrapper, such as a changed record, and ends without the general message below.
    if (!saved && !abandoned)
        return;
    if (!saved) {
        ui::MsgBox(QStringLiteral("There was an error in saving the data!"), ui::vbInformation);
        return;
    }
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::vbInformation);
    Unload();
}
