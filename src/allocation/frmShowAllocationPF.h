#pragma once

#include "platform/lang/Currency.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace ui {
class ListView;
} // namespace ui

// "List of Deposits": finds the stays with a deposit left by the patient's last name and opens the
// application of the deposit to the doctors' fees (frmApplyPF) for the first stay found. Every
// activation empties the list, so each application starts with a new search. Modal.
class frmShowAllocationPF : public ui::Form, public ui::DefaultInstance<frmShowAllocationPF> {
    Q_OBJECT

public:
    QString FormType; // "P" from the main window; kept, read nowhere

    QPointer<QLineEdit> txtORNum; // the last name searched
    QPointer<ui::ListView> lvwLookUp;
    ui::ControlArray<QPushButton> cmdFind; // 1: search
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmdCancel;

    void LoadData();
    void Search();
    void ChooseRow();

protected:
    void BuildControls() override;
    void Form_Activate() override;

private:
    void SetDepositListColumns();
    bool TakeSelectedDeposit();
    void HeaderClicked(int column);
    // What the chosen row hands over.
    QString stay_, hospNum_, patientName_;
    lang::Currency hospitalBill_, deposit_, profFee_;
    bool searching_ = false;
    // The deposit list's sort order, flipped by every header click whichever the column.
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
