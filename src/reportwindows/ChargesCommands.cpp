#include "reportwindows/ChargesCommands.h"

#include "core/IncomeReportKind.h"
#include "core/Openers.h"
#include "platform/ui/WindowOpener.h"
#include "reportwindows/ReportFrame.h"
#include "reportwindows/frmListOfLumpsumPayments.h"
#include "reportwindows/frmListOfPostedTransactions.h"
#include "reportwindows/frmOPDCharges.h"
#include "reportwindows/frmRefund.h"
#include "reportwindows/frmRepPeriod.h"
#include "reportwindows/frmSummaryOfPatientsDiagnosis.h"
#include "reportwindows/frmTransactionReport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace reportwindows {

namespace {

void titles(frmOPDCharges& w, const QString& title)
{
    w.lblSTitle->setText(title);
    w.lblTitle->setText(title);
}

void dailyCharges(frmOPDCharges& w)
{
    w.fraPatientType->show();
    titles(w, QStringLiteral("Daily Charges"));
}

// Checking By BusinessClass runs its click (company emptied, class enabled, New Format checked), then it
// stays locked; New Format is hidden but stays checked.
void detailedReceivables(frmOPDCharges& w)
{
    w.fraPatientType->hide();
    titles(w, QStringLiteral("Account Receivable Report - Detailed"));
    w.chkBC->setChecked(true);
    w.chkBC->setEnabled(false);
    w.chkNewFormat->hide();
}

// The business-class row and By BusinessClass go; the certifier's row takes the class row's place; the
// shortened options frame cuts off the patient type and New Format; the window is 3150 twips high.
void accountStatus(frmOPDCharges& w)
{
    for (QWidget* gone :
         {static_cast<QWidget*>(w.txtAccount[3]), static_cast<QWidget*>(w.txtAccount[2]),
          static_cast<QWidget*>(w.cmdBC), static_cast<QWidget*>(w.Lable1[2]), static_cast<QWidget*>(w.chkBC)})
        gone->hide();
    w.fraPatientType->hide();
    w.chkNewFormat->hide();
    titles(w, QStringLiteral("Out-Patient Account Status"));
    // The layout takes the rows left first, so that the window may shrink to the height given.
    w.layout()->activate();
    w.resize(w.width(), 3150 / 15);
}

void openCharges(const QString& reportType, const std::function<void(frmOPDCharges&)>& dress,
                 const QString& caption = {})
{
    ui::OpenReportWindow<frmOPDCharges>(frmOPDCharges::Default(), reportType, {.caption = caption}, dress);
}

void openPosted(const QString& reportType, const openers::Request& r = {})
{
    ui::OpenReportWindow<frmListOfPostedTransactions>(frmListOfPostedTransactions::Default(), reportType,
                                                      {.caption = r.caption});
}

// The income window of a kind: the main window's kinds modeless, the additional-reports window's kind "4"
// modal with its scope frame shown.
void openIncome(const QString& kind, ui::ShowMode mode, const openers::Request& r = {})
{
    ModTOLV::IncomeReportKind = kind;
    frmRepPeriod& w = frmRepPeriod::Default();
    ui::OpenReportWindow<frmRepPeriod>(w, w.ReportType, {.mode = mode, .caption = r.caption},
                                       [&](frmRepPeriod& window) {
                                           if (kind == "4")
                                               window.Frame1->show();
                                       });
}

// A window with no report type of its own, loaded anew and shown modal.
template <class Window>
void openPlain(const openers::Request& r = {})
{
    ui::OpenWindow(Window::Default(), {.caption = r.caption});
}

} // namespace

void RegisterChargesCommands()
{
    openers::RegisterCommand("mnuOPDCharges", [] { openCharges("CHARGES", dailyCharges); });
    openers::RegisterCommand("mnuARVer1Detailed",
                             [] { openCharges("ACCOUNT RECEIVABLE REPORT - DETAILED", detailedReceivables); });
    openers::RegisterCommand("mnuOutPatientAccountStatus",
                             [] { openCharges("Out-Patient Account Status", accountStatus); });
    openers::RegisterCommand("mnuRefund", [] { openPlain<frmRefund>(); });
    openers::RegisterCommand("mnuTransaction", [] { openPlain<frmTransactionReport>(); });
    openers::RegisterCommand("mnuListOfPostedTransactions", [] { openPosted("List of Posted Transactions"); });
    openers::RegisterCommand("mnuRefundVoucher", [] { openPosted("Refund Voucher"); });
    openers::RegisterCommand("mnuIncomeInDetailed", [] { openIncome("1", ui::Modeless); });
    openers::RegisterCommand("mnuIncomeInSummary", [] { openIncome("2", ui::Modeless); });
    openers::RegisterCommand("mnuIncomeOutSummary", [] { openIncome("3", ui::Modeless); });

    // By window name, for the additional-reports window: the form type is the report type (the income
    // kind for the income window).
    openers::RegisterCommand("frmOPDCharges",
                             [](const openers::Request& r) { openCharges(r.formType, {}, r.caption); });
    openers::RegisterCommand("frmListOfPostedTransactions",
                             [](const openers::Request& r) { openPosted(r.formType, r); });
    openers::RegisterCommand("frmRepPeriod", [](const openers::Request& r) { openIncome(r.formType, ui::Modal, r); });
    openers::RegisterCommand("frmRefund", [](const openers::Request& r) { openPlain<frmRefund>(r); });
    openers::RegisterCommand("frmTransactionReport",
                             [](const openers::Request& r) { openPlain<frmTransactionReport>(r); });
    openers::RegisterCommand("frmListOfLumpsumPayments",
                             [](const openers::Request& r) { openPlain<frmListOfLumpsumPayments>(r); });
    openers::RegisterCommand("frmSummaryOfPatientsDiagnosis",
                             [](const openers::Request& r) { openPlain<frmSummaryOfPatientsDiagnosis>(r); });
}

} // namespace reportwindows
