#include "lookup/CodeBoxes.h"

#include "core/ModTOLV.h"
#include "platform/components/Billing.h"
#include "platform/db/Error.h"

#include <QLineEdit>

namespace lookup {

bool SearchCodeInto(QLineEdit* code, QLineEdit* name, const BillingSearch& kind)
{
    if (!ModTOLV::BillingComponent)
        throw db::Error(QStringLiteral("The billing component is not connected."));
    components::clsSearch& search = ModTOLV::BillingComponent->clsSearch();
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
