#include "platform/localserver/Registry.h"

// The vendor search ('type', 'text', 'class'; class "C" holds the disbursing officers, the empty class
// every vendor):
//  0  the pick-list: the vendors whose name or code begins with the text: VendorName, VendorID (the code,
//     second), VendorClass;
//  1  the look-up: the vendors whose code or name is exactly the text, with the vendor record's columns;
//  2  the count of the pick-list's vendors, as RecCount.
namespace localserver::procedures {

void Register_ACCOUNTING_sp_Search_Vend()
{
    Registry::AddProcedure(
        QStringLiteral("ACCOUNTING"), QStringLiteral("sp_Search_Vend"),
        [](ProcedureContext& context, const Arguments& args) {
            const QString type = args.value(0).toString().trimmed();
            const QList<QVariant> values{args.value(1).toString().trimmed(), args.value(2).toString().trimmed()};
            const QString name = QStringLiteral("ifnull(COMPANY, ifnull(VendorName,''))");
            const QString ofClass = QStringLiteral(" AND (?2 = '' OR ifnull(CLASS, ifnull(VendorClass,'')) = ?2)");
            const QString listed = QStringLiteral("(%1 LIKE ?1 || '%' OR VENDORID LIKE ?1 || '%')").arg(name) + ofClass;
            ProcedureResult result;
            if (type == QLatin1String("1")) {
                result.results.append(context.Query(
                    QStringLiteral("SELECT VENDORID AS VendorID, %1 AS Company, ADDR1 AS Addr1, ADDR2 AS Addr2, "
                                   "PHONE AS Phone, VAT, CITY AS City, PROV, ZIP, TIN, CONTACT AS Contact, "
                                   "ACCT AS Acct, FAX AS Fax, ifnull(CLASS, VendorClass) AS Class, WTAX AS WTax, "
                                   "LASTNAME AS LastName, FIRSTNAME AS FirstName, MIDDLENAME AS MiddleName, Active, "
                                   "APType, APTerm, WTXRate, VATRate, INRate FROM ACCOUNTING.VEND "
                                   "WHERE (VENDORID = ?1 OR %1 = ?1)")
                            .arg(name) +
                        ofClass,
                    values));
            } else if (type == QLatin1String("2")) {
                result.results.append(context.Query(
                    QStringLiteral("SELECT COUNT(*) AS RecCount FROM ACCOUNTING.VEND WHERE ") + listed, values));
            } else {
                result.results.append(context.Query(
                    QStringLiteral("SELECT %1 AS VendorName, VENDORID AS VendorID, "
                                   "ifnull(CLASS, VendorClass) AS VendorClass FROM ACCOUNTING.VEND WHERE ")
                            .arg(name) +
                        listed + QStringLiteral(" ORDER BY VendorName"),
                    values));
            }
            return result;
        });
}

} // namespace localserver::procedures
