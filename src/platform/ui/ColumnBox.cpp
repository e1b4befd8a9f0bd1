/*
 * Keeps each declaration as dynamic properties on the widget itself, so ColumnOf can read it back
 * from the widget alone. A plain box has one property for each fact, while a grid holds one map
 * with an entry for each declared column. FitEntryToColumn applies a grid declaration to the entry
 * box, and AskForColumn applies the same kind of limit to an answer from an input box.
 */
#include "platform/ui/ColumnBox.h"

#include "platform/ui/AmountBox.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace ui {

namespace {

const char* const kColumn = "arColumn";
const char* const kNoColumn = "arNoColumn";
const char* const kLimit = "arLimit";
const char* const kGridColumns = "arGridColumns"; // grid column -> {column, no column, width}
constexpr int kUnlimited = 32767;                 // a line box's maximum length until one is set

} // namespace

void FitToColumn(QWidget* box, const QString& column, int width)
{
    box->setProperty(kColumn, column);
    // The column is recorded before this return, so a box without a limit is still declared.
    if (width <= 0)
        return;
    // Kept for boxes that are not line edits, which have no maximum length set here; ColumnOf
    // reads it for them.
    box->setProperty(kLimit, width);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setMaxLength(width);
}

void NoColumn(QWidget* box)
{
    box->setProperty(kNoColumn, true);
}

QLineEdit* LogInFormBox(QFormLayout* form, QWidget* parent, const char* name, const char* label, const char* column,
                        int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (column) {
        FitToColumn(edit, QLatin1String(column), width);
    } else {
        edit->setMaxLength(width);
        edit->setEchoMode(QLineEdit::Password);
        NoColumn(edit);
    }
    form->addRow(QString::fromUtf8(label), edit);
    return edit;
}

BoxColumn ColumnOf(const QWidget* box)
{
    BoxColumn declared;
    declared.column = box->property(kColumn).toString();
    declared.noColumn = box->property(kNoColumn).toBool();
    // A line box answers from its real maximum length, so a limit set directly, as on the password
    // box above, is reported too. The default of 32767 is reported as 0.
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        declared.limit = line->maxLength() == kUnlimited ? 0 : line->maxLength();
    else
        declared.limit = box->property(kLimit).toInt();
    return declared;
}

void FitToColumn(QWidget* grid, int gridColumn, const QString& column, int width)
{
    // The property yields a copy of the map, so the changed map must be set back or the
    // declaration is lost.
    QVariantMap columns = grid->property(kGridColumns).toMap();
    columns.insert(QString::number(gridColumn), QVariantList{column, false, std::max(width, 0)});
    grid->setProperty(kGridColumns, columns);
}

void NoColumn(QWidget* grid, int gridColumn)
{
    QVariantMap columns = grid->property(kGridColumns).toMap();
    columns.insert(QString::number(gridColumn), QVariantList{QString(), true, 0});
    grid->setProperty(kGridColumns, columns);
}

BoxColumn ColumnOf(const QWidget* grid, int gridColumn)
{
    // For an undeclared column the list is empty and each value falls back to its default: no
    // name, false and 0.
    const QVariantList declared = grid->property(kGridColumns).toMap().value(QString::number(gridColumn)).toList();
    BoxColumn column;
    column.column = declared.value(0).toString();
    column.noColumn = declared.value(1).toBool();
    column.limit = declared.value(2).toInt();
    return column;
}

void FitEntryToColumn(QLineEdit* entry, const QWidget* grid, int gridColumn)
{
    const int limit = ColumnOf(grid, gridColumn).limit;
    // One entry box serves all columns, so the limit must also be lifted: after a 10-character
    // column, a column without a limit would otherwise still stop at 10.
    entry->setMaxLength(limit > 0 ? limit : kUnlimited);
}

std::optional<QString> AskForColumn(const AnswerColumn& kept, const QString& prompt, const QString& title,
                                    const QString& defaultText)
{
    const QString answer = InputBox(prompt, title, defaultText);
    if (kept.amount)
        return StoredAmountText(answer);
    // A long answer is refused whole, not cut: with a width of 5, "123456" gives nothing.
    if (kept.width > 0 && answer.size() > kept.width)
        return std::nullopt;
    return answer;
}

} // namespace ui
