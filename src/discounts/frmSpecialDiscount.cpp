/*
 * Fills a five-column grid with the rows of SpecialDiscountStatement for one stay and discount
 * type while the window loads.
 */
#include "discounts/frmSpecialDiscount.h"

#include "core/Session.h"
#include "discounts/DiscountRules.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QVBoxLayout>

void frmSpecialDiscount::BuildControls()
{
    SetCaption(QStringLiteral("Special Discount"));
    auto* layout = new QVBoxLayout(this);
    mshList = new ui::FlexGrid(this);
    mshList->setObjectName(QStringLiteral("mshList"));
    layout->addWidget(mshList);
    resize(ui::Twips(9600), ui::Twips(4800));
}

void frmSpecialDiscount::InitGrid()
{
    mshList->SetCols(5);
    mshList->SetFormatString(QStringLiteral("          | Department ID | Description | Amount | Discount "));
    // Width 0 hides the fixed first column, leaving the four named ones in view.
    static const int widths[] = {0, 1800, 4500, 1500, 1500};
    for (int col = 0; col < 5; ++col)
        mshList->SetColWidth(col, widths[col]);
    mshList->SetColAlignment(3, ui::FlexGrid::flexAlignRightCenter);
    mshList->SetColAlignment(4, ui::FlexGrid::flexAlignRightCenter);
}

// AdmissionNumber and DiscountType have to be set before the window loads, since the query reads
// them here. The first InitGrid gives an empty result its headings; the second puts the layout
// back after the binding.
void frmSpecialDiscount::Form_Load()
{
    mshList->SetFixedCols(1);
    InitGrid();
    db::Recordset rs = session::OpenClient(discounts::SpecialDiscountStatement(AdmissionNumber, DiscountType));
    if (rs.RecordCount() > 0) {
        mshList->SetDataSource(rs);
        // Binding brings every field in; the list shows the first four.
        InitGrid();
    }
}
