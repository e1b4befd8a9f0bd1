#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DatePicker;
}

// The quality-objective posting: one company's receivable balance as of a report date with its five
// age buckets, fetched from the server, corrected if need be and posted with the date it was sent. A
// second posting of the same report date and company replaces the first once the user agrees.
class frmQO : public ui::Form, public ui::DefaultInstance<frmQO> {
    Q_OBJECT

public:
    QPointer<QGroupBox> Frame1;             // "Details"
    ui::ControlArray<QLineEdit> txtAccount; // 0 company code, 1 company name
    QPointer<QPushButton> cmdFind;
    ui::ControlArray<ui::DatePicker> dtpPeriod; // 1 report date, 2 send date
    QPointer<QPushButton> cmdGenerate;
    QPointer<QLineEdit> txtAmount;
    QPointer<QLineEdit> txtCurrent;
    QPointer<QLineEdit> txt31To60;
    QPointer<QLineEdit> txt61To90;
    QPointer<QLineEdit> txt91To120;
    QPointer<QLineEdit> txtOver120;
    QPointer<QPushButton> cmdPost;

    // Today's dates, no company, every amount "0.00".
    void ClearAll();

    void cmdGenerate_Click();
    void cmdPost_Click();

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLineEdit*> buckets() const;
    // The total, then the buckets.
    QList<QLineEdit*> amountBoxes() const;
    // Shows the box's figure as it is posted, to the cent; a text that is no amount is refused with a message.
    bool ShowsStoredAmount(QLineEdit* box);
};
