/*
 * Builds UPDATE statements for payroll deductions picked by SequenceNum; the functions only return
 * text, so nothing changes until a caller executes it.
 */
#include "platform/db/Quote.h"

QString Adjust(const QString& sequence, const QString& amount)
{
    return "UPDATE Billing..tbPayrollDeduct SET Amortization = " + db::Quote(amount) +
           ", Status = '1' WHERE SequenceNum = " + db::Quote(sequence);
}

QString Upload(const QString& sequence)
{
    return "UPDATE Billing..tbPayrollDeduct SET Uploaded = 1 WHERE SequenceNum = " + db::Quote(sequence);
}

QString Lock(const QString& sequence)
{
    // Assigning Status to itself keeps its value, yet it still counts as a write, so inside a
    // transaction the row's lock is held until the end.
    return "UPDATE Billing..tbPayrollDeduct SET Status = Status WHERE SequenceNum = " + db::Quote(sequence);
}
