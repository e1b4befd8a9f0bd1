/*
 * Loads assessments into a grid, lets the user type into the open columns, and posts each row's
 * amounts as charges on the server. A column list drives both SetUp and Fill, so captions, locks
 * and fields stay in step. PostRows reads the grid back, asks a callback for the row's lines,
 * checks that they have not been charged meanwhile and runs the posting statements in one
 * transaction. ElectricBillForm ties this to a window: Generate resets and refills the grid,
 * Assess posts it, and derived windows supply the lines.
 */
#include "rentals/ElectricBills.h"

#include "core/Session.h"
#include "lookup/ctlGrid.h"
#include "platform/components/CurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "rentals/RentalRecords.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace electricbills {

namespace {

// The one date format of the load statements, month first: 5 March 2024 becomes "03/05/2024".
QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

void SetUp(ctlGrid& grid, const QList<Column>& columns)
{
    const auto count = static_cast<int>(columns.size());
    grid.SetCols(count);
    // Cuts the grid back to the caption row and one data row. After a load of ten rows the other
    // nine are gone, and the loop below blanks the one that is left.
    grid.SetRows(2);
    for (int c = 0; c < count; ++c) {
        grid.SetText(0, c, QString::fromLatin1(columns[c].caption));
        grid.SetText(1, c, QString());
        grid.SetColWidth(c, columns[c].width);
        // The lock is the reverse of editable, so a column is locked unless its entry says
        // otherwise.
        grid.SetColumnLock(c, !columns[c].editable);
        if (columns[c].editable)
            grid.SetColumnFilter(c, ctlGridRules::FilterUnsignedNumber);
    }
}

// Expects a grid fresh from SetUp: it writes from row 1 and removes nothing, so rows beyond a
// shorter load would remain. A load without records leaves the blank row, which PostRows skips
// because it has no reference.
void Fill(ctlGrid& grid, const QList<Column>& columns, const QString& statement)
{
    db::Recordset rs =
        session::Connection().OpenRecordset(statement, db::CursorType::Dynamic, db::LockType::Optimistic);
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++row;
        // Row 0 holds the captions, so record n goes to row n. A fresh grid has 2 rows: the first
        // record fits in row 1, the second finds row 2 missing and the grid grows to 3.
        if (row >= grid.Rows())
            grid.SetRows(row + 1);
        for (int c = 0; c < columns.size(); ++c) {
            const Column& column = columns[c];
            // A column without a field has nothing to show from the load; its cell is left as it
            // is.
            if (!column.field)
                continue;
            const QVariant value = rs[QString::fromLatin1(column.field)];
            grid.SetText(row, c, column.kind == Column::Amount ? lang::GroupedAmount(value) : lang::ToText(value));
        }
    }
}

QString LoadAssessRentalStatement(const QDate& start, const QDate& end)
{
    return "BILLING..sp_TOLV_LoadAssessRental " + db::Quote(dateText(start)) + ", " + db::Quote(dateText(end));
}

QString LoadReAssessBalanceStatement(const QDate& start)
{
    return "BILLING..sp_TOLV_LoadReAssessBalance " + db::Quote(dateText(start));
}

// Builds one call per line with a nonzero amount, in the order given: amounts of 500, 0 and 120
// give two statements. A row with nil amounts throughout gives an empty list, which PostRows takes
// as nothing to do.
QStringList ChargeStatements(Procedure procedure, const Occupant& occupant, const QDate& end,
                             const QString& employeeCode, const QList<Line>& lines)
{
    // Indexed by the Procedure enum, so the order must match it: SaveReAssessBill is 1 and picks
    // the second name. A new enumerator needs its name at the same position.
    static const char* const names[] = {"BILLING..sp_Tolv_SaveBill", "BILLING..sp_Tolv_SaveReAssessBill",
                                        "BILLING..sp_Tolv_SaveLightBill"};
    QStringList statements;
    for (const Line& line : lines)
        if (!line.amount.IsZero())
            statements << rentals::PostingCall(QString::fromLatin1(names[procedure]),
                                               {.hospNum = occupant.hospNum,
                                                .idNum = occupant.idNum,
                                                .occupantName = occupant.name,
                                                .refNum = occupant.refNum,
                                                .revenueId = QString::fromLatin1(line.revenue),
                                                .transDate = end,
                                                .user = employeeCode,
                                                .amount = line.amount,
                                                .quantity = line.quantity});
    return statements;
}

lang::Currency Amount(const ctlGrid& grid, int row, int column)
{
    return lang::CurrencyOrZero(grid.GetText(row, column));
}

// Status R marks a revoked line; ISNULL makes a line with no status count as standing, where a
// plain comparison with NULL would drop it.
QString ChargedSinceStatement(Procedure procedure, const QString& refNum)
{
    const QString lines = procedure == SaveReAssessBill ? QStringLiteral("Remarks = 'RE-ASSESSED'")
                                                        : QStringLiteral("RevenueID IN ('13', 'MC', 'BB', 'MH')");
    // Both values go in through one arg call, so a percent sign inside the reference is not taken
    // for a placeholder.
    return QStringLiteral("SELECT DISTINCT RevenueID FROM Billing..tbCashAssessment WHERE RefNum = %1 AND %2 AND "
                          "ISNULL(RecordStatus, '') <> 'R'")
        .arg(db::Quote(refNum), lines);
}

