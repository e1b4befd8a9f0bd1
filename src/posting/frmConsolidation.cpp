/*
 * Moves an out-patient visit's charges to an admission of the same patient. Loading the window
 * shows the admission; picking a visit then fills the visit's boxes, its charge list and amounts_,
 * the figures that will be carried over. Consolidating first refuses empty bills and pending
 * requests, asks for confirmation, and then works in one transaction: the two checks at the top
 * read the visit and the stay again under lock, the procedures post, and the partition shares are
 * tested last. A pick must come before a consolidation, since amounts_ is both what is posted and
 * what the recheck compares against.
 */
#include "posting/frmConsolidation.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "ledger/LedgerConsolidation.h"
#include "platform/components/Billing.h"
#include "platform/components/CurrentUser.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/PartitionShares.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"
#include "posting/InterestCharging.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace posting {

// Answers nullopt while the visit is still free and owes what was loaded, else the refusal to
// show. It must run inside the saving transaction, before anything is posted, so that the locks
// cover both the comparison and the posting.
std::optional<QString> VisitChangedSince(db::Connection& connection, const QString& visitNumber,
                                         const VisitAmounts& loaded)
{
    // Both tables are locked before either is read; a read ahead of its lock could be out of date
    // by the time it is compared.
    connection.LockForUpdate(QStringLiteral("Patient_Data..tbOutPatient"));
    connection.LockForUpdate(QStringLiteral("Billing..tbBillOPDailyOut"));
    db::Recordset visit = connection.Execute(
        QStringLiteral("Select AdmNum From Patient_Data..tbOutPatient Where IDNum = ") + db::Quote(visitNumber));
    // A missing row and a blank AdmNum both read as not joined. Any number here means that a stay
    // has already taken the visit.
    const QString joined =
        visit.IsOpen() && !visit.Eof() ? visit.Fields(QStringLiteral("AdmNum")).Text().trimmed() : QString();
    visit.Close();
    const VisitAmounts now = VisitOwed(connection, visitNumber);
    // Both amounts must match exactly. Loaded with 1500.00 and 300.00, a visit now owing 1500.00
    // and 0.00 is refused although its hospital bill is unchanged. Both sides come from VisitOwed,
    // so no rounding difference can arise between them.
    if (joined.isEmpty() && now.hospitalBillBalance == loaded.hospitalBillBalance &&
        now.professionalFee == loaded.professionalFee)
        return std::nullopt;
    const auto described = [](const QString& stay, const VisitAmounts& amounts) {
        return (stay.isEmpty() ? QStringLiteral("not consolidated") : QStringLiteral("consolidated with ") + stay) +
               QStringLiteral(" owing %1 of its hospital bill and %2 of its doctors' fees")
                   .arg(lang::GroupedAmount(amounts.hospitalBillBalance), lang::GroupedAmount(amounts.professionalFee));
    };
    // The loaded state is described with an empty stay, which words it as not consolidated. The
    // three texts go into one arg call, which fills them in a single pass, so a percent sign
    // inside one is not taken for a place marker.
    return QStringLiteral("The out-patient visit %1 was changed on another workstation since it was loaded: it is %2 "
                          "now, %3 then. Nothing was saved: please pick the visit again.")
        .arg(visitNumber.trimmed(), described(joined, now), described(QString(), loaded));
}

// Looks for a visit other than the given one already joined to the admission, and answers the
// refusal naming it. The given visit itself is passed over, since VisitChangedSince judges whether
// that one was taken.
std::optional<QString> StayConsolidatedSince(db::Connection& connection, const QString& admissionNumber,
                                             const QString& visitNumber)
{
    connection.LockForUpdate(QStringLiteral("Patient_Data..tbOutPatient"));
    db::Recordset rs = connection.Execute(ledger::CheckIfConsolidatedStatement(admissionNumber));
    QString other;
    // The loop stops at the first other visit, which is enough for a refusal. A row with a blank
    // OPDID leaves the text empty, so the search goes on past it.
    for (; rs.IsOpen() && !rs.Eof() && other.isEmpty(); rs.MoveNext()) {
        const QString visit = rs.Fields(QStringLiteral("OPDID")).Text().trimmed();
        // Numbers are compared trimmed and without regard to case, so padding or letter case
        // cannot make the same visit look like another.
        if (visit.compare(visitNumber.trimmed(), Qt::CaseInsensitive) != 0)
            other = visit;
    }
    rs.Close();
    if (other.isEmpty())
        return std::nullopt;
    return QStringLiteral("The admission %1 was consolidated with the out-patient visit %2 on another workstation "
                          "since this window was opened: an admission takes one visit's charges. Nothing was saved.")
        .arg(admissionNumber.trimmed(), other);
}

} // namespace posting

