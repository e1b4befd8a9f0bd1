#pragma once

#include "lookup/FlexPickList.h"

// The pick-list of vendors or disbursing officers: ResultCode is the chosen row's second column.
// Esc cancels.
class frmSearchVend : public FlexPickList, public ui::DefaultInstance<frmSearchVend> {
    Q_OBJECT

protected:
    Style WindowStyle() const override;
    void TakeResults(int row) override { ResultCode = Cell(row, 2); }
};
