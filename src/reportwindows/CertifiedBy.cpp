/*
 * Builds the code and certifier rows that several report windows share, and wires the certifier's
 * boxes to the section head lookup. Leaving a wired box runs one check that fills the boxes and
 * the caller's title, or clears the title and refuses the leave. An account's company name and
 * address are read by a separate query.
 */
#include "reportwindows/CertifiedBy.h"

#include "core/Session.h"
#include "lookup/CodeBoxes.h"
#include "platform/components/Billing.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/LeaveCheck.h"
#include "reportwindows/ReportFrame.h"
#include "reportwindows/frmPaymentSummary.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reportwindows {

namespace {

// Entering either certifying box selects the code box's text, ready to be typed over.
class SelectCodeOnEntry : public QObject {
public:
    SelectCodeOnEntry(QLineEdit* code, QObject* parent) : QObject(parent), code_(code) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The code box is held by a QPointer, so the filter does nothing once that box is
        // destroyed. The event is passed on below, not swallowed, so the box still takes the focus
        // normally.
        if (event->type() == QEvent::FocusIn && code_)
            code_->selectAll();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QLineEdit> code_;
};

} // namespace

void AddCodeRow(QGridLayout* grid, int row, QWidget* caption, QLineEdit* code, QPushButton* button, QLineEdit* name)
{
    grid->addWidget(caption, row, 0);
    grid->addWidget(code, row, 1);
    grid->addWidget(button, row, 2);
    grid->addWidget(name, row, 3);
}

void AddCertifierRow(QGridLayout* grid, int row, ui::ControlArray<QLabel>& labels, int labelIndex,
                     ui::ControlArray<QLineEdit>& boxes, ui::ControlArray<QPushButton>& buttons)
{
    // Null unless the grid already belongs to a widget, so install the grid before adding this
    // row.
    QWidget* parent = grid->parentWidget();
    labels.Add(labelIndex, new QLabel(QStringLiteral("Certified by:"), parent));
    boxes.Add(0, new QLineEdit(parent));
    buttons.Add(0, new QPushButton(QStringLiteral("..."), parent));
    boxes.Add(1, new QLineEdit(parent));
    for (int i : {0, 1})
        boxes[i]->setMaxLength(30);
    AddCodeRow(grid, row, labels[labelIndex], boxes[0], buttons[0], boxes[1]);
}

void AddOkCancelWithHint(QBoxLayout* layout, ui::ControlArray<QPushButton>& buttons, ui::ControlArray<QLabel>& hints)
{
    QWidget* window = layout->parentWidget();
    ui::AddOkCancel(layout, buttons, {});
    hints.Add(2,
              new QLabel(QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit"), window));
    layout->addWidget(hints[2]);
}

void AttachCertifierLookup(QLineEdit* code, QLineEdit* name, QString& title, bool nameBoxToo)
{
    // The title is captured by reference and written whenever a box is left, so the caller's
    // string must live as long as the boxes, as a member of the window does.
    const auto check = [code, name, &title] {
        if (lookup::SearchCodeInto(code, name, lookup::SectionHeads)) {
            // Read straight after the lookup, before another search can replace the title in the
            // shared search object.
            title = session::Billing().clsSearch().SectionHeadTitle;
            return true;
        }
        title.clear();
        return false;
    };
    ui::SetLeaveCheck(code, check);
    // Without nameBoxToo, neither box gets the filter that selects the code on entry.
    if (!nameBoxToo)
        return;
    ui::SetLeaveCheck(name, check);
    // Each box owns its own filter, and both filters select the text of the code box.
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