// Builds the window in code: the patient's box on top, the stay and the visit side by side, the
// charge list below and the buttons last. The data boxes are disabled, so the user changes them
// only by picking a visit.
void frmConsolidation::BuildControls()
{
    SetCaption(QString());
    auto* layout = new QVBoxLayout(this);
    const QString heading = QStringLiteral("  Consolidation of In patient and OPD Charges");
    lblTitle = new QLabel(heading, this);
    QFont font = lblTitle->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    lblTitle->setFont(font);
    lblSTitle = new QLabel(heading, this);
    lblSTitle->hide(); // the heading's shadow
    layout->addWidget(lblTitle);

    // Creates a disabled box that carries its own name as object name. The amount flag only aligns
    // it to the right.
    auto box = [](QWidget* parent, const char* name, bool amount = false) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setEnabled(false);
        ui::NoColumn(edit); // the stay and the visit as they stand: the consolidation carries amounts it reads
        if (amount)
            edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    // Puts the label in the given column and its widget in the next one, so each pair takes two
    // columns.
    auto labelled = [](QGridLayout* grid, int row, int col, const char* label, QWidget* widget, int span = 1) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), widget->parentWidget()), row, col);
        grid->addWidget(widget, row, col + 1, 1, span);
    };

    auto* info = new QGroupBox(QStringLiteral("Patient's Info"), this);
    auto* ig = new QGridLayout(info);
    txtHospNum = box(info, "txtHospNum");
    labelled(ig, 0, 0, "Hospital #", txtHospNum);
    const char* names[3] = {"Last Name", "First Name", "Middle Name"};
    for (int i = 0; i < 3; ++i) {
        auto* name = box(info, "txtPxName");
        // The shared name is replaced by one with the index, so that the three boxes can be told
        // apart.
        name->setObjectName(QStringLiteral("txtPxName_%1").arg(i));
        txtPxName.Add(i, name);
        // Pairs start at columns 0, 2 and 4, which puts the three name boxes in columns 1, 3 and 5
        // of one row.
        labelled(ig, 1, i * 2, names[i], name);
    }
    txtAge = box(info, "txtAge");
    labelled(ig, 2, 0, "Age", txtAge);
    auto* sex = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(i == 0 ? QStringLiteral("M") : QStringLiteral("F"), info);
        option->setObjectName(QStringLiteral("optSex_%1").arg(i));
        option->setEnabled(false);
        optSex.Add(i, option);
        sex->addWidget(option);
    }
    ig->addWidget(new QLabel(QStringLiteral("Sex"), info), 2, 2);
    ig->addLayout(sex, 2, 3);
    txtBirthDate = box(info, "txtBirthDate");
    labelled(ig, 2, 4, "Birth Date", txtBirthDate);
    layout->addWidget(info);

    auto* stays = new QHBoxLayout;
    auto* in = new QGroupBox(QStringLiteral("In Patient"), this);
    auto* ing = new QGridLayout(in);
    txtIDNum = box(in, "txtIDNum");
    labelled(ing, 0, 0, "Adm #", txtIDNum);
    txtAdmDate = box(in, "txtAdmDate");
    labelled(ing, 1, 0, "Adm. Date", txtAdmDate);
    txtDcrDate = box(in, "txtDcrDate");
    labelled(ing, 2, 0, "Dcr. Date", txtDcrDate);
    txtBillingDate = box(in, "txtBillingDate");
    labelled(ing, 3, 0, "Billing. Date", txtBillingDate);
    txtCompany = box(in, "txtCompany");
    labelled(ing, 4, 0, "Company", txtCompany);
    txtHospitalBill = box(in, "txtHospitalBill", true);
    labelled(ing, 5, 0, "Hosp Bill", txtHospitalBill);
    txtMedicalFee = box(in, "txtMedicalFee", true);
    labelled(ing, 6, 0, "Med Fee", txtMedicalFee);
    txtTotalBill = box(in, "txtTotalBill", true);
    labelled(ing, 7, 0, "Total Bill", txtTotalBill);
    stays->addWidget(in);

    auto* out = new QGroupBox(QStringLiteral("Out Patient"), this);
    auto* outg = new QGridLayout(out);
    txtOPDID = box(out, "txtOPDID");
    labelled(outg, 0, 0, "Adm #", txtOPDID);
    cmdSearch = new QPushButton(QStringLiteral("..."), out);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    // Sizes are given in twips, 1440 to the inch, so this button is a little over a quarter of an
    // inch wide.
    cmdSearch->setFixedWidth(ui::Twips(400));
    outg->addWidget(cmdSearch, 0, 2);
    txtOPDAdmDate = box(out, "txtOPDAdmDate");
    labelled(outg, 1, 0, "Adm. Date", txtOPDAdmDate);
    txtOPDDcrDate = box(out, "txtOPDDcrDate");
    labelled(outg, 2, 0, "Dcr. Date", txtOPDDcrDate);
    txtOPDBillingDate = box(out, "txtOPDBillingDate");
    labelled(outg, 3, 0, "Billing. Date", txtOPDBillingDate);
    txtOPDCompany = box(out, "txtOPDCompany");
    labelled(outg, 4, 0, "Company", txtOPDCompany);
    txtOPDHospBill = box(out, "txtOPDHospBill", true);
    labelled(outg, 5, 0, "Hosp Bill", txtOPDHospBill);
    txtOPDMedFee = box(out, "txtOPDMedFee", true);
    labelled(outg, 6, 0, "Med Fee", txtOPDMedFee);
    txtOPDTotalBill = box(out, "txtOPDTotalBill", true);
    labelled(outg, 7, 0, "Total Bill", txtOPDTotalBill);
    txtTotalPayment = box(out, "txtTotalPayment", true);
    // Kept out of the layout and hidden: it only holds the visit's hospital-bill balance as text,
    // while the posting uses amounts_.
    txtTotalPayment->hide();
    stays->addWidget(out);
    layout->addLayout(stays);

    auto* list = new QGroupBox(QStringLiteral("List of OPD Charges"), this);
    auto* lg = new QVBoxLayout(list);
    grdList = new ui::FlexGrid(list);
    grdList->setObjectName(QStringLiteral("grdList"));
    lg->addWidget(grdList);
    layout->addWidget(list, 1);

    // The position in this list is the index handed to cmdOptions_Click: 0 consolidates and 1
    // closes. Reordering the captions would swap the actions.
    ui::AddButtonArray(layout, cmdOptions, {QStringLiteral("&Consolidate"), QStringLiteral("&Close")},
                       [this](int i) { cmdOptions_Click(i); },
                       {.name = QStringLiteral("cmdOptions"), .autoDefault = false});
    ui::Connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    resize(ui::Twips(11500), ui::Twips(8500));
}

