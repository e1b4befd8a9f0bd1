#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
} // namespace ui

// "Search Revenue": the active revenue codes marked for the financial reports whose name begins with
// the search text, narrowed at every change of the text. Process writes the chosen code and name
// into the report window's revenue boxes (TargetCode and TargetName, which the report window sets);
// Cancel writes nothing.
class frmSearcherFinancial : public ui::Form, public ui::DefaultInstance<frmSearcherFinancial> {
    Q_OBJECT

public:
    // The report window's revenue-code and revenue-name boxes.
    QPointer<QLineEdit> TargetCode;
    QPointer<QLineEdit> TargetName;

    // Puts the text into the search box, loading the window first (which searches once with the
    // empty box); the change of the text searches again.
    void SetSearchText(const QString& text);

    QPointer<QGroupBox> fraSearch;
    QPointer<QLineEdit> txtSearch;
    QPointer<QPushButton> cmdSearch;
    QPointer<QGroupBox> fraList;
    QPointer<ui::FlexGrid> MSHFlexGrid1;
    QPointer<QPushButton> cmdOk;
    QPointer<QPushButton> cmdCancel;

    void Search();
    void cmdOk_Click();
    int RowCount() const { return rows_.rows.size(); }

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void SetFinancialSearchHeaders();
    db::ResultSet rows_;
};

namespace lookup {
QString FinancialRevenueSql(const QString& text);
} // namespace lookup
