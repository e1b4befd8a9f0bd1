/*
 * Takes back a posted referral document by its number, with the number test and the SQL texts that
 * this needs. BuildControls must run before Form_Load, which fills the pickers, the heading and
 * the option boxes from ReportType, so the opener has to set ReportType before the window loads.
 * Typing tests the number at once. OK asks for confirmation, tests the number again, then locks,
 * looks up and changes the document in one transaction. The typing test and OK both report through
 * lblStatus.
 */
#include "doctors/frmReportDocNumRevoke.h"

#include "core/Session.h"
#include "doctors/ReferralPosting.h"
#include "doctors/frmReportPeriodDocReferral.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/documents/CashierDocuments.h"
#include "platform/lang/Clock.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace doctors {

// Two tests are needed because each part of the pattern is optional: "." alone, or a bare sign,
// fits the pattern but holds no digit and is refused by the digit test. Empty or blank text is
// refused too.
bool DocNumIsNumber(const QString& text)
{
    // Commas count only as full groups of three after one to three digits: "1,234.50", "-.5" and
    // "5." pass, while "12,34" and "1234,567" fail. The object is static so that the pattern is
    // built once and not at each keystroke.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\s*(\\d{1,3}(,\\d{3})+|\\d+)?(\\.\\d*)?\\s*$"));
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed.contains(QRegularExpression(QStringLiteral("\\d"))) &&
           number.match(text).hasMatch();
}

// The header row stays in the table with status C; only the lines are removed, by
// RevokeLinesStatement. The two statements belong in one transaction, as cmdOK_Click runs them.
QString RevokeHeaderStatement(const QString& docNum)
{
    return QStringLiteral("UPDATE Billing..TbDoctorsReferralHeader SET Status = 'C'  where DocNum = ") +
           db::Quote(docNum);
}

// Deletes every line under the number without looking at the header, so the caller must first make
// sure that the document is posted.
QString RevokeLinesStatement(const QString& docNum)
{
    return QStringLiteral("DELETE from Billing..TbDoctorsReferral where DocNum = ") + db::Quote(docNum);
}

} // namespace doctors

void frmReportDocNumRevoke::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    // Emptied first so that indexes 0 and 1 mean the labels made in this build.
    label2.clear();
    for (int i = 0; i < 2; ++i) {
        label2.append(new QLabel(this));
        label2[i]->setObjectName(QStringLiteral("label2(%1)").arg(i));
    }
    layout->addWidget(label2[0]);
    label2[1]->hide();
    // The period, the payment date, the report kind and the calendar of the report-window family lie out of
    // the user's reach in this use.
    auto* hidden = new QWidget(this);
    auto* hiddenLayout = new QGridLayout(hidden);
    doctors::AddPeriodPickers(*hiddenLayout, hidden, dtpPeriod);
    dtpPaymentDate = new ui::DatePicker(hidden);
    dtpPaymentDate->setObjectName(QStringLiteral("dtpPaymentDate"));
    hiddenLayout->addWidget(dtpPaymentDate, 2, 1);
    MonthView1 = new QCalendarWidget(hidden);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->hide();
    fraRentals = new QGroupBox(QStringLiteral("Report Type"), hidden);
    fraRentals->setObjectName(QStringLiteral("fraRentals"));
    auto* kinds = new QHBoxLayout(fraRentals);
    optSummary = new QRadioButton(QStringLiteral("Summary"), fraRentals);
    optDetailed = new QRadioButton(QStringLiteral("Detailed"), fraRentals);
    optSummary->setChecked(true);
    kinds->addWidget(optSummary);
    kinds->addWidget(optDetailed);
    fraRentals->hide();
    hiddenLayout->addWidget(fraRentals, 3, 0, 1, 2);
    chkCutOff = new QCheckBox(QStringLiteral("W/ Cut-off Date"), hidden);
    chkCutOff->setObjectName(QStringLiteral("chkCutOff"));
    chkPayment = new QCheckBox(QStringLiteral("Exclude Payment"), hidden);
    chkPayment->setObjectName(QStringLiteral("chkPayment"));
    hiddenLayout->addWidget(chkCutOff, 4, 0);
    hiddenLayout->addWidget(chkPayment, 4, 1);
    layout->addWidget(hidden);

    frmDocNum = new QGroupBox(QStringLiteral("Document Number Entry"), this);
    frmDocNum->setObjectName(QStringLiteral("frmDocNum"));
    auto* entry = new QHBoxLayout(frmDocNum);
    lblDocNum = new QLabel(QStringLiteral("Document Number:"), frmDocNum);
    txtDocNum = new QLineEdit(frmDocNum);
    txtDocNum->setObjectName(QStringLiteral("txtDocNum"));
    ui::NoColumn(txtDocNum); // the number revoked, found by what is typed
    lblStatus = new QLabel(frmDocNum);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setStyleSheet(QStringLiteral("color: blue"));
    entry->addWidget(lblDocNum);
    entry->addWidget(txtDocNum, 1);
    entry->addWidget(lblStatus);
    layout->addWidget(frmDocNum);

    cmdPostTrans = new QPushButton(QStringLiteral("Post Transaction "), this);
    cmdPostTrans->setObjectName(QStringLiteral("cmdPostTrans"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    ui::AddButtonRow(layout, {cmdPostTrans, cmdOK, cmdCancel});
    lblStatus->hide();

    // An empty box fails the number test as well, so clearing it shows the message. Typing a valid
    // number also clears away the result of an earlier OK.
    ui::Connect(txtDocNum, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (doctors::DocNumIsNumber(text)) {
            lblStatus->hide();
        } else {
            lblStatus->setText(QStringLiteral("Invalid Character!"));
            lblStatus->show();
        }
    });
    // The two boxes exclude each other. Unchecking chkPayment before hiding it lets its own
    // handler run, which puts the payment date away as well.
    ui::Connect(chkCutOff, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkPayment->setChecked(false);
        chkPayment->setVisible(!on);
    });
    ui::Connect(chkPayment, &QCheckBox::toggled, this, [this](bool on) {
        dtpPaymentDate->setVisible(on);
        chkCutOff->setVisible(!on);
    });
    // The dates are read when the button is clicked, not when it is connected, so the period
    // posted is the one then in the pickers.
    ui::Connect(cmdPostTrans, &QPushButton::clicked, this,
                [this] { doctors::PostReferralPeriod(dtpPeriod[0]->Value(), dtpPeriod[1]->Value()); });
    ui::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::Connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmReportDocNumRevoke::Form_Load()
{
    for (ui::DatePicker* picker : {dtpPeriod[0].data(), dtpPeriod[1].data(), dtpPaymentDate.data()})
        picker->SetValue(lang::Date());
    dtpPaymentDate->hide();
    for (QLabel* label : label2)
        label->setText(ReportType);
    cmdPostTrans->hide();
    // These headings start with the cut-off box checked and without the payment box. They are
    // compared exactly, capitals and spaces included, so a heading worded differently in the
    // opener falls to the other case.
    static const QStringList withCutOff{
        QStringLiteral("Receivable Discharges"), QStringLiteral("Overall Statement of Accounts"),
        QStringLiteral("Receivable Discharges Summary"), QStringLiteral("Personal Accounts ( 5,000.00 Up)"),
        QStringLiteral("Medicare Balances Report")};
    const bool cutOff = withCutOff.contains(ReportType);
    // Setting a box to the state it already has raises no toggled signal, so the visibility of
    // both boxes is set by hand below rather than left to the handlers.
    chkCutOff->setChecked(cutOff);
    chkCutOff->setVisible(cutOff);
    if (cutOff) {
        chkPayment->setChecked(false);
        chkPayment->hide();
    } else {
        chkPayment->show();
    }
}

