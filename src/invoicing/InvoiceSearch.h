#pragma once

#include <functional>

class QLineEdit;

namespace ui {
class FlexGrid;
}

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

} // namespace invoicing
