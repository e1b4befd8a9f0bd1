/*
 * Ties command names to the windows for notes and letters, each opened by a handler that runs when
 * its command is called. The two windows of a stay copy their fields from the request and open
 * modally; the list of notes takes no request and opens modeless.
 */
#include "notes/NotesCommands.h"

#include "core/Openers.h"
#include "notes/frmPromisory.h"
#include "notes/frmPromisoryNoteReport.h"
#include "notes/frmReminderLetter.h"

namespace notes {

void RegisterCommands()
{
    openers::RegisterCommand(QStringLiteral("frmPromisory"), [](const openers::Request& stay) {
        // Default() hands out a shared instance, so the fields are overwritten before Show; one
        // left out could keep the value of the previous stay.
        frmPromisory& note = frmPromisory::Default();
        note.AdmissionNumber = stay.admissionNumber;
        note.HospNum = stay.hospNum;
        note.PatientName = stay.patientName;
        note.Address = stay.address;
        note.TelNum = stay.telNum;
        note.ConfinementDate = stay.confinementDate;
        note.Show(ui::Modal);
    });
    openers::RegisterCommand(QStringLiteral("frmReminderLetter"), [](const openers::Request& stay) {
        frmReminderLetter& letter = frmReminderLetter::Default();
        letter.AdmissionNumber = stay.admissionNumber;
        letter.Address1 = stay.address;
        letter.Address2 = stay.address2;
        letter.HospitalBill = stay.totalBill;
        letter.PatientName = stay.patientName;
        letter.LastName = stay.lastName;
        letter.ConfinementDate = stay.confinementDate;
        letter.Show(ui::Modal);
    });
    // An open list is brought forward as it stands.
    openers::RegisterCommand(QStringLiteral("mnuPromisoryNote"),
                             [] { frmPromisoryNoteReport::Default().Show(ui::Modeless); });
}

} // namespace notes