namespace {

// Whether a line that stands (rows of ChargedSinceStatement) charges the row already: any re-assessed line does; of a
// bill, part of which was revoked and is charged again, only one of a revenue about to be posted.
bool ChargedAlready(Procedure procedure, db::Recordset& standing, const QList<Line>& posting)
{
    // Reads the recordset forward and leaves it where the answer was found, so it serves for one
    // check.
    for (; !standing.Eof(); standing.MoveNext()) {
        if (procedure == SaveReAssessBill)
            return true;
        // Trimmed and compared without case, so a padded "mc " from the table still matches MC.
        const QString revenue = standing.Fields(QStringLiteral("RevenueID")).Text().trimmed();
        // Nil lines are passed over just as in ChargeStatements. If 13 still stands and MC was
        // revoked, a row posting only MC goes through, while one that also has an amount for 13 is
        // refused.
        for (const Line& line : posting)
            if (!line.amount.IsZero() && revenue.compare(QLatin1String(line.revenue), Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

} // namespace

bool PostRows(const ctlGrid& grid, const KeyColumns& keys, Procedure procedure, const QDate& end,
              const std::function<QList<Line>(int row)>& lines)
{
    const int rows = grid.Rows();
    // The work runs inside the transaction, so an exception from row 3 also takes back what rows 1
    // and 2 posted.
    const bool saved = session::SaveInTransaction([&](db::Connection& connection) {
        const QString user = session::User().employeecode();
        for (int row = 1; row < rows; ++row) {
            const Occupant occupant{.hospNum = grid.GetText(row, keys.hospNum),
                                    .idNum = grid.GetText(row, keys.idNum),
                                    .name = grid.GetText(row, keys.occupant),
                                    .refNum = grid.GetText(row, keys.refNum)};
            if (occupant.refNum.isEmpty())
                continue;
            const QList<Line> rowLines = lines(row);
            const QStringList statements = ChargeStatements(procedure, occupant, end, user, rowLines);
            // Skipped before the check, so a row without amounts cannot refuse the run even if its
            // assessment has been charged meanwhile.
            if (statements.isEmpty())
                continue;
            // Asked on the transaction's own connection just before the row is posted, because the
            // grid shows the state at load time and another workstation may have posted since.
            db::Recordset since = connection.Execute(ChargedSinceStatement(procedure, occupant.refNum));
            if (ChargedAlready(procedure, since, rowLines))
                throw db::Error(
                    QStringLiteral("The assessment %1 of %2 was %3 on another workstation since the list was "
                                   "generated. Nothing was saved: please generate the list again.")
                        .arg(occupant.refNum, occupant.name,
                             procedure == SaveReAssessBill ? QStringLiteral("re-assessed")
                                                           : QStringLiteral("charged")));
            for (const QString& statement : statements)
                connection.Execute(statement);
        }
    });
    // Said only after SaveInTransaction has reported success, not while the rows are still being
    // posted.
    if (saved)
        ui::MsgBox(QStringLiteral("Data was successfully saved."), ui::vbInformation | ui::vbOKOnly,
                   QStringLiteral("Information"));
    return saved;
}

} // namespace electricbills

ElectricBillForm::ElectricBillForm(Charges charges) : charges_(std::move(charges))
{
}

// Creates the Assess button but puts it in no layout; the caller must add it to one of the two
// returned, which also take the derived window's own controls.
ElectricBillForm::Layouts ElectricBillForm::BuildCharges(const QString& assessCaption)
{
    SetCaption(QStringLiteral("Charge Electric Bill"));
    auto* window = new QVBoxLayout(this);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("DATE RANGE:"), this));
    for (int i : {0, 1}) {
        if (i == 1)
            period->addWidget(new QLabel(QStringLiteral("to"), this));
        dtpPeriod.Add(i, new ui::DatePicker(this));
        dtpPeriod[i]->SetCustomFormat(QStringLiteral("MM/dd/yyyy"));
        period->addWidget(dtpPeriod[i]);
    }
    cmdGenerate = new QPushButton(QStringLiteral("&Generate"), this);
    cmdGenerate->setAutoDefault(false);
    period->addWidget(cmdGenerate);
    period->addStretch(1);
    window->addLayout(period);

    fraCharges = new QGroupBox(QStringLiteral("Charges"), this);
    auto* charges = new QVBoxLayout(fraCharges);
    grdCharges = new ctlGrid(fraCharges);
    charges->addWidget(grdCharges, 1);
    window->addWidget(fraCharges, 1);
    fltAssess = new QPushButton(assessCaption, this);
    fltAssess->setAutoDefault(false);

    // The handler is virtual and called through this, so a derived window's override runs on the
    // click.
    ui::Connect(cmdGenerate, &QPushButton::clicked, this, [this] { cmdGenerate_Click(); });
    ui::Connect(fltAssess, &QPushButton::clicked, this, [this] { fltAssess_Click(); });
    return {window, charges};
}

// Loads nothing: the grid keeps its single blank row until Generate is pressed.
void ElectricBillForm::Form_Load()
{
    for (int i : {0, 1})
        dtpPeriod[i]->SetValue(lang::Date());
    InitializeGrid();
}

void ElectricBillForm::InitializeGrid()
{
    electricbills::SetUp(*grdCharges, charges_.columns);
}

// Adds to the grid as it stands, so InitializeGrid has to run first, as cmdGenerate_Click does.
void ElectricBillForm::LoadGridData()
{
    electricbills::Fill(*grdCharges, charges_.columns,
                        electricbills::LoadAssessRentalStatement(dtpPeriod[0]->Value(), dtpPeriod[1]->Value()));
}

void ElectricBillForm::cmdGenerate_Click()
{
    // A new period replaces the rows of the last one, so that none of them is charged again.
    InitializeGrid();
    LoadGridData();
}

void ElectricBillForm::fltAssess_Click()
{
    // The lines are computed from the grid at the click, so typed figures count. The window closes
    // only after a successful save; otherwise it stays open with the entries in place.
    if (electricbills::PostRows(*grdCharges, charges_.keys, charges_.procedure, dtpPeriod[1]->Value(),
                                [this](int row) { return ChargeLines(row); }))
        Unload();
}
