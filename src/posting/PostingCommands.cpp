#include "posting/PostingCommands.h"

#include "core/Openers.h"
#include "posting/PostingToolsCommands.h"
#include "posting/frmTransactionEntry.h"

namespace posting {

void RegisterCommands()
{
    // Transaction entry on a stay, for the ledger and the admission look-up; a caption given stays until the
    // window closes.
    openers::RegisterCommand(QStringLiteral("frmTransactionEntry"), [](const openers::Request& stay) {
        frmTransactionEntry& window = frmTransactionEntry::Default();
        window.HospNum = stay.hospNum;
        window.AdmissionNumber = stay.admissionNumber;
        window.FormType = stay.formType;
        if (!stay.caption.isEmpty())
            window.SetCaption(stay.caption);
        window.Load();
        window.Show(ui::Modal);
    });
    RegisterToolCommands();
}

} // namespace posting
