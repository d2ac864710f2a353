#pragma once
// The tokens of an expression source. Internal to the core's parser.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/language.h"

namespace go::expr {

enum class Tok : uint8_t {
    End,
    Name,    // text upper-cased
    Text,    // text without its quotes, bytes as written
    Number,  // number
    Word,    // .T. .F. .Y. .N. .AND. .OR. .NOT.: text the word upper-cased, without dots
    Symbol,  // + - * / % = == # <> != < <= > >= ! && || ( ) ,
};

struct Token {
    Tok kind = Tok::End;
    std::string text;
    double number = 0;
    uint32_t offset = 0;  // 0-based
};

// Splits `source` into tokens ending with one End token, or fills `fault` and returns false.
bool lex(std::string_view source, std::vector<Token>& tokens, Fault& fault);

// How a token is shown in a message: 'NAME', '+', .AND., the end.
std::string shown(const Token& token);

}  // namespace go::expr
