/*
 * Turns a UTF-8 script text into tokens that always end in a Newline and then End. The text is
 * converted to UTF-16, and one pass of Lexer walks it with an index. At each unit it hands off to
 * a scanner for names, bracketed names, decimal, radix, string or date literals, or to the one-
 * and two-unit operators. A flag set by blanks and cleared by every token, together with the
 * previous token's kind, decides whether '.' is member access, a With member or the start of a
 * number. Each token charges work toward the time-out, and with a room the list's growth is
 * charged to memory before it reallocates.
 */
#include "vbscript/Lexer.h"

#include <algorithm>
#include <cmath>

#include "vbscript/Convert.h"
#include "vbscript/DecimalText.h"
#include "vbscript/Error.h"
#include "vbscript/RunCharge.h"

namespace quorvel::vbs {
namespace {

[[noreturn]] void compileError(int number, int line) {
    throw ScriptError(number, errorDescription(number), line, true);
}

// Any unit from 0xC0 up starts a name except the ideographic space and the byte-order mark, which
// isSpace takes as blanks instead. Digits and '_' may continue a name but never start one.
bool isIdentStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c != 0x3000 && c != 0xFEFF);
}
bool isIdentChar(char16_t c) { return isIdentStart(c) || (c >= u'0' && c <= u'9') || c == u'_'; }
bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000 || c == 0xA0 || c == 0xFEFF; }

class Lexer {
public:
    Lexer(std::u16string text, int line, MemoryCharge* room) : s_(std::move(text)), line_(line), room_(room) {}

    std::vector<Token> run() {
        while (true) {
            skipBlanks();
            if (i_ >= s_.size()) break;
            char16_t c = s_[i_];
            // A ' comment stops before the line break, so the Newline token for that line is still
            // made.
            if (c == u'\'' ) { skipComment(); continue; }
            if (c == u'\r' || c == u'\n') {
                // CR LF counts as one line end; a lone CR or a lone LF each ends a line too.
                if (c == u'\r' && i_ + 1 < s_.size() && s_[i_ + 1] == u'\n') ++i_;
                ++i_;
                push(Tok::Newline);
                ++line_;
                continue;
            }
            // ':' ends a statement like a line break but does not advance the line count; the
            // colon flag lets the parser tell the two apart.
            if (c == u':') { ++i_; push(Tok::Newline).colon = true; continue; }
            // A '_' that is not a line continuation starts no name and ends in the
            // invalid-character error below.
            if (c == u'_' && continuation()) continue;
            if (isIdentStart(c)) { ident(); continue; }
            if (c == u'[') { bracketIdent(); continue; }
            // A '.' starts a number only before a digit, and only where it cannot be member
            // access: after no operand, or after a blank. So "x .5" is x followed by 0.5, while
            // "x.5" is x, Dot, 5.
            if ((c >= u'0' && c <= u'9') || (c == u'.' && i_ + 1 < s_.size() && s_[i_ + 1] >= u'0' && s_[i_ + 1] <= u'9' && (!afterOperand() || blankBefore_))) {
                number();
                continue;
            }
            if (c == u'"') { string(); continue; }
            if (c == u'#') { date(); continue; }
            // '&' starts a radix literal before h, o or an octal digit, so "&17" is octal 15;
            // otherwise it is the concatenation operator.
            if (c == u'&' && i_ + 1 < s_.size() && (s_[i_ + 1] == u'h' || s_[i_ + 1] == u'H' || s_[i_ + 1] == u'o' || s_[i_ + 1] == u'O' || (s_[i_ + 1] >= u'0' && s_[i_ + 1] <= u'7'))) {
                radixNumber();
                continue;
            }
            ++i_;
            switch (c) {
            case u'(': push(Tok::LParen); break;
            case u')': push(Tok::RParen); break;
            case u',': push(Tok::Comma); break;
            // A '.' right after a name, ')', number or string, with no blank between, is member
            // access. Any other '.' refers to the With object, so "a .b" is a followed by a With
            // member.
            case u'.': push(afterOperand() && !blankBefore_ ? Tok::Dot : Tok::WithDot); break;
            case u'+': push(Tok::Plus); break;
            case u'-': push(Tok::Minus); break;
            case u'*': push(Tok::Star); break;
            case u'/': push(Tok::Slash); break;
            case u'\\': push(Tok::Backslash); break;
            case u'^': push(Tok::Caret); break;
            case u'&': push(Tok::Amp); break;
            case u'=': push(Tok::Eq); break;
            case u'<':
                if (i_ < s_.size() && s_[i_] == u'>') { ++i_; push(Tok::Ne); }
                else if (i_ < s_.size() && s_[i_] == u'=') { ++i_; push(Tok::Le); }
                else push(Tok::Lt);
                break;
            case u'>':
                if (i_ < s_.size() && s_[i_] == u'=') { ++i_; push(Tok::Ge); }
                else if (i_ < s_.size() && s_[i_] == u'<') { ++i_; push(Tok::Ne); }
                else push(Tok::Gt);
                break;
            default: compileError(err::InvalidCharacter, line_);
            }
        }
        // The closing Newline ends the last statement even when the text has no final line break.
        push(Tok::Newline);
        push(Tok::End);
        return std::move(out_);
    }

private:
    // Returns the new token for the caller to fill; the reference holds only until the next push.
    // Clearing blankBefore_ here leaves the flag describing just the gap before the next token.
    Token& push(Tok k) {
        chargeWork(kUnitsPerToken);
        // With a room the vector never grows by itself: grow() charges the next capacity first, so
        // a refusal raises before the memory is taken. Without a room nothing is charged.
        if (room_ && out_.size() == out_.capacity()) grow();
        out_.emplace_back();
        out_.back().kind = k;
        out_.back().line = line_;
        blankBefore_ = false;
        return out_.back();
    }

