#pragma once

#include <QString>

class frmReportPeriod;

namespace ui {
class Form;
}

// Connects the main-window commands of the report windows. Called once at start-up (and by tests).
namespace reportwindows {

void RegisterCommands();

// The width an opener gives a report window, in twips; the height stays what the controls shown need.
void SetWidthTwips(ui::Form& window, int twips);
// The period window laid out for the discount summaries: patient type and discount instead of the scope.
void DiscountLayout(frmReportPeriod& window);

// Opens the date-range report window modally for a report type, with the dates preset by the form type
// and the "with Cut-Off" box shown or not.
void OpenDateEntry(const QString& reportType, int formType, bool cutOffShown);

} // namespace reportwindows
