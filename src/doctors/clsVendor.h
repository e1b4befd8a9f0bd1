#pragma once

#include <QString>

// One payee of the accounting vendor file: a vendor or, in class "C", a disbursing officer.
class clsVendor {
public:
    double INRate = 0;
    double VATRate = 0;
    double WTXRate = 0;
    int APTerm = 0;
    int APType = 0;
    bool Found = false;
    bool Active = false;

    // Writes the vendor: an update when its code is on file, else an insert. Apostrophes become backticks and
    // each value is cut to its column's length.
    void UpdateTable(const QString& vendorID, const QString& company, const QString& lastName, const QString& firstName,
                     const QString& middleName, const QString& contact, const QString& phone, const QString& tin,
                     const QString& vat, const QString& address1, const QString& address2, const QString& city,
                     const QString& fax, const QString& accountCode, const QString& classID);
    // Loads the vendor of the code (its first 8 characters); Found tells whether it is on file.
    void Search(const QString& code);

    QString MiddleName;
    QString FirstName;
    QString LastName;
    QString WithholdingTax;
    QString ClassificationID;
    QString Fax;
    QString AccountCode;
    QString Contact;
    QString TIN;
    QString ZipCode;
    QString Province;
    QString City;
    QString VAT;
    QString Phone;
    QString Address2;
    QString Address1;
    QString Company;
    QString VendorID;

    // Resolves a typed code or name to one vendor, letting the user pick when the text matches no single one,
    // and loads it; false when nothing matched or the user cancelled.
    bool Validate(const QString& searchText, const QString& vendorClass);

private:
    bool VendorExists(const QString& code);
    static QString SearchVendCall(int type, const QString& text, const QString& vendorClass);
};

namespace doctors {

QString VendorSearchSql(int type, const QString& text, const QString& vendorClass);
QString VendorByCodeSql(const QString& code);

} // namespace doctors
