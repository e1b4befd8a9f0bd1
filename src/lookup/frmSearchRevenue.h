#pragma once

#include "lookup/FlexPickList.h"
#include "platform/lang/Currency.h"

// Departments or rental revenue codes: the list is loaded once and has the focus (no search box).
// ResultCode is column 2, Description column 3 and Amount column 4 read as a number (0 when it is
// not one, and left 0 for the client ZORBIL, whose list hides column 1).
class frmSearchRevenue : public FlexPickList, public ui::DefaultInstance<frmSearchRevenue> {
    Q_OBJECT

public:
    QString Description;
    lang::Currency Amount;

protected:
    Style WindowStyle() const override;
    void TakeResults(int row) override;
};
