#pragma once

#include "reportwindows/ReportFrame.h"

#include <QDate>
#include <QString>

// The reports of the period report window: what the window holds when OK is pressed, and the rows
// that turn it into a report.
namespace periodreports {

// The scope option selected, if any.
enum class Scope {
    None,
    All,
    Company,
    Personal,
    BusinessClass,
};

struct Inputs {
    QString reportType; // as the opener handed it over (some rows' caption)
    QDate start, end;
    Scope scope = Scope::None;
    QString companyCode;       // the text of the company code box
    QString businessClassCode; // the text of the business-class code box
    bool cutOff = false;
    Qt::CheckState withProf = Qt::Checked;
    bool byMonth = false;
    bool byBusinessClass = false;
    bool detailed = true;
    bool inPatient = true;
    bool allDiscounts = true;
    QString discountType; // the text of the discount list
    QString amount;       // the text of the amount box
    QDate footer;
};

// The codes and the flag that the scope hands to the reports that take it.
struct ScopeValues {
    QString companyCode;
    QString businessClassCode;
    int flag = 1; // 0 for one company, 1 otherwise
};
ScopeValues ScopeOf(const Inputs& inputs);

// The report rows, keyed by the upper-cased report type.
const QList<reportwindows::ReportRow<Inputs>>& Rows();

// The report types whose set-up shows and ticks the cut-off box, compared exactly.
bool TicksCutOff(const QString& reportType);

// The discount types offered in the discount list.
QString DiscountTypesStatement();

// The maintenance row's two transfers of the period's old transactions.
QString TransferInPatientStatement(const QString& start, const QString& end);
QString TransferOutPatientStatement(const QString& start, const QString& end);

// The discharges proof list of client KRV, one day at a time: the day's discharges gathered for the
// user, then the day's list with its summary and adjustments.
QString ProofListDumpStatement(const QString& day, const QString& employeeCode);
reportwindows::ReportRun ProofListRun(const QString& day, const QString& employeeCode, const QString& reportType,
                                      bool directPrint);

} // namespace periodreports
