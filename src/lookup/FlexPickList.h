#pragma once

#include "lookup/PickListForm.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QPointer>

class QLabel;
class QLineEdit;

namespace ui {
class FlexGrid;
} // namespace ui

// The flex-grid pick-list shared by frmSearchVend, frmARSearcher, frmSearchPatientBatch and
// frmSearchRevenue. The caller sets SearchCaption, Criteria and Query (SQL text in which every "##"
// stands for the search text), shows the window modally and reads Valid and the chosen row's
// results. Typing in the search box runs the query again with the typed text.
//
// The list shows the result under a heading row of its column names, after a fixed empty column 0,
// so the k-th result column is grid column k.
class FlexPickList : public PickListForm {
    Q_OBJECT

public:
    QPointer<QLineEdit> txtSearchStr;
    QPointer<ui::FlexGrid> grdDispWindow;
    QPointer<QLabel> lblTotalCaption;
    QPointer<QLabel> lblTotal;

    // Data rows of the last run.
    int RowCount() const { return rows_.rows.size(); }

    void cmdSelect_Click() override;

protected:
    // What each member window does its own way.
    struct Style {
        QString selectCaption = QStringLiteral("&Select");
        QString cancelCaption = QStringLiteral("&Cancel");
        bool escCancels = false;
        bool searchBoxShown = true;
        bool properCaseHospital = true;
        bool titleTakesCaption = true; // lblTitle shows SearchCaption (else keeps its text)
        QString titleText = QString(); // lblTitle's own text when it keeps it
        bool hasTitle = true;
        bool hasTotal = true;
        bool hasHelpTip = true;
        QList<int> widths; // twips, from column 0
    };
    virtual Style WindowStyle() const = 0;
    // Takes the results of a grid row (Valid is set by the caller).
    virtual void TakeResults(int row) = 0;

    // The text of a cell of the list.
    QString Cell(int row, int col) const;

    // Runs the query with a search text and shows its rows.
    virtual void LoadPickList(const QString& searchText);
    // Whether the list holds at least one result row.
    bool HasRows() const { return !rows_.rows.isEmpty(); }
    void SetSearchText(const QString& text); // a change the window makes itself: runs nothing
    bool typing_ = false;
    db::ResultSet rows_;

    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Keys of the search box and the list; frmARSearcher has its own.
    virtual bool SearchBoxKey(class QKeyEvent* event);
    virtual bool ListKey(class QKeyEvent* event);
    virtual void SearchTextChanged();
    virtual void CurrentCellChanged();
    virtual void ListFocused();
    void Choose();

private:
    void ApplyWidths();
};
