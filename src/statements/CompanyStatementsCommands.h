#pragma once

#include <QString>

// The main-window items that open the company statements window and the corporate-format statement.
namespace statements {

void RegisterCompanyStatementCommands();

// Opens the company statements window modally for a kind; the transmittal kinds show the user frame
// instead of the report options.
void OpenStatementOfAccounts(const QString& reportType);

} // namespace statements
