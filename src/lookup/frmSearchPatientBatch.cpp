#include "lookup/frmSearchPatientBatch.h"

FlexPickList::Style frmSearchPatientBatch::WindowStyle() const
{
    Style style;
    style.selectCaption = QStringLiteral("&OK");
    style.titleTakesCaption = false;
    style.titleText = QStringLiteral("Patient's List");
    // Column 5 keeps the width binding gives it; column 6 is hidden.
    style.widths = {200, 1000, 3500, 1000, 1000, -1, 0};
    return style;
}
