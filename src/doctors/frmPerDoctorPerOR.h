#pragma once

#include "doctors/DisbursementRules.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ctlGrid;

namespace ui {
class DatePicker;
class TabbedDialog;
} // namespace ui

// The doctors' professional-fee disbursement of a period: the reports, the card and check lists and their
// posting, the final posting, the bank's diskette and supporting copies, the posted transactions, the
// accounting report with its remittance date, and the unposting. The main window's eight commands open
// it in eight modes (ReportType 1 to 8), each showing, hiding and re-captioning controls; every button
// acts by the mode it is pressed in.
class frmPerDoctorPerOR : public ui::Form, public ui::DefaultInstance<frmPerDoctorPerOR> {
    Q_OBJECT

public:
    // The mode: 1 details, 2 summary, 3 ATM diskette, 4 supporting copy, 5 posted transactions,
    // 6 accounting report, 7 unpost, 8 local posting; 0 until an opener sets it.
    int ReportType = 0;
    // Emptied by Cancel; nothing else sets these.
    QString StartDate, EndDate, SelectedCollector, Shift, ShiftName;
    // The outcome of the last posting, unposting or remittance update.
    bool PostingDone = false;

    // Applies a mode's settings over the window as it is (loading it first when it is not loaded).
    void ApplyMode(int mode);

    enum Tab {
        TabDetailed = 0,
        TabCard = 1,
        TabCheck = 2
    };

    QPointer<ui::TabbedDialog> SSTab1;
    // 0, 1 the main tab's period; 2, 3 the card tab's; 4, 5 the check tab's; 6 the remittance date.
    ui::ControlArray<ui::DatePicker> dtpReportDate;
    QPointer<QLabel> Label2;
    QPointer<QRadioButton> optInPatient, optOutPatient, optCash, optAR;
    QPointer<QGroupBox> Frame3;
    ui::ControlArray<QRadioButton> optReportOption; // 2 all doctors, 3 per doctor
    QPointer<QLineEdit> txtDoctorID, txtDoctorName;
    QPointer<QRadioButton> optLocal, optBank, optAll;
    QPointer<QGroupBox> fraReportType;
    QPointer<QRadioButton> optDetailed, optSummary;
    QPointer<QGroupBox> fraGroupType;
    QPointer<QRadioButton> optCashNone, optGroupWTax, optGroupDate;
    QPointer<QGroupBox> fraTransType;
    QPointer<QRadioButton> optCC, optCheck, optCard;
    QPointer<QGroupBox> Frame10;
    QPointer<QPushButton> cmdUpdate;
    QPointer<QCheckBox> chkCheck;
    QPointer<QPushButton> cmdView, cmdPost, cmdCancel;

    QPointer<QRadioButton> optInPatientCard, OptOutPatientCard;
    QPointer<QRadioButton> optCardLocal, optCardBank, optCardAll;
    QPointer<QGroupBox> fraCard;
    QPointer<QRadioButton> Option1, optCardDate, optCardWTax;
    QPointer<ctlGrid> ctlCard;
    QPointer<QPushButton> cmdGenerate, cmdOption3, cmdCardPost, cmdViewCard;

    QPointer<QRadioButton> optInPatientCheck, optOutPatientCheck;
    QPointer<QGroupBox> Frame5;
    QPointer<QRadioButton> optLocalCheck, optBankCheck, optAllCheck;
    QPointer<QGroupBox> fraCheck;
    QPointer<QRadioButton> Option2, optCheckWTax, optCheckDate;
    QPointer<QCheckBox> chkDateCheck;
    QPointer<ctlGrid> ctlCheck;
    QPointer<QPushButton> cmdGenerateCheck, cmdExcude, cmdPostCheck, cmdCheckView;

    // The never-shown tax criterion: "With Tax" is always selected.
    ui::ControlArray<QRadioButton> optOptions;

    void InitCashGrid();
    void InitCheckGrid();
    void Refresh_Card();
    void Refresh_Check();
    void Clear_Values();

    void cmdGenerate_Click();
    void cmdGenerateCheck_Click();
    void cmdOption3_Click();
    void cmdExcude_Click();
    void cmdCardPost_Click();
    void cmdPostCheck_Click();
    void cmdPost_Click();
    void cmdUpdate_Click();
    void cmdView_Click();
    void cmdViewCard_Click();
    void cmdCheckView_Click();
    void cmdCancel_Click();

    void ViewPostedTransaction();
    void ViewPostedTransactionAcctng();
    void ViewLocalCopy();
    void UnpostDisbursement();
    void ExportDiskette();
    void ExportDiskette_Card();
    void ExportDiskette_Check();
    void ExportSupportingCopy();
    void ExportSupportingCopy_Card();
    void ExportSupportingCopy_Check();

    // The report a view button prints in modes 1, 2, 5, 6 and 8, as the window's choices make it.
    disbursement::Report DetailedReport() const;
    disbursement::Report CardReport() const;
    disbursement::Report CheckReport() const;

protected:
    void BuildControls() override;
    void Form_Load() override;

private:
    void buildDetailedTab(QWidget* page);
    void buildCardTab(QWidget* page);
    void buildCheckTab(QWidget* page);
    void initGrid(ctlGrid* grid, bool check);
    void refreshList(bool check);
    void excludeRow(ctlGrid* grid);
    void postList(bool check);
    void txtDoctorID_KeyPress(int& keyAscii);
    void patientClassClicked(QRadioButton* option);

    disbursement::Report listReport(bool check) const;
    disbursement::PatientClass detailedClass() const;
    int detailedCopy() const;
    // Each list as it was last generated (its class and period); the lines its posting marks are the rows its grid
    // shows, each carrying the line it lists (ctlGrid::RowData), so that a row held back leaves the posting with it.
    disbursement::CardOrCheckList cardListed_{.check = false, .classLetter = QStringLiteral("I")};
    disbursement::CardOrCheckList checkListed_{.check = true, .classLetter = QStringLiteral("I")};
};
