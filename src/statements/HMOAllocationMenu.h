#pragma once

#include "statements/StatementLayouts.h"

class frmStatementOfAccountOptions;

// The statement options window's "HMO Allocation" menu: the allocation windows of the statement breakdown,
// opened for the window's stay, and the statement of the allocated account they ask for. The items run
// outside the print command and always preview.
namespace statements {

// Connects the menu's items; called when the window builds its controls.
void ConnectHMOAllocationMenu(frmStatementOfAccountOptions& window);

// The print command's row of option 17, "HMO - Detailed": the itemized allocation window, then the
// detailed statement of the account it allocated.
QList<LayoutRow> HMOLayouts();

} // namespace statements
