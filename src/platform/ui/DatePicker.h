#pragma once

#include <QDate>
#include <QTime>
#include <QWidget>

class QCheckBox;
class QDateTimeEdit;

namespace ui {

// The date picker: a date box with a drop-down calendar and, when CheckBox is on, a check box
// before it; an unchecked picker has no value (Value() is a null QDate). The display format uses
// the picker's custom format codes ("MM/dd/yyyy"); the time format makes it a time picker.
// Keys typed go to Editor(): attach key filters there.
class DatePicker : public QWidget {
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);

    // The date shown, or a null date when the check box is off.
    QDate Value() const;
    // Sets the date; a null date unchecks the box (when there is one), otherwise is ignored.
    void SetValue(const QDate& date);

    void SetCheckBox(bool on);
    bool CheckBox() const { return checkBox_; }
    bool Checked() const;
    void SetChecked(bool checked);

    enum Format {
        dtpShortDate = 1,
        dtpTime = 2,
        dtpCustom = 3
    };
    // Short date "M/d/yyyy" (the start), time "h:mm:ss AP", or the custom format.
    void SetFormat(Format format);
    void SetCustomFormat(const QString& format);
    QString CustomFormat() const;
    void SetMinDate(const QDate& date);
    void SetMaxDate(const QDate& date);

    // The time of day shown (a time picker's value).
    QTime Time() const;
    void SetTime(const QTime& time);

    QDateTimeEdit* Editor() const { return edit_; }

signals:
    // The value changed (a new date, or the box checked or unchecked).
    void Change();

private:
    QCheckBox* check_ = nullptr;
    QDateTimeEdit* edit_ = nullptr;
    QString customFormat_ = QStringLiteral("M/d/yyyy");
    QTime time_; // kept while a date-only format hides it
    bool checkBox_ = false;
};

} // namespace ui
