#pragma once

#include "lookup/CodeLookupWindow.h"

// The code look-up window behind clsDoctor, clsRevenue and clsDocCategory: doctors and tenants
// (type 1), revenue codes (type 2) or doctor categories (type 3), by code when the search text is
// numeric and by the beginning of the name otherwise. A load that finds exactly one row sets
// blnExactMatch and puts that row's code into SearchString, so that the class can take it without
// showing the window.
class frmLookUpNew : public CodeLookupWindow, public ui::DefaultInstance<frmLookUpNew> {
    Q_OBJECT

public:
    // 1 doctors and tenants, 2 revenue codes, 3 doctor categories.
    int LookupType = 0;

    // The contract of a look-up class, steps 1 to 4: load the window on the text, take the only
    // row's code at once or let the user choose; true when LookupResult then holds a code.
    static bool LookUp(const QString& text, int lookupType);

protected:
    QString LookupSql(const QString& text) const override;
    int ResultColumn() const override { return 1; }
    QString CaptionText() const override;
    bool DisableOnError() const override { return true; }
    void RowsFound(const db::ResultSet& rows) override;
};

namespace lookup {
// The look-up statement of a type for a search text (trimmed and upper-cased into the key).
QString LookUpNewSql(int lookupType, const QString& text);
} // namespace lookup
