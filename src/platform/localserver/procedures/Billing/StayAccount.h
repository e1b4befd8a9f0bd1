#pragma once

#include <QString>

// The account columns the stay procedures share.
namespace localserver::procedures {

// SQLite expression of the company name of a stay's account: "PERSONAL" for the patient's own account
// (the hospital number), the build file's name of a company otherwise. `stay` is the alias of the row
// holding AccountNum and HospNum.
QString StayCompanyExpression(const QString& stay);

} // namespace localserver::procedures
