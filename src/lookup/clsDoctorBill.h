#pragma once

#include "platform/lang/Currency.h"

#include <QString>

namespace db {
class Connection;
} // namespace db

// A doctor's priced professional-fee item (Build_File..tbCoDoctorBill). SearchDocBill lets the user
// choose one of a doctor's bills in frmLookupDocBill and loads it; the caller then reads DocCode and
// Amount. Bill numbers and doctor codes are 32-bit.
class clsDoctorBill {
public:
    lang::Currency Amount() const { return amount_; }
    void SetAmount(lang::Currency amount) { amount_ = amount; }
    // Kept for the caller; the class's own queries run on CurrentUser's connection.
    void SetActiveConnection(db::Connection* connection) { connection_ = connection; }
    // Loads one bill by number: true when loaded (or already held); 0 resets and gives true; a
    // number that is not in the table resets and gives false. Errors pass to the caller.
    bool LoadDoctorBill(int DoctorBillID);
    const QString& Description() const { return description_; }
    void SetDescription(const QString& description) { description_ = description; }
    // DoctorBillID of the loaded bill; 0 when none.
    int DocCode() const { return docCode_; }
    void SetDocCode(int code) { docCode_ = code; }
    // A number the caller may keep here; the class only resets it.
    int DocBillID() const { return docBillId_; }
    void SetDocBillID(int id) { docBillId_ = id; }
    // Lets the user choose one of the doctor's bills matching the search key and loads it.
    // A doctor code that is not a number raises an error before the window opens.
    bool SearchDocBill(const QString& DoctorID, const QString& SearchKey);

private:
    void Reset();
    int docCode_ = 0;
    int docBillId_ = 0;
    QString description_;
    lang::Currency amount_;
    db::Connection* connection_ = nullptr;
};

namespace lookup {
QString LoadDoctorBillSql(int doctorBillId);
} // namespace lookup
