#include "statements/CompanyAccountBoxes.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "lookup/CodeBoxes.h"
#include "platform/components/Billing.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QEvent>
#include <QLineEdit>

namespace statements {

namespace {
class FocusInFilter : public QObject {
public:
    FocusInFilter(QWidget* control, std::function<void()> action) : QObject(control), action_(std::move(action))
    {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            ui::Guard(action_);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};
components::clsSearch& BillingSearch()
{
    return session::Billing().clsSearch();
}
} // namespace

bool CheckAccountCode(QLineEdit* code, QLineEdit* name)
{
    if (lang::IsNumeric(code->text()))
        return true;
    if (lookup::SearchCodeInto(code, name, lookup::Companies))
        return true;
    ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical);
    return false;
}

bool CheckSectionHead(QLineEdit* code, QLineEdit* name, QString& title)
{
    const bool found = lookup::SearchCodeInto(code, name, lookup::SectionHeads);
    title = found ? BillingSearch().SectionHeadTitle : QString();
    return found;
}

CompanyData ReadCompanyData(const QString& accountCode)
{
    db::Recordset rs = session::Connection().Execute(AccountNameStatement(accountCode));
    CompanyData data;
    if (!rs.Eof()) {
        data.company = lang::ToText(rs["Company"]);
        data.address = lang::ToText(rs["Address"]);
        data.officer = lang::ToText(rs["Officer"]);
    }
    rs.Close();
    return data;
}

void PresetPeriod(ui::DatePicker* begin, ui::DatePicker* end)
{
    const QDate business = lang::CDate(ModTOLV::BusinessDate).date();
    for (ui::DatePicker* picker : {begin, end}) {
        picker->SetValue(business);
        picker->SetMaxDate(business);
    }
}

QString PeriodText(const ui::DatePicker* picker)
{
    return picker->Value().toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace statements

namespace statements {

void OnFocusIn(QWidget* control, std::function<void()> action)
{
    new FocusInFilter(control, std::move(action));
}

} // namespace statements
