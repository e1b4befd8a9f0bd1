/*
 * Collects the choices for a company statement or transmittal summary and turns them into a
 * report. BuildControls adds its own boxes to the shared layout, and Form_Load shows or hides them
 * by client code and ReportType, which must therefore be set before the window loads. Print copies
 * the boxes and global settings into one CompanyStatementInputs, and CompanyStatementFor derives
 * from it the report file, values, subreport and caption. The kind is compared in upper case
 * throughout.
 */
#include "statements/frmStatementOfAccounts.h"

#include "core/ModTOLV.h"
#include "core/ReportOutput.h"
#include "core/Session.h"
#include "core/frmMain.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveCheck.h"
#include "statements/CompanyAccountBoxes.h"
#include "statements/CompanyStatements.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void frmStatementOfAccounts::BuildControls()
{
    const Parts parts = BuildShared(QStringLiteral("Statement of Accounts"), QStringLiteral("Report Date"));
    QVBoxLayout* layout = parts.window;
    chkKestal = new QCheckBox(QStringLiteral("Kestal Foundation Format"), Frame2);
    chkKestalDetails = new QCheckBox(QStringLiteral("Detailed"), Frame2);
    parts.options->addWidget(chkKestal, 4, 0, 1, 2);
    parts.options->addWidget(chkKestalDetails, 4, 2);
    QGridLayout* dates = parts.period;
    chkCutOff = new QCheckBox(QStringLiteral("W/ Cut-off Date"), Frame1);
    chkQWTFormat = new QCheckBox(QStringLiteral("QWT Format"), Frame1);
    chkSDSummary = new QCheckBox(QStringLiteral("Summarized Salary Deductions"), Frame1);
    dates->addWidget(chkCutOff, 2, 0, 1, 2);
    dates->addWidget(chkQWTFormat, 3, 0, 1, 2);
    dates->addWidget(chkSDSummary, 4, 0, 1, 2);

    Frame3 = new QGroupBox(QStringLiteral("User"), this);
    auto* users = new QGridLayout(Frame3);
    // Qt makes radio buttons with the same parent exclusive, so this pair under Frame3 switches
    // independently of buttons that have another parent.
    optUserOption.Add(0, new QRadioButton(QStringLiteral("All"), Frame3));
    optUserOption.Add(1, new QRadioButton(QStringLiteral("Specific"), Frame3));
    txtUserID.Add(0, new QLineEdit(Frame3));
    txtUserID.Add(1, new QLineEdit(Frame3));
    txtUserID[1]->setReadOnly(true);
    cmdUser = new QPushButton(QStringLiteral("..."), Frame3);
    cmdUser->setFixedWidth(30);
    users->addWidget(optUserOption[0], 0, 0);
    users->addWidget(optUserOption[1], 0, 1);
    users->addWidget(txtUserID[0], 1, 0);
    users->addWidget(cmdUser, 1, 1);
    users->addWidget(txtUserID[1], 1, 2);
    users->setColumnStretch(2, 1);
    layout->addWidget(Frame3);

    AddButtons(layout);

    // Initial states of the design.
    chkKestal->hide();
    chkKestalDetails->hide();
    chkQWTFormat->hide();
    chkSDSummary->hide();
    Frame3->hide();
    // The handlers are connected further down, so this check runs none of them; that is why the
    // user boxes are disabled by hand here.
    optUserOption[0]->setChecked(true);
    txtUserID[0]->setEnabled(false);
    txtUserID[1]->setEnabled(false);
    cmdUser->setEnabled(false);

    // Cut-off and summarized deductions exclude each other: ticking one clears the other. The
    // clearing fires toggled(false), which the other handler ignores, so the two do not chase each
    // other, and both may be off.
    ui::Connect(chkCutOff, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkSDSummary->setChecked(false);
    });
    ui::Connect(chkSDSummary, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkCutOff->setChecked(false);
    });
    ui::Connect(chkKestal, &QCheckBox::toggled, this, [this](bool on) { chkKestalDetails->setVisible(on); });
    // toggled also fires when the button loses its check, hence the test of "on" in the radio
    // handlers; the work belongs to the button that was just chosen.
    ui::Connect(optOption[0], &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        txtAccount[0]->setEnabled(false);
        cmdFind->setEnabled(false);
    });
    ui::Connect(optOption[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            UseSpecificAccount();
    });
    ui::Connect(optUserOption[0], &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        txtUserID[0]->setEnabled(false);
        cmdUser->setEnabled(false);
    });
    ui::Connect(optUserOption[1], &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        // Enabled before setFocus, since a disabled Qt widget does not take the focus.
        txtUserID[0]->setEnabled(true);
        cmdUser->setEnabled(true);
        txtUserID[0]->setFocus();
    });
    ui::SetLeaveCheck(txtUserID[0], [this] { return UserCheck(); });
    // "Specific" taking the focus makes the code box usable, as choosing it does.
    statements::OnFocusIn(optOption[1], [this] { UseSpecificAccount(); });
}

