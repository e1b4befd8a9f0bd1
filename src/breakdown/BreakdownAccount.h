#pragma once

#include <QString>

// The account that the last statement breakdown window loaded, checked and saved, and the text of its
// account list: the statement options window prints that account's statement after the window closes.
namespace breakdown {

extern QString BreakdownAccountNum;
extern QString BreakdownAccountName;

} // namespace breakdown
