#pragma once

#include "platform/ui/ControlArray.h"
#include "statements/CompanyStatements.h"

#include <QPointer>
#include <QString>

#include <functional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace ui {
class DatePicker;
}

// The boxes the company statements window and the corporate-format statement share: the account
// code with its company name, the certifying section head and the period.
namespace statements {

// A code numeric as a whole is taken as typed (a personal account) and the name box keeps what it
// shows; any other code goes to the billing component's company search. A code it does not find
// empties both boxes, says "Account Code does not exist..." and is refused.
bool CheckAccountCode(QLineEdit* code, QLineEdit* name);

// The section head of the code: its code, name and title; an unknown code empties all three and is
// refused without a message.
bool CheckSectionHead(QLineEdit* code, QLineEdit* name, QString& title);

// The account's company, address and officer as sp_Tolv_GetAccountName returns them.
CompanyData ReadCompanyData(const QString& accountCode);

// Both pickers on the business date, which is also the latest date either accepts.
void PresetPeriod(ui::DatePicker* begin, ui::DatePicker* end);

// The account and certified-by boxes of a "Report Options" frame, laid out in rows 0 to 3 of the
// grid returned: "All" and "Specific", the account code with its "..." button and company name,
// "Certified by:" with the section-head code, its "..." button and name.
struct AccountBoxes {
    ui::ControlArray<QRadioButton>& optOption; // 0 "All", 1 "Specific"
    ui::ControlArray<QLineEdit>& txtAccount;   // 0 account code, 1 company name
    QPointer<QPushButton>& cmdFind;
    ui::ControlArray<QLabel>& Lable1;          // 0 "Certified by:"
    ui::ControlArray<QLineEdit>& txtCollector; // 0 section-head code, 1 name
    ui::ControlArray<QPushButton>& cmdBuild;   // 0
};
QGridLayout* BuildAccountBoxes(QGroupBox* frame, const AccountBoxes& boxes);

// The window's title in large bold type, and its shadow label, hidden (one label shows the text).
void BuildTitle(QWidget* window, QVBoxLayout* layout, const QString& title, QPointer<QLabel>& lblTitle,
                QPointer<QLabel>& lblSTitle);

// The certified-by box: checked as it is left (the section head's title kept in title), its whole text
// selected as it receives the focus.
void WireCertifiedBy(QLineEdit* code, QLineEdit* name, QString& title);

// The period's two pickers, "Beginning Date: " and "Ending Date: ", in rows 0 and 1 of the grid returned.
QGridLayout* BuildPeriodBoxes(QGroupBox* frame, QPointer<ui::DatePicker>& begin, QPointer<ui::DatePicker>& end);

// Runs the action whenever the control receives the focus (by Tab or by a click).
void OnFocusIn(QWidget* control, std::function<void()> action);

// A picker's date as the reports take it.
QString PeriodText(const ui::DatePicker* picker);

} // namespace statements
