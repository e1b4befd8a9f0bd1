#pragma once

#include "platform/localserver/dialect/Tokenizer.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The scalar functions written once in T-SQL whose body is one RETURN of an expression over their parameters (the
// meaning of a line by its revenue code and class): the hospital's server runs the function, the embedded server
// puts the expression in the call's place, each parameter replaced by its argument, so that a statement reads it as
// if written out and SQLite plans it as any expression of the row.
namespace localserver::dialect {

struct InlineFunction {
    QString database;
    QString name;
    QStringList parameters;  // "@revenueid", in order, lower case
    QString type;            // the declared type it returns, lower case
    std::vector<Token> body; // the tokens of the RETURN's expression
};

// Registers a function; a name registered already is an error.
void AddInlineFunction(InlineFunction function);
// The function of that name (case-insensitive), or none.
std::shared_ptr<const InlineFunction> FindInlineFunction(const QString& database, const QString& name);

} // namespace localserver::dialect
