#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class clsSearchDepartment;

// "Update Employees' Department": records the department of an employees' account. Modal.
class frmUpdateDepartment : public ui::Form, public ui::DefaultInstance<frmUpdateDepartment> {
    Q_OBJECT

public:
    frmUpdateDepartment();
    ~frmUpdateDepartment() override;

    ui::ControlArray<QLabel> label2;        // the two title labels
    ui::ControlArray<QLineEdit> txtAccount; // 0 account code, 1 its name
    QPointer<QPushButton> cmdAccount;
    ui::ControlArray<QLineEdit> txtDepartment; // 0 department code, 1 its name
    QPointer<QPushButton> cmdDepartment;
    ui::ControlArray<QPushButton> optOptions; // 0 "&Save   ", 1 "&Cancel  "

    bool AccountCheck();
    bool DepartmentCheck();
    void Save();

protected:
    void BuildControls() override;

private:
    // Made at the first department check and kept while the window lives.
    std::unique_ptr<clsSearchDepartment> searchDepartment_;
};

namespace accounts {
// Both values go as the boxes hold them.
QString UpdateEmployeesDepartmentSql(const QString& account, const QString& department);
} // namespace accounts
