#include "invoicing/InvoiceSearch.h"

#include "core/Session.h"
#include "lookup/CodeBoxes.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>

namespace invoicing {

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
    list.SetRow(1);
    return true;
}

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
        s.setupList();
        s.loadInvoices();
    }
    if (s.list->isEnabled())
        s.list->setFocus();
    return true;
}

} // namespace invoicing
