#pragma once

#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>
#include <QString>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace ui {
class DatePicker;
}

namespace shared {
class SharedRecordset;
}

namespace arreports {

// The period of a ZUQ options window at OK: the message and the picker that takes the focus when it is
// refused, otherwise both dates as the reports take them ("mm/dd/yyyy"), an empty end become yesterday
// and an empty start 01/01/1990.
struct PeriodCheck {
    enum Field {
        None,
        Start,
        End
    };
    QString message; // empty when the period passes
    Field focus = None;
    QString start;
    QString end;
};

// Checks the pickers' texts ("" for an empty picker, else "mm/dd/yyyy") against today: the dates are
// compared by calendar day, and the end is checked only when a start is given.
PeriodCheck CheckPeriod(const QString& start, const QString& end, const QDate& today);

} // namespace arreports

// What ZUQ's aging and movement option windows share: the report type, the cut-off period with its
// keys and default (the previous month), the account box resolved through the account search, the
// Include PF and Print Address boxes, OK and Exit, Esc. Every search fills the program's one search
// result set, which the window makes client-side whenever it is activated and closes after each use.
class ReceivableOptionsForm : public ui::Form {
    Q_OBJECT

public:
    QPointer<QGroupBox> Frame4; // "Report Type"
    QPointer<QRadioButton> optSummary;
    QPointer<QRadioButton> optDetailed;
    QPointer<QGroupBox> Frame3; // "Cut-Off Date"
    QPointer<ui::DatePicker> DTPicker1;
    QPointer<ui::DatePicker> DTPicker2;
    QPointer<QGroupBox> Frame2; // the account
    QPointer<QLineEdit> txtFirstCompany;
    QPointer<QPushButton> cmdHelp1;
    QPointer<QCheckBox> chkProfFee;
    QPointer<QCheckBox> chkPrintAddress;
    QPointer<QPushButton> cmdOk;
    QPointer<QPushButton> cmdExit;
    QPointer<QLabel> Label9;

    virtual void cmdOk_Click() = 0;
    virtual void cmdHelp1_Click() = 0;

protected:
    // Builds the shared controls; the window adds its own to the returned layout (the report type's
    // frame first, the period next, then the account frame and whatever the window puts after it)
    // and closes it with AddButtons.
    QVBoxLayout* BuildShared(const QString& caption, const QString& accountFrame, const QString& hint);
    void AddButtons(QVBoxLayout* layout);
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The window's message: title "Notification", OK, no icon; the focus then goes to the control.
    static void Notify(const QString& message, QWidget* focus = nullptr);
    // The period checked as OK does, the empty dates written back; false after its message.
    bool AcceptPeriod();
    // The account of the box through the account search, by name first and then by number; nothing
    // after the window's message. The account found may still be empty.
    std::optional<QString> ResolveAccount();
    // The rows of a search shown in the keyed list of listCode, the choice written into target; with no
    // row the message is shown and false returned. The search set is closed either way.
    bool ShowList(shared::SharedRecordset& rows, int listCode, QLineEdit* target, const QString& emptyMessage);

    // The period as the reports take it, after AcceptPeriod.
    QString StartText() const;
    QString EndText() const;
};

namespace arreports {
// Closes the shared search set when it goes out of scope (also when a search fails).
class SearchUse {
public:
    SearchUse() = default;
    ~SearchUse();
    SearchUse(const SearchUse&) = delete;
    SearchUse& operator=(const SearchUse&) = delete;
};
} // namespace arreports
