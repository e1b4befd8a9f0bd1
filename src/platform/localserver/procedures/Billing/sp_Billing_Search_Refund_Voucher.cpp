/*
 * Registers a read-only lookup that trims its first argument, as sp_Billing_Save_Refund_Voucher
 * trims the number it stores, and returns the matching voucher joined to its doctor's name.
 */
#include "platform/localserver/Registry.h"

// One refund voucher by its number: VoucherNum, IDNUM, HospNum, AccountNum, RefundAmount, RefundType,
// DoctorCode, DoctorName ("DR. LAST, FIRST", empty without a doctor), WithholdingTax, Recipient and
// Relationship.
namespace localserver::procedures {

void Register_Billing_sp_Billing_Search_Refund_Voucher()
{
    Registry::AddProcedure(
        QStringLiteral("Billing"), QStringLiteral("sp_Billing_Search_Refund_Voucher"),
        [](ProcedureContext& context, const Arguments& args) {
            ProcedureResult result;
            // The LEFT JOIN keeps the voucher's row when its doctor code is blank or not on file:
            // DoctorName is then empty while DoctorCode still shows what was stored. A missing
            // name part becomes an empty string, because in SQL one NULL would turn the whole
            // joined name NULL; last name CRUZ without a first name gives "DR. CRUZ, ". A number
            // that matches no voucher gives no row, not an error.
            result.results.append(context.Query(
                QStringLiteral(
                    "SELECT v.VoucherNum AS VoucherNum, v.IDNum AS IDNUM, v.HospNum AS HospNum, "
                    "       v.AccountNum AS AccountNum, v.RefundAmount AS RefundAmount, v.RefundType AS RefundType, "
                    "       ifnull(v.DoctorCode, '') AS DoctorCode, "
                    "       CASE WHEN d.DoctorID IS NULL THEN '' "
                    "            ELSE 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') END "
                    "           AS DoctorName, "
                    "       v.WithholdingTax AS WithholdingTax, ifnull(v.Recipient, '') AS Recipient, "
                    "       ifnull(v.Relationship, '') AS Relationship "
                    "FROM Billing.tbBillRefundVoucher v "
                    "LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = v.DoctorCode "
                    "WHERE v.VoucherNum = ?1"),
                {args.value(0).toString().trimmed()}));
            return result;
        });
}

} // namespace localserver::procedures
