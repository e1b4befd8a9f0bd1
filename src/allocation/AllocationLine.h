#pragma once

#include "platform/lang/Currency.h"

#include <QString>

#include <optional>

// The allocation line: one call of Billing..sp_TOLV_SaveAllocatedCharges, which every window that allocates
// a receipt sends in the same shape. Values 1 to 16 and 20 (and the invoice, when given) go in apostrophes
// through the quoting helper; 17 to 19 are bare numbers in the general number format.
namespace allocation {

struct AllocationLine {
    QString patientType;            // 1  "I" or "O"
    QString stay;                   // 2  empty on a paired "AI" line
    QString hospNum;                // 3
    QString revenueCode;            // 4
    QString amount;                 // 5  plain decimal text
    QString user;                   // 6
    QString lineClass;              // 7
    QString item;                   // 8
    QString bill;                   // 9
    QString remark;                 // 10
    QString arCode;                 // 11
    QString companyOrDoctor;        // 12
    QString orNumber;               // 13
    QString runningBalance;         // 14 plain number text
    QString account;                // 15
    QString disbursement;           // 16
    lang::Currency taxAmount;       // 17
    double taxPercent = 0;          // 18
    double vatDivisor = 0;          // not money: 19, the divisor that takes VAT out (1.12, or 0)
    QString postingDate;            // 20
    std::optional<QString> invoice; // 21, only where the hospital numbers a receipt's lines by invoice
};

QString AllocationLineStatement(const AllocationLine& line);

} // namespace allocation
