#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vbscript/Variant.h"

namespace quorvel::vbs {

enum class Tok : unsigned char {
    End,
    Newline,  // a line end or ':' (both end a statement)
    Ident,    // also keywords: the parser tells them apart by the folded name
    Number,
    String,
    Date,
    LParen,
    RParen,
    Comma,
    Dot,      // '.' right after a name, ')' or another member (member access)
    WithDot,  // '.' after a blank or at a statement start: a member of the With object
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    Amp,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
};

struct Token {
    Tok kind = Tok::End;
    int line = 1;
    bool colon = false;     // Newline made by ':'
    std::string name;       // Ident: ASCII letters folded to lower case
    std::string spelling;   // Ident: as written
    Variant value;          // Number, String, Date
};

// Splits a script text (UTF-8) into tokens. Raises a compile error (1032 Invalid character,
// 1033 Unterminated string constant, ...) with its line. With `room`, the tokens' room is charged
// to it as the list grows ("Out of memory" past the account's limit), for as long as it lives.
std::vector<Token> tokenize(std::string_view source, int firstLine = 1, MemoryCharge* room = nullptr);

}  // namespace quorvel::vbs
