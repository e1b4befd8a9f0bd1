#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The "Patient's List" of the salary-deduction windows: the stays of the caller's query (run as
// given) that have a hospital bill available for deduction. Choosing a row whose total hospital
// bill is not above zero is refused with a message; the window closes either way.
class frmSearchPatient : public ui::Form, public ui::DefaultInstance<frmSearchPatient> {
    Q_OBJECT

public:
    // In. Criteria and Criteria1 are kept for the caller; the query already holds them.
    QString SearchCaption;
    QString Query;
    QString Criteria;
    QString Criteria1;
    // Out.
    bool Valid = false;
    QString ResultCode;
    double HBAmount = 0;
    double PFAmount = 0;
    double Amount = 0;

    QPointer<QLabel> lblHospital;
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    QPointer<QGroupBox> fraDispWinFrame;
    QPointer<QTreeWidget> lvwDispWindow;
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmdCancel;
    QPointer<QLabel> lblHelpTip;

    void cmdSelect_Click();
    void cmdCancel_Click();

    // Whether a stay has a hospital bill above zero for deduction.
    static bool HasHospitalBillForDeduction(const QString& idNum);

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadPickList();
};

namespace lookup {
QString HospitalBillForDeductionSql(const QString& idNum);
// An amount of the list read as a number; a blank or non-numeric text (a NULL of the query) is 0.
double ListAmount(const QString& text);
} // namespace lookup
