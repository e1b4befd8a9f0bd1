#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace invoicing {
struct AccountHeader;
}
namespace ui {
class FlexGrid;
}

// The invoices of a company, or one invoice by its number: the receipt details typed over the list, and OK
// reprinting the chosen invoice or, for the unpaid-bills window, picking it.
class frmInvoiceReprinting : public ui::Form, public ui::DefaultInstance<frmInvoiceReprinting> {
    Q_OBJECT

public:
    // "UNPAID BILLS": the window picks an invoice for its caller; anything else reprints.
    QString ReportType;
    QString InvoiceNum;
    QString AccountNum;
    QString AccountName;

    ui::ControlArray<QLineEdit> txtAccount;
    QPointer<QPushButton> cmdFind;
    QPointer<ui::FlexGrid> grdInvoices;
    QPointer<QLineEdit> txtEntry;
    ui::ControlArray<QPushButton> fltOptions;
    QPointer<QCheckBox> chkHMOFormat;
    QPointer<QCheckBox> chkPDF;
    QPointer<QGroupBox> Frame2;
    ui::ControlArray<QRadioButton> optPrintStat;

    void SetupInvoiceGrid();
    bool LoadInvoices();
    bool ReadSelectedInvoice();
    void ShowEntryBox(int row, int col);
    void SaveReceivedInvoice(const QString& invoiceNumber, const QString& receiver, const QString& received,
                             const QString& countered, const QString& remarks);
    void ReprintInvoice();

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    bool search();
    void cellChosen();
    void entryEntered();
    void reprint(bool businessClass, const invoicing::AccountHeader& header);
    int keyPreview(int key);

    QString patientType_;
};
