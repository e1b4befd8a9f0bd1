#pragma once

#include "lookup/PickListForm.h"
#include "platform/db/Recordset.h"

#include <QPointer>

class QTreeWidget;
class QVBoxLayout;

// The list-view pick-list shared by frmSearchCompany and frmSearchPatient: a heading that shows the
// caller's SearchCaption, the query's rows in a list inside the "Records List" frame, and OK and
// Cancel. Enter or a double click on the list chooses the current row while OK is enabled.
class ListViewPickList : public PickListForm {
    Q_OBJECT

public:
    QPointer<QTreeWidget> lvwDispWindow;

protected:
    // The hospital line and the title (its hidden shadow carries the same text).
    void BuildHeading(QVBoxLayout* layout, const QString& hospitalText, const QString& titleText);
    // The list in its frame and the bottom bar with the help tip, OK and Cancel, wired to the list.
    void BuildListAndButtons(QVBoxLayout* layout);
    // At load: the hospital line cleared, SearchCaption as the caption and the title.
    void ShowSearchCaption();
    // No row: OK and the list are disabled (the rows already listed stay visible) and false.
    // Rows: OK and the list are enabled, the list is emptied for them and true.
    bool PrepareList(const db::Recordset& rs);

    bool eventFilter(QObject* watched, QEvent* event) override;
};
