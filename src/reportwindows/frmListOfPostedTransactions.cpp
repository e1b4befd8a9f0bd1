/*
 * Serves two reports from one window, the list of posted transactions and the refund voucher,
 * chosen by the text in ReportType. Form_Load uses that text for the titles and to swap the
 * department box for the refund types, so it has to be set before the window loads. On OK the same
 * text finds a row in Rows(), whose function turns the collected inputs into a report run. Leaving
 * the department box validates the code and refills the sections through the client connection.
 */
#include "reportwindows/frmListOfPostedTransactions.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/components/Billing.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LeaveCheck.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace postedtransactions {

using reportwindows::DateText;
using reportwindows::ReportRun;

// Each entry starts with its one-letter code, followed by " - " and the description. The refund
// voucher row cuts the entry at fixed positions, so a new entry must keep a single letter in front
// and its description after the dash.
const QStringList& RefundTypes()
{
    static const QStringList types = {
        "A - Excess of Hospital Payment",
        "B - Excess of Medicare Payment",
        "C - Excess of Professional Fee Payment",
        "E - Payment to Vorn Lithotripter, Inc.",
        "F - Payment for Doctors' Materials & Supplies",
        "G - Payment for Doctors' Medicines",
        "H - Payment for Special Procedures",
        "I -  Professional Fee to Hospital Fee Payment",
        "J -  Professional Fee",
    };
    return types;
}

// The department goes through db::Quote because it is whatever the user typed, and it becomes part
// of the statement text.
QString SectionsStatement(const QString& department)
{
    return "Billing..sp_TOLV_LoadSections " + db::Quote(department);
}

// Each row pairs a report title with a function that builds its run, and cmdOptions_Click looks
// the title up through FindRow. The rows leave the caption out, as it is filled in afterwards from
// ReportType.
const QList<reportwindows::ReportRow<Inputs>>& Rows()
{
    static const QList<reportwindows::ReportRow<Inputs>> rows = {
        {"LIST OF POSTED TRANSACTIONS",
         [](const Inputs& in) {
             // Only the first character of the section name is passed; with the blank entry
             // chosen, or no sections loaded yet, the parameter is empty.
             return ReportRun{.file = "\\PostedTransactions.rpt",
                              .parameters = {DateText(in.from), DateText(in.to), in.department.trimmed(),
                                             in.user.trimmed(), in.patientType, ModTOLV::HospitalAddress,
                                             in.section.left(1)},
                              .exportOffer = reportwindows::ExportOffer::KrvOnly,
                              .closesWindow = true};
         }},
        {"REFUND VOUCHER",
         [](const Inputs& in) {
             // Splits the chosen refund type into letter and description: "J -  Professional Fee"
             // gives "J" from left(1), and mid(3) followed by trimming gives "Professional Fee".
             // Trimming absorbs both the single and the double space after the dash.
             return ReportRun{.file = "\\RefundVoucherSummary.rpt",
                              .parameters = {DateText(in.from), DateText(in.to), in.user.trimmed(), in.patientType,
                                             in.refundType.left(1), in.refundType.mid(3).trimmed()},
                              .exportOffer = reportwindows::ExportOffer::KrvOnly};
         }},
    };
    return rows;
}

} // namespace postedtransactions