// Starts with no visit picked and Consolidate disabled, then shows the admission named by
// AdmissionNumber. If the admission does not open, the stay's boxes are left unfilled.
void frmConsolidation::Form_Load()
{
    amounts_ = {};
    opdTotalBill_ = lang::Currency();
    cmdOptions[0]->setEnabled(false);
    ui::Hourglass busy;
    if (!session::PatientSearch().Admission().OpenAdmission(AdmissionNumber, HospNum))
        return;
    txtHospNum->setText(HospNum);
    txtIDNum->setText(AdmissionNumber);
    // The order matters for the names: the admission's are shown first, then LoadPatientFields
    // replaces them with the trimmed ones of the patient's master record.
    ShowAdmissionInfo();
    LoadPatientFields();
    components::clsBilling& billing = session::Billing();
    // The total is of the two amounts as their boxes show them, to the cent.
    const lang::Currency medicalFee = lang::RoundHalfAway(billing.MedicalFee(AdmissionNumber), 2);
    const lang::Currency hospitalBill = lang::RoundHalfAway(billing.HospitalBill(AdmissionNumber), 2);
    txtMedicalFee->setText(lang::PlainAmount(medicalFee));
    txtHospitalBill->setText(lang::PlainAmount(hospitalBill));
    // Amounts of 100.004 and 50.004 show as 100.00 and 50.00 with a total of 150.00; rounding
    // their raw sum of 150.008 would show 150.01, which the boxes above would not add up to.
    txtTotalBill->setText(lang::PlainAmount(hospitalBill + medicalFee));
}

// Reads the session's shared admission object, so OpenAdmission must have filled it first.
void frmConsolidation::ShowAdmissionInfo()
{
    const components::clsAdmission& admission = session::PatientSearch().Admission();
    txtAdmDate->setText(posting::DateBoxText(admission.AdmissionDate));
    txtDcrDate->setText(posting::DateBoxText(admission.DischargeDate));
    txtBillingDate->setText(posting::DateBoxText(admission.BillingDate));
    txtCompany->setText(posting::AccountBoxText(admission.Account.AccountNumber, admission.Account.Company));
    if (!HospNum.isEmpty()) {
        txtPxName[0]->setText(admission.Patient.LastName);
        txtPxName[1]->setText(admission.Patient.FirstName);
        txtPxName[2]->setText(admission.Patient.MiddleName);
    }
}

