#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

// "List of Charges for HMO": the charge lines of one stay, each marked For HMO or Not For HMO by a click
// (the mark is written at once), with the total of the marked lines; "&OK" previews the HMO statement of
// account of the marked lines with the stay's header.
class frmForHMODetailed : public ui::Form, public ui::DefaultInstance<frmForHMODetailed> {
    Q_OBJECT

public:
    void Grid_Init();
    void LoadGrid();
    void CompareGrid();
    QString AdmissionNumber;
    QString HospNumber;

    // ---- Controls ----
    QPointer<QGroupBox> Frame1, fraSearch;
    QPointer<ui::FlexGrid> grdForHMO;
    QPointer<QComboBox> cboRevenueID;
    QPointer<QLineEdit> txtTotal;
    QPointer<QLabel> Picture1, imgPrint, imgEmpty;
    QPointer<QPushButton> cmdSavePrint, cmdExit, cmdSearch;

    void grdForHMO_Click();
    void cboRevenueID_Click();
    void cmdSavePrint_Click();
    void cmdSearch_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bind(const QString& revenueCode);
    void TotalHMOLines();
    void LoadRevenueCodes();
    void setDates(const QVariant& admitted, const QVariant& discharged, const QVariant& billed);
    void LoadStayHeader();
    void LoadVisitHeader();
    void LoadPatientNameAddress(bool withName);

    // Kept from one showing to the next.
    QString RevenueFilter;
    QString accountNum_, company_, patientName_, patientAddress_, admissionDate_, admissionTime_, dischargeDate_,
        dischargeTime_, billingDate_, billingTime_, room_, roomRate_, doctor_;
};
