/*
 * Records the barangay zone of one stay together with its discharge date, hospital bill and
 * medical fee. Form_Load notes the stay and resets what was read before, then LoadWindow fills the
 * boxes and keeps the amounts and the stored zoning as they were at that moment. Save stays
 * disabled until BarangayCheck finds a code; Save then tests the entries, and SaveZoning compares
 * the kept values with the database inside the transaction before it writes. The two checks and
 * the write all go by shownStay_, so the values kept at load and the stay saved must belong
 * together.
 */
#include "accounts/frmZoningEntry.h"

#include "accounts/AccountForms.h"
#include "accounts/StayLoading.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "platform/components/Billing.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LeaveCheck.h"
#include "platform/ui/MaskedEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

// The arguments go to the procedure by position, so their order here must stay that of its
// parameters. Each one is quoted, the two amounts included, so all five travel as text.
QString SaveZoningSql(const QString& stayNumber, const QString& zone, const QString& dischargeDate,
                      const QString& hospitalBill, const QString& medicalFee)
{
    return QStringLiteral("Billing..sp_TOLV_SaveZoning ") + db::Quote(stayNumber) + QStringLiteral(",  ") +
           db::Quote(zone) + QStringLiteral(", ") + db::Quote(dischargeDate) + QStringLiteral(",   ") +
           db::Quote(hospitalBill) + QStringLiteral(", ") + db::Quote(medicalFee);
}

QString StoredZoningSql(const QString& stayNumber)
{
    // LoadWindow and SaveZoning both run this statement, so the two readings that are compared
    // have the same columns in the same order.
    return QStringLiteral("Select Zone, DcrDate, HospitalBill, MedicalFee From Billing..tbTolvZoning Where IDNum = ") +
           db::Quote(stayNumber);
}

void RefuseZoningAmountsChangedSince(db::Connection& connection, const QString& stayNumber, lang::Currency bill,
                                     lang::Currency fee)
{
    // The lines of an in-patient and of any other stay are in different tables, so the stay number
    // picks the one to lock. The lock comes before the amounts are read, so that no other posting
    // can slip in between this check and the save.
    connection.LockForUpdate(staykind::IsInPatient(stayNumber) ? QStringLiteral("Billing..tbBillDailyBill")
                                                               : QStringLiteral("Billing..tbBillOPDailyOut"));
    components::clsBilling& billing = session::Billing();
    const lang::Currency billNow = billing.HospitalBill(stayNumber);
    const lang::Currency feeNow = billing.MedicalFee(stayNumber);
    // Both amounts must be exactly as loaded; a difference in either one is enough to refuse.
    if (billNow == bill && feeNow == fee)
        return;
    throw db::Error(QStringLiteral("The amounts of stay %1 were changed on another workstation since they were loaded: "
                                   "the hospital bill is %2 now, %3 then; the medical fee %4 now, %5 then. Nothing "
                                   "was saved: please close the window and open it again.")
                        .arg(stayNumber.trimmed(), lang::GroupedAmount(billNow), lang::GroupedAmount(bill),
                             lang::GroupedAmount(feeNow), lang::GroupedAmount(fee)));
}

} // namespace accounts

void frmZoningEntry::Open(const QString& hospNum, const QString& admissionNumber, ui::ShowMode mode)
{
    accounts::OpenStayWindow(*this, hospNum, admissionNumber, mode);
}

