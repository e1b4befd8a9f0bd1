#pragma once

#include "platform/lang/Currency.h"

#include <QString>
#include <QVariant>

#include <functional>

// The report each title of the receivables-by-period window prints, and the values it passes.
namespace arreports {

struct ByPeriodInputs {
    QString reportType; // as the caller spelled it
    QString beginDate;  // MM/dd/yyyy
    QString endDate;
    QString accountText; // "PERSONAL", the specific account or ""
    int accountKind = 4; // 1 personal, 2 company, 3 employee, 4 all or business class
    QString accountCode; // the account box, trimmed
    QString accountName; // the name box as shown
    QString certifierName;
    QString userName;
    QString userCode;
    bool withProfessionalFee = false;
    bool byBusinessClass = false;
    bool sortByTransactionDate = false;
    QString clientCode;
    bool clinicSetup = false;
    QString hospitalName;
    QString hospitalAddress;
    lang::Currency healthPlanLimit;
};

struct ByPeriodReport {
    QString file; // the report file's name, "" for a title the window does not print
    QVariantList values;
    bool groupTree = true;
    QString caption;
};

// A title of the window: its upper-cased key and how it fills the report (file, caption, group tree) and the values
// after the period.
struct ByPeriodRow {
    const char* key;
    std::function<void(const ByPeriodInputs&, ByPeriodReport&, QVariantList&)> fill;
};
const QList<ByPeriodRow>& ByPeriodRows();

ByPeriodReport ByPeriodReportFor(const ByPeriodInputs& in);

} // namespace arreports
