#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
} // namespace ui

// The keyed list of the aging and movement option windows: companies or business classes bound by
// the caller, found by typing the beginning of a name or by moving through the list. Choosing a row
// copies one of its columns (by UtilityListCode), trimmed and upper-cased, into the caller's box
// (TargetBox, which the caller sets) and closes; Esc or Exit closes and leaves the box as it was.
class frmUtilities : public ui::Form, public ui::DefaultInstance<frmUtilities> {
    Q_OBJECT

public:
    // The caller's box that a chosen row's text goes into.
    QPointer<QLineEdit> TargetBox;

    // Binds the rows of a search (loading the window); the list keeps its own copy.
    void SetDataSource(const db::Recordset& rows);

    QPointer<QLabel> Label1;
    QPointer<QLineEdit> txtSearch;
    QPointer<ui::FlexGrid> grid1;
    QPointer<QPushButton> cmdOk;
    QPointer<QPushButton> cmdExit;
    QPointer<QLabel> lbl1;
    QPointer<QLabel> lblRecNum;

    void ChooseRow();
    int DataRows() const;

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUp();
    void RefreshCounter();
    void MakeCurrent(int row, bool toTop);
    // The first data row whose column-1 text, trimmed and upper-cased, begins with the text; 0 when none.
    int FindRow(const QString& start) const;
    bool SearchKeyPress(class QKeyEvent* event);
    bool SearchKeyDown(class QKeyEvent* event);
    bool ListKeyDown(class QKeyEvent* event);
    db::ResultSet rows_;
    bool setUpDone_ = false; // set-up runs once per showing
};

namespace lookup {
// What a keyed list of a list code shows and where its choice goes.
struct UtilityList {
    QString caption;
    QString headings;  // "First?Second?"
    int widths[3];     // twips
    QString alignment; // "<|<|>"
    int chosenColumn;  // the column copied into the caller's box
};
// The list of a list code; false for a code that is none of the three.
bool UtilityListOf(int listCode, UtilityList* list);
} // namespace lookup
