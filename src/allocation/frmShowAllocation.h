#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
class ListView;
} // namespace ui

// The first step of allocating a lump-sum receipt: find the receipt by its OR number, find a stay of the
// receipt's account, and open the allocation window for the two. Modal; stays open for the next receipt.
class frmShowAllocation : public ui::Form, public ui::DefaultInstance<frmShowAllocation> {
    Q_OBJECT

public:
    // "P" allocation, "A" adjustment/correction; set before the window is shown.
    QString FormType;

    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    QPointer<QLineEdit> txtORNum;
    ui::ControlArray<QPushButton> cmdFind; // 0 patients, 1 receipts
    QPointer<ui::ListView> lvwLookUp;
    QPointer<QComboBox> cboSearch;
    QPointer<QLineEdit> txtLastName;
    QPointer<ui::FlexGrid> lvwPatients;
    QPointer<QPushButton> cmdSelect;
    QPointer<QPushButton> cmdCancel;

    void LoadData();
    void SetListColumns();
    void SearchReceipts();
    void ChooseReceipt();
    bool ReadChosenPayment();
    void SearchPatients();
    bool ReadChosenPatient();
    void SelectPatient();

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearPatients();

    // The chosen receipt.
    QString account_, companyId_, remittance_, checkNum_, orNumber_, collectorId_, paymentDate_;
    // The chosen stay, and the account the patient search sends.
    QString stay_, hospNum_, patientName_, admDate_, searchAccount_;
    // The receipt list's sort order, flipped by every header click whichever the column.
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

namespace allocation {
QString SearchAllocatedPaymentsSql(const QString& orNumber, const QString& formType);
QString ListOfPatientsSql(const QString& account, const QString& lastName, const QString& hospNum,
                          const QString& admissionNumber, const QString& formType, const QString& orNumber,
                          const QString& invoice);
} // namespace allocation
