#pragma once

#include <QString>

namespace ModTOLV {

// The income-of-all-companies report the opener chose before showing the income window: "1" in-patient
// detailed, "2" in-patient summary, "3" out-patient summary, "4" both kinds by business class. Read when
// the window's OK is pressed, so the kind set last counts. Empty at start-up.
extern QString IncomeReportKind;

} // namespace ModTOLV
