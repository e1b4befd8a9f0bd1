#pragma once

#include "arreports/ReceivableOptionsForm.h"
#include "reportwindows/ReportFrame.h"

#include <QVariant>

// ZUQ's receivable aging: one account, one business classification or the personal accounts only,
// summary or detailed, with or without the doctors' fees, over a cut-off period.
class frmAgingOptions : public ReceivableOptionsForm, public ui::DefaultInstance<frmAgingOptions> {
    Q_OBJECT

public:
    QPointer<QRadioButton> optCompanyRange; // "Specific Account"
    QPointer<QRadioButton> optSpecific;     // "Specific Classification"
    QPointer<QLineEdit> txtClassification;
    QPointer<QPushButton> cmdHelp3;
    QPointer<QRadioButton> optPersonalOnly;

    void cmdOk_Click() override;
    void cmdHelp1_Click() override;
    void cmdHelp3_Click();

protected:
    void BuildControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseAccounts();
};

namespace arreports {

// One aging report of the window: its file (appended to the reports folder), the kind code its fourth
// value carries, the viewer's caption and whether the group tree shows.
struct AgingReport {
    QString file;
    QString kind;
    QString caption;
    bool groupTree = false;
};
enum class AgingSelection {
    Account,
    Classification,
    PersonalOnly
};
AgingReport AgingReportOf(bool summary, bool withFees, AgingSelection selection);
// The report with its four values: the resolved account or class code, the period and the kind code.
reportwindows::ReportRun AgingOptionsRun(const AgingReport& report, const QString& code, const QString& start,
                                         const QString& end);

} // namespace arreports
