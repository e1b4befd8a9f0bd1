#pragma once

#include "lookup/ListViewPickList.h"

#include <QPointer>

class QLineEdit;

// The company pick-list: the rows of the caller's query (columns Company and Code) in a list; OK
// returns the chosen row's Code. Valid and ResultCode are not reset when the window opens; closing
// it other than by OK (Cancel, Esc, the close box) gives Valid false. No single-match shortcut: the
// window is shown also for one row or none. Typing in the search box runs the query again with the
// typed text as Criteria.
class frmSearchCompany : public ListViewPickList, public ui::DefaultInstance<frmSearchCompany> {
    Q_OBJECT

public:
    QPointer<QLineEdit> txtSearchStr;

    void cmdSelect_Click() override;

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    bool typing_ = false;
};
