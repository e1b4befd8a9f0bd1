#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace ui {
class DatePicker;
class ListView;
} // namespace ui

// "Upload Credit And Collection Report": the saved figures of the credit-and-collection report, one
// row per account with its beginning balance, receivables, collection and ending balance. A row
// double-clicked opens the report item window.
class frmUploadCCReport : public ui::Form, public ui::DefaultInstance<frmUploadCCReport> {
    Q_OBJECT

public:
    QPointer<ui::ListView> lvwMain;
    QPointer<QPushButton> cmdReload;
    QPointer<QPushButton> cmdPost;
    QPointer<QPushButton> cmdCancel;
    QPointer<ui::DatePicker> DTPicker1;
    QPointer<QPushButton> cmdGetData;
    // The loading panel with its busy indicator; kept hidden.
    QPointer<QWidget> picLoading;
    QPointer<QLabel> aniLoading;
    QPointer<QCheckBox> chkStep1;
    QPointer<QCheckBox> Check1;
    QPointer<QCheckBox> Check2;
    QPointer<QCheckBox> Check3;

    void LoadSavedData();
    void cmdGetData_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace uploadcc {

// The statement that lists the saved figures.
QString SavedDataStatement();

// The cells after the account name: number, class, the three amounts and the ending balance, the
// amounts as "###,###,###,###,##0.00"; a NULL text is empty and a NULL amount 0.00 (counted as 0).
QStringList SubItems(const QVariant& accountNum, const QVariant& accountClass, const QVariant& beginning,
                     const QVariant& ar, const QVariant& collection);

} // namespace uploadcc
