#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
} // namespace ui

// "Help Search": the list of clsHELP's list query (code in column 1, description in column 2),
// positioned as the user types on the first row whose description matches the typed text followed by
// "*" (a like-pattern: "*", "?", "#" and [lists] act as wildcards).
class frmHelpSearch : public ui::Form, public ui::DefaultInstance<frmHelpSearch> {
    Q_OBJECT

public:
    QString GetCaption;
    QString SQL_Command;
    QString Code;
    QString Description;
    QString SearchString;
    bool isSelectOk = false;

    // Runs the list query: its rows, or a closed recordset when there are none.
    db::Recordset Load_GridRecord();

    QPointer<QLabel> lblCaption;
    QPointer<QLabel> lblSearch;
    QPointer<QLineEdit> txtSearch;
    QPointer<QGroupBox> frameGrid;
    QPointer<ui::FlexGrid> gridRecord;
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmdCancel;

    void cmdSelect_Click();
    void cmdCancel_Click();
    int RowCount() const { return rows_.rows.size(); }

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void IncrementalSearch();
    void StretchAndTop();
    db::ResultSet rows_;
};

namespace lookup {
// The original language's Like: "*" any text, "?" one character, "#" one digit, "[abc]", "[a-z]" and
// "[!abc]" one character of (or not of) a list; everything else matches itself.
bool LikeMatch(const QString& text, const QString& pattern);
} // namespace lookup
