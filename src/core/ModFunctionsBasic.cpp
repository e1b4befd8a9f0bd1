/*
 * Text, number, period and window helpers without shared state. Stay numbers are recognised by
 * their form alone, without a database look-up, and the month routines work on month numbers and
 * fixed text positions rather than on date values. ToInteger underlies the year and month
 * arithmetic of AddOneMonth.
 */
#include "core/ModFunctionsBasic.h"

#include "core/ModCompany.h"
#include "platform/lang/Clock.h"
#include "platform/lang/Conversions.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

namespace ModFunctionsBasic {

QString LeftCut(const QString& text, int length)
{
    // A negative length is raised to 0 because QString::left returns the whole text for a negative
    // count.
    return length < text.size() ? text.left(std::max<int>(length, 0)) : text;
}

int ToInteger(const QVariant& value)
{
    const QString text = lang::Trim(lang::ToText(value));
    return lang::IsNumeric(text) ? lang::CInt(lang::CDbl(text)) : int(0);
}

bool IsOutPatientNumber(const QString& stayNumber)
{
    if (ModCompany::IsBlank(stayNumber))
        return false;
    if (stayNumber.endsWith(u'B') && stayNumber[0].isDigit() && stayNumber[0].unicode() < 128)
        return true;
    return stayNumber.startsWith(u'T') && lang::IsNumeric(stayNumber.mid(1));
}

QString PreviousMonthText(int month)
{
    return month == 1 ? QStringLiteral("12") : lang::Format(month - 1, QStringLiteral("00"));
}

QString PreviousMonthYear(int month)
{
    // The year comes from today's date, so the result fits only a month of the current year.
    const int year = lang::Date().year();
    return QString::number(month == 1 ? year - 1 : year);
}

QString AddOneMonth(const QString& dateText)
{
    // Parts are taken by position, so month and day need two digits each. "01/31/2024" gives day
    // 29 and month 2, thus "2/29/2024".
    const QString month = dateText.mid(0, 2);
    QString day = dateText.mid(3, 2);
    QString year = dateText.mid(6, 4);

    if (month == u"01" && (day == u"29" || day == u"30" || day == u"31"))
        day = ToInteger(year) % 4 == 0 ? QStringLiteral("29") : QStringLiteral("28");
    else if ((month == u"03" || month == u"05" || month == u"08" || month == u"10") && day == u"31")
        day = QStringLiteral("30");

    QString nextMonth;
    if (month == u"12") {
        nextMonth = QStringLiteral("01");
        year = QString::number(ToInteger(year) + 1);
    } else {
        nextMonth = QString::number(ToInteger(month) + 1);
    }
    return nextMonth + u'/' + day + u'/' + year;
}

void HighlightTextBox(QLineEdit& box)
{
    box.setSelection(0, int(box.text().size()));
}

void CenterForm(QWidget& form)
{
    QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame size includes title bar and borders, and the screen's own left and top are added
    // so that a second monitor works too. A frame of 800 x 600 on a 1920 x 1080 screen at 0,0 goes
    // to 560,240.
    const QRect area = screen->geometry();
    const QSize size = form.frameGeometry().size();
    form.move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

} // namespace ModFunctionsBasic
