#pragma once

#include "PeriodPrints.h"
#include "ReportWindowFixture.h"

#include "core/ReportOutput.h"
#include "doctors/DoctorsCommands.h"
#include "payroll/PayrollCommands.h"
#include "platform/report/Exports.h"
#include "platform/report/Report.h"

#include <algorithm>

// November printed again after the clerk's work of December, on the demo hospital with its shipped layouts: every
// report a window prints for November (the month-end walk) is printed on 12/10, the clerk does one thing of December
// through its window, and November is printed again the same day. What the clerk did in December changes nothing of
// November's print, unless its heading says it reads "to this day".
inline const QDate kNovemberFirst(2026, 11, 1);
inline const QDate kNovemberLast(2026, 11, 30);

class NovemberPrintedAgain : public DemoHospitalReview {
protected:
    NovemberPrintedAgain() : DemoHospitalReview(QDate(2026, 12, 10)) {}

    void SetUp() override
    {
        DemoHospitalReview::SetUp();
        doctors::RegisterCommands();
        payroll::RegisterCommands();
        at(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    }

    // The server's clock and the workstation's.
    void at(const QDateTime& moment)
    {
        server_->SetClock(moment);
        clock_.Set(moment);
    }

    // Every print of November, as plain text, in the walk's order.
    QStringList november()
    {
        if (prints_.isEmpty())
            prints_ = support::PeriodPrints(kNovemberFirst, kNovemberLast, "00101");
        QStringList texts;
        for (const support::PeriodPrint& print : prints_) {
            for (const QString& statement : print.before)
                connection_->Execute(statement);
            const reportoutput::PreparedReport prepared =
                reportoutput::Prepare(ModTOLV::ReportsFolder + print.run.file, print.run.parameters);
            if (!prepared) {
                texts << QStringLiteral("<not prepared>");
                continue;
            }
            for (const reportwindows::Subreport& sub : print.run.subreports)
                reportoutput::PrepareSubreport(prepared, sub.name, sub.parameters);
            texts << report::PlainTextLines(prepared->Fill()).join('\n');
        }
        return texts;
    }

    // Fails for each print of November that the December work changed, naming it and the first line that differs; a
    // print whose heading says it reads to this day is left out.
    void expectNovemberAsItWas(const QStringList& before, const QStringList& after, const char* what)
    {
        ASSERT_EQ(before.size(), after.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (before[i] == after[i] || before[i].contains("to this day", Qt::CaseInsensitive))
                continue;
            const QStringList a = before[i].split('\n'), b = after[i].split('\n');
            qsizetype line = 0;
            while (line < std::min(a.size(), b.size()) && a[line] == b[line])
                ++line;
            ADD_FAILURE() << what << " changed November's " << prints_[i].window.toStdString() << " / "
                          << prints_[i].name.toStdString() << " (" << prints_[i].run.file.toStdString() << "), line "
                          << line + 1 << ":\n  before: " << a.value(line).toStdString()
                          << "\n  after:  " << b.value(line).toStdString();
        }
    }

    QList<support::PeriodPrint> prints_;
};
