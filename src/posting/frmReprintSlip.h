#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

// Reprint of the charge slip of a reference number, printed as typed without a look-up.
class frmReprintSlip : public ui::Form, public ui::DefaultInstance<frmReprintSlip> {
    Q_OBJECT

public:
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    QPointer<QLineEdit> txtRefNum;
    QPointer<QLabel> lblHint;
    ui::ControlArray<QPushButton> optOptions;

    void optOptions_Click(int index);

protected:
    void BuildControls() override;
};
