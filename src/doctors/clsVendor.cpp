/*
 * Finds, loads and writes payees of the vendor file. Validate turns typed text into one payee
 * through the search procedure and, if needed, a pick window, while Search and VendorExists query
 * VEND directly by code. Both ways of loading end in readVendor, which copies a row into the
 * object's fields. UpdateTable works from its arguments alone and neither reads nor changes those
 * fields.
 */
#include "doctors/clsVendor.h"

#include "core/Session.h"
#include "lookup/frmSearchVend.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/ui/Dialogs.h"

#include <QStringList>

namespace doctors {

// The type selects what the procedure returns: Validate uses 1 for the matching rows, 2 for a
// count in RecCount and 0 for the pick window's query.
QString VendorSearchSql(int type, const QString& text, const QString& vendorClass)
{
    return QStringLiteral("ACCOUNTING..sp_Search_Vend '") + QString::number(type) + QStringLiteral("',") +
           db::Quote(text) + QStringLiteral(",") + db::Quote(vendorClass);
}

// Codes are cut to 8 characters, as UpdateTable cuts them when writing, so a longer code finds the
// row it was stored under: ABCDEFGHIJ looks for ABCDEFGH.
QString VendorByCodeSql(const QString& code)
{
    return QStringLiteral("select * from VEND where VENDORID = ") + db::Quote(code.left(8));
}

} // namespace doctors

namespace {

// A flag, a term or a rate left NULL in the vendor file reads as false or 0.
double numberOf(const db::Recordset& rs, const char* column)
{
    return rs.Fields(QLatin1String(column)).Value().toDouble(); // not money: a flag, a term or a rate
}

// Copies the current row, so the caller must have made sure there is one. With withActive false,
// as Search passes it, the Active column is not read and the field keeps its earlier value.
void readVendor(clsVendor& vendor, const db::Recordset& rs, bool withActive)
{
    auto text = [&](const char* column) { return rs.Fields(QLatin1String(column)).Text(); };
    vendor.VendorID = text("VendorID");
    vendor.Company = text("Company");
    vendor.Address1 = text("Addr1");
    vendor.Address2 = text("Addr2");
    vendor.Phone = text("Phone");
    vendor.VAT = text("VAT");
    vendor.City = text("City");
    vendor.Province = text("PROV");
    vendor.ZipCode = text("ZIP");
    vendor.TIN = text("TIN");
    vendor.Contact = text("Contact");
    vendor.AccountCode = text("Acct");
    vendor.Fax = text("Fax");
    vendor.ClassificationID = text("Class");
    vendor.WithholdingTax = text("WTax");
    vendor.LastName = text("LastName");
    vendor.FirstName = text("FirstName");
    vendor.MiddleName = text("MiddleName");
    if (withActive)
        vendor.Active = rs.Fields(QStringLiteral("Active")).Value().toBool();
    // Type and term are read as doubles and cut to whole numbers; the three rates below keep their
    // fractions.
    vendor.APType = static_cast<int>(numberOf(rs, "APType"));
    vendor.APTerm = static_cast<int>(numberOf(rs, "APTerm"));
    vendor.WTXRate = numberOf(rs, "WTXRate");
    vendor.VATRate = numberOf(rs, "VATRate");
    vendor.INRate = numberOf(rs, "INRate");
}

// A value as the vendor file keeps it: backticks for apostrophes, cut to the column.
QString kept(const QString& value, int length)
{
    QString text = value;
    // One character replaces one, so the length cut below is not affected: O'Neil cut to 4 becomes
    // O`Ne.
    text.replace(QLatin1Char('\''), QLatin1Char('`'));
    return text.left(length);
}

} // namespace

QString clsVendor::SearchVendCall(int type, const QString& text, const QString& vendorClass)
{
    return doctors::VendorSearchSql(type, text, vendorClass);
}

// Accepts the text at once when it matches exactly one row, otherwise lets the user pick and looks
// up the picked code the same way. The fields are filled as the last step, so a false return
// leaves the object as it was.
bool clsVendor::Validate(const QString& searchText, const QString& vendorClass)
{
    const QString caption =
        vendorClass == QLatin1String("C") ? QStringLiteral("Disbursing Officers") : QStringLiteral("Vendors");
    const QString text = searchText;
    db::Recordset rs = session::OpenClient(SearchVendCall(1, text, vendorClass));
    // No row and several rows both lead on from here; the count query below then tells a text with
    // nothing to offer from one worth opening the pick window for.
    if (rs.RecordCount() != 1) {
        rs.Close();
        db::Recordset counted = session::OpenClient(SearchVendCall(2, text, vendorClass));
        const bool any = counted.Fields(QStringLiteral("RecCount")).Value().toInt() > 0;
        counted.Close();
        if (!any) {
            ui::MsgBox(QStringLiteral("Item does not exists."), ui::vbExclamation);
            return false;
        }
        frmSearchVend& pick = frmSearchVend::Default();
        pick.SearchCaption = caption;
        pick.Criteria = text;
        // This query is not run here but handed to the pick window as text, beside the typed
        // criteria.
        pick.Query = SearchVendCall(0, QStringLiteral("##"), vendorClass);
        pick.Show(ui::Modal);
        if (!pick.Valid)
            return false;
        // The picked code goes through the type 1 search again, so readVendor gets the same kind
        // of row on both paths.
        rs = session::OpenClient(SearchVendCall(1, pick.ResultCode, vendorClass));
        if (rs.Eof())
            return false;
    }
    readVendor(*this, rs, true);
    rs.Close();
    return true;
}

