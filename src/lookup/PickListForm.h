#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QPushButton;

// What every pick-list window shares (the flex-grid ones of FlexPickList and the list-view ones of
// ListViewPickList): the caller's request, the answer, the heading labels, the "Records List" frame
// and the Select and Cancel buttons. Cancel gives Valid false and closes the window.
class PickListForm : public ui::Form {
    Q_OBJECT

public:
    // In: the caption, the SQL text (every "##" stands for the search text, where the window
    // searches) and the search text.
    QString SearchCaption;
    QString Query;
    QString Criteria;
    // Out: true only when a row was chosen; ResultCode is that row's code.
    bool Valid = false;
    QString ResultCode;

    QPointer<QLabel> lblHospital;
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    QPointer<QGroupBox> fraDispWinFrame;
    QPointer<QLabel> lblHelpTip;
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmdCancel;

    virtual void cmdSelect_Click() = 0;
    void cmdCancel_Click();
};
