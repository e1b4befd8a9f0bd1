#pragma once

#include "platform/lang/Currency.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <iterator>
#include <optional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// What every report window shares: a report row run through the report engine, the opening of a
// window with its report type, and the code boxes looked up through the billing component's lists.
namespace reportwindows {

// A sub-report that a row prepares after its report, with its own values by position.
struct Subreport {
    QString name;
    QVariantList parameters;
};

// When a row offers its report for export to a spreadsheet before it is shown.
enum class ExportOffer {
    None,
    KrvOnly,       // "Do you wish to export the report?", client KRV only
    KrvExportFile, // "Do you want to export the file?", client KRV only
    KrvAndPyo,     // "Do you wish to export the report?", clients KRV and PYO
    ExportFile,    // "Do you want to export the file?", every client
};

// One report a window prints: the layout file (appended to ReportsFolder, beginning with "\"), the
// values its parameter fields take by position, its sub-reports, and how it is shown.
struct ReportRun {
    QString file;
    QVariantList parameters;
    QList<Subreport> subreports = {};
    QString caption = {};
    bool groupTree = false;
    bool directPrint = false;
    ExportOffer exportOffer = ExportOffer::None;
    // The window closes once the report is prepared (also when it failed), before the viewer opens.
    bool closesWindow = false;
    // The hourglass while the report is prepared; a few windows never show it.
    bool busyPointer = true;
    // A long report is filled before its window closes, this bar of the window moving as its rows fill.
    QProgressBar* fillProgress = nullptr;
};

// A row of a window's dispatch table: the upper-case report type it answers and the run it builds
// from what the window holds when OK is pressed.
template <class Inputs>
struct ReportRow {
    const char* key;
    std::function<ReportRun(const Inputs&)> build;
};

// The row whose key is the upper-cased report type; none for a type no row knows. Any table of rows with
// an upper-case `key` (a dispatch table, a window's own list of reports) is searched the same way.
template <class Rows>
auto FindRow(const Rows& rows, const QString& reportType) -> decltype(&*std::begin(rows))
{
    const QString key = reportType.toUpper();
    for (const auto& row : rows)
        if (key == QLatin1String(row.key))
            return &row;
    return nullptr;
}

// Prepares the run's report and sub-reports, offers the export and shows it. A layout that cannot be
// opened has told the user already; a sub-report or export that fails shows its text and nothing is
// shown. The window stays open unless the run closes it.
void RunReport(ui::Form& window, const ReportRun& run);

// The billing component's lists that a code box is looked up in.
enum class PickList {
    Company,
    BusinessClass,
};

// The check of a company or business-class code box when the focus leaves it: a number is taken as
// typed; any other text is looked up, and a code not found empties both boxes, says "Account Code does
// not exist..." and keeps the focus in the code box.
bool LookUpCode(QLineEdit* code, QLineEdit* name, PickList list);
// Attaches that check to the box.
void AttachCodeLookup(QLineEdit* code, QLineEdit* name, PickList list);

// The large bold type of a window's title.
void SetTitleFont(QLabel* title);
// The window's title: two labels that both show the report type, the first large, the second hidden.
void AddTitle(QBoxLayout* layout, QLabel* shown, QLabel* spare);

// The server's date read at log-in, which some windows preset and bound their dates by.
QDate BusinessDay();

// The period check of the windows that refuse a range ending after the workstation's date or starting
// after its end (compared as calendar dates): such a range says "Invalid Report Period..." and is refused.
bool PeriodAccepted(const QDate& start, const QDate& end);

// The date as the report windows hand it to a report: "mm/dd/yyyy".
QString DateText(const QDate& date);

// The balance limit a clerk typed into a report window (the least balance a list of accounts takes): the amount its
// leading number stands for, grouped as the program shows amounts or not ("2,000.00" and "2000" are 2,000.00, "abc"
// is 0.00), so that the limit asked for is the one applied.
lang::Currency BalanceLimitOf(const QString& typed);

} // namespace reportwindows
