#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Report Viewing": prints the list of companies, active, inactive or all.
class frmReports : public ui::Form, public ui::DefaultInstance<frmReports> {
    Q_OBJECT

public:
    // The report to print; "COMPANY" is the only one.
    QString WhatReport;

    QPointer<QPushButton> cmdPrint;
    QPointer<QPushButton> cmdExit;
    QPointer<QGroupBox> Frame1;
    QPointer<QRadioButton> optActive;
    QPointer<QRadioButton> optInactive;
    QPointer<QRadioButton> optAll;
    QPointer<QLabel> Image1;

    // One-character codes of the option chosen.
    QString GetReportType() const;
    QString GetRevenueType() const;
    QString GetRoomType() const;

    void cmdPrint_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
};
