#pragma once

#include "core/ReportOutput.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DatePicker;
}

// The reports of the doctors' revenue centres: the list of medical staff benefits of a period, and the
// doctors' commission paid on a revenue centre (and one item of it), a new run under the next
// commission-paid number or a reprint of a run by its number.
class frmMedicalStaffBenefits : public ui::Form, public ui::DefaultInstance<frmMedicalStaffBenefits> {
    Q_OBJECT

public:
    QString ReportType;
    // "NEW" or "REPRINT", for the commission report.
    QString CommissionType;

    ui::ControlArray<QLabel> Label1;
    QPointer<QLineEdit> txtControlNo;
    ui::ControlArray<ui::DatePicker> dtpPeriod;
    QPointer<QLineEdit> txtRevenueID, txtRevenueName, txtItemID, txtItemName;
    QPointer<QPushButton> cmdSearch, cmdSearchItem, cmdOK, cmdCancel;

    void cmdOK_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    bool controlNoCheck();
    bool revenueCheck();
    bool itemCheck();

    QString RunDate, RunTime;
};

namespace staffbenefits {
// The list of medical staff benefits of a period, of a revenue code as typed.
reportoutput::LayoutRun BenefitsRun(const QDate& start, const QDate& end, const QString& revenue);
QString NextNumberStatement();
QString ReprintStatement(const QString& controlNo);
QString GenerateStatement(const QString& start, const QString& end, const QString& controlNo, const QString& revenue,
                          const QString& item);
// The code-search kind of a revenue centre's items (21, the other revenues, for a centre not listed).
int ItemKindOf(const QString& revenueCode);
} // namespace staffbenefits
