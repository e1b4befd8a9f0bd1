#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QStringList>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Recordset;
} // namespace db

namespace ui {
class FlexGrid;
} // namespace ui

namespace userlogs {
// The log rows of a mode of Billing..sp_Billing_Search_User: '3' every user's log-ins in the range, '4'
// one user's, '5' those that name a stay; the end date runs to the end of its day.
QString SearchStatement(const QString& mode, const QString& searchText, const QString& startDate,
                        const QString& endDate);
// The details of one log row (mode '2'): the user id and log-in date of a listed row.
QString DetailStatement(const QString& userId, const QString& loginDate);
// The row (1 on) whose user id, trimmed and upper-cased, begins with the prefix that typing keyCode
// into a box holding boxText makes; -1 when none does. Keys that add no character (backspace) leave
// the box's text as the prefix, and a prefix shorter than two characters selects row 1.
int RowForTypedKey(const QStringList& userIds, const QString& boxText, int keyCode);
} // namespace userlogs

// "User Logs Viewer": the log rows of the users for a range of log-in dates, narrowed by user or
// by stay, the details of one row, and the list printed through the listuserlogs layout.
class frmUserLogs : public ui::Form, public ui::DefaultInstance<frmUserLogs> {
    Q_OBJECT

public:
    QPointer<QRadioButton> cmdUserID;
    QPointer<QRadioButton> cmdIDnum;
    QPointer<QLineEdit> txtSearch;
    QPointer<QPushButton> cmdSearch;
    QPointer<QLineEdit> txtStartDate;
    QPointer<QLineEdit> txtEndDate;
    QPointer<ui::FlexGrid> gridLog;
    QPointer<QLineEdit> txtUserID;
    QPointer<QLineEdit> txtName;
    QPointer<QLineEdit> txtLogin;
    QPointer<QLineEdit> txtLogout;
    QPointer<QPlainTextEdit> txtActivities;
    QPointer<QPushButton> cmdClear;
    QPointer<QPushButton> cmdClose;
    QPointer<QPushButton> cmdPrint;
    QPointer<QGroupBox> frPrint;
    QPointer<QRadioButton> optSelect;
    QPointer<QRadioButton> optAll;
    QPointer<QRadioButton> optUser;
    QPointer<QPushButton> cmdPrint1;
    QPointer<QPushButton> cmdCancel;

    // Search by user id and by stay number.
    void Search_Log();
    void Search_Log_IDNum();
    // Empties the five detail boxes.
    void Clear_Fields();
    // Clears the grid to two rows of three columns with the old headings (nothing calls it).
    void Ini_Grid();

    // The list of the dates in the boxes (every user), then both boxes back to today.
    void RefreshList();
    void gridLog_Click();
    void cmdClose_Click();
    void cmdPrint1_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SearchBy(const QString& mode);
    void ShowLogs(const db::Recordset& rs);
    void PrintLogs(const QVariantList& parameters);
    bool DatesValid();
};