void frmConsolidation::LoadPatientFields()
{
    components::clsPatient& master = session::PatientSearch().Patientmaster();
    master.LoadPatient(HospNum);
    // The number asked for is shown first and stays when it is empty; otherwise the master
    // record's own number replaces it below.
    txtHospNum->setText(HospNum);
    if (HospNum.isEmpty())
        return;
    txtHospNum->setText(master.HospitalNumber);
    txtPxName[0]->setText(master.LastName.trimmed());
    txtPxName[1]->setText(master.FirstName.trimmed());
    txtPxName[2]->setText(master.MiddleName.trimmed());
    txtAge->setText(master.Age);
    if (master.Sex == QLatin1String("F"))
        optSex[1]->setChecked(true);
}

// Copies from the session's shared out-patient object, and so is called only after OpenOutPatient
// has succeeded for the picked visit.
void frmConsolidation::ShowOutPatientInfo()
{
    const components::clsOutPatient& visit = session::PatientSearch().PatientClass().clsoutpatient();
    txtOPDBillingDate->setText(posting::DateBoxText(visit.BillingDate));
    txtOPDAdmDate->setText(posting::DateBoxText(visit.AdmissionDate));
    txtOPDDcrDate->setText(posting::DateBoxText(visit.DischargeDate));
    txtOPDCompany->setText(posting::AccountBoxText(visit.Account.AccountNumber, visit.Account.Company));
}

// Picks a visit of this patient and reloads everything that depends on it. When the search gives
// none, Consolidate is disabled and the handler leaves before touching the boxes.
void frmConsolidation::cmdSearch_Click()
{
    components::clsSearch& search = session::Billing().clsSearch();
    if (!search.SearchOPDForConsolidation(HospNum)) {
        cmdOptions[0]->setEnabled(false);
        return;
    }
    ui::Hourglass busy;
    // Set before the loads below, because they all take the visit's number from this box.
    txtOPDID->setText(search.IDNUM);
    // Each visit starts from nothing: a visit without a bill row must never be consolidated with the
    // amounts of the visit picked before it.
    amounts_ = posting::VisitAmounts{};
    txtTotalPayment->setText(posting::PlainNumber(amounts_.hospitalBillBalance));
    bool opened = false;
    try {
        // Only the visit's dates and company depend on this open. A database error therefore
        // counts as not opened, and the charges and amounts are still loaded.
        opened = session::PatientSearch().PatientClass().clsoutpatient().OpenOutPatient(txtOPDID->text());
    } catch (const db::Error&) {
        opened = false;
    }
    if (opened)
        ShowOutPatientInfo();
    LoadPatientFields();
    LoadOPDCharges();
    LoadVisitBalances();
    components::clsBilling& billing = session::Billing();
    const lang::Currency medicalFee = lang::RoundHalfAway(billing.MedicalFee(txtOPDID->text()), 2);
    const lang::Currency hospitalBill = lang::RoundHalfAway(billing.HospitalBill(txtOPDID->text()), 2);
    txtOPDMedFee->setText(lang::PlainAmount(medicalFee));
    txtOPDHospBill->setText(lang::PlainAmount(hospitalBill));
    // Two sets of figures are kept: this total of the bill as displayed, used by the zero test in
    // cmdOptions_Click, and amounts_, which is what gets posted.
    opdTotalBill_ = hospitalBill + medicalFee;
    txtOPDTotalBill->setText(lang::PlainAmount(opdTotalBill_));
    // Enabled whatever the amounts are; a visit with nothing to carry is refused when the button
    // is pressed.
    cmdOptions[0]->setEnabled(true);
}

void frmConsolidation::LoadVisitBalances()
{
    // The amounts are kept as VisitOwed gives them, not rounded for display, so that
    // VisitChangedSince can later compare them for equality with a fresh reading.
    amounts_ = posting::VisitOwed(session::Connection(), txtOPDID->text());
    txtTotalPayment->setText(posting::PlainNumber(amounts_.hospitalBillBalance));
}