// Reached both by choosing "Specific" and by its taking the focus, so it may run twice in a row;
// repeating it changes nothing. The enabling has to precede setFocus.
void frmStatementOfAccounts::UseSpecificAccount()
{
    txtAccount[0]->setEnabled(true);
    cmdFind->setEnabled(true);
    txtAccount[0]->setFocus();
}

void frmStatementOfAccounts::Form_Load()
{
    LoadShared();
    if (ModTOLV::ClientCode == u"KRV")
        chkKestal->show();
    if (ModTOLV::ClientCode == u"QWT") {
        chkSDSummary->show();
        chkQWTFormat->show();
        chkQWTFormat->setChecked(true);
        // Not final for every kind: with "I", "O" or "A" the block at the end ticks the cut-off
        // again. With "C", for example, it stays off and hidden.
        chkCutOff->setChecked(false);
    }
    const QString kind = ReportType.toUpper();
    // Whole kinds are matched: "Endorsement Detailed" shows the user frame, while "Endorsement IN
    // PATIENT" does not, so "All" stays chosen there and the user filter stays empty.
    if (kind == u"ENDORSEMENT" || kind == u"ENDORSEMENT DETAILED") {
        lblTitle->setText(ReportType);
        lblSTitle->setText(ReportType);
        Frame3->show();
        chkQWTFormat->hide();
        chkSDSummary->hide();
    }
    if (kind == u"I" || kind == u"O" || kind == u"A") {
        chkCutOff->show();
        // Through the toggled handler this also clears the summarized deductions box if it was
        // ticked.
        chkCutOff->setChecked(true);
    } else {
        chkCutOff->hide();
    }
}

// Looks up the typed code and puts the user's name in the second box. A code without a row brings
// a message and returns false, leaving the name box as it was. The recordset is closed on both
// paths, before the message appears.
bool frmStatementOfAccounts::UserCheck()
{
    const QString code = txtUserID[0]->text().trimmed();
    db::Recordset rs = session::Connection().OpenRecordset(statements::UserNameQuery(code), db::CursorType::Dynamic,
                                                           db::LockType::Optimistic);
    if (rs.Eof()) {
        rs.Close();
        ui::MsgBox(QStringLiteral("Invalid User Code entered."), ui::vbCritical);
        return false;
    }
    txtUserID[1]->setText(lang::ToText(rs["UserName"]).trimmed());
    rs.Close();
    return true;
}

void frmStatementOfAccounts::Print()
{
    ui::Hourglass busy;
    const QString kind = ReportType.toUpper();
    statements::CompanyStatementInputs in;
    in.reportType = ReportType;
    in.accountCode = txtAccount[0]->text().trimmed();
    in.beginDate = statements::PeriodText(dtpBeginningDate);
    in.endDate = statements::PeriodText(dtpEndingDate);
    in.certifierName = txtCollector[1]->text();
    in.certifiedByTitle = CertifiedByTitle();
    // An empty filter stands for all users; with "Specific" chosen, " 12 " is passed as "12".
    in.userFilter = optUserOption[0]->isChecked() ? QString() : txtUserID[0]->text().trimmed();
    // Filled by position with five booleans, so the order must follow the members of the format
    // structure; two swapped entries would still compile.
    in.format = {chkQWTFormat->isChecked(), chkSDSummary->isChecked(), chkCutOff->isChecked(), chkKestal->isChecked(),
                 chkKestalDetails->isChecked()};
    in.employeeName = session::User().employeename();
    in.hospitalName = ModTOLV::HospitalName;
    in.hospitalAddress = ModTOLV::HospitalAddress;

    // Has to come before the collection head is copied into the inputs below. Other kinds copy
    // whatever ModTOLV already holds.
    if (statements::KindLoadsCollectionHead(kind))
        ModTOLV::LoadCollectionHead();
    // Runs ahead of Prepare, with the same period and account as the inputs, so that the report is
    // not prepared before the recompute.
    if (statements::KindRecomputesTheAging(kind))
        session::Connection().Execute(statements::AgingRecomputeStatement(in.beginDate, in.endDate, in.accountCode));
    if (statements::KindReadsCompany(kind))
        in.company = statements::ReadCompanyData(in.accountCode);
    in.collectionHead = ModTOLV::CollectionHead;
    in.headName = ModTOLV::HeadName;

    const statements::CompanyStatement statement = statements::CompanyStatementFor(in);
    // No file means there is no report for these inputs: the method ends without a message and the
    // window stays open.
    if (statement.file.isEmpty())
        return;
    const QString path = ModTOLV::ReportsFolder + "\\" + statement.file;
    const reportoutput::PreparedReport prepared = reportoutput::Prepare(path, statement.values);
    // The subreport receives the same values as the main report and must be prepared before
    // anything is exported or shown.
    if (!statement.subreport.isEmpty())
        reportoutput::PrepareSubreport(prepared, statement.subreport, statement.values);
    // The boxes have been read by now; what follows works on local values, so the window can go
    // before the report appears.
    if (statements::IsEndorsementKind(kind))
        Unload();
    // Released before the export offer as well as the report, so the user does not answer under a
    // busy cursor.
    busy.Release();
    reportoutput::OfferExport(prepared, path);
    reportoutput::Show(prepared, {.caption = statement.caption});
}
