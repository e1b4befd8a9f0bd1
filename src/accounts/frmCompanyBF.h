#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
} // namespace ui

// "Company": the companies of the build file in a grid, with the profile of the company in the
// current row below it. Only reads. Modal.
class frmCompanyBF : public ui::Form, public ui::DefaultInstance<frmCompanyBF> {
    Q_OBJECT

public:
    QPointer<ui::FlexGrid> Grid1;
    QPointer<QLineEdit> txtSearch;
    QPointer<QCheckBox> ChkCode;
    QPointer<QLabel> lblRecordNum;
    QPointer<QLabel> lblMode;
    QPointer<QGroupBox> fraCompany;
    QPointer<QLineEdit> txtAccountNum, txtCompany, txtClassID, txtClass, txtStreet, txtBarangay, txtProvinceID,
        txtProvince, txtTIN, txtVAT, txtPhone, txtFAX, txtCardCode, txtEmployeeID, txtContactPerson, txtPosition,
        txtOfficer, txtCreditLimit, txtDiscount;
    QPointer<QCheckBox> chkActive;
    QPointer<QPushButton> cmdRefresh, cmdExit;

    void LoadCompanies();
    void ShowCompanyDetails();
    // The number of companies: the grid's rows less the header row.
    int CompanyCount() const;

protected:
    void BuildControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetRecordLabel();
    // Makes a data row current with the whole row selected; on top of the grid always, or only when
    // it is out of view.
    void SelectRow(int row, bool alwaysOnTop);
    QStringList ColumnTexts(int column) const;
    bool SearchBoxKeyDown(const QKeyEvent& event);
    bool SearchBoxKeyPress(int keyCode);
    bool GridKeyDown(const QKeyEvent& event);

    bool emptyTold_ = false;
    bool failureTold_ = false;
};

namespace accounts {

QString CompanyListSql();
// The code trimmed and upper-cased.
QString CompanyProfileSql(const QString& code);
// "[3]  out of  [12]".
QString CompanyRecordLabel(int row, int count);

// The moves of the search box's keys over data rows 1 to lastRow (the current row when there is none
// to move to).
int CompanyRowDown(int row, int lastRow);
int CompanyRowUp(int row);
int CompanyPageUp(int row);
int CompanyPageDown(int row, int lastRow);
// The first data row (1-based, as in the grid) whose name, trimmed and upper-cased, begins with the
// character; 0 when none.
int CompanyNameJump(const QStringList& names, QChar character);
// The incremental search of a character typed into the search box holding `boxText`, over the texts
// of the searched column (data rows from 1): the matching row, 0 when none.
int CompanySearchRow(const QStringList& column, const QString& boxText, int keyCode, bool byCode);

} // namespace accounts
