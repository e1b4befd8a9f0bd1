#pragma once

#include "platform/lang/Currency.h"
#include "platform/receivable/LineMeaning.h"

#include <QString>

#include <functional>

namespace db {
class Connection;
} // namespace db

namespace support {

// The charge slip of the stay's charge and its return's credit (500.00 less 100.00).
inline const QString kChargeSlipOfEveryKind = QStringLiteral("C900001AR");
// The receipt allocated to the stay's bill and to a doctor's fee with its withheld tax.
inline const QString kReceiptOfEveryKind = QStringLiteral("OR990001");

// Posts on a stay, at the server's clock, a line of every kind the program posts, each with the code, class and
// amount its window stores it with: a charge and its return's credit on one charge slip, a charge taken back, a
// doctor's fee (class P) and one posted as a debit, a discount with its doctor's share, a package deal's charge, its
// items not charged and its income line, a deposit applied, a receipt allocated to the bill and to a doctor's fee
// with the tax withheld, a refund voucher with a doctor's payment and its tax, a salary deduction of the bill and of
// the fees, and medicare. By the one definition they move what the stay owes by -3,900.00; signed by their class
// they would move it by +1,100.00.
void PostEveryKindOfLine(db::Connection& connection, const QString& stay, const QString& hospNum,
                         const QString& account);

// What the stay's bill lines add to what it owes by the one definition of a line's meaning (receivable::MeaningOf,
// read line by line), of the lines `keep` keeps (every line when empty) and posted under `reference` when one is
// given.
lang::Currency OwedByDefinition(db::Connection& connection, const QString& stay,
                                const std::function<bool(const receivable::LineMeaning&)>& keep = {},
                                const QString& reference = {});

// The lines that are charges of the hospital bill or doctors' fees, whatever their class.
bool IsCharge(const receivable::LineMeaning& meaning);

} // namespace support
