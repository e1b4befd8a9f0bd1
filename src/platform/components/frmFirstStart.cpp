/*
 * Builds and runs the window that asks how a new data folder is to begin. BuildControls makes the
 * question with its buttons and, in a group box, the page for a new hospital; Form_Load hides that
 * page and clears the last answer. A choice goes through ChooseDemo, which closes at once, or
 * ChooseNewHospital, which opens the page for cmdCreate_Click to check. The answer stays behind in
 * Chosen and Hospital, so both are set before Unload; a window closed by Cancel leaves Chosen at
 * None.
 */
#include "platform/components/frmFirstStart.h"

#include "platform/ui/ColumnBox.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace components {

void frmFirstStart::BuildControls()
{
    SetCaption("First Start");
    SetEscCloses(true);

    lblQuestion = new QLabel("This data folder holds no hospital yet. Press D to build the demo hospital and try the "
                             "program, or N to start a new hospital's own books: its settings and its administrator "
                             "now, nothing of the demo.",
                             this);
    lblQuestion->setObjectName("lblQuestion");
    lblQuestion->setWordWrap(true);
    cmdDemo = new QPushButton("Build the &demo hospital", this);
    cmdDemo->setObjectName("cmdDemo");
    cmdNew = new QPushButton("Start a &new hospital", this);
    cmdNew->setObjectName("cmdNew");
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    SetCancelButton(cmdCancel);

    fraHospital = new QGroupBox(" NEW HOSPITAL ", this);
    fraHospital->setObjectName("fraHospital");
    auto* form = new QFormLayout(fraHospital);
    // A box the new hospital's rows keep takes no more than its column; a password is kept only as its derived key.
    const auto box = [this, form](const char* name, const char* label, const char* column, int width) {
        return ui::LogInFormBox(form, fraHospital, name, label, column, width);
    };
    txtName = box("txtName", "Hospital &name:", "Patient_Data..tbHospitalInfo.Company", 100);
    txtAddress = box("txtAddress", "&Address:", "Patient_Data..tbHospitalInfo.Address1", 200);
    txtFinanceOfficer =
        box("txtFinanceOfficer", "&Finance officer:", "Patient_Data..tbHospitalInfo.FinanceOfficer", 60);
    txtClientCode = box("txtClientCode", "C&lient code:", "Patient_Data..tbHospitalInfo.ClientName", 10);
    txtEmployeeId = box("txtEmployeeId", "Administrator's &employee ID:", "Billing..tbTolvUser.EmployeeID", 10);
    txtLastName = box("txtLastName", "Administrator's las&t name:", "Password..tbPasswordMaster.LastName", 50);
    txtFirstName = box("txtFirstName", "Administrator's fi&rst name:", "Password..tbPasswordMaster.FirstName", 50);
    txtUserName = box("txtUserName", "Administrator's &user name:", "Billing..tbTolvUser.UserName", 20);
    // The two password boxes name no column, since no column holds the typed text itself; their
    // 128 is therefore not tied to a table as the widths above are.
    txtPassword = box("txtPassword", "&Password:", nullptr, 128);
    txtConfirm = box("txtConfirm", "Pass&word again:", nullptr, 128);
    lblMessage = new QLabel(fraHospital);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setStyleSheet("color: #b00020;");
    lblMessage->setWordWrap(true);
    form->addRow(lblMessage);
    cmdCreate = new QPushButton("Create the &hospital", fraHospital);
    cmdCreate->setObjectName("cmdCreate");
    form->addRow(cmdCreate);

    auto* choices = new QHBoxLayout;
    choices->addWidget(cmdDemo);
    choices->addWidget(cmdNew);
    choices->addStretch();
    choices->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblQuestion);
    layout->addLayout(choices);
    layout->addWidget(fraHospital);
    setMinimumWidth(520);

    // The question takes its answer by one key: D for the demo, N for a new hospital (Alt with either works too).
    SetKeyPreview([this](int code) {
        // D and N are answers only while the hospital's page is hidden. Once it is open the same
        // letters belong to the names being typed, so the code is handed back unchanged.
        if (!fraHospital || fraHospital->isVisible())
            return code;
        const int key = ui::UpperCaseLetter(code);
        // The key obeys the same condition as the button, so that D cannot choose the demo where
        // the button is disabled.
        if (key == 'D' && cmdDemo->isEnabled()) {
            ui::Guard([this] { ChooseDemo(); });
            return 0;
        }
        if (key == 'N') {
            ui::Guard([this] { ChooseNewHospital(); });
            return 0;
        }
        return code;
    });
    ui::Connect(cmdDemo.data(), &QPushButton::clicked, this, [this] { ChooseDemo(); });
    ui::Connect(cmdNew.data(), &QPushButton::clicked, this, [this] { ChooseNewHospital(); });
    ui::Connect(cmdCancel.data(), &QPushButton::clicked, this, [this] { Unload(); });
    ui::Connect(cmdCreate.data(), &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    // Enter moves from box to box; in the last one it creates the hospital.
    ui::Connect(txtName.data(), &QLineEdit::returnPressed, this, [this] { txtAddress->setFocus(); });
    ui::Connect(txtAddress.data(), &QLineEdit::returnPressed, this, [this] { txtFinanceOfficer->setFocus(); });
    ui::Connect(txtFinanceOfficer.data(), &QLineEdit::returnPressed, this, [this] { txtClientCode->setFocus(); });
    ui::Connect(txtClientCode.data(), &QLineEdit::returnPressed, this, [this] { txtEmployeeId->setFocus(); });
    ui::Connect(txtEmployeeId.data(), &QLineEdit::returnPressed, this, [this] { txtLastName->setFocus(); });
    ui::Connect(txtLastName.data(), &QLineEdit::returnPressed, this, [this] { txtFirstName->setFocus(); });
    ui::Connect(txtFirstName.data(), &QLineEdit::returnPressed, this, [this] { txtUserName->setFocus(); });
    ui::Connect(txtUserName.data(), &QLineEdit::returnPressed, this, [this] { txtPassword->setFocus(); });
    ui::Connect(txtPassword.data(), &QLineEdit::returnPressed, this, [this] { txtConfirm->setFocus(); });
    ui::Connect(txtConfirm.data(), &QLineEdit::returnPressed, this, [this] { cmdCreate_Click(); });
}

