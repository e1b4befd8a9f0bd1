#pragma once

#include "lookup/FlexPickList.h"

// The patients of a company payment batch: ResultCode is the chosen stay number (column 1) and
// InvoiceNum column 5. Esc does nothing here.
class frmSearchPatientBatch : public FlexPickList, public ui::DefaultInstance<frmSearchPatientBatch> {
    Q_OBJECT

public:
    QString InvoiceNum;

protected:
    Style WindowStyle() const override;
    void TakeResults(int row) override
    {
        ResultCode = Cell(row, 1);
        InvoiceNum = Cell(row, 5);
    }
};
