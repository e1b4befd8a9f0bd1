/*
 * Joins out-patient charges to an in-patient stay's bill and takes them off again, from two menu
 * commands of the ledger. Both commands first refuse an out-patient stay, then ask the database
 * whether the stay is consolidated already. Consolidating is handed to another window through its
 * command name; undoing is done here, in one transaction that first checks for invoiced lines and
 * afterwards for the partition shares.
 */
#include "ledger/LedgerConsolidation.h"

#include "core/Openers.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/receivable/LineMeaning.h"
#include "platform/receivable/PartitionShares.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"

namespace ledger {

QString CheckIfConsolidatedStatement(const QString& admissionNumber)
{
    return QStringLiteral("Billing..sp_Billing_CheckIfConsolidated ") + db::Quote(admissionNumber);
}

// Finds one invoice number on a consolidation line that links the stay with one of its out-patient
// visits, whichever of IDNum and RefNum holds which. A null or all-blank number counts as not
// invoiced. The stay arrives already quoted, while the revenue code gets its quotes in the text.
// The three values go into one arg call, so a percent sign inside one of them is not taken for a
// placeholder.
QString InvoicedConsolidationStatement(const QString& admissionNumber)
{
    const QString stay = db::Quote(admissionNumber);
    const QString visits = QStringLiteral("(SELECT IDNum FROM Patient_Data..tbOutPatient WHERE AdmNum = %1)").arg(stay);
    return QStringLiteral("SELECT TOP 1 InvoiceNum FROM Billing..tbTolvLedger WHERE RevenueID = '%3' AND "
                          "LTRIM(RTRIM(ISNULL(InvoiceNum, ''))) <> '' AND ((IDNum = %1 AND RefNum IN %2) OR "
                          "(RefNum = %1 AND IDNum IN %2))")
        .arg(stay, visits, receivable::ConsolidationCode());
}

QString UnconsolidateStatement(const QString& admissionNumber, const QString& hospNum, const QString& employeeCode)
{
    return QStringLiteral("Billing..sp_BILLING_UnConsolidate %1, %2, %3")
        .arg(db::Quote(admissionNumber), db::Quote(hospNum), db::Quote(employeeCode));
}

} // namespace ledger

namespace {

// Only an in-patient stay takes part in a consolidation.
bool RefusedForOutPatient(const QString& admissionNumber)
{
    if (staykind::IsInPatient(admissionNumber))
        return false;
    ui::MsgBox(QStringLiteral("Sorry, you are not allowed to use this option to OPD"), ui::vbCritical, QString());
    return true;
}

// Any row at all means consolidated; its contents are not read. A result that is not open counts
// as no.
bool IsConsolidated(const QString& admissionNumber)
{
    db::Recordset rs = session::Connection().Execute(ledger::CheckIfConsolidatedStatement(admissionNumber));
    const bool found = rs.State() == db::ObjectState::Open && !rs.Eof();
    rs.Close();
    return found;
}

} // namespace

void PatientsLedgerBase::mnuConsolidate_Click()
{
    if (RefusedForOutPatient(AdmissionNumber))
        return;
    if (IsConsolidated(AdmissionNumber)) {
        ui::MsgBox(QStringLiteral("The patient has already been consolidated"), ui::vbInformation, QString());
        return;
    }
    // The ledger reloads nothing afterwards: its figures show the consolidation at its next load.
    if (const openers::Command open = openers::FindCommand(QStringLiteral("frmConsolidation")))
        open({.hospNum = HospNum, .admissionNumber = AdmissionNumber});
}

void PatientsLedgerBase::mnuUnconsolidate_Click()
{
    if (RefusedForOutPatient(AdmissionNumber))
        return;
    if (!IsConsolidated(AdmissionNumber)) {
        ui::MsgBox(QStringLiteral("The patient was not consolidated with OPD bill!"), ui::vbInformation, QString());
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to unconsolidate OPD with In patient bill?"),
                   ui::vbQuestion | ui::vbYesNo, QString()) != ui::vbYes)
        return;
    // Set inside the block so that the hourglass has ended before the message; the message needs a
    // true result.
    bool done = false;
    {
        ui::Hourglass busy;
        done = Unconsolidate(AdmissionNumber, HospNum);
    }
    if (done)
        ui::MsgBox(QStringLiteral("In patient charges has been successfully unconsolidated with OPD charges"),
                   ui::vbInformation, QString());
}

// Both refusals happen inside the transaction, so that they and the change stand or fall together.
// The invoice check comes before the procedure runs, and the share check after it.
bool PatientsLedgerBase::Unconsolidate(const QString& admissionNumber, const QString& hospNum)
{
    return session::SaveInTransaction(
        [&](db::Connection& connection) {
            // A carried line billed on an invoice must stay: taken back, the invoice would bill a line the stay no
            // longer has.
            connection.LockForUpdate(QStringLiteral("Billing..tbTolvLedger"));
            // Read only after the lock, so that no one can put an invoice on these lines between
            // this check and the procedure below.
            db::Recordset invoiced = connection.Execute(ledger::InvoicedConsolidationStatement(admissionNumber));
            const QString invoice = invoiced.IsOpen() && !invoiced.Eof()
                                        ? invoiced.Fields(QStringLiteral("InvoiceNum")).Text().trimmed()
                                        : QString();
            invoiced.Close();
            if (!invoice.isEmpty())
                throw db::Error(QStringLiteral("The out-patient charges consolidated into admission %1 are billed on "
                                               "invoice %2. Nothing was unconsolidated: cancel the stay's part of the "
                                               "invoice first.")
                                    .arg(admissionNumber.trimmed(), invoice));
            // The carried lines taken back off the stay may leave an account charged less than nothing under the
            // partition that shared them: refused until the partition is reset or lowered.
            const receivable::ShareGuard shares(connection, admissionNumber);
            // The share guard is built before this call and asked after it, because the procedure
            // is what changes the stay's charges. Moving either to the other side would leave it
            // nothing to compare.
            connection.Execute(
                ledger::UnconsolidateStatement(admissionNumber, hospNum, session::User().employeecode()));
            shares.Refuse();
        },
        {.after = QStringLiteral("\nAn error occurred while consolidating the patients")});
}
