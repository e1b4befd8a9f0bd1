/*
 * Small helpers for the look-up windows: search text made fit for SQL, the key rule and the button
 * pair.
 */
#include "lookup/LookupSupport.h"

#include "platform/db/SqlText.h"
#include "platform/ui/KeyFilter.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace lookup {

QString LiteralBody(const QString& text)
{
    // Quote doubles the apostrophes and adds the outer pair, which is cut off again: O'Neil
    // becomes 'O''Neil' and then O''Neil.
    const QString quoted = db::Quote(text);
    return quoted.mid(1, quoted.size() - 2);
}

QString ReplaceCriteria(const QString& query, const QString& criteria)
{
    // QString::replace edits in place, so it works on a copy.
    QString sql = query;
    return sql.replace(QStringLiteral("##"), LiteralBody(criteria));
}

void AddSelectCancel(QHBoxLayout& bottom, QWidget* parent, const QString& selectCaption, const QString& cancelCaption,
                     QPointer<QPushButton>& select, QPointer<QPushButton>& cancel, const QString& selectName)
{
    select = new QPushButton(selectCaption, parent);
    select->setObjectName(selectName);
    cancel = new QPushButton(cancelCaption, parent);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {select.data(), cancel.data()}) {
        // In a dialog, Enter would otherwise press an auto-default button.
        b->setAutoDefault(false);
        bottom.addWidget(b);
    }
}

int UpperNoApostrophe(int keyCode)
{
    if (keyCode == '\'')
        return 0;
    return ui::UpperCaseLetter(keyCode);
}

} // namespace lookup
