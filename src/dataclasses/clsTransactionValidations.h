#pragma once

#include <QString>

// Revenue-centre checks of transactions: the printable name of a revenue centre and whether one of its
// examination items is locked. The two flags are kept for the caller.
class clsTransactionValidations {
public:
    // Makes the shared search result set client-side.
    clsTransactionValidations();

    // The department's name of the revenue code, an empty text for a code that has none.
    QString ReturnRevenueCenterName(const QString& RevenueID);
    // True when the exam-status procedure marks the item as fixed. The shared search result set must be
    // closed on entry; it is closed on return.
    bool ReturnExamLocking(const QString& strParamRevenueID, const QString& strParamItemID);

    bool ActiveItemsFound = false;
    bool ItemsFound = false;
};

namespace dataclasses {

// The table type that tells the exam-status procedure which department's table to read.
int ExamTableType(const QString& RevenueID);

} // namespace dataclasses
