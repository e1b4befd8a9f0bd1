#include "partition/PartitionCommands.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "partition/frmTransferAccount.h"

namespace partition {

namespace {

// "Partition Account" (and the toolbar's Transfer, which runs it): the searcher's selected stay in the
// window the partition switch names.
void PartitionSelectedStay()
{
    ModTOLV::SelectedHospNum.clear();
    ModTOLV::SelectedAdmissionNumber.clear();
    if (!ModTOLV::GetSelectedPatient())
        return;
    ShowPartition(PartitionWindow(ModTOLV::ActivatePartitionV2), ModTOLV::SelectedHospNum,
                  ModTOLV::SelectedAdmissionNumber);
}

} // namespace

void RegisterCommands()
{
    openers::RegisterCommand(QStringLiteral("mnuPartitionAccount"), &PartitionSelectedStay);
    // The ledger's partition button; the ledger reloads its stay once the window has closed.
    openers::RegisterCommand(QStringLiteral("frmTransferAccount"), [](const openers::Request& stay) {
        ShowPartition(PartitionWindow(ModTOLV::ActivatePartitionV2), stay.hospNum, stay.admissionNumber);
    });
}

} // namespace partition
