#pragma once

#include "platform/db/Recordset.h"

#include <QPointer>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

// What the look-up windows share: the pick-list placeholder, the search keys and
// the pick-lists' buttons. The list and grid helpers are the windows layer's (platform/ui/ListHelpers.h).
namespace lookup {

// A pick-list's SQL text: every "##" of the query replaced by the search text. The placeholder
// stands inside a text literal, so an apostrophe of the search text is doubled there; any other
// text goes in unchanged.
QString ReplaceCriteria(const QString& query, const QString& criteria);

// The search text as the inside of a T-SQL text literal (apostrophes doubled).
QString LiteralBody(const QString& text);

// Upper-cases a typed character and drops an apostrophe (0), the key rule of the search windows.
int UpperNoApostrophe(int keyCode);

// The pick-lists' two buttons (object names cmdSelect, or the window's own name for it, and cmdCancel,
// neither a default button), added to the bottom bar in that order.
void AddSelectCancel(QHBoxLayout& bottom, QWidget* parent, const QString& selectCaption, const QString& cancelCaption,
                     QPointer<QPushButton>& select, QPointer<QPushButton>& cancel,
                     const QString& selectName = QStringLiteral("cmdSelect"));

} // namespace lookup
