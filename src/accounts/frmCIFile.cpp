/*
 * Shows the remark of one admission and writes it back together with the code of the officer who
 * approved it. HospNum and AdmissionNumber have to be set before the window loads, since the
 * loading and the save both work from them. The loading keeps a copy of the stored remark and
 * approver in loaded_ and then fills the boxes; the save reads the same two values again with the
 * same statement and writes only while they still match that copy. A stay that is not an
 * in-patient one ends the loading early, with just the two numbers shown.
 */
#include "accounts/frmCIFile.h"

#include "accounts/AccountForms.h"
#include "accounts/StayLoading.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "lookup/CodeBoxes.h"
#include "lookup/LookupSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

// The values go to the procedure by position, so stay number, remark and approver have to keep
// this order.
QString UpdateRemarksSql(const QString& stayNumber, const QString& remark, const QString& approver)
{
    return QStringLiteral("Billing..sp_TOLV_UpdateRemarks ") + db::Quote(stayNumber) + QStringLiteral(", ") +
           db::Quote(remark) + QStringLiteral(", ") + db::Quote(approver);
}

// Used both for the copy taken at loading and for the check at saving, so the two reads can be
// compared value by value. The left join keeps the admission's row when no approval is recorded,
// with a null approver; an inner join would return no row there and the remark could not be
// compared.
QString StoredRemarkSql(const QString& stayNumber)
{
    // The approver is the program's own record beside the admission's remark.
    return QStringLiteral("Select P.Remarks, A.ApprovedBy From Patient_Data..tbPatient2 P Left Join "
                          "Billing..tbTolvRemarkApproval A On A.IDNum = P.IDNum Where P.IDNum = ") +
           db::Quote(stayNumber);
}

} // namespace accounts

