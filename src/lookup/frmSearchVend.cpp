/*
 * Gives the pick-list its column widths, no title and Esc as cancel.
 */
#include "lookup/frmSearchVend.h"

FlexPickList::Style frmSearchVend::WindowStyle() const
{
    Style style;
    style.escCancels = true;
    style.hasTitle = false;
    style.widths = {200, 5500, 800, 3000, 2500};
    return style;
}
