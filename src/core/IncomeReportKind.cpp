/*
 * Holds the chosen income report kind and registers a reset that empties it again.
 */
#include "core/IncomeReportKind.h"

#include "platform/lang/ProcessState.h"

namespace ModTOLV {

QString IncomeReportKind;

namespace {
void ResetIncomeReportKind()
{
    IncomeReportKind.clear();
}
} // namespace

static const process::StateReset incomeReportKindReset(&ResetIncomeReportKind);

} // namespace ModTOLV