// When the code is not on file the other fields keep what an earlier load put there, so callers
// must test Found before using them.
void clsVendor::Search(const QString& code)
{
    db::Recordset rs = session::Connection().OpenRecordset(doctors::VendorByCodeSql(code));
    Found = !rs.Eof();
    if (Found)
        readVendor(*this, rs, false);
    rs.Close();
}

// Leaves Found and the loaded fields alone, so UpdateTable can call it without disturbing the
// vendor held by the object.
bool clsVendor::VendorExists(const QString& code)
{
    db::Recordset rs = session::Connection().OpenRecordset(doctors::VendorByCodeSql(code));
    const bool exists = !rs.Eof();
    rs.Close();
    return exists;
}

void clsVendor::UpdateTable(const QString& vendorID, const QString& company, const QString& lastName,
                            const QString& firstName, const QString& middleName, const QString& contact,
                            const QString& phone, const QString& tin, const QString& vat, const QString& address1,
                            const QString& address2, const QString& city, const QString& fax,
                            const QString& accountCode, const QString& classID)
{
    // The code is cut before anything else, so the existence check, the WHERE clause and the
    // insert use one and the same key.
    const QString code = kept(vendorID, 8);
    // The order is that of the update's column list below, index by index, and the insert picks
    // its values by these same indexes. A field added or moved here has to be changed in both
    // places.
    const QString values[] = {kept(company, 50),     kept(address1, 70),  kept(address2, 70), kept(phone, 25),
                              kept(vat, 30),         kept(city, 40),      kept(tin, 30),      kept(contact, 50),
                              kept(accountCode, 12), kept(fax, 25),       kept(classID, 1),   kept(lastName, 50),
                              kept(firstName, 50),   kept(middleName, 50)};
    QString sql;
    if (VendorExists(code)) {
        // PROV, ZIP and WTAX are not in this list, so an update keeps what the row holds there,
        // whereas the insert below writes them as empty texts.
        const char* const columns[] = {"COMPANY", "ADDR1", "ADDR2", "PHONE", "VAT",      "CITY",      "TIN",
                                       "CONTACT", "ACCT",  "FAX",   "CLASS", "LASTNAME", "FIRSTNAME", "MIDDLENAME"};
        QStringList sets;
        // 14 is the length of both arrays; index 0 pairs COMPANY with the company, index 13
        // MIDDLENAME with the middle name.
        for (int i = 0; i < 14; ++i)
            sets << QLatin1String(columns[i]) + QStringLiteral(" = ") + db::Quote(values[i]);
        sql = QStringLiteral("UPDATE VEND SET ") + sets.join(QStringLiteral(", ")) +
              QStringLiteral(" WHERE VENDORID = ") + db::Quote(code) + QStringLiteral(" ");
    } else {
        // company, address 1 and 2, phone, VAT, city, (province), (zip), TIN, contact, account, fax, class,
        // (withholding tax), last, first and middle name.
        const QString ordered[] = {code,      values[0],  values[1], values[2],  values[3],  values[4],
                                   values[5], QString(),  QString(), values[6],  values[7],  values[8],
                                   values[9], values[10], QString(), values[11], values[12], values[13]};
        QStringList quoted;
        // Gives 18 quoted values for the 18 columns named in the statement; the two lists must
        // keep the same length and order.
        for (const QString& v : ordered)
            quoted << db::Quote(v);
        sql = QStringLiteral("INSERT INTO VEND (VENDORID, COMPANY, ADDR1, ADDR2, PHONE, VAT, CITY, PROV, ZIP, TIN, "
                             "CONTACT, ACCT, FAX, class, WTAX, LASTNAME, FIRSTNAME, MIDDLENAME) VALUES (") +
              quoted.join(QLatin1Char(',')) + QStringLiteral(" )");
    }
    session::Connection().Execute(sql);
}
