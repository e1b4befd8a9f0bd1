#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// What the company statements window and the corporate-format statement send and print: the
// statements run before a report, the report file of each kind and its values by position. No
// widget here: the windows gather their choices into these inputs.
namespace statements {

// The format boxes of the overall statement of accounts, as ticked at the moment of OK.
struct OverallStatementFormat {
    bool qwtFormat = false;
    bool sdSummary = false;
    bool cutOff = false;
    bool kestal = false;
    bool kestalDetails = false;
};

// The overall statement's report file for the ticked boxes.
QString OverallStatementFile(const OverallStatementFormat& format);

// The account's name, address and officer; empty when the account is unknown or a value is NULL.
struct CompanyData {
    QString company;
    QString address;
    QString officer;
};

QString AccountNameStatement(const QString& accountCode);
QString AgingRecomputeStatement(const QString& beginDate, const QString& endDate, const QString& accountCode);
QString UserNameQuery(const QString& userCode);

// Everything the OK of the company statements window hands to the report, read at the moment of OK.
struct CompanyStatementInputs {
    QString reportType;  // as the opener set it
    QString accountCode; // trimmed
    QString beginDate;   // "MM/dd/yyyy"
    QString endDate;
    QString certifierName; // untrimmed
    QString certifiedByTitle;
    QString userFilter; // "" for all users
    CompanyData company;
    OverallStatementFormat format;
    QString collectionHead;
    QString headName;
    QString employeeName;
    QString hospitalName;
    QString hospitalAddress;
};

// One report to prepare: its file (without folder), its values by position, the sub-report that gets
// the same values (empty for none) and the viewer's caption.
struct CompanyStatement {
    QString file;
    QVariantList values;
    QString subreport;
    QString caption;
};

// The kinds whose statement reads the account's name first, and those that load the collection head.
bool KindReadsCompany(const QString& kind);
bool KindLoadsCollectionHead(const QString& kind);
// The kinds whose layout reads the aging by account's work rows (the plain aging by company and both agings with
// invoice numbers), which the recompute fills for the period and account first: without it they print the rows of
// whatever aging the workstation ran before, or none.
bool KindRecomputesTheAging(const QString& kind);
bool IsEndorsementKind(const QString& kind);

// The report of a kind (ReportType upper-cased); an unknown kind gives an empty file.
CompanyStatement CompanyStatementFor(const CompanyStatementInputs& in);

// The corporate-format statement for one account.
CompanyStatement VrelFormatStatement(const CompanyStatementInputs& in);

} // namespace statements
