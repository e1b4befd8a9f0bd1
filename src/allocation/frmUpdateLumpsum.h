#pragma once

#include "platform/lang/Currency.h"

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

// "Update Lumpsum Payment": corrects what a lump-sum payment collected, found by its OR number; what is left of it to
// allocate follows. Modal.
class frmUpdateLumpsum : public ui::Form, public ui::DefaultInstance<frmUpdateLumpsum> {
    Q_OBJECT

public:
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    ui::ControlArray<QLabel> Label3; // 2: the hint
    QPointer<QLineEdit> txtRefNum;
    QPointer<QLineEdit> txtAmount;
    ui::ControlArray<QPushButton> optOptions; // 0 OK, 1 Cancel

    bool RefNumCheck();
    void RefuseAmount();
    void Save();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    // The payment the reference box found; only it is saved.
    QString foundRef_;
    // What the payment collected as it was looked up: the save writes only over that amount.
    lang::Currency foundAmount_;
};

namespace allocation {
QString SearchLumpSumSql(const QString& reference);
QString UpdateLumpsumSql(const QString& reference, const QString& amount);
// The amount as sent: the number at the start of the text, a blank before a non-negative one ("1500.50" is " 1500.5").
QString LumpsumAmountText(const QString& typed);
// Keys of the amount box: only digits and the point among the printable characters.
int AmountKeys(int key);
} // namespace allocation
