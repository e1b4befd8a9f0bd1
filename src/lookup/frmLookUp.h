#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
} // namespace ui

// The windows that the admission look-up opens for a chosen stay, which belong to other parts of the
// program. Each opener sets its window's properties, shows it modally and returns when it closed;
// the look-up has closed itself before it calls one. An opener that is not connected opens nothing
// and the look-up stays open.
struct frmLookUpOpeners {
    std::function<void(const QString& hospNum, const QString& admissionNumber)> ManualPosting;
    // formType is the look-up's own ("Transaction Entry" or "Transaction Correction Entry").
    std::function<void(const QString& hospNum, const QString& admissionNumber, const QString& formType)>
        TransactionEntry;
    std::function<void(const QString& hospNum, const QString& admissionNumber)> ZoningEntry;
    std::function<void(const QString& hospNum, const QString& admissionNumber)> UpdateAccountNumber;
    // layout is "frmPatientsLedger" or "frmPatientsLedgerV1", as the partition switch chooses.
    std::function<void(const QString& layout, const QString& hospNum, const QString& admissionNumber,
                       const QString& accountNum)>
        PatientsLedger;
};

// "List Of Patients": the stays of a patient found by last name or hospital number; Select opens the
// window that FormType names for the chosen stay ("List of AR Entries" prints the stay's entries). A last name searched
// narrows to the chosen row's patient first.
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

    static frmLookUpOpeners& Openers();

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
