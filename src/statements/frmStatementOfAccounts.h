#pragma once

#include "statements/CompanyStatementForm.h"

class QCheckBox;

// "Statement of Accounts": the statements that cover a company account or every account rather than
// one stay (overall statement, aging by company, aging in the reports format) and the transmittal
// summaries, for a period, an account, a certifying section head and, for transmittals, a user.
// Opened modally by the main window after setting ReportType; OK leaves it open for another print,
// except for the transmittal kinds.
class frmStatementOfAccounts : public CompanyStatementForm, public ui::DefaultInstance<frmStatementOfAccounts> {
    Q_OBJECT

public:
    // The kind, compared upper-cased: "I", "O", "A", "C", "D", "E", "F", "G", "Endorsement",
    // "Endorsement Detailed", "Endorsement IN PATIENT", "Endorsement OUT PATIENT".
    QString ReportType;

    QPointer<QCheckBox> chkKestal;
    QPointer<QCheckBox> chkKestalDetails;
    QPointer<QCheckBox> chkCutOff;
    QPointer<QCheckBox> chkQWTFormat;
    QPointer<QCheckBox> chkSDSummary;
    QPointer<QGroupBox> Frame3;                   // "User"
    ui::ControlArray<QRadioButton> optUserOption; // 0 "All", 1 "Specific"
    ui::ControlArray<QLineEdit> txtUserID;        // 0 user code, 1 user name
    QPointer<QPushButton> cmdUser;

    void Print() override;
    bool UserCheck();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void UseSpecificAccount();
};
