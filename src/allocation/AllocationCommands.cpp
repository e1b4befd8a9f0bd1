/*
 * Ties each command name of payment allocation and refunds to the window that it opens. The
 * windows are shared default instances, so a handler sets the form type or the stay on the
 * instance before showing it.
 */
#include "allocation/AllocationCommands.h"

#include "allocation/frmBatchAllocation.h"
#include "allocation/frmORDataCorrection.h"
#include "allocation/frmRefundVoucher.h"
#include "allocation/frmShowAllocation.h"
#include "allocation/frmShowAllocationPF.h"
#include "allocation/frmUpdateLumpsum.h"
#include "core/Openers.h"

namespace allocation {

namespace {

// The same picker serves payments ("P") and adjustments ("A"). FormType must be set on every
// opening, since the shared instance would otherwise keep the type of the last one.
void ShowPicker(const QString& formType)
{
    frmShowAllocation& picker = frmShowAllocation::Default();
    picker.FormType = formType;
    picker.Show(ui::Modal);
}

} // namespace

void RegisterCommands()
{
    openers::RegisterCommand(QStringLiteral("mnuSubAllocationOfPayment"), [] { ShowPicker(QStringLiteral("P")); });
    openers::RegisterCommand(QStringLiteral("mnuAdjustmentCorrection"), [] { ShowPicker(QStringLiteral("A")); });
    openers::RegisterCommand(QStringLiteral("mnuORCollectionEntry"),
                             [] { frmORDataCorrection::Default().Show(ui::Modal); });
    openers::RegisterCommand(QStringLiteral("mnuUpdateLumpsumPayment"),
                             [] { frmUpdateLumpsum::Default().Show(ui::Modal); });
    // This handler takes the request because the voucher belongs to one stay; its parameters must
    // be in place before LoadForm runs.
    openers::RegisterCommand(QStringLiteral("frmRefundVoucher"), [](const openers::Request& stay) {
        frmRefundVoucher& voucher = frmRefundVoucher::Default();
        voucher.InitializeParms(stay.admissionNumber, stay.hospNum, stay.accountNum, stay.totalBill);
        voucher.LoadForm();
    });
    openers::RegisterCommand(QStringLiteral("mnuBatchPayment"), [] { frmBatchAllocation::Default().Show(ui::Modal); });
    openers::RegisterCommand(QStringLiteral("mnuDepositToPF"), [] {
        frmShowAllocationPF& list = frmShowAllocationPF::Default();
        list.FormType = QStringLiteral("P");
        list.Show(ui::Modal);
    });
}

} // namespace allocation
