#pragma once

#include "platform/lang/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <QPointer>

#include <functional>
#include <optional>

class QHBoxLayout;
class QPushButton;
class QWidget;
class ctlGrid;

namespace ui {
class DatePicker;
template <class T>
class ControlArray;
} // namespace ui

// What the two electric-bill windows share: their grids' columns filled from the loads, the statements of
// the loads, and the lines a row posts.
namespace electricbills {

// A column of a charges or balances grid: its caption, width in twips, the load's field it shows, and
// whether the user types it (a number).
struct Column {
    enum Kind {
        Text,
        Amount, // "#,##0.00"; an empty field shows 0.00
    };
    const char* caption;
    short width;
    const char* field;
    Kind kind;
    bool editable = false;
};

// The grid with the columns' captions and widths, one empty data row, typed columns open to numbers and
// every other column locked.
void SetUp(ctlGrid& grid, const QList<Column>& columns);
// The load's rows into the grid from row 1 on, rows added as needed.
void Fill(ctlGrid& grid, const QList<Column>& columns, const QString& statement);

QString LoadAssessRentalStatement(const QDate& start, const QDate& end);
QString LoadReAssessBalanceStatement(const QDate& start);

// The keys of the assessment a row charges.
struct Occupant {
    QString hospNum;
    QString idNum;
    QString name;
    QString refNum;
};

// A line a row may post: the revenue, its amount and, on the electricity line, the consumption.
struct Line {
    const char* revenue;
    lang::Currency amount;
    std::optional<lang::Currency> quantity = std::nullopt;
};

// The procedures that post them.
enum Procedure {
    SaveBill,
    SaveReAssessBill,
    SaveLightBill,
};

// The period bar: "DATE RANGE:", the start, "to", the end (both "MM/dd/yyyy") and Generate.
QHBoxLayout* PeriodBar(QWidget* window, ui::ControlArray<ui::DatePicker>& dtpPeriod,
                       QPointer<QPushButton>& cmdGenerate);

// The posting statements of a row's lines in order, dated with the period's end; a nil amount posts nothing.
QStringList ChargeStatements(Procedure procedure, const Occupant& occupant, const QDate& end,
                             const QString& employeeCode, const QList<Line>& lines);

// Where a grid keeps the keys of a row's assessment.
struct KeyColumns {
    short refNum, occupant, hospNum, idNum;
};

// Posts the lines of every row of the grid that has a reference, dated with the period's end, in one
// transaction, and says so. A failure takes back the whole run and shows the server's text; false then.
bool PostRows(const ctlGrid& grid, const KeyColumns& keys, Procedure procedure, const QDate& end,
              const std::function<QList<Line>(short row)>& lines);

} // namespace electricbills