void frmZoningEntry::BuildControls()
{
    SetCaption(QStringLiteral("Zoning Entry"));
    auto* layout = new QVBoxLayout(this);
    accounts::AddTitleBand(
        *layout, this, QStringLiteral("Zoning Entry"), QStringLiteral("Zoning Entry"), lblSTitle, lblTitle,
        QStringLiteral("Type the LastName/Admission Number of the Patient or <ESC>/Close to exit"), &Label3);
    auto* grid = new QGridLayout;
    txtIDNUm = accounts::AddBox(*grid, this, 0, 0, QStringLiteral("Admission #"), QStringLiteral("txtIDNUm"));
    txtHospNum = accounts::AddBox(*grid, this, 0, 2, QStringLiteral("Hosp. #"), QStringLiteral("txtHospNum"));
    txtAccountNum = accounts::AddBox(*grid, this, 1, 0, QStringLiteral("Account #"), QStringLiteral("txtAccountNum"));
    txtAdmDate = accounts::AddDateBox(*grid, this, 2, 0, QStringLiteral("Adm. Date"), QStringLiteral("txtAdmDate"));
    txtdcrDate = accounts::AddDateBox(*grid, this, 2, 2, QStringLiteral("Dcr. Date"), QStringLiteral("txtdcrDate"));
    txtHospitalBill =
        accounts::AddBox(*grid, this, 3, 0, QStringLiteral("Hospital Bill"), QStringLiteral("txtHospitalBill"));
    txtMedicalFee = accounts::AddBox(*grid, this, 3, 2, QStringLiteral("Medical Fee"), QStringLiteral("txtMedicalFee"));
    // Emptied before slots 0 and 1 are filled, so that the array holds just the boxes of this
    // build.
    txtBarangay.Clear();
    txtBarangay.Add(0, accounts::AddBox(*grid, this, 4, 0, QStringLiteral("Barangay"), QStringLiteral("txtBarangay0")));
    // The name box is made by hand because it takes no caption of its own: it sits beside the code
    // in the same grid row and spans two columns.
    txtBarangay.Add(1, new QLineEdit(this));
    txtBarangay[1]->setObjectName(QStringLiteral("txtBarangay1"));
    grid->addWidget(txtBarangay[1], 4, 2, 1, 2);
    cmdFind = accounts::NewBrowseButton(this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    grid->addWidget(cmdFind, 4, 4);
    layout->addLayout(grid);
    layout->addWidget(accounts::NameFrame(this, txtPatientName));
    layout->addWidget(accounts::AddressFrame(this, txtAddress, txtZipCode));

    auto* buttons = new QHBoxLayout;
    accounts::AddOptionButtons(*layout, *buttons, this, optOptions, QStringLiteral("&Save    "),
                               QStringLiteral("&Cancel  "));

    SetKeyPreview([](int key) { return lookup::UpperNoApostrophe(key); });
    SetEnterMovesNext(true);
    SetEscCloses(true);

    // The zoning keeps the stay's amounts as the bill gives them: the boxes show them and take no typing, so that a
    // figure typed over would never be stored as the stay's.
    txtHospitalBill->setReadOnly(true);
    txtMedicalFee->setReadOnly(true);
    // The zone's code is what the clerk gives; the rest shows the stay as it stands.
    ui::FitToColumn(txtBarangay[0], QStringLiteral("Billing..tbTolvZoning.Zone"), 10);
    ui::FitToColumn(txtdcrDate, QStringLiteral("Billing..tbTolvZoning.DcrDate"), 0);
    // None of these boxes is handed to SaveZoningSql, so they are tied to no column. The same goes
    // for the patient name and address arrays below.
    for (QLineEdit* shown : {txtIDNUm.data(), txtHospNum.data(), txtAccountNum.data(), txtBarangay[1],
                             txtZipCode.data(), static_cast<QLineEdit*>(txtAdmDate.data())})
        ui::NoColumn(shown);
    for (const ui::ControlArray<QLineEdit>* shown : {&txtPatientName, &txtAddress})
        shown->ForEach([](int, QLineEdit* box) { ui::NoColumn(box); });

    // Leaving either barangay box runs the same lookup, so a code and its name are settled
    // together whichever was typed in last.
    ui::SetLeaveCheck(txtBarangay[0], [this] { return BarangayCheck(); });
    ui::SetLeaveCheck(txtBarangay[1], [this] { return BarangayCheck(); });
    // The browse button does no lookup of its own: it goes by way of the code box, which has the
    // leave check set above.
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtBarangay[0]); });
    optOptions.Connect(&QPushButton::clicked, this, [this](int index) {
        if (index == 0)
            Save();
        else
            CancelClicked();
    });
}

void frmZoningEntry::Form_Load()
{
    // Kept apart from the public AdmissionNumber, which a caller can set again at any time: the
    // save must go to the stay whose amounts and zoning were loaded.
    shownStay_ = AdmissionNumber;
    // Reset before loading, so that a load that fails halfway leaves nothing of the stay shown
    // before to compare with.
    loadedBill_ = loadedFee_ = lang::Currency();
    loadedZoning_.clear();
    // Each load starts with Save disabled, and BarangayCheck is what enables it.
    optOptions[0]->setEnabled(false);
    // The lists name the boxes that LoadWindow fills, by kind. txtIDNUm, which shows the stay
    // asked for, is not among them.
    accounts::LoadStayOrClear([this] { LoadWindow(); },
                              {.arrays = {&txtPatientName, &txtAddress},
                               .boxes = {txtHospNum, txtAccountNum, txtHospitalBill, txtMedicalFee, txtZipCode},
                               .dates = {txtAdmDate, txtdcrDate}});
}

