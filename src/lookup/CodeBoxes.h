#pragma once

#include "platform/components/Billing.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// A code box beside its name box, looked up through one of the billing component's searches.
namespace lookup {

// One of the searches, with the members that hold the code and the name of the row found.
struct BillingSearch {
    bool (components::clsSearch::*search)(const QString& text);
    QString components::clsSearch::*code;
    QString components::clsSearch::*name;
};

inline constexpr BillingSearch Companies{&components::clsSearch::SearchCompany, &components::clsSearch::CompanyCode,
                                         &components::clsSearch::CompanyName};
inline constexpr BillingSearch BusinessClasses{&components::clsSearch::SearchBusinessClass,
                                               &components::clsSearch::BusinessClassCode,
                                               &components::clsSearch::BusinessClass};
inline constexpr BillingSearch Barangays{&components::clsSearch::SearchBarangay, &components::clsSearch::Zone,
                                         &components::clsSearch::Barangay};
inline constexpr BillingSearch Approvers{&components::clsSearch::SearchApprovedBy, &components::clsSearch::ApprovedBy,
                                         &components::clsSearch::ApproveByName};
inline constexpr BillingSearch SectionHeads{&components::clsSearch::SearchSectionHead,
                                            &components::clsSearch::ResultCode, &components::clsSearch::SectionHead};

// Looks the trimmed code up (or lets the user pick): found fills the code and name boxes and gives
// true; otherwise both boxes are emptied and false given. Raises db::Error when the billing component
// is not connected.
bool SearchCodeInto(QLineEdit* code, QLineEdit* name, const BillingSearch& kind);

// The employees' scope: "All Employees" disables the business-class box and its "..." button (their texts
// kept), "Specific Classification" enables them with the focus in the box. Every text left in the box
// goes to the class look-up, an empty one too; none found keeps the focus there with "Account Code does
// not exist...". The "..." button raises the shared browse flag and leaves the box at once.
struct ClassScope {
    QRadioButton* all;
    QRadioButton* specific;
    QLineEdit* code;
    QLineEdit* name;
    QPushButton* find;
};
void WireClassScope(QObject* window, const ClassScope& scope);

} // namespace lookup
