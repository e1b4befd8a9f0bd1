#include "platform/ui/ColumnBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace ui {

namespace {

const char* const kColumn = "arColumn";
const char* const kNoColumn = "arNoColumn";
const char* const kLimit = "arLimit";
constexpr int kUnlimited = 32767; // a line box's maximum length until one is set

// A text box has no maximum length of its own: what is typed or pasted beyond the limit is taken off again.
template <class Edit>
void limitText(Edit* edit, int width)
{
    QObject::connect(edit, &Edit::textChanged, edit, [edit, width] {
        const QString text = edit->toPlainText();
        if (text.size() <= width)
            return;
        edit->setPlainText(text.left(width));
        edit->moveCursor(QTextCursor::End);
    });
}

} // namespace

void FitToColumn(QWidget* box, const QString& column, int width)
{
    box->setProperty(kColumn, column);
    if (width <= 0)
        return;
    box->setProperty(kLimit, width);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setMaxLength(width);
    else if (auto* text = qobject_cast<QTextEdit*>(box))
        limitText(text, width);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        limitText(plain, width);
}

void NoColumn(QWidget* box)
{
    box->setProperty(kNoColumn, true);
}

BoxColumn ColumnOf(const QWidget* box)
{
    BoxColumn declared;
    declared.column = box->property(kColumn).toString();
    declared.noColumn = box->property(kNoColumn).toBool();
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        declared.limit = line->maxLength() == kUnlimited ? 0 : line->maxLength();
    else
        declared.limit = box->property(kLimit).toInt();
    return declared;
}

} // namespace ui