void frmZoningEntry::LoadWindow()
{
    txtIDNUm->setText(AdmissionNumber);
    // Kept for the comparison at save time only; a zone already stored is not put into the
    // barangay boxes.
    loadedZoning_ = db::RecordReadOf(session::Connection().Execute(accounts::StoredZoningSql(AdmissionNumber)));
    accounts::StayParts parts;
    parts.account = true;
    const accounts::StayValues stay = accounts::LoadStay(HospNum, AdmissionNumber, parts);
    using F = accounts::StayField;
    accounts::Fill(txtAccountNum, stay, F::Account);
    accounts::FillStayHeader({.admissionDate = txtAdmDate,
                              .dischargeDate = txtdcrDate,
                              .hospNum = txtHospNum,
                              .patientName = &txtPatientName,
                              .address = &txtAddress,
                              .zipCode = txtZipCode},
                             stay);
    // The amounts are kept as money values and the boxes are filled from those same values, so
    // what the clerk sees is what the save compares.
    loadedBill_ = session::Billing().HospitalBill(AdmissionNumber);
    loadedFee_ = session::Billing().MedicalFee(AdmissionNumber);
    txtHospitalBill->setText(lang::CStr(loadedBill_));
    txtMedicalFee->setText(lang::CStr(loadedFee_));
}

// Returns true whether or not a barangay was found, so the clerk can leave the box without a
// match. Finding one is what enables Save.
bool frmZoningEntry::BarangayCheck()
{
    if (lookup::SearchCodeInto(txtBarangay[0], txtBarangay[1], lookup::Barangays))
        optOptions[0]->setEnabled(true);
    return true;
}

bool frmZoningEntry::SaveZoning()
{
    // An empty date box gives an empty string instead of going through CDate. A filled one is sent
    // month first: the 5th of March goes as 03/05 and the year.
    const QString discharge = accounts::IsEmptyDateBox(txtdcrDate->Text())
                                  ? QString()
                                  : lang::Format(lang::CDate(txtdcrDate->Text()), QStringLiteral("mm/dd/yyyy"));
    // Both amount boxes are read-only, so their text is still that of loadedBill_ and loadedFee_,
    // the values checked below.
    const QString sql = accounts::SaveZoningSql(shownStay_, txtBarangay[0]->text(), discharge, txtHospitalBill->text(),
                                                txtMedicalFee->text());
    // The zoning keeps the stay's amounts as this window read them: a line posted on another workstation since
    // would leave it amounts the stay no longer has. It replaces the stay's zoning whole: a zone given on another
    // workstation since the window opened would be put away without a word.
    return session::SaveInTransaction(
        [&](db::Connection& connection) {
            // Both checks must run before the write and in the same transaction: each throws when
            // something changed, and the Execute below is then not reached.
            accounts::RefuseZoningAmountsChangedSince(connection, shownStay_, loadedBill_, loadedFee_);
            db::RefuseRecordChangedSince(connection, QStringLiteral("Billing..tbTolvZoning"),
                                         accounts::StoredZoningSql(shownStay_), loadedZoning_,
                                         QStringLiteral("The zoning of stay %1").arg(shownStay_.trimmed()));
            connection.Execute(sql);
        },
        {.after = QStringLiteral("\nThere was an error in saving the data!"), .title = QStringLiteral("Error")});
}

void frmZoningEntry::Save()
{
    // A code of blanks alone counts as missing. The focus goes back to the code box so that the
    // clerk can type at once.
    if (txtBarangay[0]->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter patient's barangay!"), ui::vbInformation, QStringLiteral("Warning"));
        txtBarangay[0]->setFocus();
        return;
    }
    // The date is tested first because SaveZoning passes the box's text to CDate. When either step
    // fails the window stays open with its entries.
    if (!ui::DateBoxHoldsADay(txtdcrDate, QStringLiteral("Dcr. Date")) || !SaveZoning())
        return;
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::vbInformation, QStringLiteral("Notification"));
    Unload();
}

void frmZoningEntry::CancelClicked()
{
    // When the clerk does not confirm, the window stays open with the zone as typed.
    if (accounts::ConfirmExit())
        Unload();
}
