// The one lexer of both dialects.
#include "platform/expr/lexer.h"

#include <cstdlib>

namespace go::expr {
namespace {

// Changes ASCII letters only, whatever the locale, so other bytes pass through as they are.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
// Digits are left out: lex allows them after a name's first character, but not inside a dotted
// word.
bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The two-character symbols: == <> != <= >= && ||.
bool isPair(char c, char next) {
    switch (c) {
        case '=':
        case '!':
            return next == '=';
        case '<':
            return next == '>' || next == '=';
        case '>':
            return next == '=';
        case '&':
        case '|':
            return next == c;
        default:
            return false;
    }
}

// These count only between dots; a bare T or AND leaves the lexer as a Name.
bool isKnownWord(const std::string& w) {
    return w == "T" || w == "F" || w == "Y" || w == "N" || w == "AND" || w == "OR" || w == "NOT";
}

}  // namespace

// Each pass skips one blank or adds one token, and the first character picks the branch. Tokens
// are appended without clearing the vector, and those read before a fault stay in it.
bool lex(std::string_view src, std::vector<Token>& tokens, Fault& fault) {
    auto fail = [&](size_t at, std::string message) {
        fault.code = FaultCode::Message;
        fault.offset = static_cast<uint32_t>(at);
        fault.text = std::move(message);
        return false;
    };
    tokens.reserve(src.size() / 2 + 2);
    size_t i = 0;
    while (i < src.size()) {
        const char c = src[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        Token t;
        t.offset = static_cast<uint32_t>(i);
        if (isNameStart(c)) {
            size_t j = i;
            while (j < src.size() && (isNameStart(src[j]) || isDigit(src[j]))) ++j;
            t.kind = Tok::Name;
            t.text.reserve(j - i);
            for (size_t k = i; k < j; ++k) t.text += upper(src[k]);
            i = j;
        } else if (isDigit(c) || (c == '.' && i + 1 < src.size() && isDigit(src[i + 1]))) {
            // Digits may be missing on one side of the point, so both "12." and ".5" are numbers.
            size_t j = i;
            while (j < src.size() && isDigit(src[j])) ++j;
            if (j < src.size() && src[j] == '.') {
                ++j;
                while (j < src.size() && isDigit(src[j])) ++j;
            }
            // A second point followed by a digit spoils the number. The rest is consumed first so
            // that the message shows all of it, as in '1.2.3'.
            if (j + 1 < src.size() && src[j] == '.' && isDigit(src[j + 1])) {
                while (j < src.size() && (isDigit(src[j]) || src[j] == '.')) ++j;
                return fail(i, "bad number '" + std::string(src.substr(i, j - i)) + "'");
            }
            t.kind = Tok::Number;
            t.text = std::string(src.substr(i, j - i));
            // strtod needs a terminated string, which a view into the source does not promise, so
            // it reads the copy in t.text.
            t.number = std::strtod(t.text.c_str(), nullptr);
            i = j;
        } else if (c == '.') {
            // A point before a digit was already taken as a number, so this one must open a dotted
            // word.
            size_t j = i + 1;
            while (j < src.size() && isNameStart(src[j])) ++j;
            // Refuses a word with no closing dot as well as two dots with nothing between them.
            if (j >= src.size() || src[j] != '.' || j == i + 1) return fail(i, "a lone '.'");
            t.kind = Tok::Word;
            for (size_t k = i + 1; k < j; ++k) t.text += upper(src[k]);
            if (!isKnownWord(t.text)) return fail(i, "unknown word ." + t.text + ".");
            i = j + 1;
        } else if (c == '\'' || c == '"') {
            // Only the same quote closes the text, so "it's" is one literal. There is no escape
            // for a quote inside, and '' gives empty text.
            const size_t end = src.find(c, i + 1);
            if (end == std::string_view::npos) {
                fault.code = FaultCode::UnclosedText;
                fault.offset = static_cast<uint32_t>(i);
                return false;
            }
            t.kind = Tok::Text;
            t.text = std::string(src.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            t.kind = Tok::Symbol;
            // At the end of the source the zero byte stands for the next character and forms no
            // pair.
            const char next = i + 1 < src.size() ? src[i + 1] : '\0';
            // Pairs are tried first, or <= would split into < and =. A single & or | is in neither
            // set and ends as an unexpected character.
            if (isPair(c, next)) {
                t.text = {c, next};
            } else if (std::string_view("+-*/%=#<>!(),").find(c) != std::string_view::npos) {
                t.text = std::string(1, c);
            } else if (static_cast<unsigned char>(c) >= 0x80) {
                // The byte itself is not shown, as it may be only part of a character.
                return fail(i, "non-ASCII character outside quotes");
            } else {
                return fail(i, std::string("unexpected character '") + c + "'");
            }
            i += t.text.size();
        }
        tokens.push_back(std::move(t));
    }
    // Its kind stays End by default, and its offset lies one past the last byte, so a fault there
    // points to the end.
    Token end;
    end.offset = static_cast<uint32_t>(src.size());
    tokens.push_back(std::move(end));
    return true;
}

// Text shows in single quotes even when it was written in double ones.
std::string shown(const Token& t) {
    if (t.kind == Tok::Word) return "." + t.text + ".";
    if (t.kind == Tok::End) return "the end";
    return "'" + t.text + "'";
}

}  // namespace go::expr
