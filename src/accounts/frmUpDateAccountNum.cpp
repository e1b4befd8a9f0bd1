/*
 * Changes which account pays one stay. Loading shows the stay as it stands and leaves Save
 * disabled until AccountCheck accepts a new code or Personal fills in the patient's own. Save then
 * moves the stay in one transaction, refreshes its receivable after the commit, writes the log
 * entry and closes the window. The stay's number is copied into shownStay_ at load, and the move,
 * the refresh and the log entry of Personal work from that copy.
 */
#include "accounts/frmUpDateAccountNum.h"

#include "accounts/AccountForms.h"
#include "accounts/StayAccountMove.h"
#include "accounts/StayLoading.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "ledger/ReceivableRefresh.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "lookup/clsPatientList.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/MaskedEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void frmUpDateAccountNum::Open(const QString& hospNum, const QString& admissionNumber, ui::ShowMode mode)
{
    accounts::OpenStayWindow(*this, hospNum, admissionNumber, mode);
}

void frmUpDateAccountNum::BuildControls()
{
    SetCaption(QStringLiteral("Account Number Update"));
    auto* layout = new QVBoxLayout(this);
    accounts::AddTitleBand(
        *layout, this, QStringLiteral("Account Number Update"), QStringLiteral("Account Number Update"), lblSTitle,
        lblTitle,
        QStringLiteral("Type the Hospital Number of the Patient if PERSONAL ACCOUNT or Search type of COMPANY"),
        &Label3);

    auto* top = new QGridLayout;
    txtHospNum = accounts::AddBox(*top, this, 0, 0, QStringLiteral("Hosp. #"), QStringLiteral("txtHospNum"));
    txtAccount.Clear();
    txtAccount.Add(0, accounts::AddBox(*top, this, 1, 0, QStringLiteral("New Acct. #"), QStringLiteral("txtAccount0")));
    cmdBuild.Clear();
    // The button sits at index 2 with nothing at 0 or 1, so it has to be reached as cmdBuild[2].
    cmdBuild.Add(2, accounts::NewBrowseButton(this));
    top->addWidget(cmdBuild[2], 1, 2);
    txtAccount.Add(1, new QLineEdit(this));
    txtAccount[1]->setObjectName(QStringLiteral("txtAccount1"));
    top->addWidget(txtAccount[1], 1, 3);
    txtAccountNum = accounts::AddBox(*top, this, 2, 0, QStringLiteral("Account #"), QStringLiteral("txtAccountNum"));
    layout->addLayout(top);

    auto* other = new QGroupBox(QStringLiteral("Other Info"), this);
    auto* otherGrid = new QGridLayout(other);
    txtIDNum = accounts::AddBox(*otherGrid, other, 0, 0, QStringLiteral("Adm #"), QStringLiteral("txtIDNum"));
    txtCompany = accounts::AddBox(*otherGrid, other, 0, 2, QStringLiteral("Company"), QStringLiteral("txtCompany"));
    txtRoom = accounts::AddBox(*otherGrid, other, 1, 0, QStringLiteral("Room #"), QStringLiteral("txtRoom"));
    txtAdmDate =
        accounts::AddDateBox(*otherGrid, other, 1, 2, QStringLiteral("Adm. Date"), QStringLiteral("txtAdmDate"));
    txtDcrDate =
        accounts::AddDateBox(*otherGrid, other, 2, 2, QStringLiteral("Dcr. Date"), QStringLiteral("txtDcrDate"));
    layout->addWidget(other);
    layout->addWidget(accounts::GuarantorFrame(this, txtGuarantor));
    layout->addWidget(accounts::NameFrame(this, txtPatientName));

    layout->addWidget(accounts::AddressFrame(this, txtAddress, txtZipCode));

    auto* buttons = new QHBoxLayout;
    cmdPersonal = new QPushButton(QStringLiteral("&Update to PERSONAL"), this);
    buttons->addWidget(cmdPersonal);
    accounts::AddOptionButtons(*layout, *buttons, this, optOptions, QStringLiteral("&Save"), QStringLiteral("&Close"));

    // Keys in text boxes and buttons: Enter moves on, an apostrophe is dropped, letters are
    // upper-cased; Esc closes with no question and no remark.
    SetKeyPreview([](int key) { return accounts::TextBoxAndButtonKeys(key); });
    SetEnterMovesNext(true);
    SetEscCloses(true);

    // The new account's code is what the save writes; the rest shows the stay as it stands.
    ui::FitToColumn(txtAccount[0], QStringLiteral("Patient_Data..tbPatient.AccountNum"), 20);
    for (QLineEdit* shown :
         {txtHospNum.data(), txtAccount[1], txtAccountNum.data(), txtIDNum.data(), txtCompany.data(), txtRoom.data(),
          txtZipCode.data(), static_cast<QLineEdit*>(txtAdmDate.data()), static_cast<QLineEdit*>(txtDcrDate.data())})
        ui::NoColumn(shown);
    for (const ui::ControlArray<QLineEdit>* shown : {&txtGuarantor, &txtPatientName, &txtAddress})
        shown->ForEach([](int, QLineEdit* box) { ui::NoColumn(box); });

    // Both boxes run the same check, which decides by the code in box 0, so leaving the name box
    // tests the code again. A false result keeps the focus where it is.
    ui::SetLeaveCheck(txtAccount[0], [this] { return AccountCheck(); });
    ui::SetLeaveCheck(txtAccount[1], [this] { return AccountCheck(); });
    // The button has no search of its own: it hands over to the code box, whose leave check holds
    // the lookup.
    ui::Connect(cmdBuild[2], &QPushButton::clicked, this, [this] { ui::TabThrough(txtAccount[0]); });
    ui::Connect(cmdPersonal, &QPushButton::clicked, this, [this] { Personal(); });
    // Index 0 saves and the other button closes. Closing this way asks first and is logged, unlike
    // Esc.
    optOptions.Connect(&QPushButton::clicked, this, [this](int index) {
        if (index == 0)
            Save();
        else
            CloseClicked();
    });
}

