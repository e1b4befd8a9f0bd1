#pragma once

#include "lookup/CodeLookupWindow.h"

// The "Professional Fee" look-up of clsDoctorBill: the bills of one doctor that match the search
// text. Select returns the bill's number (the third column) in LookupResult. The window is shown
// also when one bill matches (blnExactMatch is cleared at load and never set).
class frmLookupDocBill : public CodeLookupWindow, public ui::DefaultInstance<frmLookupDocBill> {
    Q_OBJECT

public:
    // The doctor whose bills are listed.
    int LookupType = 0;

protected:
    QString LookupSql(const QString& text) const override;
    int ResultColumn() const override { return 2; }
    QString CaptionText() const override { return QStringLiteral("Professional Fee"); }
    bool DisableOnError() const override { return false; }
};

namespace lookup {
QString DoctorBillSearchSql(int doctorId, const QString& text);
} // namespace lookup
