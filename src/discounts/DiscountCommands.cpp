#include "discounts/DiscountCommands.h"

#include "core/Openers.h"
#include "discounts/frmDiscountComputation.h"
#include "discounts/frmPackageEntry.h"

namespace discounts {

void RegisterCommands()
{
    // The discount computation of the ledger's stay, with the patient and room as the ledger shows them.
    openers::RegisterCommand(QStringLiteral("frmDiscountComputation"), [](const openers::Request& stay) {
        frmDiscountComputation& window = frmDiscountComputation::Default();
        window.IDNUM = stay.admissionNumber;
        window.HospNum = stay.hospNum;
        window.RoomNo = stay.room;
        window.Account = stay.accountNum;
        window.LastName = stay.lastName;
        window.FirstName = stay.firstName;
        window.MiddleName = stay.middleName;
        window.Show(ui::Modal);
    });
    // The package deal of the ledger's stay.
    openers::RegisterCommand(QStringLiteral("frmPackageEntry"), [](const openers::Request& stay) {
        frmPackageEntry& window = frmPackageEntry::Default();
        window.SetIDNUM(stay.admissionNumber);
        window.Gender = stay.sex;
        window.Room = stay.room;
        window.HospNum = stay.hospNum;
        window.AccountNum = stay.accountNum;
        window.Show(ui::Modal);
    });
}

} // namespace discounts
