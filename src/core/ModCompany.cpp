/*
 * Text cleaning, list-grid layout and key filtering for search boxes. The routines keep no state:
 * each works on its arguments and the grid or box it is given. FitGridWidth adds up the widths the
 * columns have at the time of the call, so it belongs after SetGridHeaders and after the column
 * widths are set. Digits and Letters supply character sets that can be passed to FilterKey, which
 * answers with the key to accept or 0 to swallow it.
 */
#include "core/ModCompany.h"

#include "platform/lang/Conversions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilter.h"

#include <QLineEdit>

namespace ModCompany {

QString UpperTrim(const QString& text)
{
    return lang::Trim(text).toUpper();
}

bool IsBlank(const QString& text)
{
    return lang::Trim(text).isEmpty();
}

void SetGridHeaders(ui::FlexGrid& grid, int columnCount, const QString& headers)
{
    grid.SetCols(columnCount);
    qsizetype next = 0;
    bool exhausted = false;
    for (int column = 1; column < columnCount; ++column) {
        grid.SetCol(column);
        // Once the list has run out the loop still goes on, because SetCol has to end on the last
        // column. With "Code?Description?" and 4 columns, column 3 finds no mark and keeps its
        // header.
        if (exhausted)
            continue;
        const qsizetype mark = headers.indexOf(u'?', next);
        if (mark < 0) {
            exhausted = true;
            continue;
        }
        grid.SetTextMatrix(0, column, headers.mid(next, mark - next));
        next = mark + 1;
    }
}

void SetGridAlignment(ui::FlexGrid& grid, const QString& marks)
{
    int column = 0;
    for (QChar mark : marks) {
        int setting = 0;
        if (mark == u'<')
            setting = ui::FlexGrid::flexAlignLeftCenter;
        else if (mark == u'>')
            setting = ui::FlexGrid::flexAlignRightCenter;
        else if (mark == u'^')
            setting = ui::FlexGrid::flexAlignCenterCenter;
        else
            continue;
        if (column > grid.Cols() - 1)
            break;
        grid.SetColAlignment(column++, setting);
    }
}

void FitGridWidth(ui::FlexGrid& grid, int columnCount, int visibleRows)
{
    // Summed in twips and set once, so that no pixel rounding accumulates column by column.
    int width = 0;
    for (int column = 0; column < columnCount; ++column)
        width += grid.ColWidth(column);
    // Three columns of 1000 twips with 12 rows and 10 visible give 3000 + 310 = 3310.
    width += grid.Rows() > visibleRows ? 310 : 50;
    grid.SetWidthTwips(width);
}

QString Digits()
{
    return QStringLiteral("1234567890");
}

QString Letters()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

int FilterKey(const QString& allowed, int& keyCode)
{
    keyCode = ui::UpperCaseLetter(keyCode);
    // The range is tested before the cast, since a code above 0xFFFF would wrap to another
    // character: 0x10041 would pass as "A".
    if (keyCode > 0 && keyCode <= 0xFFFF && allowed.contains(QChar(char16_t(keyCode))))
        return keyCode;
    if (keyCode == ui::vbKeyBack || keyCode == ui::vbKeyTab || keyCode == ui::vbKeyReturn || keyCode == ui::vbKeyEscape)
        return keyCode;
    return 0;
}

int FilterNameKey(const QString& currentText, int keyCode)
{
    if (!IsBlank(currentText))
        return keyCode == ',' && currentText.contains(u',') ? 0 : keyCode;
    return keyCode == ',' || keyCode == ' ' ? 0 : keyCode;
}

bool StartsWithLetter(const QString& text)
{
    if (text.isEmpty())
        return false;
    const char16_t first = text[0].toUpper().unicode();
    return first >= u'A' && first <= u'Z';
}

void HighlightText(QLineEdit& box)
{
    box.setSelection(0, int(box.text().size()));
}

} // namespace ModCompany