void frmListOfPostedTransactions::BuildControls()
{
    SetCaption(QStringLiteral("List of Posted Transactions"));
    SetEnterMovesNext(true);
    SetEscCloses(true);
    SetKeyPreview(lookup::UpperNoApostrophe);
    auto* layout = new QVBoxLayout(this);
    lblSTitle = new QLabel(this);
    lblTitle = new QLabel(this);
    reportwindows::AddTitle(layout, lblTitle, lblSTitle);

    auto* grid = new QGridLayout;
    dtpReportDate.Add(0, new ui::DatePicker(this));
    dtpReportDate.Add(1, new ui::DatePicker(this));
    auto* period = new QHBoxLayout;
    period->addWidget(dtpReportDate[0]);
    period->addWidget(new QLabel(QStringLiteral("to"), this));
    period->addWidget(dtpReportDate[1]);
    period->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Report Period"), this), 0, 0);
    grid->addLayout(period, 0, 1);
    lblDepartment = new QLabel(QStringLiteral("Department"), this);
    txtRevenueID = new QLineEdit(this);
    // Shown for refund vouchers in the department box's place.
    cmbRefundType = new QComboBox(this);
    // The list is filled even when the window is opened for posted transactions. The hidden box
    // then still has a current text, which that report's row does not use.
    cmbRefundType->addItems(postedtransactions::RefundTypes());
    cmbRefundType->hide();
    auto* department = new QHBoxLayout;
    department->addWidget(txtRevenueID);
    department->addWidget(cmbRefundType, 1);
    grid->addWidget(lblDepartment, 1, 0);
    grid->addLayout(department, 1, 1);
    cboSection = new QComboBox(this);
    grid->addWidget(new QLabel(QStringLiteral("Section"), this), 2, 0);
    grid->addWidget(cboSection, 2, 1);
    layout->addLayout(grid);

    auto* user = new QGroupBox(QStringLiteral("User"), this);
    auto* users = new QHBoxLayout(user);
    optOption.Add(0, new QRadioButton(QStringLiteral("All"), user));
    optOption.Add(1, new QRadioButton(QStringLiteral("Specific"), user));
    txtUserID = new QLineEdit(user);
    users->addWidget(optOption[0]);
    users->addWidget(optOption[1]);
    users->addWidget(txtUserID);
    // Presets All users. The user box is disabled by hand on the next line, since setChecked does
    // not raise the clicked signal that the handlers below wait for.
    optOption[0]->setChecked(true);
    txtUserID->setEnabled(false);
    layout->addWidget(user);

    auto* patientType = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto* types = new QHBoxLayout(patientType);
    const QStringList captions = {"In Patient", "Out Patient", "All Patients"};
    for (int i = 0; i < 3; ++i) {
        OptPatientType.Add(i, new QRadioButton(captions[i], patientType));
        types->addWidget(OptPatientType[i]);
    }
    types->addStretch(1);
    OptPatientType[0]->setChecked(true);
    layout->addWidget(patientType);

    ui::AddOkCancel(layout, cmdOptions, [this](int index) { cmdOptions_Click(index); });

    // The department is checked with the billing component, but the focus may always leave: a refused
    // code stays as typed, and the sections are loaded for whatever the box holds.
    ui::SetLeaveCheck(txtRevenueID, [this] {
        components::clsRevenueCode& revenue = session::Billing().clsRevenueCode();
        // Validation is given the box itself, and RevenueID is read only after it succeeds, so the
        // box then shows the trimmed ID in place of the typed code.
        if (revenue.ValidateRevenue(txtRevenueID))
            txtRevenueID->setText(revenue.RevenueID.trimmed());
        LoadSections();
        return true;
    });
    // Going back to All also empties the user box, so the report gets an empty user and not a name
    // left over from "Specific".
    ui::Connect(optOption[0], &QRadioButton::clicked, this, [this] {
        txtUserID->clear();
        txtUserID->setEnabled(false);
    });
    ui::Connect(optOption[1], &QRadioButton::clicked, this, [this] {
        txtUserID->setEnabled(true);
        txtUserID->setFocus();
    });
}

// Prepares the window for the report named in ReportType. Both dates start on the business day,
// which need not be today's calendar date, and the title labels take the text as the caller wrote
// it.
void frmListOfPostedTransactions::Form_Load()
{
    const QDate business = reportwindows::BusinessDay();
    for (int i : {0, 1}) {
        // The business day is the latest date either picker accepts, and it is also the starting
        // value, so the period begins as that single day.
        dtpReportDate[i]->SetMaxDate(business);
        dtpReportDate[i]->SetValue(business);
    }
    lblSTitle->setText(ReportType);
    lblTitle->setText(ReportType);
    // The comparison ignores case. For any other title the department box stays and the refund
    // types remain hidden.
    if (ReportType.toUpper() == "REFUND VOUCHER") {
        cmbRefundType->show();
        cmbRefundType->setCurrentIndex(0);
        txtRevenueID->hide();
    }
}

// Refills the section list for the department now in the box. It runs each time that box is left,
// so an earlier department's sections are dropped first.
void frmListOfPostedTransactions::LoadSections()
{
    cboSection->clear();
    // The blank entry comes first and so becomes the current one, which means no section is chosen
    // until the user picks one. It is there even when the query returns no rows.
    cboSection->addItem(QString());
    db::Recordset rs = session::OpenClient(postedtransactions::SectionsStatement(txtRevenueID->text()));
    for (; !rs.Eof(); rs.MoveNext())
        cboSection->addItem(rs.Fields("SectionName").Text());
}

void frmListOfPostedTransactions::cmdOptions_Click(int index)
{
    if (index == 1) {
        Unload();
        return;
    }
    const auto* row = reportwindows::FindRow(postedtransactions::Rows(), ReportType);
    // A title without a row ends the click here: nothing is printed and the window stays open.
    if (!row)
        return;
    // One of the three buttons is checked from BuildControls on, so the letter comes from the
    // first three cases; the last "O" covers only the state in which none is.
    const QString patientType = OptPatientType[0]->isChecked()   ? "I"
                                : OptPatientType[1]->isChecked() ? "O"
                                : OptPatientType[2]->isChecked() ? "A"
                                                                 : "O";
    // The inputs are collected in full for either report, and the row's function takes what it
    // needs. The refund voucher, for instance, uses neither the department nor the section.
    reportwindows::ReportRun run = row->build({.from = dtpReportDate[0]->Value(),
                                               .to = dtpReportDate[1]->Value(),
                                               .department = txtRevenueID->text(),
                                               .section = cboSection->currentText(),
                                               .user = txtUserID->text(),
                                               .patientType = patientType,
                                               .refundType = cmbRefundType->currentText()});
    // Set after build, because the run that build returns carries no caption. The report is
    // therefore titled with ReportType exactly as the caller gave it.
    run.caption = ReportType;
    reportwindows::RunReport(*this, run);
}
