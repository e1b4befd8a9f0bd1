/*
 * Gives the allocation windows their common pieces: read-only boxes, framed grids, cell and field
 * readers, and the look-up of a secondary account. A grid is made by AddGridFrame, given its
 * columns by SetUpGridColumns and then filled row by row through NextRow. The functions keep no
 * state of their own; the look-up reads the shared browse request but does not clear it.
 */
#include "breakdown/AllocationControls.h"

#include "core/BrowseRequest.h"
#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/ctlGrid.h"
#include "platform/components/Billing.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace breakdown {

QLineEdit* LineBox(QWidget* parent, const QString& name, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

ctlGrid* AddGridFrame(QWidget* parent, QBoxLayout& layout, const QString& caption, const QString& name)
{
    auto* box = new QGroupBox(caption, parent);
    auto* inner = new QVBoxLayout(box);
    auto* grid = new ctlGrid(box);
    grid->setObjectName(name);
    grid->setMinimumHeight(160);
    inner->addWidget(grid);
    layout.addWidget(box, 1);
    return grid;
}

void SetUpGridColumns(ctlGrid& grid, const QList<QPair<QString, int>>& columns, int open)
{
    const int count = static_cast<int>(columns.size());
    grid.SetCols(count);
    grid.SetRows(2);
    for (int c = 0; c < count; ++c) {
        // Column 0 gets a width only, neither a heading nor a lock.
        if (c > 0) {
            grid.SetText(0, c, columns[c].first);
            grid.SetColumnLock(c, c != open);
        }
        grid.SetColWidth(c, columns[c].second);
    }
}

// Moves row on before using it, so a caller starting from 0 gets row 1, the first below the
// headings. With two rows in the grid, the next call gives row 2 and grows the grid to three.
int NextRow(ctlGrid& grid, int& row)
{
    ++row;
    if (row >= grid.Rows())
        grid.SetRows(static_cast<int>(grid.Rows() + 1));
    return row;
}

lang::Currency CellAmount(const ctlGrid& grid, int row, int col)
{
    return lang::CurrencyOrZero(grid.GetText(row, col));
}

QString FieldText(db::Recordset& rs, const char* name)
{
    return lang::ToText(rs[QString::fromLatin1(name)]);
}

lang::Currency FieldAmount(db::Recordset& rs, const char* name)
{
    const QVariant value = rs[QString::fromLatin1(name)];
    return value.isNull() ? lang::Currency() : lang::CCur(value);
}

SecondaryLookup LookUpSecondaryAccount(QLineEdit& account, QLineEdit& company)
{
    const QString code = account.text();
    // Returns before any search, so the company box keeps its text too.
    if (lang::IsNumeric(code))
        return SecondaryLookup::Numeric;
    components::clsSearch& search = session::Billing().clsSearch();
    // For a browse the search gets an empty text in place of the typed code.
    if (!search.SearchCompany(ModTOLV::BrowseRequested ? QString() : code)) {
        account.clear();
        company.clear();
        ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
        return SecondaryLookup::Unknown;
    }
    account.setText(search.CompanyCode);
    company.setText(search.CompanyName);
    if (ModTOLV::IsAccountActive(search.CompanyCode))
        return SecondaryLookup::Found;
    // The boxes are cleared only after the message, so the refused company still shows while it is
    // read.
    ui::MsgBox(QStringLiteral("Transfer to an INACTIVE ACCOUNT is not allowed."), ui::vbInformation,
               QStringLiteral("Message"));
    account.clear();
    company.clear();
    return SecondaryLookup::Inactive;
}

} // namespace breakdown
