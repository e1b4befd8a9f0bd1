#pragma once

#include "platform/ui/ControlArray.h"

#include <QPointer>

#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class FlexGrid;
class Form;
} // namespace ui

// The search of the invoice windows (reprint and cancellation) over their Company/Invoice # box: the invoices
// of a company code or the one invoice of a number; a text that is neither goes to the company pick-list.
namespace invoicing {

struct InvoiceSearch {
    QLineEdit* code = nullptr; // txtAccount(0)
    QLineEdit* name = nullptr; // txtAccount(1)
    ui::FlexGrid* list = nullptr;
    std::function<void()> setupList;
    std::function<bool()> loadInvoices; // true when rows were found
};

// Runs the search; false when the company pick-list found nothing (the boxes are emptied and told so).
bool SearchInvoices(const InvoiceSearch& search);

// Binds a listing to an invoice list: disabled and empty without rows, else enabled with the rows. True when
// rows were found.
bool BindInvoices(ui::FlexGrid& list, const QString& sql);

// The controls both invoice windows are built with: the Company/Invoice # boxes with Find (row 0 of the
// search grid), the list in its frame "List Of Invoices", and OK / Cancel closing the button row. The window
// adds its own controls to the search grid and the button row.
struct InvoiceWindowLayout {
    QGridLayout* search = nullptr;
    QHBoxLayout* buttons = nullptr;
};
InvoiceWindowLayout BuildInvoiceWindow(QWidget* window, ui::ControlArray<QLineEdit>& txtAccount,
                                       QPointer<QPushButton>& cmdFind, QPointer<ui::FlexGrid>& grdInvoices,
                                       ui::ControlArray<QPushButton>& fltOptions);

// OK, a double-click on the list and any character typed on the list all run `ok`; Cancel unloads the window.
void ConnectInvoiceActions(ui::Form* window, ui::FlexGrid* grdInvoices, ui::ControlArray<QPushButton>& fltOptions,
                           const std::function<void()>& ok);

// The message of an OK with no invoice chosen from the list.
void TellNoInvoiceChosen();

} // namespace invoicing