void frmUpDateAccountNum::Form_Load()
{
    // Taken before the stay is read, so that the number is there for the save even when the read
    // fails. AdmissionNumber is public and can be set again from outside; this copy changes only
    // when the form loads.
    shownStay_ = AdmissionNumber;
    // A stay that could not be read shows only its numbers; an account can still be given to it.
    accounts::LoadStayOrClear([this] { LoadWindow(); }, {.arrays = {&txtGuarantor, &txtPatientName, &txtAddress},
                                                         .boxes = {txtAccountNum, txtCompany, txtRoom, txtZipCode},
                                                         .dates = {txtAdmDate, txtDcrDate}});
}

void frmUpDateAccountNum::LoadWindow()
{
    ui::Hourglass busy;
    // The two numbers go in, Save is disabled and the new account is emptied before the read. A
    // read that fails therefore leaves the window ready for a new account, with no code left over
    // from an earlier stay.
    txtHospNum->setText(HospNum);
    txtIDNum->setText(AdmissionNumber);
    optOptions[0]->setEnabled(false);
    txtAccount[0]->clear();
    txtAccount[1]->clear();

    accounts::StayParts parts;
    // These parts feed the boxes filled below: currentAccount, for one, is the source of
    // txtAccountNum and txtCompany.
    parts.guarantor = parts.room = parts.currentAccount = true;
    parts.patientStep = accounts::StayParts::PatientStep::OutPatientOnly;
    const accounts::StayValues stay = accounts::LoadStay(HospNum, AdmissionNumber, parts);
    using F = accounts::StayField;
    accounts::FillStayHeader({.guarantor = &txtGuarantor,
                              .admissionDate = txtAdmDate,
                              .dischargeDate = txtDcrDate,
                              .room = txtRoom,
                              .hospNum = txtHospNum,
                              .patientName = &txtPatientName,
                              .address = &txtAddress,
                              .zipCode = txtZipCode},
                             stay);
    // This box is more than display: SaveAccountNumber passes its text to the move as the account
    // the stay had.
    accounts::Fill(txtAccountNum, stay, F::CurrentAccount);
    accounts::Fill(txtCompany, stay, F::CurrentCompany);
}

