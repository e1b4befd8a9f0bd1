#include "doctors/DoctorsCommands.h"

#include "core/Openers.h"
#include "doctors/frmPerDoctorPerOR.h"

namespace doctors {

namespace {

// The disbursement commands in the order of their modes, 1 to 8.
const char* const kDisbursementCommands[] = {"mnuDetails", "mnuSummary", "mnuATM",    "mnuSupport",
                                             "mnuPosted",  "mnuAcct",    "mnuUnpost", "mnuLocalPosting"};

void openDisbursement(short mode)
{
    frmPerDoctorPerOR& window = frmPerDoctorPerOR::Default();
    const bool open = window.Visible();
    window.ApplyMode(mode);
    if (mode != 5) {
        window.Show(ui::Modeless);
    } else if (open) {
        // A window already open modeless cannot turn modal: it comes forward in its new mode.
        window.raise();
        window.activateWindow();
    } else {
        window.Show(ui::Modal);
    }
}

} // namespace

void RegisterCommands()
{
    for (short mode = 1; mode <= 8; ++mode)
        openers::RegisterCommand(QString::fromLatin1(kDisbursementCommands[mode - 1]),
                                 [mode] { openDisbursement(mode); });
}

} // namespace doctors
