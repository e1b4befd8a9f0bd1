#pragma once

#include "reportwindows/ReportFrame.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Every report that a report window prints for a period, as the window's own dispatch builds it: each table of
// rows (or the window's function of its choices) walked over its report types, with each of its options turned
// on by itself. The period is the window's start and end; a window of one date prints for the end.
namespace support {

struct PeriodPrint {
    QString window;     // the window's source, without its folder and extension (frmReportPeriod)
    QString name;       // its report type and the option turned on
    QStringList before; // what the window sends first, in order (a work table the report reads)
    reportwindows::ReportRun run;
};

// The account and business class whose prints a window's scope options choose. A class named adds the prints of
// the account and of the class to the windows whose default is every account.
struct PrintScope {
    QString account = QStringLiteral("C0004");
    QString businessClass;
};

QList<PeriodPrint> PeriodPrints(const QDate& start, const QDate& end, const QString& employeeCode,
                                const PrintScope& scope = {});

// The windows PeriodPrints walks, by the names of their sources.
QStringList WalkedPeriodWindows();

} // namespace support
