#include "core/ModAR.h"

#include "core/ModCompany.h"
#include "core/ModTOLV.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/Dialogs.h"

#include <QProgressBar>

namespace ModAR {

QString PadLeft(const QString& text, const QString& fill, short length)
{
    if (length > text.size()) {
        if (fill.isEmpty())
            return text;
        return QString(length - text.size(), fill[0]) + text;
    }
    return text.left(std::max<short>(length, 0));
}

QString ProperCase(const QString& text)
{
    QString result = text;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar before = text[i - 1];
        const bool wordStart = before == u',' || before == u'-' || before == u' ';
        result[i] = wordStart ? text[i].toUpper() : text[i].toLower();
    }
    return result;
}

QString VarToText(const QVariant& value)
{
    if (lang::Trim(lang::ToText(value)).isEmpty())
        return QString();
    if (lang::IsNumeric(value)) {
        // The language's Str form: always a decimal point, never a group separator.
        if (value.metaType() == QMetaType::fromType<lang::Currency>())
            return lang::Trim(lang::Str(value.value<lang::Currency>()));
        return lang::Trim(lang::Str(lang::CDbl(value)));
    }
    return lang::ToText(value);
}

lang::Currency TextAsCurrency(const QString& text)
{
    return lang::Currency::Parse(text).value_or(lang::Currency());
}

short ComputeAge(const QString& birthDate, const QString& asOfDate)
{
    if (birthDate == u"  /  /    " || !lang::IsDate(birthDate) || !lang::IsDate(asOfDate))
        return 0;
    const QDate born = lang::CDate(birthDate).date();
    const QDate asOf = lang::CDate(asOfDate).date();
    if (born > asOf)
        return 0;
    int years = asOf.year() - born.year();
    if (asOf.month() < born.month() || (asOf.month() == born.month() && asOf.day() < born.day()))
        --years;
    return short(years);
}

QString DaysInMonth(short month, short year)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return QStringLiteral("31");
    case 4: case 6: case 9: case 11:
        return QStringLiteral("30");
    case 2:
        return lang::IsDate(lang::Format(int(month), QStringLiteral("00")) + QStringLiteral("/29/") + QString::number(year))
                   ? QStringLiteral("29")
                   : QStringLiteral("28");
    default:
        return QString();
    }
}

bool ValidateName(const QString& name, bool blankResult, bool isLastName)
{
    if (ModCompany::IsBlank(name))
        return blankResult;

    const QString padded = u' ' + name + u' ';
    for (const char16_t* label : {u" SR ", u" JR ", u" II", u" IV"}) {
        if (padded.contains(QStringView(label), Qt::CaseSensitive)) {
            ui::MsgBox(QStringLiteral("Please enter labels like Jr, Sr, II, VI or the like in the patient's firstname..."),
                       ui::vbCritical);
            return false;
        }
    }

    if (!ModTOLV::PatientQuery)
        throw db::Error(QStringLiteral("The patient search is not connected."));
    db::Recordset known = ModTOLV::PatientQuery->ExecuteCommand(
        QStringLiteral("Patient_Data..sp_Adm_ValidateLastName ") + db::Quote(lang::Trim(name)));
    if (known.IsOpen() && !known.Eof())
        return true;

    const QString prompt = QStringLiteral("The ") + (isLastName ? QStringLiteral("last name") : QStringLiteral("middle name"))
                           + QStringLiteral(" '") + padded
                           + QStringLiteral("' may not be spelled correctly. Select the 'Yes' botton if correct or "
                                            "'No' botton if not...");
    return ui::MsgBox(prompt, ui::vbCritical | ui::vbYesNo) == ui::vbYes;
}

int UpperCaseKey(int keyCode)
{
    if (keyCode >= 'a' && keyCode <= 'z')
        return keyCode - ('a' - 'A');
    return keyCode == '\'' ? '`' : keyCode;
}

void InitProgressBar(QProgressBar& bar, short firstStep, short lastStep)
{
    bar.setMinimum(0);
    bar.setMaximum(lastStep - firstStep + 1);
    if (lastStep - firstStep > 0)
        bar.setVisible(true);
}

} // namespace ModAR