    // A text of a million ':' is a million tokens: the list is charged before it doubles.
    void grow() {
        // Capacity starts at 64 and doubles; the charge becomes the whole new buffer plus the
        // allocator's per-block overhead, e.g. 128 * sizeof(Token) + 16. set replaces the earlier
        // charge rather than adding to it.
        const std::size_t capacity = std::max<std::size_t>(64, 2 * out_.capacity());
        room_->set(capacity * sizeof(Token) + kHeapBlockBytes);
        out_.reserve(capacity);
    }

    // Keywords are Ident tokens too, so a '.' after one counts as following an operand.
    bool afterOperand() const {
        if (out_.empty()) return false;
        Tok k = out_.back().kind;
        return k == Tok::Ident || k == Tok::RParen || k == Tok::Number || k == Tok::String;
    }

    void skipBlanks() {
        while (i_ < s_.size() && isSpace(s_[i_])) {
            ++i_;
            blankBefore_ = true;
        }
    }

    void skipComment() {
        while (i_ < s_.size() && s_[i_] != u'\r' && s_[i_] != u'\n') ++i_;
    }

    // A '_' followed only by blanks up to a line end, or up to the end of the text, swallows that
    // line end. No Newline is made, but the line count still advances. If anything else follows,
    // it returns false and leaves i_ where it was.
    bool continuation() {
        std::size_t j = i_ + 1;
        while (j < s_.size() && isSpace(s_[j])) ++j;
        if (j < s_.size() && s_[j] != u'\r' && s_[j] != u'\n') return false;
        if (j < s_.size() && s_[j] == u'\r') ++j;
        if (j < s_.size() && s_[j] == u'\n') ++j;
        i_ = j;
        ++line_;
        // The joined line counts as a blank, so a '.' that opens it is read as a With member or a
        // number.
        blankBefore_ = true;
        return true;
    }

    void ident() {
        std::size_t b = i_;
        while (i_ < s_.size() && isIdentChar(s_[i_])) ++i_;
        std::u16string w = s_.substr(b, i_ - b);
        std::u16string l = lower(w);
        // "rem" in any case starts a comment, but only as a whole name: "Remark" stays an ordinary
        // name.
        if (l == u"rem") {
            skipComment();
            return;
        }
        Token& t = push(Tok::Ident);
        t.name = utf16ToUtf8(l);
        t.spelling = utf16ToUtf8(w);
    }

    // A bracketed name may hold any units except ']' and line ends, blanks included. The brackets
    // are dropped and the name is never checked for "rem", so [rem] is a name, and "[]" gives an
    // empty one.
    void bracketIdent() {
        std::size_t b = ++i_;
        while (i_ < s_.size() && s_[i_] != u']' && s_[i_] != u'\n' && s_[i_] != u'\r') ++i_;
        if (i_ >= s_.size() || s_[i_] != u']') compileError(err::ExpectedRBracket, line_);
        std::u16string w = s_.substr(b, i_ - b);
        ++i_;
        Token& t = push(Tok::Ident);
        t.name = utf16ToUtf8(lower(w));
        t.spelling = utf16ToUtf8(w);
    }