void frmCIFile::BuildControls()
{
    SetCaption(QStringLiteral("Credit Investigation File"));
    auto* layout = new QVBoxLayout(this);
    accounts::AddTitleBand(*layout, this, QStringLiteral("Credit Investigation File"),
                           QStringLiteral("Credit Investigation File"), lblSTitle, lblTitle);
    auto* frame = new QGroupBox(QStringLiteral(" Patient Information "), this);
    auto* grid = new QGridLayout(frame);
    txtHospNum = accounts::AddBox(*grid, frame, 0, 0, QStringLiteral("Hosp. #"), QStringLiteral("txtHospNum"));
    txtIDNum = accounts::AddBox(*grid, frame, 0, 2, QStringLiteral("Adm. #"), QStringLiteral("txtIDNum"));
    txtAccount.Clear();
    txtAccount.Add(0, accounts::AddBox(*grid, frame, 1, 0, QStringLiteral("Account #"), QStringLiteral("txtAccount0")));
    const QString names[] = {QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Middle Name")};
    txtPatientName.Clear();
    // The grid row follows the index: 0, the last name, stands in row 2 and 2, the middle name, in
    // row 4.
    for (int i = 0; i < 3; ++i)
        txtPatientName.Add(
            i, accounts::AddBox(*grid, frame, 2 + i, 0, names[i], QStringLiteral("txtPatientName%1").arg(i)));
    grid->addWidget(new QLabel(QStringLiteral("Remark"), frame), 5, 0);
    txtRemark = new QLineEdit(frame);
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    grid->addWidget(txtRemark, 5, 1, 1, 3);
    txtApproved.Clear();
    txtApproved.Add(
        0, accounts::AddBox(*grid, frame, 6, 0, QStringLiteral("Approved By"), QStringLiteral("txtApproved0")));
    txtApproved.Add(1, new QLineEdit(frame));
    txtApproved[1]->setObjectName(QStringLiteral("txtApproved1"));
    grid->addWidget(txtApproved[1], 6, 2);
    cmdFind = accounts::NewBrowseButton(frame);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    grid->addWidget(cmdFind, 6, 3);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("Sa&ve"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    SetKeyPreview([](int key) { return accounts::TextBoxAndButtonKeys(key); });
    SetEnterMovesNext(true);
    SetEscCloses(true);

    // The remark and its approver's code are saved; the rest shows the stay and the approver's name.
    ui::FitToColumn(txtRemark, QStringLiteral("Patient_Data..tbPatient2.Remarks"), 500);
    ui::FitToColumn(txtApproved[0], QStringLiteral("Billing..tbTolvRemarkApproval.ApprovedBy"), 10);
    for (QLineEdit* shown : {txtHospNum.data(), txtIDNum.data(), txtAccount[0], txtPatientName[0], txtPatientName[1],
                             txtPatientName[2], txtApproved[1]})
        ui::NoColumn(shown);

    // Cancel is exempt from the leave checks, so giving up does not first start an approver
    // search.
    ui::SetSkipsLeaveCheck(cmdCancel);
    ui::SetLeaveCheck(txtApproved[0], [this] { return ApproverCheck(); });
    ui::SetLeaveCheck(txtApproved[1], [this] { return ApproverCheck(); });
    ui::Connect(cmdFind, &QPushButton::clicked, this, [this] { ui::TabThrough(txtApproved[0]); });
    ui::Connect(cmdSave, &QPushButton::clicked, this, [this] { Save(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmCIFile::Form_Load()
{
    // Emptied before anything is read, so a loading that breaks off cannot leave an earlier
    // admission's copy for the save to compare with.
    loaded_.clear();
    accounts::LoadStayOrClear([this] { LoadWindow(); },
                              {.arrays = {&txtPatientName}, .boxes = {txtAccount[0], txtRemark}});
}

void frmCIFile::LoadWindow()
{
    ui::Hourglass busy;
    txtHospNum->setText(HospNum);
    txtIDNum->setText(AdmissionNumber);
    // Read before the remark box is filled. A change made between the two reads then makes the
    // save refuse; in the other order the copy would hold the new remark while the box showed the
    // old one, and the save would overwrite it unnoticed.
    loaded_ = db::RecordReadOf(session::Connection().Execute(accounts::StoredRemarkSql(AdmissionNumber)));
    // Narrows the loading to what this window shows: the account and the remark are asked for, the
    // dates and the address are not.
    accounts::StayParts parts;
    parts.dates = parts.address = false;
    parts.account = parts.remarks = true;
    parts.patientStep = accounts::StayParts::PatientStep::Never;
    // The credit-investigation file is kept for admissions only: there is no visit to open.
    if (!staykind::IsInPatient(AdmissionNumber))
        return;
    const accounts::StayValues stay = accounts::LoadStay(HospNum.trimmed(), AdmissionNumber, parts);
    using F = accounts::StayField;
    accounts::Fill(txtAccount[0], stay, F::Account);
    accounts::Fill(txtRemark, stay, F::Remarks);
    // Replaces the number set at the top of the loading with the one found in the stay.
    accounts::Fill(txtHospNum, stay, F::HospNum);
    accounts::Fill(txtPatientName[0], stay, F::LastName);
    accounts::Fill(txtPatientName[1], stay, F::FirstName);
    accounts::Fill(txtPatientName[2], stay, F::MiddleName);
}

// The answer is true whatever the search finds, so a blank or unknown code does not hold the focus
// in the box.
bool frmCIFile::ApproverCheck()
{
    lookup::SearchCodeInto(txtApproved[0], txtApproved[1], lookup::Approvers);
    return true;
}

void frmCIFile::Save()
{
    const QString sql = accounts::UpdateRemarksSql(AdmissionNumber, txtRemark->text(), txtApproved[0]->text());
    // The remark is written back whole with its approver: over either rewritten on another workstation since the
    // window opened, the save would put that clerk's remark or approver away without a word.
    if (!session::SaveInTransaction(
            [&](db::Connection& connection) {
                // The check comes first and shares the transaction with the write, so a refusal
                // ends the save before the remark is touched.
                db::RefuseRecordChangedSince(
                    connection, QStringLiteral("Patient_Data..tbPatient2"), accounts::StoredRemarkSql(AdmissionNumber),
                    loaded_, QStringLiteral("The remark of admission %1").arg(AdmissionNumber.trimmed()));
                connection.Execute(sql);
            },
            {.after = QStringLiteral("\nThere was an error in saving!"), .title = QStringLiteral("Error")}))
        return;
    // Reached only when the transaction went through. After a failure the window stays open with
    // the typed remark still in its box.
    ui::MsgBox(QStringLiteral("Data was successfully saved!"), ui::vbInformation, QStringLiteral("Notifiction"));
    Unload();
}
