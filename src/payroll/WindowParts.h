#pragma once

class QLabel;

namespace payroll {

// The large bold heading that tops each salary-deduction window.
void Emphasize(QLabel* heading);

} // namespace payroll
