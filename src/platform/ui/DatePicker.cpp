#include "platform/ui/DatePicker.h"

#include "platform/lang/Clock.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

int digitsOf(int section)
{
    return section == QDateTimeEdit::YearSection ? 4 : 2;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// The typing of a date into the picker's editor, in the program's form, month, day, year ("01/01/2026",
// "1/1/2026" or "01012026"): a section moves on once it holds its digits (two, four for the year) or
// at "/", and the arrow keys left and right move between the sections. A date that does not exist
// ("02/30/2026") is refused with a message when it is complete, or when the box is left, and the
// date before the typing stays; a picker without a day takes the typed month's last day instead.
// Tab leaves the picker (the window moves the focus).
class DateTyping final : public QObject {
public:
    explicit DateTyping(QDateTimeEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The month, day and year typed so far, over the date shown when the typing began.
    struct Typing {
        bool started = false;
        int section = 0;    // index into the sections of the format
        QString digits;     // of the section being typed
        bool moved = false; // the section was just left by its last digit: a "/" now is no second move
        int month = 0, day = 0, year = 0;
        QDate before;
    };
    QList<int> TypedSections() const; // the format's sections, or none when it is not month/day/year only
    bool TypeKey(const QKeyEvent& key);
    void TypeDigit(int digit);
    void NextSection(int step);
    void ShowTyped();
    bool FinishTyping();
    void SelectSection();

    QDateTimeEdit* edit_;
    Typing typing_;
};

QList<int> DateTyping::TypedSections() const
{
    QList<int> sections;
    for (int i = 0; i < edit_->sectionCount(); ++i) {
        const int section = edit_->sectionAt(i);
        if (section != QDateTimeEdit::MonthSection && section != QDateTimeEdit::DaySection &&
            section != QDateTimeEdit::YearSection)
            return {};
        sections << section;
    }
    return sections;
}

bool DateTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
        typing_ = Typing{};
        return false;
    case QEvent::FocusOut:
        // Leaving for another window (the message of a refused date) is no leaving of the box.
        if (typing_.started && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            if (QApplication::focusWidget())
                FinishTyping();
            else
                typing_ = Typing{}; // the window closing: what was half typed goes with it
        }
        return false;
    case QEvent::KeyPress:
        return TypeKey(*static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

bool DateTyping::TypeKey(const QKeyEvent& key)
{
    const QList<int> sections = TypedSections();
    if (sections.isEmpty() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QString text = key.text();
    const bool typed = text.size() == 1 && text.at(0).isPrint();
    const bool ours =
        typed || key.key() == Qt::Key_Left || key.key() == Qt::Key_Right || key.key() == Qt::Key_Backspace;
    if (!ours) {
        // Enter takes the date typed so far (when the window does not move on with it); the arrows
        // up and down, Home, End and the calendar's keys work on the date as it is shown.
        if (typing_.started && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter))
            FinishTyping();
        typing_ = Typing{};
        return false;
    }
    if (!typing_.started) {
        const QDate shown = edit_->date();
        typing_ = Typing{};
        typing_.started = true;
        // A date is typed from its month, unless the clerk chose a section first (Tab or the arrows
        // highlight it); a caret merely left in the year by a click or an earlier date is no choice.
        const auto* box = edit_->findChild<QLineEdit*>();
        const bool chosen = box && box->hasSelectedText();
        typing_.section = chosen ? qMax(0, int(sections.indexOf(edit_->currentSection()))) : 0;
        typing_.month = shown.month();
        typing_.day = shown.day();
        typing_.year = shown.year();
        typing_.before = shown;
    }
    if (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right) {
        NextSection(key.key() == Qt::Key_Left ? -1 : 1);
        return true;
    }
    if (key.key() == Qt::Key_Backspace) {
        typing_.digits.chop(1);
        return true;
    }
    const QChar ch = text.at(0);
    if (ch.isDigit())
        TypeDigit(ch.digitValue());
    else if (ch == QLatin1Char('/') || ch == QLatin1Char('-') || ch == QLatin1Char('.')) {
        if (typing_.moved && typing_.digits.isEmpty())
            typing_.moved = false; // "02/": the month moved on with its second digit already
        else
            NextSection(1);
    }
    return true; // letters and other signs type nothing into a date
}

void DateTyping::TypeDigit(int digit)
{
    const QList<int> sections = TypedSections();
    const int section = sections[typing_.section];
    typing_.digits += QChar(QLatin1Char('0' + digit));
    typing_.moved = false;
    const int value = typing_.digits.toInt();
    bool complete = typing_.digits.size() == digitsOf(section);
    switch (section) {
    case QDateTimeEdit::MonthSection:
        complete = complete || value > 1; // no month starts with 2 to 9 and goes on
        if (value >= 1 && value <= 12)
            typing_.month = value;
        else if (complete)
            typing_.month = value; // refused below, when the date is complete
        break;
    case QDateTimeEdit::DaySection:
        complete = complete || value > 3;
        if (value >= 1 || complete)
            typing_.day = value;
        break;
    default:
        if (complete)
            typing_.year = value;
        break;
    }
    ShowTyped();
    if (!complete)
        return;
    typing_.digits.clear();
    if (typing_.section + 1 < sections.size()) {
        ++typing_.section;
        typing_.moved = true;
        SelectSection();
    } else {
        FinishTyping();
    }
}

void DateTyping::NextSection(int step)
{
    const int count = int(TypedSections().size());
    const int next = typing_.section + step;
    typing_.digits.clear();
    typing_.moved = false;
    if (next >= 0 && next < count)
        typing_.section = next;
    SelectSection();
}

void DateTyping::ShowTyped()
{
    // A date not complete yet may not exist (February 30 before its year is typed): the nearest
    // day of that month is shown meanwhile, and the date is checked once it is complete.
    const int month = qBound(1, typing_.month, 12);
    const int year = qBound(1, typing_.year, 9999);
    const int day = qBound(1, typing_.day, QDate(year, month, 1).daysInMonth());
    edit_->setDate(QDate(year, month, day));
    SelectSection();
}

void DateTyping::SelectSection()
{
    const QList<int> sections = TypedSections();
    if (typing_.section < sections.size())
        edit_->setSelectedSection(QDateTimeEdit::Section(sections[typing_.section]));
}

bool DateTyping::FinishTyping()
{
    const QList<int> sections = TypedSections();
    Typing typed = typing_;
    typing_ = Typing{};
    bool yearShort = false;
    if (!typed.digits.isEmpty() && typed.section < sections.size() &&
        sections[typed.section] == QDateTimeEdit::YearSection)
        yearShort = true; // a year of fewer than four digits is not a year of this program
    // A picker that shows no day (a year, or a month and year) keeps the day it showed where the month typed
    // has it, and takes the month's last day where not: 02/29/2028 with 2026 typed is 02/28/2026, 01/31 with
    // 02 typed is the end of February. Only a day the clerk typed can make the date one that does not exist.
    if (!sections.contains(QDateTimeEdit::DaySection) && typed.month >= 1 && typed.month <= 12 && typed.year >= 1)
        typed.day = qMin(typed.day, QDate(typed.year, typed.month, 1).daysInMonth());
    const QDate date(typed.year, typed.month, typed.day);
    if (!yearShort && date.isValid() && date >= edit_->minimumDate() && date <= edit_->maximumDate()) {
        edit_->setDate(date);
        return true;
    }
    QStringList shown, form;
    for (int section : sections) {
        if (section == QDateTimeEdit::MonthSection) {
            shown << twoDigits(typed.month);
            form << QStringLiteral("mm");
        } else if (section == QDateTimeEdit::DaySection) {
            shown << twoDigits(typed.day);
            form << QStringLiteral("dd");
        } else {
            shown << (yearShort ? typed.digits : QString::number(typed.year));
            form << QStringLiteral("yyyy");
        }
    }
    edit_->setDate(typed.before);
    MsgBox(shown.join(QLatin1Char('/')) + QStringLiteral(" is not a valid date. Please type the date as ") +
               form.join(QLatin1Char('/')) + QStringLiteral("."),
           vbExclamation);
    return false;
}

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
    new DateTyping(edit_);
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