// Accepts the patient's own account or a company. A code equal to the hospital number needs no
// lookup: with hospital number 1234, typing 1234 gives PERSONAL, while C10 goes to the company
// search. The texts are compared exactly, without trimming. Save is enabled only where a code is
// accepted.
bool frmUpDateAccountNum::AccountCheck()
{
    const QString code = txtAccount[0]->text();
    if (code == txtHospNum->text()) {
        txtAccount[1]->setText(QStringLiteral("PERSONAL"));
        optOptions[0]->setEnabled(true);
        return true;
    }
    if (lookup::SearchCodeInto(txtAccount[0], txtAccount[1], lookup::Companies)) {
        optOptions[0]->setEnabled(true);
        return true;
    }
    ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
    // An earlier code may have enabled Save, so a refused one has to disable it again.
    optOptions[0]->setEnabled(false);
    return false;
}

// Fills in what AccountCheck would accept as the personal account and enables Save directly, with
// no check needed. The stay is not changed here: the log entry records the press of the button,
// and the move waits for Save.
void frmUpDateAccountNum::Personal()
{
    txtAccount[0]->setText(txtHospNum->text());
    txtAccount[1]->setText(QStringLiteral("PERSONAL"));
    optOptions[0]->setEnabled(true);
    ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode, QStringLiteral("Update Account PERSONAL #") +
                                                                            shownStay_ + QStringLiteral(";"));
}

// True only when the move was committed; Save does nothing further on false.
bool frmUpDateAccountNum::SaveAccountNumber()
{
    // The command let the window open for a stay neither invoiced nor shared, under the account it shows; the save
    // decides again from what the stay is now.
    const accounts::StayMove move{shownStay_, txtAccountNum->text(), txtAccount[0]->text()};
    return session::SaveInTransaction(
        [&](db::Connection& connection) {
            // The move gets the transaction's own connection, so that its writes are committed or
            // undone together. Work done over another connection would fall outside that.
            accounts::MoveStayToAccount(connection, move, session::User().employeecode());
        },
        {.after = QStringLiteral("\nThere was an error in saving the data!"), .title = QStringLiteral("Error")});
}

void frmUpDateAccountNum::Save()
{
    // A failed save leaves the window open with its entries, and nothing is refreshed or logged.
    if (!SaveAccountNumber())
        return;
    // The account change is committed; a refresh that fails is told, and the change stands.
    const bool refreshed = ui::Guard([this] { ledger::RefreshReceivable(shownStay_); });
    // Logged even when the refresh failed, because the account has changed by then. txtAccountNum
    // is not loaded again after the move, so the entry carries the account the stay had before.
    ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode,
                                          QStringLiteral("Click Save (Update Account Number Form) ") +
                                              txtAccountNum->text() + QStringLiteral(";"));
    // The success message needs both the move and the refresh. The window closes in either case,
    // since the move is done and must not be repeated.
    if (refreshed)
        ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::vbInformation, QStringLiteral("Notification"));
    Unload();
}

// When the question is declined the window stays as it was and nothing is logged. Otherwise the
// entry is written before the window unloads.
void frmUpDateAccountNum::CloseClicked()
{
    if (!accounts::ConfirmExit())
        return;
    ModTOLV::ActivityLog().Update_LogFile(ModTOLV::CurrentEmployeeCode,
                                          QStringLiteral("Click Cancel (Update Account Number Form);"));
    Unload();
}
