#pragma once

#include <QList>
#include <QStringList>

namespace house {

struct SourceFile;

// Every place of the program's sources (file:line) where a window asks the clerk something or shows him a window
// (ui::MsgBox, ui::InputBox, ui::AskForColumn, a file dialog, a modal Show, a dialog's exec) inside the statements
// of a save's transaction (session::SaveInTransaction, InTransaction, InTransactionHolding): the transaction holds its
// locks against every other workstation for as long as the clerk looks at the question.
QStringList QuestionsInsideATransaction(const QList<SourceFile>& sources);

} // namespace house