// Fills the charge list for the visit in txtOPDID. Column 0 gets a width of 1, which all but hides
// it.
void frmConsolidation::LoadOPDCharges()
{
    grdList->Clear();
    const int widths[8] = {1, 1000, 2000, 1000, 1000, 1000, 4200, 1000};
    for (int c = 0; c < 8 && c < grdList->Cols(); ++c)
        grdList->SetColWidth(c, widths[c]);
    db::Recordset rs = session::Connection().OpenRecordset(posting::LoadOPDChargesStatement(txtOPDID->text()),
                                                           db::CursorType::Dynamic, db::LockType::Optimistic);
    grdList->SetDataSource(rs);
    rs.Close();
    // The first pass reaches only the columns the grid had before the data was set, so the widths
    // are applied again to the columns it has now.
    for (int c = 0; c < 8 && c < grdList->Cols(); ++c)
        grdList->SetColWidth(c, widths[c]);
}

void frmConsolidation::cmdOptions_Click(int index)
{
    if (index != 0) {
        Unload();
        return;
    }
    // Refused only when both figures are zero: a displayed total of 0.00 with a balance of 250.00
    // still goes on, since there is an amount to carry.
    if (opdTotalBill_.IsZero() && amounts_.hospitalBillBalance.IsZero()) {
        ui::MsgBox(QStringLiteral("Sorry! You can't consolidate zero amount"), ui::vbCritical, QString());
        return;
    }
    // Asked before the confirmation, because a request charged later would land on a visit whose
    // bill has already been carried over.
    if (ModTOLV::HasPendingRequest(txtOPDID->text())) {
        ui::MsgBox(QStringLiteral("Out Patient Bill has pending requests.\nPlease call the concerned DEPARTMENTS to "
                                  "CHARGE/CANCEL any pending requests\nbefore proceeding with the consolidation."),
                   ui::vbInformation, QStringLiteral("Important!"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to consolidate these records?"), ui::vbQuestion | ui::vbYesNo,
                   QString()) != ui::vbYes)
        return;
    // The window closes only on success. After a refusal it stays open, so the user can pick the
    // visit again and load fresh amounts.
    if (ConsolidateCharges(txtIDNum->text(), txtOPDID->text())) {
        ui::MsgBox(QStringLiteral("The patients In patient and out patient charges were successfully consolidated"),
                   ui::vbInformation, QString());
        Unload();
    }
}

// Posts the amounts held in amounts_ for the given stay and visit, and answers whether the
// transaction was saved. The checks run before the first statement, so a refusal from them leaves
// nothing to undo.
bool frmConsolidation::ConsolidateCharges(const QString& admissionNumber, const QString& visitNumber)
{
    const QString employee = session::User().employeecode();
    // The procedures share one argument list; only the name and the amount differ between calls.
    // The captures by reference are sound because the lambda is used only while this method runs.
    auto statement = [&](const char* procedure, lang::Currency amount) {
        return posting::ConsolidateStatement(QString::fromLatin1(procedure), admissionNumber, visitNumber, HospNum,
                                             amount, employee);
    };
    // The hospital-bill and professional-fee halves land together: a refused half takes back the other.
    return session::SaveInTransaction(
        [&](db::Connection& connection) {
            // What is carried over is the visit's bill as the window showed it: read again under the lock, it must
            // still stand, or another workstation's consolidation or posting since would be carried over twice.
            if (const std::optional<QString> changed = posting::VisitChangedSince(connection, visitNumber, amounts_))
                throw db::Error(*changed);
            // The ledger opened the window for a stay not consolidated yet; another visit consolidated into it since
            // would leave the stay holding two visits' charges.
            if (const std::optional<QString> changed =
                    posting::StayConsolidatedSince(connection, admissionNumber, visitNumber))
                throw db::Error(*changed);
            // The visit's lines leave it for the stay: neither may be left an account charged less than nothing
            // under its partition's shares.
            const receivable::ShareGuard shares(connection, admissionNumber, visitNumber);
            // With the setting at 0, a fee of 300.00 and a hospital balance of 1200.00 go as one
            // call of 1500.00. Otherwise they go as two, 1200.00 first and then 300.00.
            if (ModTOLV::ActivateSplitConsolidation == 0) {
                connection.Execute(
                    statement("sp_BILLING_Consolidate", amounts_.professionalFee + amounts_.hospitalBillBalance));
            } else {
                connection.Execute(statement("sp_BILLING_Consolidate_HB", amounts_.hospitalBillBalance));
                connection.Execute(statement("sp_BILLING_Consolidate_PF", amounts_.professionalFee));
            }
            // The guard is built before the statements and asked after them, so it judges the
            // accounts as the consolidation leaves them, while the transaction can still be taken
            // back.
            shares.Refuse();
        },
        {.after = QStringLiteral("\nAn error occurred while consolidating the patients")});
}
