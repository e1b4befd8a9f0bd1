#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The company pick-list: the rows of the caller's query (columns Company and Code) in a list; OK
// returns the chosen row's Code. Valid and ResultCode are not reset when the window opens; closing
// it other than by OK (Cancel, Esc, the close box) gives Valid false. No single-match shortcut: the
// window is shown also for one row or none.
class frmSearchCompany : public ui::Form, public ui::DefaultInstance<frmSearchCompany> {
    Q_OBJECT

public:
    QString SearchCaption;
    QString Query;     // every "##" stands for Criteria
    QString Criteria;
    QString ResultCode;
    bool Valid = false;

    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> lblHospital;
    QPointer<QLineEdit> txtSearchStr;
    QPointer<QGroupBox> fraDispWinFrame;
    QPointer<QTreeWidget> lvwDispWindow;
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmdCancel;
    QPointer<QLabel> lblHelpTip;

    void cmdSelect_Click();
    void cmdCancel_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    bool typing_ = false;
};
