/*
 * Shared parts of the windows that find an invoice by company or invoice number and act on the
 * chosen one. BuildInvoiceWindow makes the controls and ConnectInvoiceActions ties them to the
 * window's own action. SearchInvoices drives a search through the callbacks in InvoiceSearch, and
 * BindInvoices puts a query's rows in the list. The list's enabled state shows whether the last
 * binding found rows, and SearchInvoices relies on it before moving the focus.
 */
#include "invoicing/InvoiceSearch.h"

#include "core/Session.h"
#include "lookup/CodeBoxes.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/ColumnBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyFilter.h"

#include "platform/ui/LeaveCheck.h"
#include "platform/ui/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace invoicing {

// Returns whether there were rows. With none, the list is left cleared and disabled, so it cannot
// take the focus or be picked from.
bool BindInvoices(ui::FlexGrid& list, const QString& sql)
{
    db::Recordset rs = session::OpenClient(sql);
    list.Clear();
    if (rs.RecordCount() == 0) {
        list.setEnabled(false);
        return false;
    }
    list.setEnabled(true);
    list.SetDataSource(rs);
    rs.Close();
    // The first invoice is the chosen one until the clerk picks another.
    ui::FlexGrid::WindowMove move(list);
    // Row 0 is the fixed heading row, so the first invoice is row 1.
    list.SetRow(1);
    return true;
}

// Tries the text as it stands first, and as a company only when that loads nothing. False comes
// back only when the company search fails too, after the message; an empty box and an unknown
// invoice number both count as done.
bool SearchInvoices(const InvoiceSearch& s)
{
    const QString text = s.code->text();
    if (text.isEmpty())
        return true;
    s.setupList();
    if (!s.loadInvoices()) {
        // Digits and one more character: an invoice number that does not exist.
        if (lang::IsNumeric(text.left(text.size() - 1)))
            return true;
        if (!lookup::SearchCodeInto(s.code, s.name, lookup::Companies)) {
            ui::MsgBox(QStringLiteral("Account Code does not exist..."), ui::vbCritical, QString());
            return false;
        }
        // The company search is given both boxes and may have changed them, so the list is set up
        // and loaded a second time. The result is not needed, as the list's enabled state tells it
        // below.
        s.setupList();
        s.loadInvoices();
    }
    if (s.list->isEnabled())
        s.list->setFocus();
    return true;
}

// Fills the caller's control arrays and pointers, and hands back the search grid and the button
// row so that a window can add controls of its own. Columns 0 to 3 of the search grid's first row
// are taken.
InvoiceWindowLayout BuildInvoiceWindow(QWidget* window, ui::ControlArray<QLineEdit>& txtAccount,
                                       QPointer<QPushButton>& cmdFind, QPointer<ui::FlexGrid>& grdInvoices,
                                       ui::ControlArray<QPushButton>& fltOptions)
{
    auto* layout = new QVBoxLayout(window);
    // Both layouts start without a parent and get their place in the window through the addLayout
    // calls below.
    InvoiceWindowLayout built{new QGridLayout, new QHBoxLayout};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(window);
        box->setObjectName(QStringLiteral("txtAccount_%1").arg(i));
        ui::NoColumn(box); // the company or invoice searched for
        txtAccount.Add(i, box);
    }
    cmdFind = new QPushButton(QStringLiteral("..."), window);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setAutoDefault(false);
    cmdFind->setFixedWidth(ui::Twips(400));
    built.search->addWidget(new QLabel(QStringLiteral("Company/Invoice #"), window), 0, 0);
    built.search->addWidget(txtAccount[0], 0, 1);
    built.search->addWidget(cmdFind, 0, 2);
    built.search->addWidget(txtAccount[1], 0, 3);
    layout->addLayout(built.search);

    auto* frame = new QGroupBox(QStringLiteral("List Of Invoices"), window);
    auto* frameLayout = new QVBoxLayout(frame);
    grdInvoices = new ui::FlexGrid(frame);
    grdInvoices->setObjectName(QStringLiteral("grdInvoices"));
    grdInvoices->SetFixedRows(1);
    grdInvoices->SetFixedCols(1);
    frameLayout->addWidget(grdInvoices);
    // The stretch of 1 gives the spare height to the list when the window grows.
    layout->addWidget(frame, 1);

    built.buttons->addStretch();
    const QString captions[] = {QStringLiteral("&OK"), QStringLiteral("&Cancel")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(captions[i], window);
        button->setObjectName(QStringLiteral("fltOptions_%1").arg(i));
        button->setAutoDefault(false);
        fltOptions.Add(i, button);
        built.buttons->addWidget(button);
    }
    // Cancel must work even when the text in the search box would not pass its check.
    ui::SetSkipsLeaveCheck(fltOptions[1]);
    layout->addLayout(built.buttons);
    return built;
}

// A double click, a typed character in the list and the OK button all run the same action, so a
// window writes it once.
void ConnectInvoiceActions(ui::Form* window, ui::FlexGrid* grdInvoices, ui::ControlArray<QPushButton>& fltOptions,
                           const std::function<void()>& ok)
{
    ui::Connect(grdInvoices, &ui::FlexGrid::DblClick, window, ok);
    // Character codes from the space (32) upward run the action; Enter (13) and Escape (27) lie
    // below it and do not. Each key is answered with 0. The filter holds its own copy of ok,
    // because it outlives this call, and wraps it in Guard itself, as it is not attached through
    // ui::Connect.
    ui::SetKeyFilter(grdInvoices, [ok](int key) {
        if (key >= ' ')
            ui::Guard(ok);
        return 0;
    });
    ui::Connect(fltOptions[0], &QPushButton::clicked, window, ok);
    ui::Connect(fltOptions[1], &QPushButton::clicked, window, [window] { window->Unload(); });
}

void TellNoInvoiceChosen()
{
    ui::MsgBox(QStringLiteral("Please select invoice number from the grid!\nNote: Be sure you have searched records"),
               ui::vbInformation, QString());
}

} // namespace invoicing
