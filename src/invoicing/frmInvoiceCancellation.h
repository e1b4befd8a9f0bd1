#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

// Cancels a transmittal invoice as a whole, or one patient's part of it ("Per ID Number"), found by a company
// code or the invoice's number.
class frmInvoiceCancellation : public ui::Form, public ui::DefaultInstance<frmInvoiceCancellation> {
    Q_OBJECT

public:
    ui::ControlArray<QLineEdit> txtAccount;
    QPointer<QPushButton> cmdFind;
    QPointer<QCheckBox> chkCancel;
    QPointer<QLabel> lblSearch;
    QPointer<QLineEdit> txtSearch;
    QPointer<ui::FlexGrid> grdInvoices;
    ui::ControlArray<QPushButton> fltOptions;

    void SetupInvoiceGrid();
    bool LoadInvoices();
    bool LoadInvoices_Search();
    bool ReadSelectedInvoice();
    void GetPreparer(const QString& invoiceNumber);
    void GetPreparerName(const QString& userId);
    void CancelInvoice();

protected:
    void BuildControls() override;

private:
    bool search(bool refusable);
    // The chosen invoice cancelled whole (an empty stay number) or for one stay, in one transaction that first
    // finds it still open; false when refused or failed, already told.
    bool Cancel(const QString& stayNumber);

    QString invoiceNumber_;
    QString stayNumber_;
    QString preparerId_;
    QString preparerName_;
};
