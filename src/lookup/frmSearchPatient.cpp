/*
 * Lists the stays of the caller's query and returns the chosen stay's number with its bill
 * amounts. Rows are checked on the server by HasHospitalBillForDeduction while the list is filled,
 * and those with nothing to deduct are left out. The choice is read back from the list's text by
 * column position, so kSearchColumns ties loading and selection together.
 */
#include "lookup/frmSearchPatient.h"

#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Twips.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace lookup {

QString HospitalBillForDeductionSql(const QString& idNum)
{
    return QStringLiteral("Select 1 where Billing.dbo.fn_ComputeHospitalBillForDeduction(") + db::Quote(idNum) +
           QStringLiteral(") > 0  ");
}

} // namespace lookup

namespace {

// The order matters: cmdSelect_Click reads IDNum, HB, PF and the total from positions 1 to 4.
const ui::ListColumn kSearchColumns[] = {
    {"Patient Name", 3300, "Patient Name"},
    {"IDNum", 1000, "IDNUM"},
    {"HB", 1550, "HB"},
    {"PF", 1550, "PF"},
    {"Total Hospital Bill", 1550, "Hospital Bill"},
    {"Account Num", 1550, "AccountNum"},
    {"Admission Date", 1550, "AdmDate"},
};

} // namespace

bool frmSearchPatient::HasHospitalBillForDeduction(const QString& idNum)
{
    // The statement gives one row when the computed bill is above zero and none otherwise, so Eof
    // alone holds the answer.
    return !session::OpenClient(lookup::HospitalBillForDeductionSql(idNum)).Eof();
}

void frmSearchPatient::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    BuildHeading(layout, QString(), QString());
    BuildListAndButtons(layout);
    resize(ui::Twips(12500), ui::Twips(5500));
}

void frmSearchPatient::Form_Load()
{
    Valid = false;
    ShowSearchCaption();
    ui::SetListColumns(*lvwDispWindow, kSearchColumns);
    LoadPickList();
    lvwDispWindow->setFocus();
}

void frmSearchPatient::LoadPickList()
{
    db::Recordset rs = session::Connection().OpenRecordset(Query);
    if (!PrepareList(rs))
        return;
    ui::ListFillOptions fill;
    fill.rowWanted = [](const db::Recordset& row) {
        return HasHospitalBillForDeduction(row.Fields(QStringLiteral("IDNUM")).Text());
    };
    ui::FillList(*lvwDispWindow, rs, kSearchColumns, fill);
}

void frmSearchPatient::cmdSelect_Click()
{
    QTreeWidgetItem* item = lvwDispWindow->currentItem();
    if (!item || !item->isSelected())
        return;
    ResultCode = item->text(1);
    HBAmount = lang::CurrencyOrZero(item->text(2));
    PFAmount = lang::CurrencyOrZero(item->text(3));
    Amount = lang::CurrencyOrZero(item->text(4));
    // ResultCode and the amounts are already filled here and stay filled on refusal, so a caller
    // has to look at Valid. A total of 0 gives false and the message, 0.01 gives true.
    if (Amount > lang::Currency()) {
        Valid = true;
    } else {
        Valid = false;
        ui::MsgBox(QStringLiteral("Cannot Proceed. Patient must have greater than zero Hospital Bill!"),
                   ui::vbInformation, QStringLiteral("Message"));
    }
    Unload();
}
