#include "lookup/frmSearchPatient.h"

#include "core/Session.h"
#include "lookup/LookupSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace lookup {

QString HospitalBillForDeductionSql(const QString& idNum)
{
    return QStringLiteral("Select 1 where Billing.dbo.fn_ComputeHospitalBillForDeduction(") + db::Quote(idNum)
        + QStringLiteral(") > 0  ");
}

double ListAmount(const QString& text)
{
    return lang::IsNumeric(text) ? lang::CDbl(text) : 0.0;
}

} // namespace lookup

namespace {

struct ListColumn {
    const char* header;
    int width;  // twips
    const char* field;
};

const ListColumn kSearchColumns[] = {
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
    lvwDispWindow->clear();
    QStringList headers;
    for (const ListColumn& column : kSearchColumns)
        headers << QString::fromLatin1(column.header);
    lvwDispWindow->setHeaderLabels(headers);
    for (int c = 0; c < static_cast<int>(std::size(kSearchColumns)); ++c)
        lvwDispWindow->setColumnWidth(c, ui::Twips(kSearchColumns[c].width));
    LoadPickList();
    lvwDispWindow->setFocus();
}

void frmSearchPatient::LoadPickList()
{
    db::Recordset rs = session::Connection().OpenRecordset(Query);
    if (!PrepareList(rs))
        return;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!HasHospitalBillForDeduction(rs.Fields(QStringLiteral("IDNUM")).Text()))
            continue;
        auto* item = new QTreeWidgetItem(lvwDispWindow);
        for (int c = 0; c < static_cast<int>(std::size(kSearchColumns)); ++c)
            item->setText(c, rs.Fields(QString::fromLatin1(kSearchColumns[c].field)).Text());
    }
}

void frmSearchPatient::cmdSelect_Click()
{
    QTreeWidgetItem* item = lvwDispWindow->currentItem();
    if (!item || !item->isSelected())
        return;
    ResultCode = item->text(1);
    HBAmount = lookup::ListAmount(item->text(2));
    PFAmount = lookup::ListAmount(item->text(3));
    Amount = lookup::ListAmount(item->text(4));
    if (Amount > 0) {
        Valid = true;
    } else {
        Valid = false;
        ui::MsgBox(QStringLiteral("Cannot Proceed. Patient must have greater than zero Hospital Bill!"),
                   ui::vbInformation, QStringLiteral("Message"));
    }
    Unload();
}
