#pragma once

#include "platform/lang/Currency.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class QLineEdit;

namespace db {
class Connection;
} // namespace db

namespace components {

// The billing component's pick-lists. Each Search function takes a search text, finds the row of an
// exact code without a window or lets the user pick one from a list, and returns true when a row was
// chosen; its result members then hold that row. False means nothing was found or chosen (the result
// members are then empty).
class clsSearch {
public:
    explicit clsSearch(db::Connection*& connection) : connection_(connection) {}

    bool SearchCompany(const QString& text);
    QString CompanyCode, CompanyName;

    bool SearchBusinessClass(const QString& text);
    QString BusinessClassCode, BusinessClass;

    bool SearchSectionHead(const QString& text);
    QString ResultCode, SectionHead, SectionHeadTitle; // ResultCode is shared with SearchGuarantor

    bool SearchBarangay(const QString& text);
    QString Barangay, Zone, CollectorID; // CollectorID is shared with SearchCollector

    bool SearchCollector(const QString& text);
    QString CollectorName;

    bool SearchApprovedBy(const QString& text);
    QString ApprovedBy, ApproveByName;

    bool SearchRemarks(const QString& text);
    QString RemarkCode, Remark;

    bool SearchCoMaker(const QString& text);
    QString CoMakerCode, CoMakerDesc;

    bool SearchGuarantor(const QString& text);

    // The out-patient visits of a hospital number.
    bool SearchOPDForConsolidation(const QString& hospitalNumber);
    QString IDNUM;

private:
    struct PickList;
    // Empties the list's result members, lets the user pick a row and fills them from it.
    bool pickInto(const PickList& list, const QString& text);
    bool pick(const QString& caption, const QString& text, const QString& codeColumn,
              const std::function<QString(const QString&)>& statement, const QStringList& columns,
              const QStringList& headings, QVariantMap& row);
    db::Connection*& connection_;
};

// What a stay owes on each side of its bill (its hospital bill, its doctors' fees), by what each of its lines means,
// read on `connection`: what clsARTotals reads, for a save that reads it again on its own transaction.
struct OpenBalances {
    lang::Currency hospitalBill, doctorsFees;
    friend bool operator==(const OpenBalances&, const OpenBalances&) = default;
};
OpenBalances OpenBalancesOf(db::Connection& connection, const QString& stayNumber);

// The receivable balances of a stay from its receivable ledger.
class clsARTotals {
public:
    explicit clsARTotals(db::Connection*& connection) : connection_(connection) {}
    lang::Currency HospitalBill(const QString& stayNumber);
    lang::Currency MedicalFee(const QString& stayNumber);

private:
    db::Connection*& connection_;
};

// What a revenue-code validation found.
// What is left to reverse of a posted line of a stay (its code, reference and item, posted with `amount` and
// `quantity`) in its line table: its amount and quantity less every reversal posted under its reference, item and
// code (the lines of negative amount there). Nothing is left of a line that is itself a reversal; a line of no amount
// keeps its quantity.
struct LeftOfLine {
    lang::Currency amount;
    double quantity = 0; // not money: units
};
LeftOfLine WhatIsLeftOfLine(db::Connection& connection, const QString& table, const QString& stayNumber,
                            const QString& revenueCode, const QString& refNum, const QString& item,
                            lang::Currency amount, double quantity);

class clsRevenueCode {
public:
    explicit clsRevenueCode(db::Connection*& connection) : connection_(connection) {}

    // The code typed in a box: a valid code (or a picked one) is written back into the box.
    bool ValidateRevenue(QLineEdit* box);
    bool ValidateBillingRevenue(const QString& code);
    bool ValidateTOLVRevenue(const QString& code);
    // Lets the user pick a posted line of a stay (patient type "I" or "O", revenue code or "", stay).
    bool ValidatePostedTransactions(const QString& patientType, const QString& revenueCode, const QString& stayNumber);

    QString RevenueID, Revenue, WithItems, LocationID, DrCr, LGRP, ARCode, ARAdjustCode;
    bool SearchInventory = false;
    // The posted line picked by ValidatePostedTransactions.
    QString RefNum, Itemid, AccountNum, RoomId;
    double Quantity = 0;
    lang::Currency Amount;
    // What is left of the picked line to reverse: its amount and quantity less every reversal posted under
    // its reference, item and code (the lines of negative amount there). Nothing is left of a line that is
    // itself a reversal; a line of no amount keeps its quantity.
    lang::Currency LeftAmount;
    double LeftQuantity = 0;

private:
    bool validate(const QString& code, const QString& extraCondition);
    void clear();
    db::Connection*& connection_;
};

// The billing component: a stay's bill totals, the billing pick-lists and the revenue-code validators.
class clsBilling {
public:
    clsBilling();
    ~clsBilling();
    clsBilling(const clsBilling&) = delete;
    clsBilling& operator=(const clsBilling&) = delete;

    // Connects with the log-in's connection string (sharing the open connection of that string).
    bool InitConnection(const QString& connectionString);
    void UseConnection(std::shared_ptr<db::Connection> connection);
    db::Connection* Connection() const { return raw_; }

    // The charges of a stay: hospital bill and professional fees.
    lang::Currency HospitalBill(const QString& stayNumber);
    lang::Currency MedicalFee(const QString& stayNumber);

    clsARTotals& clsAR() { return ar_; }
    class clsSearch& clsSearch() { return search_; }
    class clsRevenueCode& clsRevenueCode() { return revenue_; }

private:
    std::shared_ptr<db::Connection> connection_;
    db::Connection* raw_ = nullptr;
    clsARTotals ar_{raw_};
    class clsSearch search_ {
        raw_
    };
    class clsRevenueCode revenue_ {
        raw_
    };
};

} // namespace components
