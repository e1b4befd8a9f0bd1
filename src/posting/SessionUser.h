#pragma once

#include <QString>

// The logged-in user as the windows of posting send and print it, read afresh at each use (the
// stand-by lock may have changed the user since the window opened).
namespace posting {

// CurrentUser's employee code; "" when nobody is logged in.
QString EmployeeCode();
// CurrentUser's name; "" when nobody is logged in.
QString EmployeeName();

} // namespace posting
