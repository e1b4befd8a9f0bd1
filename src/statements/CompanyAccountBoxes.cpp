/*
 * Fills a window's control members with the account, certifier and period boxes, checks the codes
 * typed there and reads the data behind them. The Build functions write through references into
 * the caller's own members; the checks and WireCertifiedBy take finished boxes, so they come
 * after. Both code checks search through lookup::SearchCodeInto, and the section head's title is
 * then picked up from the billing session's search object.
 */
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
#include "platform/ui/LeaveCheck.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace statements {

namespace {
// The watched control is the QObject parent, so the filter and the action it holds are deleted
// with that control.
class FocusInFilter : public QObject {
public:
    FocusInFilter(QWidget* control, std::function<void()> action) : QObject(control), action_(std::move(action))
    {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter runs before the control's own handler, so the action comes ahead of the
        // control's reaction to the focus; the event is then passed on, not consumed.
        if (event->type() == QEvent::FocusIn)
            ui::Guard(action_);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};
// Returns the session's own object and not a copy, so that the caller can read what a search left
// in it.
components::clsSearch& BillingSearch()
{
    return session::Billing().clsSearch();
}
} // namespace

bool CheckAccountCode(QLineEdit* code, QLineEdit* name)
{
    // The whole text counts: "1234" passes without a look-up, while "12AB" goes to the search.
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
    // The title is read straight after the search that found it, before another search can replace
    // it. On failure it is emptied, so that the previous head's title does not stay beside a
    // refused code.
    title = found ? BillingSearch().SectionHeadTitle : QString();
    return found;
}

CompanyData ReadCompanyData(const QString& accountCode)
{
    db::Recordset rs = session::Connection().Execute(AccountNameStatement(accountCode));
    CompanyData data;
    // Only the first record is read. With none, the three strings stay empty, and the caller
    // cannot tell an unknown account from one with blank data.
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
    // One conversion serves both pickers, so the period starts as a single day and either end can
    // only be moved back from it.
    const QDate business = lang::CDate(ModTOLV::BusinessDate).date();
    for (ui::DatePicker* picker : {begin, end}) {
        picker->SetValue(business);
        picker->SetMaxDate(business);
    }
}

// The struct is const but its members are references, so each Add and the assignment to cmdFind
// reach the caller's window. A slot must be added before it is indexed.
QGridLayout* BuildAccountBoxes(QGroupBox* frame, const AccountBoxes& b)
{
    auto* options = new QGridLayout(frame);
    b.optOption.Add(0, new QRadioButton(QStringLiteral("All"), frame));
    b.optOption.Add(1, new QRadioButton(QStringLiteral("Specific"), frame));
    b.txtAccount.Add(0, new QLineEdit(frame));
    b.txtAccount.Add(1, new QLineEdit(frame));
    b.txtAccount[1]->setReadOnly(true);
    // The name is filled by the look-up; without focus the box is skipped by Tab and by clicks.
    b.txtAccount[1]->setFocusPolicy(Qt::NoFocus);
    b.cmdFind = new QPushButton(QStringLiteral("..."), frame);
    b.cmdFind->setFixedWidth(30);
    b.Lable1.Add(0, new QLabel(QStringLiteral("Certified by:"), frame));
    b.txtCollector.Add(0, new QLineEdit(frame));
    b.txtCollector[0]->setMaxLength(30);
    b.txtCollector.Add(1, new QLineEdit(frame));
    b.txtCollector[1]->setFocusPolicy(Qt::NoFocus);
    b.cmdBuild.Add(0, new QPushButton(QStringLiteral("..."), frame));
    b.cmdBuild[0]->setFixedWidth(30);
    // The options keep their own width, so that a click lands on them.
    auto* scope = new QHBoxLayout;
    scope->addWidget(b.optOption[0]);
    scope->addWidget(b.optOption[1]);
    scope->addStretch(1);
    options->addLayout(scope, 0, 0, 1, 2);
    options->addWidget(b.txtAccount[0], 1, 0);
    options->addWidget(b.cmdFind, 1, 1);
    options->addWidget(b.txtAccount[1], 1, 2);
    options->addWidget(b.Lable1[0], 2, 0);
    options->addWidget(b.txtCollector[0], 3, 0);
    options->addWidget(b.cmdBuild[0], 3, 1);
    options->addWidget(b.txtCollector[1], 3, 2);
    // The spare width goes to the name boxes in column 2; the code boxes and buttons do not
    // stretch.
    options->setColumnStretch(2, 1);
    return options;
}

void BuildTitle(QWidget* window, QVBoxLayout* layout, const QString& title, QPointer<QLabel>& lblTitle,
                QPointer<QLabel>& lblSTitle)
{
    lblTitle = new QLabel(title, window);
    lblSTitle = new QLabel(title, window);
    QFont font = lblTitle->font();
    // Sized from the label's own font, so the title follows the application's font: 9 points
    // become 13.
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    lblTitle->setFont(font);
    layout->addWidget(lblTitle);
    lblSTitle->hide(); // the title's shadow in the design; one label shows the text
}

// The title is captured by reference and written each time the box is left, long after this
// function has returned. It must be a variable that lives on with the window, such as a member,
// and not a local.
void WireCertifiedBy(QLineEdit* code, QLineEdit* name, QString& title)
{
    ui::SetLeaveCheck(code, [code, name, &title] { return CheckSectionHead(code, name, title); });
    // Queued, so that the selection comes after the focus event and the mouse press that may have
    // caused it; selected at once, the text would lose its selection when the press places the
    // cursor.
    OnFocusIn(code, [code] { QMetaObject::invokeMethod(code, "selectAll", Qt::QueuedConnection); });
}

QGridLayout* BuildPeriodBoxes(QGroupBox* frame, QPointer<ui::DatePicker>& begin, QPointer<ui::DatePicker>& end)
{
    auto* period = new QGridLayout(frame);
    begin = new ui::DatePicker(frame);
    end = new ui::DatePicker(frame);
    period->addWidget(new QLabel(QStringLiteral("Beginning Date: "), frame), 0, 0);
    period->addWidget(begin, 0, 1);
    period->addWidget(new QLabel(QStringLiteral("Ending Date: "), frame), 1, 0);
    period->addWidget(end, 1, 1);
    return period;
}

QString PeriodText(const ui::DatePicker* picker)
{
    // In Qt's format MM is the month, while mm would be minutes; both parts keep their leading
    // zero.
    return picker->Value().toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace statements

namespace statements {

// The new filter needs no owner here, since its constructor parents and installs it. Calls add up:
// a second one on the same control makes both actions run.
void OnFocusIn(QWidget* control, std::function<void()> action)
{
    new FocusInFilter(control, std::move(action));
}

} // namespace statements
