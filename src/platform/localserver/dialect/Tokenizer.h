#pragma once

#include "platform/db/Tokenizer.h"

// The dialect reads statements in the program's own tokens.
namespace localserver::dialect {

using db::IsKeyword;
using db::Token;
using db::Tokenize;
using db::TokenKind;

} // namespace localserver::dialect
