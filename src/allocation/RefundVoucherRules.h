#pragma once

#include "platform/lang/Currency.h"

#include <QList>
#include <QString>

// What a refund voucher sends and posts, without the window: its number, the voucher row, the ledger lines
// of each refund type and the statements that read the counter, the doctor's rate and a stored voucher.
namespace allocation {

// A refund type as its option button offers it.
struct RefundTypeOption {
    const char* caption;
    QChar letter;
    bool doctor;
    const char* description; // put into the description box when the option is chosen
};
// Options 0 to 8.
const QList<RefundTypeOption>& RefundTypeOptions();
// The option that shows a stored type (a D voucher shows as C); -1 for I and J, which no option shows.
int OptionOfRefundType(const QString& type);

// The drawn number as a voucher number: eight digits and the letter R (124 is "00000124R").
QString RefundVoucherNumber(qint64 drawn);

QString RefundCounterReadSql();
QString RefundCounterUpdateSql(qint64 drawn);
QString SearchRefundVoucherSql(const QString& number);
QString SearchDoctorWithHoldingSql(const QString& doctor);

struct RefundVoucherRow {
    QString number;
    QString stay;
    QString hospNum;
    lang::Currency amount;
    QString type;
    QString doctor;
    QString account;
    lang::Currency tax;
    QString recipient;
    QString relationship;
};
QString SaveRefundVoucherSql(const RefundVoucherRow& row, const QString& user);

// One ledger line of a voucher.
struct RefundLine {
    QString revenueCode;
    QString item;
    lang::Currency amount;
    QString lineClass;
    // The account the line is posted under; empty: the voucher's.
    QString account;
};
// The lines a new voucher of a type posts, in order: refund amount R (already less the tax), payment P, tax W,
// the doctor's code. A voucher of type D refunds R and W
// together on its refund line: the whole excess it moved to the doctor's fee. A voucher paid to another party (E to
// H) posts its refund line alone, R and W together: the credit it paid out is gone, and what it paid for is its
// specification. A
// voucher of type I moves a doctor's excess to the hospital bill: it takes the doctor's payment back and gives the
// hospital bill the same money (RV at minus the payment).
QList<RefundLine> RefundLines(const QString& type, lang::Currency refund, lang::Currency payment, lang::Currency tax,
                              const QString& doctor);
// The code under which a voucher paid to another party (E to H) records what it paid for with its specification;
// empty for the other types.
QString SpecificationCode(const QString& type);
// What each account of a stay owes of it by its receivable lines (AccountNum, Balance; a credit below zero).
QString AccountBalancesOfStaySql(const QString& stay);
// What an account of a stay owes of it: its code and balance.
struct AccountBalance {
    QString account;
    lang::Currency balance;
};
// The account whose credit a refund of `refund` pays out: the account the ledger shows while it holds that much credit
// of the stay; else the account that holds the most credit, where it holds that much (an account that paid beyond its
// bill keeps its credit when the stay is given another account, and its refund is its own); else the ledger's.
QString RefundingAccount(const QList<AccountBalance>& balances, const QString& ledgerAccount, lang::Currency refund);

// True for a voucher that moves a doctor's excess to the hospital bill (I) rather than paying out the stay's credit.
bool MovesWithinTheStay(const QString& type);
// True for a voucher that moves the hospital bill's excess to a doctor's fee the stay owes (C, or D with tax
// withheld): its refund line takes the credit of the hospital bill's side and the doctor's payment and tax pay his
// fee by as much, under one account; nothing leaves the stay.
bool MovesToADoctorsFee(const QString& type);
// True for a voucher that pays a doctor's excess back out of the stay (J): its doctor's payment taken back raises his
// fee by the amount, which is his excess of the doctors' fees' side, not the stay's credit.
bool PaysBackADoctorsExcess(const QString& type);

QString RefundChargeSql(const RefundVoucherRow& voucher, const RefundLine& line, const QString& user);
QString SpecialProcedureSpecificationSql(const QString& stay, const QString& voucher, const QString& description,
                                         const QString& revenueCode, lang::Currency amount);

} // namespace allocation
