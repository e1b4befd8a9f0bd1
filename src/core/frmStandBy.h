#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QPushButton;

// The stand-by lock: "STAND BY MODE" until somebody logs in again through the login component. A
// log-in may be another user's; from then on the program works with that user's log-in.
class frmStandBy : public ui::Form, public ui::DefaultInstance<frmStandBy> {
    Q_OBJECT

public:
    QPointer<QLabel> vkLabel1;
    QPointer<QLabel> vkLabel2;
    QPointer<QLabel> Image1;
    QPointer<QPushButton> cmdOK;

    void cmdOK_Click();

protected:
    void BuildControls() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;

private:
    void HandOverTo(const QString& previousEmployeeCode);
    bool unlocking_ = false;
};
