#pragma once

#include <QString>

#include <vector>

// The program's own reading of T-SQL text as tokens: the embedded server translates statements from it, and a
// layout's command is checked with it on every server.
namespace db {

enum class TokenKind {
    Word,       // keyword or plain name; "#temp" names included
    QuotedName, // [bracketed] or "double-quoted" name; text is the name itself
    String,     // 'text' or N'text'; text is the value with doubled apostrophes undone
    Number,     // 12, -is an operator-, 12.50, .5, 1e3
    Variable,   // @name or @@name
    Operator,   // + - * / % = <> != < > <= >= !< !> & | ^ ~
    LParen,
    RParen,
    Comma,
    Dot,
    Semicolon,
};

struct Token {
    TokenKind kind = TokenKind::Word;
    QString text;
    bool national = false; // N'...'
    int position = 0;      // offset in the statement, for messages
    QString upper;         // a word's text upper-cased, set as the translator makes its tree of the tokens
};

// Splits T-SQL text into tokens. Comments (-- to end of line, /* ... */ nested) and blanks are dropped;
// an apostrophe, semicolon or "--" inside a quoted literal stays part of that literal. An unterminated
// literal, bracket or comment raises Error naming the statement.
std::vector<Token> Tokenize(const QString& sql);

// True for the reserved words that can never begin a procedure call or be used as a bare name. LEFT and
// RIGHT are among them (they begin joins); followed by a parenthesis they are the text functions.
bool IsKeyword(const QString& word);

} // namespace db
