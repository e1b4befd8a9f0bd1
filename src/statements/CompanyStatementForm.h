#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace ui {
class DatePicker;
}

// What the company statements window and the corporate-format statement share: the title, the
// account with its company name, the certifying section head, the period and the OK and Cancel
// buttons, with the account and section-head checks.
class CompanyStatementForm : public ui::Form {
    Q_OBJECT

public:
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    ui::ControlArray<QLabel> Label3;          // 2 the hint
    QPointer<QGroupBox> Frame2;               // "Report Options"
    ui::ControlArray<QRadioButton> optOption; // 0 "All", 1 "Specific"
    ui::ControlArray<QLineEdit> txtAccount;   // 0 account code, 1 company name
    QPointer<QPushButton> cmdFind;
    ui::ControlArray<QLabel> Lable1;          // 0 "Certified by:"
    ui::ControlArray<QLineEdit> txtCollector; // 0 section-head code, 1 name
    ui::ControlArray<QPushButton> cmdBuild;   // 0
    QPointer<QGroupBox> Frame1;               // the period
    QPointer<ui::DatePicker> dtpBeginningDate;
    QPointer<ui::DatePicker> dtpEndingDate;
    ui::ControlArray<QPushButton> optOptions; // 0 OK, 1 Cancel

    // The section head's title chosen in the "Certified by:" box.
    const QString& CertifiedByTitle() const { return certifiedByTitle_; }

    virtual void Print() = 0;

protected:
    // Builds the shared controls; the window adds its own to the grids and to the window's layout
    // (between the period and the buttons) before the buttons close it.
    struct Parts {
        QVBoxLayout* window;
        QGridLayout* options; // inside Frame2, rows 0 to 3 taken
        QGridLayout* period;  // inside Frame1, rows 0 and 1 taken
    };
    Parts BuildShared(const QString& title, const QString& periodCaption);
    void AddButtons(QVBoxLayout* window);
    // The period preset and the title forgotten, at every load.
    void LoadShared();

private:
    QString certifiedByTitle_;
};