// Leaves without touching the database when the heading is another one, the user declines or the
// number fails the test; after that the outcome depends on the transaction.
void frmReportDocNumRevoke::cmdOK_Click()
{
    ui::Hourglass busy;
    // The heading doubles as the switch for this action. Capitals do not matter here, but any
    // other wording makes OK do nothing.
    if (ReportType.toUpper() != QLatin1String("REVOKE DOCTOR NUM"))
        return;
    // Read once, so that the number confirmed, the number changed and the number reported are the
    // same text.
    const QString number = txtDocNum->text();
    if (ui::MsgBox(QStringLiteral("Do you really want to revoke Document Number:") + number,
                   ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    if (!doctors::DocNumIsNumber(number)) {
        lblStatus->setText(QStringLiteral("Unable to Process Character!"));
        lblStatus->show();
        return;
    }
    // Set inside the transaction and read after it, to tell a revoked document from one that was
    // not posted.
    bool posted = false;
    // The posted header is locked while it is read; the header and its lines change together or not at all.
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        // Assigning DocNum to itself changes no data, but as an update it takes a write lock on
        // the header that lasts until the transaction ends. It must come before the SELECT, or
        // another workstation could change the header between the check and the revocation.
        connection.Execute(QStringLiteral("UPDATE Billing..TbDoctorsReferralHeader SET DocNum = DocNum where DocNum "
                                          "= ") +
                           db::Quote(number));
        // arg fills in the posted condition before the number is appended, so a percent sign in
        // the number could not be taken for a placeholder.
        db::Recordset header = connection.OpenRecordset(
            QStringLiteral("SELECT DocNum FROM Billing..TbDoctorsReferralHeader WHERE %1 AND DocNum = ")
                    .arg(documents::ReferralPostedSql(QString())) +
                db::Quote(number),
            db::CursorType::Static);
        posted = !header.Eof();
        header.Close();
        // Leaves only the callback, before either change; the message after the transaction then
        // says that there was nothing to revoke.
        if (!posted)
            return;
        connection.Execute(doctors::RevokeHeaderStatement(number));
        connection.Execute(doctors::RevokeLinesStatement(number));
    });
    // When the save did not go through, no outcome is written, since neither message would be
    // true.
    if (!saved)
        return;
    lblStatus->setText(posted ? QStringLiteral("Document Number: ") + number + QStringLiteral(" Revoked.")
                              : QStringLiteral("Document Number: ") + number +
                                    QStringLiteral(" has no posting to revoke."));
    lblStatus->show();
}
