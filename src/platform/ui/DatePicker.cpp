#include "platform/ui/DatePicker.h"

#include "platform/lang/Clock.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>

namespace ui {

DatePicker::DatePicker(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    check_ = new QCheckBox(this);
    check_->setChecked(true);
    check_->hide();
    time_ = lang::Now().time();
    edit_ = new QDateTimeEdit(lang::Now(), this);
    edit_->setCalendarPopup(true);
    edit_->setDisplayFormat(customFormat_);
    layout->addWidget(check_);
    layout->addWidget(edit_, 1);
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (edit_->displayedSections() & QDateTimeEdit::TimeSections_Mask)
            time_ = edit_->time();
        emit Change();
    });
    connect(check_, &QCheckBox::toggled, this, [this](bool on) {
        edit_->setEnabled(on);
        emit Change();
    });
}

QDate DatePicker::Value() const
{
    return Checked() ? edit_->date() : QDate();
}

void DatePicker::SetValue(const QDate& date)
{
    if (!date.isValid()) {
        if (checkBox_)
            check_->setChecked(false);
        return;
    }
    edit_->setDate(date);
    if (checkBox_)
        check_->setChecked(true);
}

void DatePicker::SetCheckBox(bool on)
{
    checkBox_ = on;
    check_->setVisible(on);
    if (!on)
        check_->setChecked(true);
}

bool DatePicker::Checked() const
{
    return !checkBox_ || check_->isChecked();
}

void DatePicker::SetChecked(bool checked)
{
    if (checkBox_)
        check_->setChecked(checked);
}

void DatePicker::SetFormat(Format format)
{
    switch (format) {
    case dtpShortDate:
        edit_->setDisplayFormat(QStringLiteral("M/d/yyyy"));
        break;
    case dtpTime:
        edit_->setDisplayFormat(QStringLiteral("h:mm:ss AP"));
        break;
    case dtpCustom:
        edit_->setDisplayFormat(customFormat_);
        break;
    }
    edit_->setCalendarPopup(format != dtpTime);
    edit_->setTime(time_);
}

void DatePicker::SetCustomFormat(const QString& format)
{
    customFormat_ = format;
    edit_->setDisplayFormat(format);
    edit_->setCalendarPopup(true);
}

QTime DatePicker::Time() const
{
    return time_;
}

void DatePicker::SetTime(const QTime& time)
{
    time_ = time;
    edit_->setTime(time);
}

QString DatePicker::CustomFormat() const
{
    return edit_->displayFormat();
}

void DatePicker::SetMinDate(const QDate& date)
{
    edit_->setMinimumDate(date);
}

void DatePicker::SetMaxDate(const QDate& date)
{
    edit_->setMaximumDate(date);
}

} // namespace ui
