#pragma once

#include "platform/lang/Currency.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

// The written account of a stay's special procedures and materials: the user picks a line of the list,
// types what was done or given and saves it; the list is read again after each save.
class frmSpecialProcedures : public ui::Form, public ui::DefaultInstance<frmSpecialProcedures> {
    Q_OBJECT

public:
    // The stay whose lines are listed, set by the opener before the window shows.
    QString AdmissionNumber;

    QPointer<ui::FlexGrid> mshList;
    QPointer<QGroupBox> frameItem;
    QPointer<QLabel> lblRevenueID, lblRevenueName, lblRefNum, lblTransdate, lblQuantity, lblAmount, lblUserID;
    QPointer<QLineEdit> txtSpecification;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdExit;

    void mshList_Click();
    // The check when the focus leaves the box of that text; false for a blank one.
    bool ValidateSpecification();
    void cmdSave_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormatList();
    void LoadList();
    void ClearItem();
    bool validating_ = false;
    // The picked line's amount, as lblAmount shows it.
    lang::Currency amount_;
};
