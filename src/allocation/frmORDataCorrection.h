#pragma once

#include "platform/db/RecordCheck.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DatePicker;
} // namespace ui

// "OR Data Correction Entry": corrects the collector, the paying account and the date of a lump-sum receipt.
// Modal; opened from the main window with no properties.
class frmORDataCorrection : public ui::Form, public ui::DefaultInstance<frmORDataCorrection> {
    Q_OBJECT

public:
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblSTitle;
    QPointer<QLabel> Label3;
    QPointer<QLineEdit> txtORNum;
    ui::ControlArray<QLineEdit> txtCollector; // 0 code, 1 name
    ui::ControlArray<QLineEdit> txtAccount;   // 0 code, 1 company
    ui::ControlArray<QPushButton> cmdBuild;   // 0 beside the collector, 2 beside the account
    QPointer<ui::DatePicker> txtORDate;
    ui::ControlArray<QPushButton> optOptions; // 0 Save, 1 Cancel

    bool ORNumberCheck();
    bool CollectorCheck();
    bool AccountCheck();
    bool ORDateCheck();
    void Save();

protected:
    void BuildControls() override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool LoadLumpsumByOR(const QString& orNumber);

    // The OR number last loaded, and whether the collector and account boxes hold what their checks took:
    // only such a receipt is saved.
    QString loadedOR_;
    db::RecordRead loaded_; // the receipt as it was looked up
    bool collectorOk_ = false;
    bool accountOk_ = false;
};

namespace allocation {
QString LoadLumpsumSql(const QString& orNumber);
QString UpdateORDataSql(const QString& orNumber, const QString& account, const QString& collector,
                        const QString& orDate);
} // namespace allocation
