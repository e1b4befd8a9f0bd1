#pragma once

#include "statements/CompanyStatements.h"

#include <QString>

#include <functional>

class QLineEdit;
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

// Runs the action whenever the control receives the focus (by Tab or by a click).
void OnFocusIn(QWidget* control, std::function<void()> action);

// A picker's date as the reports take it.
QString PeriodText(const ui::DatePicker* picker);

} // namespace statements
