#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
} // namespace ui

// The shape shared by the code look-up windows (frmLookUpNew, frmLookupDocBill): a search box with
// its search button, a grid of the matches, Select (cmdOptions[1]) and Cancel (cmdOptions[0], also
// Esc). Select puts one column of the current row into LookupResult and closes the window.
//
// Keys: the search box upper-cases what is typed, Enter there searches and Down goes to the grid;
// in the grid Enter selects, Backspace shortens the search text by one character and a letter key
// starts a new search text with that letter.
class CodeLookupWindow : public ui::Form {
    Q_OBJECT

public:
    // In: the search text. Out (frmLookUpNew): the only row's code after a load that found one row.
    QString SearchString;
    // Set when a look-up found exactly one row.
    bool blnExactMatch = false;

    QPointer<QLabel> Label1;
    QPointer<QLineEdit> txtSearch;
    QPointer<QPushButton> cmdSearch;
    QPointer<ui::FlexGrid> grdLookup;
    ui::ControlArray<QPushButton> cmdOptions; // 0 "&Cancel", 1 "&Select"

    // Runs the search for a text; true when rows were found.
    bool Search(const QString& text);
    // The search button (and Enter in the search box): search the box's text, then focus the grid
    // when rows were found, else the box.
    void cmdSearch_Click();
    void cmdOptions_Click(int index);
    // After Load: a load that found the one exact match takes it as LookupResult and unloads the
    // window unseen; otherwise the window is shown modally for the user to choose.
    void TakeExactMatchOrShow();

    // Data rows the grid shows now.
    int RowCount() const { return rows_.rows.size(); }

protected:
    // The statement for a search text.
    virtual QString LookupSql(const QString& text) const = 0;
    // Grid column (0-based) whose text Select returns.
    virtual int ResultColumn() const = 0;
    // The caption set at load.
    virtual QString CaptionText() const = 0;
    // What a failed search leaves: true disables the grid and Select as for an empty result.
    virtual bool DisableOnError() const = 0;
    // Runs after rows were found (the exact-match rule of frmLookUpNew).
    virtual void RowsFound(const db::ResultSet& rows) {}

    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetFound(bool found);
    void Select();

    db::ResultSet rows_;
    bool loadedFlag_ = false;
};
