/*
 * Lets the user choose a doctor's bill and loads its description and amount by number. The choice
 * travels from frmLookupDocBill through LookupResult as text and is turned back into a number for
 * LoadDoctorBill.
 */
#include "lookup/clsDoctorBill.h"

#include "core/Session.h"
#include "lookup/LookupResult.h"
#include "lookup/LookupSupport.h"
#include "lookup/frmLookupDocBill.h"
#include "platform/lang/Conversions.h"

#include <cmath>

namespace lookup {

QString LoadDoctorBillSql(int doctorBillId)
{
    return QStringLiteral("Select * From Build_File..tbCoDoctorBill Where DoctorBillID = ") +
           QString::number(doctorBillId);
}

} // namespace lookup

void clsDoctorBill::Reset()
{
    docCode_ = 0;
    docBillId_ = 0;
    description_.clear();
    amount_ = lang::Currency();
}

bool clsDoctorBill::LoadDoctorBill(int DoctorBillID)
{
    if (DoctorBillID == docCode_)
        return true;
    if (DoctorBillID == 0) {
        Reset();
        return true;
    }
    // If the query raises an error, the fields still hold the earlier bill, as nothing has been
    // assigned yet.
    db::Recordset rs = session::OpenClient(lookup::LoadDoctorBillSql(DoctorBillID));
    if (rs.Eof()) {
        Reset();
        return false;
    }
    docCode_ = lang::CLng(rs.Fields(QStringLiteral("DoctorBillID")).Value());
    description_ = rs.Fields(QStringLiteral("Description")).Text();
    amount_ = lang::CCur(rs.Fields(QStringLiteral("Amount")).Value());
    return true;
}

bool clsDoctorBill::SearchDocBill(const QString& DoctorID, const QString& SearchKey)
{
    frmLookupDocBill& window = frmLookupDocBill::Default();
    // The search key and doctor are set before Load and the exact-match step, so both work on this
    // request.
    window.SearchString = SearchKey;
    window.LookupType = lang::CLng(DoctorID);
    window.Load();
    window.TakeExactMatchOrShow();
    // The window empties LookupResult when it loads, so empty text here means nothing was chosen,
    // and the bill held before stays.
    if (LookupResult.isEmpty())
        return false;
    return LoadDoctorBill(lang::CLng(lang::Val(LookupResult)));
}
