/*
 * Sets up a list without a search box and copies the chosen row's cells to the results.
 */
#include "lookup/frmSearchRevenue.h"

#include "core/ModTOLV.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"

FlexPickList::Style frmSearchRevenue::WindowStyle() const
{
    Style style;
    style.selectCaption = QStringLiteral("&OK");
    style.searchBoxShown = false;
    const bool zorbil = ModTOLV::ClientCode == QLatin1String("ZORBIL");
    // Width 0 hides column 1 but keeps its place, so the cell numbers in TakeResults hold for
    // either layout.
    style.widths = {200, zorbil ? 0 : 1000, 1500, 3500, 1500};
    return style;
}

void frmSearchRevenue::TakeResults(int row)
{
    ResultCode = Cell(row, 2);
    Description = Cell(row, 3);
    if (ModTOLV::ClientCode != QLatin1String("ZORBIL")) {
        const QString amount = Cell(row, 4);
        Amount = lang::CurrencyOrZero(amount);
    }
}