// Puts the window back to its starting state at each load, so that an answer from an earlier
// showing is not taken for a new one. The page is hidden before StartWithNewHospital is looked at,
// because ChooseNewHospital shows it again; in the other order the page would stay closed.
void frmFirstStart::Form_Load()
{
    Chosen = Choice::None;
    Hospital = {};
    fraHospital->setVisible(false);
    cmdDemo->setFocus();
    if (StartWithNewHospital)
        ChooseNewHospital();
}

void frmFirstStart::ChooseDemo()
{
    Chosen = Choice::Demo;
    Unload();
}

void frmFirstStart::ChooseNewHospital()
{
    fraHospital->setVisible(true);
    // Someone who came here by the button or by N may still change to the demo with its button.
    // When the caller asked for a new hospital beforehand, the demo is no longer on offer.
    cmdDemo->setEnabled(!StartWithNewHospital);
    txtName->setFocus();
}

// Gathers the boxes into a local NewHospital and asks NewHospitalRefusal about it. Hospital and
// Chosen are touched only after both checks pass, so a refused attempt leaves the results as
// Form_Load set them and the window open.
void frmFirstStart::cmdCreate_Click()
{
    localserver::NewHospital hospital;
    hospital.name = txtName->text();
    hospital.address = txtAddress->text();
    hospital.financeOfficer = txtFinanceOfficer->text();
    hospital.clientCode = txtClientCode->text();
    hospital.adminEmployeeId = txtEmployeeId->text();
    hospital.adminLastName = txtLastName->text();
    hospital.adminFirstName = txtFirstName->text();
    hospital.adminUserName = txtUserName->text();
    hospital.adminPassword = txtPassword->text();
    QString refusal = localserver::NewHospitalRefusal(hospital);
    // The repeated password is compared only when nothing else was refused, so one message is
    // shown at a time. The comparison is exact: capitals and blanks count.
    if (refusal.isEmpty() && txtConfirm->text() != txtPassword->text())
        refusal = QStringLiteral("The two passwords differ: please type the same password twice.");
    if (!refusal.isEmpty()) {
        lblMessage->setText(refusal);
        // The cursor goes to the box the refusal names, so that the administrator corrects it where it stands; the
        // passwords are typed again only when they are what was refused.
        const std::pair<const char*, QLineEdit*> boxes[] = {
            {"hospital's name", txtName},   {"address", txtAddress},        {"finance officer", txtFinanceOfficer},
            {"client code", txtClientCode}, {"employee ID", txtEmployeeId}, {"user name", txtUserName},
            {"last name", txtLastName},     {"first name", txtFirstName},
        };
        QLineEdit* named = nullptr;
        // The box is found by the wording of the refusal, in any mix of capitals, and the first
        // caption in the list that matches wins. A text containing "client code", for example,
        // leads to txtClientCode. Whoever rewords a refusal in NewHospitalRefusal must keep these
        // captions in it, or the passwords are cleared instead.
        for (const auto& [caption, box] : boxes)
            if (!named && refusal.contains(QLatin1String(caption), Qt::CaseInsensitive))
                named = box;
        if (named) {
            named->setFocus();
            named->selectAll();
        } else {
            // Reached when no caption occurs in the refusal. The text about two differing
            // passwords contains none of the eight, so it ends here: both boxes are emptied and
            // typing starts again at the first.
            txtPassword->clear();
            txtConfirm->clear();
            txtPassword->setFocus();
        }
        return;
    }
    Hospital = hospital;
    Chosen = Choice::NewHospital;
    Unload();
}

} // namespace components
