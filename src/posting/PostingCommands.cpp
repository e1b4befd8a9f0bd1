#include "posting/PostingCommands.h"

#include "ledger/frmPatientsLedger.h"
#include "lookup/frmLookUp.h"
#include "posting/frmTransactionEntry.h"

namespace posting {

namespace {

// Opens transaction entry on a stay; a caption given stays until the window closes.
void OpenTransactionEntry(const QString& hospNum, const QString& admissionNumber, const QString& formType,
                          const QString& caption)
{
    frmTransactionEntry& window = frmTransactionEntry::Default();
    window.HospNum = hospNum;
    window.AdmissionNumber = admissionNumber;
    window.FormType = formType;
    if (!caption.isEmpty())
        window.SetCaption(caption);
    window.Load();
    window.Show(ui::Modal);
}

} // namespace

void RegisterCommands()
{
    // The ledger's Transaction Correction button names the window after its form as well.
    PatientsLedgerBase::Openers().TransactionEntry = [](const QString& hospNum, const QString& admissionNumber,
                                                        const QString& formType) {
        const bool correction = formType == QLatin1String("Transaction Correction Entry");
        OpenTransactionEntry(hospNum, admissionNumber, formType, correction ? formType : QString());
    };
    frmLookUp::Openers().TransactionEntry = [](const QString& hospNum, const QString& admissionNumber,
                                               const QString& formType) {
        OpenTransactionEntry(hospNum, admissionNumber, formType, QString());
    };
}

} // namespace posting
