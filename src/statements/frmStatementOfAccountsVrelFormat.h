#pragma once

#include "statements/CompanyStatementForm.h"

// "Statement of Accounts (Vrel Format)": the statement of one company account in the corporate
// format, for a cut-off period, certified by a section head. Modal; OK leaves it open.
class frmStatementOfAccountsVrelFormat : public CompanyStatementForm,
                                         public ui::DefaultInstance<frmStatementOfAccountsVrelFormat> {
    Q_OBJECT

public:
    void Print() override;

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void UseSpecificAccount();
};
