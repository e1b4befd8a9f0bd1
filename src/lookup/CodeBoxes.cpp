/*
 * Looks a typed code up through a chosen billing search, fills the code and name boxes, and wires
 * the choice between all employees and one business class. The search and its two results are
 * reached by member pointers on the session's one clsSearch object. The results must therefore be
 * read right after the search, before another one overwrites them.
 */
#include "lookup/CodeBoxes.h"

#include "core/BrowseRequest.h"
#include "core/Session.h"
#include "platform/components/Billing.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LeaveCheck.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace lookup {

bool SearchCodeInto(QLineEdit* code, QLineEdit* name, const BillingSearch& kind)
{
    components::clsSearch& search = session::Billing().clsSearch();
    if ((search.*kind.search)(code->text().trimmed())) {
        code->setText(search.*kind.code);
        name->setText(search.*kind.name);
        return true;
    }
    code->clear();
    name->clear();
    return false;
}

void WireClassScope(QObject* window, const ClassScope& scope)
{
    // A false result refuses the leave, so the message must come before it while the box, already
    // emptied, waits for a new code.
    ui::SetLeaveCheck(scope.code, [code = scope.code, name = scope.name] {
        if (SearchCodeInto(code, name, BusinessClasses))
            return true;
        ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical, QString());
        return false;
    });
    ui::Connect(scope.find, &QPushButton::clicked, window,
                [code = scope.code] { ui::BrowseInto(code, ModTOLV::BrowseRequested); });
    // The scope is captured by value: the caller's struct may go, but its widgets must outlive
    // these connections.
    ui::Connect(scope.all, &QRadioButton::clicked, window, [scope] {
        scope.code->setEnabled(false);
        scope.find->setEnabled(false);
    });
    ui::Connect(scope.specific, &QRadioButton::clicked, window, [scope] {
        scope.code->setEnabled(true);
        scope.find->setEnabled(true);
        scope.code->setFocus();
    });
}

} // namespace lookup
