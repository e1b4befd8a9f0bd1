#pragma once

#include <QString>

// Who answers for a stay, decided in one place: the guarantor search of the billing component, the guarantor
// inquiry, a stay's account history and the embedded server's company search read a stay's guarantors through these
// forms. The patient-data module keeps, of a guarantor, the stay it answers for (IDNum) and the guarantor's own
// particulars (name, address, telephone, employer); the account it answers to is the account of that stay, its
// admission's or its visit's, and the patient is the stay's. A guarantor's code is that account number.
namespace receivable {

// A table of guarantors, one row a guarantor's row, with IDNum, HospNum (the stay's patient), AccountNum (the stay's
// account) and GuarantorName, as the hospital's server and a layout read it ("{Guarantors}"). The text goes between
// parentheses.
QString GuarantorsSql();
// The same table in the embedded server's own statements.
QString EmbeddedGuarantorsSql();

} // namespace receivable
