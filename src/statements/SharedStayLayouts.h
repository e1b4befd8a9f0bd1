#pragma once

#include "statements/StatementLayouts.h"
#include "statements/StatementPlans.h"

class frmStatementOfAccountOptions;

// The statement options window's statements that share a stay among accounts, the PHIC statements,
// the summarized statements in tabular and block formats and the statements by department.
namespace statements {

// The window's state as these statements read it (the header, the print command's values, the
// account list and check boxes, the accounts' shares, the settings and the user).
StatementState StateOf(frmStatementOfAccountOptions& window);

// The print command's rows of options 1, 4, 5, 7, 10, 14, 15, 16, 18, 19 and 20.
QList<LayoutRow> SharedStayLayouts();

// Connects the window's "SOA By Dept" menu; called when the window builds its controls.
void ConnectDepartmentStatements(frmStatementOfAccountOptions& window);

} // namespace statements
