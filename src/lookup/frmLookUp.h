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

// "List Of Patients": the stays of a patient found by last name or hospital number; Select opens the
// window that FormType names for the chosen stay ("List of AR Entries" prints the stay's entries). A last name searched
// narrows to the chosen row's patient first. The windows it opens belong to other parts of the program and are
// opened by name (core/Openers.h) after the look-up closed itself; one not registered yet leaves the look-up open.
class frmLookUp : public ui::Form, public ui::DefaultInstance<frmLookUp> {
    Q_OBJECT

public:
    QString FormType;
    QString SearchCriteria; // emptied when the window unloads

    QPointer<QLabel> Label2_0;
    QPointer<QLabel> Label2_1;
    QPointer<QLabel> Label3;
    QPointer<QLineEdit> txtSearch;
    QPointer<QPushButton> cmdFind;
    QPointer<QLabel> Label5;
    QPointer<ui::FlexGrid> grdLookUp;
    QPointer<QLabel> Label4;
    QPointer<QLabel> lblTotal;
    QPointer<QPushButton> cmdNew;
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmdCancel;

    void LoadConsultations(const QString& text);
    void cmdFind_Click();
    void cmdSelect_Click();
    void cmdNew_Click();
    // Data rows of the last search.
    int RowCount() const { return rows_.rows.size(); }

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnableNew();
    // Runs the receivable check of a stay; false (after the message) when it has no header.
    bool HasReceivable(const QString& stayNumber);
    db::ResultSet rows_;
};

namespace lookup {
QString LoadConsultationsSql(const QString& text);
QString ReceivableCheckSql(const QString& stayNumber);
QString MasterFileCheckSql(const QString& hospNum);
} // namespace lookup
