#pragma once

#include "platform/lang/Currency.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QGroupBox;
class QPushButton;
class QVBoxLayout;
class ctlGrid;

namespace ui {
class DatePicker;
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
    int width;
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

// The posting statements of a row's lines in order, dated with the period's end; a nil amount posts nothing.
QStringList ChargeStatements(Procedure procedure, const Occupant& occupant, const QDate& end,
                             const QString& employeeCode, const QList<Line>& lines);

// Where a grid keeps the keys of a row's assessment.
struct KeyColumns {
    int refNum, occupant, hospNum, idNum;
};

// An amount cell as the windows read it: the number it shows, 0 when it shows none.
lang::Currency Amount(const ctlGrid& grid, int row, int column);

// The revenues of a row's assessment that stand charged (an electricity, miscellaneous, balance or goodwill line not
// revoked) or, for a re-assessment, re-assessed (rows: RevenueID): a row is charged since the grid was loaded when one
// of them is a revenue it is about to post (any, for a re-assessment), and posting it would charge it twice.
QString ChargedSinceStatement(Procedure procedure, const QString& refNum);

// Posts the lines of every row of the grid that has a reference, dated with the period's end, in one
// transaction, and says so. A row whose assessment another workstation charged, or re-assessed, since the grid was
// loaded refuses the whole run, naming it. A failure takes back the whole run and shows the server's text; false then.
bool PostRows(const ctlGrid& grid, const KeyColumns& keys, Procedure procedure, const QDate& end,
              const std::function<QList<Line>(int row)>& lines);

} // namespace electricbills

// What the two electric-bill windows share: the period with Generate, the charges grid in its frame filled
// with the period's assessments, and Assess, which posts each row's lines, says so and closes the window.
class ElectricBillForm : public ui::Form {
    Q_OBJECT

public:
    ui::ControlArray<ui::DatePicker> dtpPeriod; // 0 start, 1 end
    QPointer<QPushButton> cmdGenerate;
    QPointer<QGroupBox> fraCharges;
    QPointer<ctlGrid> grdCharges;
    QPointer<QPushButton> fltAssess;

    void InitializeGrid();
    void LoadGridData();

    virtual void cmdGenerate_Click();
    void fltAssess_Click();

protected:
    // The charges grid's columns, where its rows keep their keys, and the procedure Assess posts with.
    struct Charges {
        QList<electricbills::Column> columns;
        electricbills::KeyColumns keys;
        electricbills::Procedure procedure;
    };
    explicit ElectricBillForm(Charges charges);

    // The caption, the period bar, the "Charges" frame with its grid, and fltAssess with its caption, which
    // the window places in one of the two layouts.
    struct Layouts {
        QVBoxLayout* window;
        QVBoxLayout* charges;
    };
    Layouts BuildCharges(const QString& assessCaption);
    // Both dates today and the charges grid set up.
    void Form_Load() override;
    // The lines a row of the charges grid posts, in order.
    virtual QList<electricbills::Line> ChargeLines(int row) const = 0;

private:
    Charges charges_;
};
