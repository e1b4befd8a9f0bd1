#include "lookup/CodeBoxes.h"

#include "core/Session.h"
#include "platform/components/Billing.h"

#include <QLineEdit>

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

} // namespace lookup
