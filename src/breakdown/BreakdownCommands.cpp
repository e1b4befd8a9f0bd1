/*
 * Registers a command that puts the request's stay into the shared default list window, both
 * numbers before Show, and opens it modally.
 */
#include "breakdown/BreakdownCommands.h"

#include "breakdown/frmForHMODetailed.h"
#include "core/Openers.h"

namespace breakdown {

void RegisterCommands()
{
    openers::RegisterCommand(QStringLiteral("frmForHMODetailed"), [](const openers::Request& stay) {
        frmForHMODetailed& list = frmForHMODetailed::Default();
        list.AdmissionNumber = stay.admissionNumber;
        list.HospNumber = stay.hospNum;
        list.Show(ui::Modal);
    });
}

} // namespace breakdown
