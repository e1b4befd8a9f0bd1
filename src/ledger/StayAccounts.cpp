#include "ledger/StayAccounts.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "core/StayKind.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/receivable/LineAccount.h"

#include <algorithm>

namespace ledger {

QList<PartitionRow> PartitionRowsOf(const QString& stay, int activatePartitionV2)
{
    QList<PartitionRow> rows;
    db::Recordset rs = session::OpenClient(PartitionStatement(stay, activatePartitionV2));
    if (!rs.IsOpen())
        return rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        PartitionRow row;
        row.isPrimary =
            lang::CBool(rs[QStringLiteral("IsPrimary")].isNull() ? QVariant(false) : rs[QStringLiteral("IsPrimary")]);
        row.accountNum = rs.Fields(QStringLiteral("AccountNum")).Text();
        row.company = rs.Fields(QStringLiteral("Company")).Text();
        row.invoice = rs.Fields(QStringLiteral("Invoice")).Text();
        row.amount = rs[QStringLiteral("Amount")];
        row.accountIndex =
            rs.HasField(QStringLiteral("AccountIndex")) ? rs[QStringLiteral("AccountIndex")] : QVariant();
        rows.append(row);
    }
    return rows;
}

std::shared_ptr<StayAccounts> StayAccounts::Load(const QString& hospNum, const QString& admissionNumber,
                                                 const QString& accountNum)
{
    auto stay = std::make_shared<StayAccounts>();
    stay->hospNum_ = hospNum;
    stay->admissionNumber_ = admissionNumber;
    stay->accountNum_ = accountNum;
    stay->plan_ = ModTOLV::ActivatePartitionV2 == 1 ? CurrentPlan() : OlderPlan();
    const int primary = stay->plan_.primary;

    // The primary row starts with the stay's own account, as its record gives it.
    components::clsPatientSearch& search = session::PatientSearch();
    try {
        if (staykind::IsInPatient(admissionNumber)) {
            if (search.Admission().OpenAdmission(admissionNumber, hospNum))
                stay->rows_[primary] = {
                    search.Admission().Account.AccountNumber, search.Admission().Account.Company, {}, {}};
        } else if (search.PatientClass().clsoutpatient().OpenOutPatient(admissionNumber)) {
            const components::clsOutPatient& visit = search.PatientClass().clsoutpatient();
            stay->rows_[primary] = {visit.Account.AccountNumber, visit.Account.Company, {}, {}};
        }
    } catch (const std::exception&) {
        // A stay the component cannot open keeps an empty primary row, as the ledger's does.
    }

    db::Recordset bill = session::Connection().Execute(staykind::ConfinementBillStatement(admissionNumber));
    // Each to the cent, as the ledger's bill boxes show them.
    const auto amount = [&bill](const char* column) {
        if (!bill.IsOpen() || bill.Eof() || bill[QString::fromLatin1(column)].isNull())
            return lang::Currency();
        return lang::RoundHalfAway(lang::CCur(bill[QString::fromLatin1(column)]), 2);
    };
    const lang::Currency hospitalBill = amount("HospitalBill");
    const lang::Currency medicare = amount("Medicare");
    const lang::Currency fees = amount("ProfFee");
    const lang::Currency payments = amount("TotalPayment");
    bill.Close();
    stay->bill_ = {{BillBox::TotalHospBill, lang::GroupedAmount(hospitalBill)},
                   {BillBox::TotalMedicare, lang::GroupedAmount(medicare)},
                   {BillBox::ProfFee, lang::GroupedAmount(fees)},
                   {BillBox::TotalPayment, lang::GroupedAmount(payments)},
                   {BillBox::TotalBill, lang::GroupedAmount(TotalBill(hospitalBill, medicare, fees, payments))}};

    const QList<PartitionRow> partition = PartitionRowsOf(admissionNumber, ModTOLV::ActivatePartitionV2);
    for (const SlotWrite& write : PlaceAccountRows(stay->plan_, partition)) {
        // An index that names no row of this layout has no row to fill.
        if (!stay->plan_.Has(write.index))
            continue;
        Row& row = stay->rows_[write.index];
        row.accountTransfer = write.row.accountNum;
        row.company = write.row.company;
        row.invoice = write.row.invoice;
        if (!write.row.amount.isNull())
            row.partitionShare = lang::GroupedAmount(lang::CCur(write.row.amount));
    }
    // A stay not shared gives its primary account the whole bill, as the ledger's partition share reads it.
    if (partition.isEmpty())
        stay->rows_[primary].partitionShare = stay->bill_.value(BillBox::TotalBill);
    // Each row is owed what its account's own lines come to now, and every account that owes something of the stay
    // by its lines has a row, as the ledger's account rows show them: a charge slip charged to another account makes
    // that account one of the stay's even though no partition names it.
    QMap<int, QString> accounts;
    for (auto row = stay->rows_.cbegin(); row != stay->rows_.cend(); ++row)
        accounts.insert(row.key(), row->accountTransfer);
    const QList<receivable::AccountBalance> balances =
        receivable::AccountBalancesOf(session::Connection(), admissionNumber);
    const lang::Currency totalBill = TotalBill(hospitalBill, medicare, fees, payments);
    for (const AccountRowAmount& shown : AccountRowAmounts(stay->plan_, accounts, balances, totalBill,
                                                           accountNum.trimmed().isEmpty() ? hospNum : accountNum)) {
        Row& row = stay->rows_[shown.index];
        row.transferAmount = lang::GroupedAmount(shown.amount);
        if (!shown.added)
            continue;
        row.accountTransfer = shown.account;
        db::Recordset name = session::Connection().Execute(AccountNameStatement(shown.account));
        row.company =
            name.IsOpen() && !name.Eof() ? name.Fields(QStringLiteral("AccountName")).Text().trimmed() : QString();
    }
    // A stay no other account owes anything of leaves its whole bill to the primary row.
    if (std::none_of(stay->rows_.keyBegin(), stay->rows_.keyEnd(), [&](int index) {
            return index != primary && !stay->rows_.value(index).accountTransfer.trimmed().isEmpty();
        }))
        stay->rows_[primary].transferAmount = stay->bill_.value(BillBox::TotalBill);
    if (stay->rows_.value(primary).accountTransfer == hospNum)
        stay->rows_[primary].company = QStringLiteral("PERSONAL");
    return stay;
}

} // namespace ledger
