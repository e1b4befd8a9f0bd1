#include "reportwindows/CertifiedBy.h"

#include "core/Session.h"
#include "lookup/CodeBoxes.h"
#include "platform/components/Billing.h"
#include "platform/db/Recordset.h"
#include "platform/ui/LeaveCheck.h"
#include "reportwindows/frmPaymentSummary.h"

#include <QEvent>
#include <QLineEdit>

namespace reportwindows {

namespace {

// Entering either certifying box selects the code box's text, ready to be typed over.
class SelectCodeOnEntry : public QObject {
public:
    SelectCodeOnEntry(QLineEdit* code, QObject* parent) : QObject(parent), code_(code) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && code_)
            code_->selectAll();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QLineEdit> code_;
};

} // namespace

void AttachCertifierLookup(QLineEdit* code, QLineEdit* name, QString& title, bool nameBoxToo)
{
    const auto check = [code, name, &title] {
        if (lookup::SearchCodeInto(code, name, lookup::SectionHeads)) {
            title = session::Billing().clsSearch().SectionHeadTitle;
            return true;
        }
        title.clear();
        return false;
    };
    ui::SetLeaveCheck(code, check);
    if (!nameBoxToo)
        return;
    ui::SetLeaveCheck(name, check);
    for (QLineEdit* box : {code, name})
        box->installEventFilter(new SelectCodeOnEntry(code, box));
}

AccountName AccountNameOf(const QString& account)
{
    db::Recordset rs = session::OpenClient(paymentsummary::AccountNameStatement(account));
    if (rs.Eof())
        return {};
    return {rs.Fields("Company").Text(), rs.Fields("Address").Text()};
}

} // namespace reportwindows
