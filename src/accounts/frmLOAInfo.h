#pragma once

#include "platform/ui/Form.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ledger {
class LedgerView;
} // namespace ledger
namespace ui {
class DatePicker;
} // namespace ui

// "LOA Information": the letter of authority of one account of a stay (approval number, receiver, when
// the hospital was informed and when the letter came, amount, covered or not, remarks, control number).
// Opened modally from the patient's ledger, whose account rows give the accounts offered.
class frmLOAInfo : public ui::Form, public ui::DefaultInstance<frmLOAInfo> {
    Q_OBJECT

public:
    // Set by the ledger before the window is shown.
    QString IDNUM;
    QString HospNum;
    QString PatientName;
    QString AccountNum;  // kept, not read: the account is chosen in the window
    QString AccountName; // kept, not read

    QPointer<QComboBox> cboAccount;
    QPointer<QLineEdit> txtHospNum, txtIDNum, txtPatientName, txtAccountNum, txtControlNum;
    QPointer<QLineEdit> txtApprovalNum, txtReceiver, txtLOAAmount, txtRemarks;
    QPointer<ui::DatePicker> dtpDateInformed, dtpTimeInformed, dtpDateReceived, dtpTimeReceived;
    QPointer<QRadioButton> optCovered, optUncovered;
    QPointer<QPushButton> cmdSave, cmdClose;

    // The ledger whose account rows the window reads: the open ledger unless a test puts another.
    static std::function<ledger::LedgerView*()>& LedgerSource();

    void ClearAll();
    void LoadInfo();
    void SaveData();
    // A choice in the account combo: its account number, the cleared letter numbered "NEW", the load.
    void AccountChosen();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void TakeAccountNumber();

    QList<int> slots_;
    QStringList slotCompanies_;
    QStringList slotAccounts_;
};

namespace accounts {

// The ledger's account rows that offer letters, in the order they are offered: the primary row first.
QList<int> LOASlots(bool partitionV2);
// The amount of a letter as the save sends it: grouping commas dropped, then the plain shortest form
// (1500, 1500.5, 0); nothing when the text is still no number.
std::optional<QString> LOAAmountText(const QString& typed);
// "mm/dd/yyyy h:mm:ss AM" of a date and a time of day.
QString LOAMomentText(const QDate& date, const QTime& time);
QString LoadLOAInfoSql(const QString& stay, const QString& account);
struct LOALetter {
    QString stay, approvalNum, amount, informed, receiver, received, status, remarks, user, account, controlNum;
};
QString SaveLOAInfoSql(const LOALetter& letter);

} // namespace accounts
