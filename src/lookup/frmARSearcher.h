#pragma once

#include "lookup/FlexPickList.h"

// The pick-list of co-makers, companies, business classes and departments. It differs from the
// other flex-grid pick-lists: the typed search text (trimmed) is passed to the query without
// changing Criteria; Esc cancels from any control; Enter in the search box chooses the list's top
// visible row. Results: ResultCode (column 2, the code), Description (column 1, the name) and Code
// (column 3).
class frmARSearcher : public FlexPickList, public ui::DefaultInstance<frmARSearcher> {
    Q_OBJECT

public:
    QString Description;
    QString Code;

protected:
    Style WindowStyle() const override;
    void TakeResults(int row) override;
    void Form_Load() override;
    void LoadPickList(const QString& searchText) override;
    bool SearchBoxKey(QKeyEvent* event) override;
    void SearchTextChanged() override;
    void CurrentCellChanged() override;
    void ListFocused() override {}
};
