/*
 * Feeds short SQL texts to Tokenize and IsKeyword and compares the outcome with written
 * expectations. Describe turns a token list into one line of text, so a whole split can be checked
 * as a single string and a mismatch shows both lists. Refused texts are checked through the
 * exception, which has to carry the statement that was being read.
 */
#include "platform/db/Error.h"
#include "platform/localserver/dialect/Tokenizer.h"

#include <gtest/gtest.h>

using namespace localserver::dialect;

namespace {

// Writes the tokens in order as kind:text, joined by blanks. A blank inside a literal is not
// marked, so 'a; --b' after x = reads as w:x o:= s:a; --b.
QString Describe(const std::vector<Token>& tokens)
{
    QStringList parts;
    for (const Token& t : tokens) {
        // A kind with no case below keeps this empty prefix and shows as a bare colon and its
        // text, which matches no expectation.
        const char* kind = "";
        switch (t.kind) {
        case TokenKind::Word:
            kind = "w";
            break;
        case TokenKind::QuotedName:
            kind = "q";
            break;
        case TokenKind::String:
            kind = t.national ? "N" : "s";
            break;
        case TokenKind::Number:
            kind = "n";
            break;
        case TokenKind::Variable:
            kind = "v";
            break;
        case TokenKind::Operator:
            kind = "o";
            break;
        case TokenKind::LParen:
            kind = "(";
            break;
        case TokenKind::RParen:
            kind = ")";
            break;
        case TokenKind::Comma:
            kind = ",";
            break;
        case TokenKind::Dot:
            kind = ".";
            break;
        case TokenKind::Semicolon:
            kind = ";";
            break;
        }
        parts << QStringLiteral("%1:%2").arg(QLatin1String(kind), t.text);
    }
    return parts.join(QLatin1Char(' '));
}

TEST(Tokenizer, SplitsTheFormsTheProgramSends)
{
    struct Case {
        const char* name;
        const char* sql;
        const char* tokens;
    } cases[] = {
        {"doubled apostrophe", "'O''Brien'", "s:O'Brien"},
        {"semicolon and dashes inside a literal", "x = 'a; --b'", "w:x o:= s:a; --b"},
        {"national literal", "N'ActivateVatDoctor'", "N:ActivateVatDoctor"},
        {"brackets", "[Patient Name], [a]]b]", "q:Patient Name ,:, q:a]b"},
        {"two dots", "Billing..tbX", "w:Billing .:. .:. w:tbX"},
        {"line comment", "SELECT 1 -- note\nFROM t", "w:SELECT n:1 w:FROM w:t"},
        {"nested block comment", "SELECT /* a /* b */ c */ 1", "w:SELECT n:1"},
        {"numbers", "12 12.50 .5 1e3 -3", "n:12 n:12.50 n:.5 n:1e3 o:- n:3"},
        {"operators", "a<>b!=c<=d>=e", "w:a o:<> w:b o:!= w:c o:<= w:d o:>= w:e"},
        {"variables and temp tables", "@@ROWCOUNT @x #tmp", "v:@@ROWCOUNT v:@x w:#tmp"},
        {"empty literal", "''", "s:"},
    };
    // Both sides are decoded from UTF-8. Token texts are compared after unescaping: [a]]b] has to
    // come out as a]b, while comments leave no token behind.
    for (const Case& c : cases)
        EXPECT_EQ(Describe(Tokenize(QString::fromUtf8(c.sql))), QString::fromUtf8(c.tokens)) << c.name;
}

TEST(Tokenizer, RefusesUnterminatedText)
{
    // In the last text the doubled apostrophe stands for one character of the literal and does not
    // close it, so the text is still open at its end.
    for (const char* sql : {"SELECT 'abc", "SELECT [abc", "SELECT /* abc", "SELECT 'it''s"}) {
        try {
            Tokenize(QString::fromUtf8(sql));
            ADD_FAILURE() << sql;
        } catch (const db::Error& e) {
            // The error has to name the whole statement, not just the part left open.
            EXPECT_EQ(e.Statement(), QString::fromUtf8(sql));
        }
    }
}

// Keywords in any letter case, letters beyond ASCII upper-cased as the server does ("ınsert" is INSERT),
// and names that only begin or end like one.
TEST(Tokenizer, KnowsKeywordsInAnyCase)
{
    for (const char* word : {"select", "Select", "INTERSECT", "as", "ınsert", "ſet"})
        EXPECT_TRUE(IsKeyword(QString::fromUtf8(word))) << word;
    // An accented letter keeps its accent when upper-cased, so sélect stays different from SELECT,
    // and the empty text is no keyword either.
    for (const char* word : {"", "A", "selects", "INTERSECTS", "tbEndorsementReprint", "sélect", "InvoiceNum"})
        EXPECT_FALSE(IsKeyword(QString::fromUtf8(word))) << word;
}

} // namespace
