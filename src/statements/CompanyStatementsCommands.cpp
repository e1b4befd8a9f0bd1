/*
 * Binds menu item names to commands that open one of two statement windows modally. Eight items
 * share one window and differ in the report type text bound to them, while a ninth opens the other
 * window and passes no type. A request made under the first window's own name brings its form type
 * along, which is then used as the report type.
 */
#include "statements/CompanyStatementsCommands.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "platform/ui/WindowOpener.h"
#include "statements/frmStatementOfAccounts.h"
#include "statements/frmStatementOfAccountsVrelFormat.h"

#include <QGroupBox>

namespace statements {

void OpenStatementOfAccounts(const QString& reportType)
{
    // The set-up callback borrows reportType by reference, so it may run only while this call is
    // still active.
    ui::OpenReportWindow<frmStatementOfAccounts>(frmStatementOfAccounts::Default(), reportType, ui::Modal,
                                                 [&reportType](frmStatementOfAccounts& window) {
                                                     // The prefix test catches both "Endorsement" and
                                                     // "Endorsement Detailed"; for a kind such as "I" or
                                                     // "D" this callback leaves the two frames as they
                                                     // were.
                                                     if (reportType.startsWith(QStringLiteral("Endorsement"))) {
                                                         window.Frame3->setVisible(true);
                                                         window.Frame2->setVisible(false);
                                                     }
                                                 });
}

void RegisterCompanyStatementCommands()
{
    const std::pair<const char*, const char*> kinds[] = {
        {"mnuInPatientSOA", "I"},
        {"mnuOutPatientSOA", "O"},
        {"mnuAllSOA", "A"},
        {"mnuAgingbyCompany", "C"},
        {"mnuAgingbyCompanyWithInvoice", "D"},
        {"mnuAgingbyCompanyOPDInvoice", "E"},
        {"mnuEndorsementSummary", "Endorsement"},
        {"mnuTransDetailed", "Endorsement Detailed"},
    };
    for (const auto& [item, kind] : kinds) {
        const QString reportType = QString::fromLatin1(kind);
        // The command keeps its own copy of reportType, because it runs long after the loop
        // variable has gone.
        openers::RegisterCommand(QString::fromLatin1(item), [reportType] { OpenStatementOfAccounts(reportType); });
    }
    openers::RegisterCommand(QStringLiteral("mnuSOAVrelFormat"),
                             [] { frmStatementOfAccountsVrelFormat::Default().Show(ui::Modal); });
    // The additional-reports window's transmittal items name their kind in the form type.
    openers::RegisterCommand(QStringLiteral("frmStatementOfAccounts"),
                             [](const openers::Request& request) { OpenStatementOfAccounts(request.formType); });
}

} // namespace statements
