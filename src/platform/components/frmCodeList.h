#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace components {

// The components' pick-list window: the rows a search gives, a search box to search again, Select and
// Cancel. The caller sets the properties, shows it modally and reads Valid and Picked.
class frmCodeList : public ui::Form, public ui::DefaultInstance<frmCodeList> {
    Q_OBJECT
public:
    // Set before showing.
    QString SearchCaption;
    QString Criteria;
    // The rows matching a search text.
    std::function<db::Recordset(const QString& criteria)> Source;
    // The columns shown, with their headings; empty shows every column under its own name.
    QStringList Columns;
    QStringList Headings;

    // Results.
    bool Valid = false;
    QVariantMap Picked; // the chosen row's values by column name

    QPointer<QLineEdit> txtSearch;
    QPointer<QTreeWidget> lvwList;
    QPointer<QPushButton> cmdSearch;
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmdCancel;

    // Runs the search of the search box and lists its rows.
    void Search();
    // Takes the current row (nothing when there is none).
    void cmdSelect_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    db::ResultSet rows_;
};

// The row a search picks: without a window when the criteria is exactly the code of the only row found,
// else through frmCodeList. Returns false when nothing was picked; picked receives the row's values.
bool PickRow(const QString& caption, const QString& criteria, const QString& codeColumn,
             const std::function<db::Recordset(const QString&)>& source, const QStringList& columns,
             const QStringList& headings, QVariantMap& picked, bool allowList = true);

} // namespace components