    void number() {
        std::string text;
        bool isFloat = false;
        while (i_ < s_.size() && s_[i_] >= u'0' && s_[i_] <= u'9') text.push_back(static_cast<char>(s_[i_++]));
        // A '.' joins the number unless a name start other than e/E follows it. So "1.5" and
        // "1.e5" are numbers, while "1.x" leaves the '.' to become member access.
        if (i_ < s_.size() && s_[i_] == u'.' && !(i_ + 1 < s_.size() && isIdentStart(s_[i_ + 1]) && s_[i_ + 1] != u'e' && s_[i_ + 1] != u'E')) {
            isFloat = true;
            text.push_back('.');
            ++i_;
            while (i_ < s_.size() && s_[i_] >= u'0' && s_[i_] <= u'9') text.push_back(static_cast<char>(s_[i_++]));
        }
        // The exponent is taken only when a digit follows the optional sign. "1e" or "1e+" leave
        // the 'e' unread, and the check below refuses it.
        if (i_ < s_.size() && (s_[i_] == u'e' || s_[i_] == u'E')) {
            std::size_t j = i_ + 1;
            if (j < s_.size() && (s_[j] == u'+' || s_[j] == u'-')) ++j;
            if (j < s_.size() && s_[j] >= u'0' && s_[j] <= u'9') {
                isFloat = true;
                text.push_back('e');
                ++i_;
                if (s_[i_] == u'+' || s_[i_] == u'-') text.push_back(static_cast<char>(s_[i_++]));
                while (i_ < s_.size() && s_[i_] >= u'0' && s_[i_] <= u'9') text.push_back(static_cast<char>(s_[i_++]));
            }
        }
        // A name start glued to a number, as in "12abc", is an error rather than two tokens.
        if (i_ < s_.size() && isIdentStart(s_[i_])) compileError(err::ExpectedEndOfStatement, line_);
        double d = readDecimal(text);
        // A literal too large for a double is refused at compile time.
        if (std::isinf(d)) compileError(err::InvalidNumber, line_);
        Token& t = push(Tok::Number);
        // Literals carry no sign (minus is its own token), so d is never negative. Whole numbers
        // up to 32767 are Integer, up to 2147483647 Long, and Double beyond that, so 32768 is a
        // Long. Any fraction or exponent gives a Double, so "1e2" is the Double 100.
        if (!isFloat && d <= 32767) t.value = Variant::integer(static_cast<std::int16_t>(d));
        else if (!isFloat && d <= 2147483647.0) t.value = Variant::longValue(static_cast<std::int32_t>(d));
        else t.value = Variant::doubleValue(d);
    }

    void radixNumber() {
        ++i_;
        // The caller has checked that a unit follows '&', so s_[i_] is in range. A bare octal
        // digit leaves base 8 without consuming anything.
        int base = 8;
        if (s_[i_] == u'h' || s_[i_] == u'H') { base = 16; ++i_; }
        else if (s_[i_] == u'o' || s_[i_] == u'O') { ++i_; }
        std::uint64_t acc = 0;
        int digits = 0;
        while (i_ < s_.size()) {
            char16_t c = s_[i_];
            int d;
            if (c >= u'0' && c <= u'9') d = c - u'0';
            else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
            else break;
            // A digit past the base, such as 8 in octal, ends the literal and is left for the next
            // token.
            if (d >= base) break;
            acc = acc * base + d;
            // The value must fit in 32 bits unsigned; one more digit past that is Invalid number.
            if (acc > 0xFFFFFFFFull) compileError(err::InvalidNumber, line_);
            ++digits;
            ++i_;
        }
        if (!digits) compileError(err::InvalidNumber, line_);
        bool forceLong = false;
        if (i_ < s_.size() && s_[i_] == u'&') { ++i_; forceLong = true; }
        Token& t = push(Tok::Number);
        // Values up to 0xFFFF become a 16-bit Integer read as signed, so &HFFFF is -1 and &H8000
        // is -32768. A trailing '&' or a larger value gives a Long that wraps the same way:
        // &HFFFFFFFF is -1 and &H10000 is 65536.
        if (!forceLong && acc <= 0xFFFF) t.value = Variant::integer(static_cast<std::int16_t>(static_cast<std::uint16_t>(acc)));
        else t.value = Variant::longValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(acc)));
    }

    // A doubled quote inside stands for one quote, so "a""b" holds a"b. A line end or the end of
    // the text before the closing quote is an unterminated string.
    void string() {
        ++i_;
        std::u16string text;
        while (true) {
            if (i_ >= s_.size() || s_[i_] == u'\r' || s_[i_] == u'\n') compileError(err::UnterminatedString, line_);
            if (s_[i_] == u'"') {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == u'"') {
                    text.push_back(u'"');
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            text.push_back(s_[i_++]);
        }
        push(Tok::String).value = Variant::string(std::move(text));
    }

    // The text between the '#' signs, on one line, goes to parseDate. A missing closing '#' and an
    // unreadable date both raise Invalid character.
    void date() {
        std::size_t b = ++i_;
        while (i_ < s_.size() && s_[i_] != u'#' && s_[i_] != u'\n' && s_[i_] != u'\r') ++i_;
        if (i_ >= s_.size() || s_[i_] != u'#') compileError(err::InvalidCharacter, line_);
        double d;
        if (!parseDate(std::u16string_view(s_).substr(b, i_ - b), d)) compileError(err::InvalidCharacter, line_);
        ++i_;
        push(Tok::Date).value = Variant::date(d);
    }

    std::u16string s_;
    std::size_t i_ = 0;
    int line_;
    // Starts true, so the start of the text counts as following a blank.
    bool blankBefore_ = true;
    std::vector<Token> out_;
    MemoryCharge* room_;
};

}  // namespace

// Lines are numbered from firstLine, and every error and token carries that numbering.
std::vector<Token> tokenize(std::string_view source, int firstLine, MemoryCharge* room) {
    return Lexer(utf8ToUtf16(source), firstLine, room).run();
}

}  // namespace quorvel::vbs
