#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QPointer>
#include <QVariant>

#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DatePicker;
}

// The doctors' report family: a period and, by report type, a doctor, an account or a certifier, then
// the report of the type. The medical-fee collection type also registers the report under a control
// number ("NEW" for a new report, the stored number for a reprint).
class frmMedicalFeeCollection : public ui::Form, public ui::DefaultInstance<frmMedicalFeeCollection> {
    Q_OBJECT

public:
    // The report type as the opener names it: the window's title and the viewer's caption.
    QString ReportType;
    // "NEW" for a new medical-fee collection report, "" for a reprint.
    QString ReportForm;

    QPointer<QLabel> lblTitle, lblSTitle;
    QPointer<QCheckBox> chkAll, chkWBalances;
    QPointer<QGroupBox> fraCategory;
    QPointer<QLineEdit> txtDocCategoryID, txtDocCategory;
    QPointer<QPushButton> cmdCategory;
    QPointer<QLabel> lblDoctor, lblControlNo, lblAccount, lblUser;
    ui::ControlArray<QLineEdit> txtDoctor;  // 0 code, 1 name
    ui::ControlArray<QPushButton> cmdBuild; // 0 certifier, 1 doctor
    QPointer<QLineEdit> txtControlNo;
    ui::ControlArray<ui::DatePicker> dtpPeriod; // 0 start, 1 end
    ui::ControlArray<QLineEdit> txtAccount;     // 0 code, 1 name
    QPointer<QPushButton> cmdFind;
    ui::ControlArray<QLineEdit> txtUser; // 0 code, 1 name
    QPointer<QPushButton> cmdUser;
    ui::ControlArray<QLineEdit> txtCollector; // 0 certifier code, 1 name
    QPointer<QPushButton> cmdOK, cmdCancel;

    void cmdOK_Click();
    void cmdCategory_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    bool isCollection() const;
    void setFocusOrder(std::initializer_list<QWidget*> order);
    // The doctor look-up a key in a doctor box runs; true when it showed the pick-list.
    bool doctorKey();
    bool accountCheck();
    bool certifierCheck();
    bool controlNoCheck();
    bool userCheck();
    void loadCategory();
    bool printCollection(const QString& start, const QString& end);
    int keyRule(int key);

    QString CertifierTitle;
    QString loadedControlNo_; // the run whose number the reprint loaded, this opening
};

// The statements of the medical-fee collection reports.
namespace medicalfee {
QString DuplicateStatement(const QString& start, const QString& end, const QString& user, const QString& category);
QString SaveStatement(const QString& controlNo, const QString& user, const QString& start, const QString& end,
                      const QString& category);
QString NewNumberStatement();
// The fees a collection report of the period lists (as its layout selects them), counted.
QString FeesInPeriodStatement(const QString& start, const QString& end);
QString ReprintStatement(const QString& controlNo);
QString UserNameStatement(const QString& user);

// The choices of the doctors' report types at OK: "With Balances", the doctor's code as typed,
// the period's first and last days, the account's code and name, the user code box.
struct DoctorsReportInputs {
    bool withBalances = false;
    QString doctor;
    QString start, end;
    QString account, accountName;
    QString user;
};
// The layout a doctors' report type prints (a file name, no folder; empty for a type with none), its values by
// position and whether the viewer shows its group tree.
struct DoctorsReport {
    QString file;
    QVariantList parameters;
    bool groupTree = false;
};
// The window's reports of a period (every type but the medical-fee collection): the upper-case type each answers
// and what it prints.
struct DoctorsReportRow {
    const char* key;
    DoctorsReport (*build)(const DoctorsReportInputs&);
};
const QList<DoctorsReportRow>& DoctorsReportRows();
} // namespace medicalfee
