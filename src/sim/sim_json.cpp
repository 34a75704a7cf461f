/*
 * Reads JSON with a recursive-descent Parser that walks a string_view with one cursor and tracks
 * the line and line start, so every value and key gets a 1-based line and byte column. The
 * JsonValue tree it returns holds its own copies of all text. The typed accessors check a value's
 * kind through expectKind and throw JsonError at that value's position. readJsonObject passes each
 * member of an object to the handler registered for its key.
 */
#include "sim/sim_json.h"

#include <limits>
#include <set>

#include "util/utf8.h"

namespace tessel::sim {

namespace {

class Parser {
public:
    Parser(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

    JsonValue document() {
        JsonValue v = value(0);
        skipBlanks();
        if (pos_ < text_.size()) fail("text after the end of the document");
        return v;
    }

private:
    // Errors report the cursor's current position, so a caller moves pos_ back first when the
    // error should point at an earlier byte.
    [[noreturn]] void fail(const std::string& message) const { throw JsonError(message, here()); }

    JsonPosition here() const { return {line_, pos_ - lineStart_ + 1}; }

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    // Newlines are counted only here, which is enough because raw control bytes are refused inside
    // text and no other token can contain one.
    void skipBlanks() {
        while (!atEnd()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++pos_;
                ++line_;
                lineStart_ = pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else {
                return;
            }
        }
    }

    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    JsonValue value(int depth) {
        skipBlanks();
        JsonValue v;
        v.where = here();
        if (atEnd()) fail("unexpected end of the file");
        const char c = text_[pos_];
        if (c == '{' || c == '[') {
            // depth counts the enclosing containers. With maxDepth 64 the outermost bracket is
            // tried at depth 0 and the 65th nested bracket at depth 64, which fails, so 64 levels
            // are allowed.
            if (depth >= maxDepth_)
                fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
            if (c == '{')
                object(v, depth + 1);
            else
                array(v, depth + 1);
        } else if (c == '"') {
            v.kind = JsonValue::Kind::string;
            v.text = string();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            v.kind = JsonValue::Kind::integer;
            v.integer = integer();
        } else if (word("true")) {
            v.kind = JsonValue::Kind::boolean;
            v.boolean = true;
        } else if (word("false")) {
            v.kind = JsonValue::Kind::boolean;
        } else if (!word("null")) {
            fail(std::string("unexpected character '") + c + "'");
        }
        return v;
    }

    bool word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }

    void object(JsonValue& v, int depth) {
        v.kind = JsonValue::Kind::object;
        ++pos_;
        skipBlanks();
        if (peek() == '}') {
            ++pos_;
            return;
        }
        std::set<std::string> keys;
        for (;;) {
            skipBlanks();
            const JsonPosition keyAt = here();
            if (peek() != '"') fail("expected a key in quotes");
            std::string key = string();
            if (!keys.insert(key).second) throw JsonError("key \"" + key + "\" given twice", keyAt);
            skipBlanks();
            expect(':');
            JsonValue member = value(depth);
            v.members.push_back({std::move(key), keyAt, std::move(member)});
            skipBlanks();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect('}');
            return;
        }
    }

    void array(JsonValue& v, int depth) {
        v.kind = JsonValue::Kind::array;
        ++pos_;
        skipBlanks();
        if (peek() == ']') {
            ++pos_;
            return;
        }
        for (;;) {
            v.items.push_back(value(depth));
            skipBlanks();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect(']');
            return;
        }
    }

    std::int64_t integer() {
        const bool negative = peek() == '-';
        if (negative) ++pos_;
        if (peek() < '0' || peek() > '9') fail("expected a digit");
        // A lone 0 and -0 are accepted, both giving 0, while 01 is refused.
        if (peek() == '0' && pos_ + 1 < text_.size() && text_[pos_ + 1] >= '0' &&
            text_[pos_ + 1] <= '9') {
            fail("a number does not start with 0");
        }
        // Counted as a negative number, whose range is the larger one.
        constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
        std::int64_t value = 0;
        bool tooLarge = false;
        while (peek() >= '0' && peek() <= '9') {
            const int digit = peek() - '0';
            // This test keeps value * 10 - digit from passing lowest. After the 18 digits
            // 922337203685477580, a final 8 reaches lowest exactly, while a 9 sets tooLarge. The
            // remaining digits are still consumed, so the error is raised after the whole number.
            if (value < (lowest + digit) / 10) tooLarge = true;
            if (!tooLarge) value = value * 10 - digit;
            ++pos_;
        }
        if (peek() == '.' || peek() == 'e' || peek() == 'E')
            fail("only whole numbers are allowed here");
        // A positive number cannot reach lowest's magnitude, so 9223372036854775808 without a
        // minus sign is out of range, while -9223372036854775808 is accepted.
        if (tooLarge || (!negative && value == lowest)) fail("number out of range");
        return negative ? value : -value;
    }

    unsigned hexDigits() {
        unsigned code = 0;
        // pos_ advances only after a digit is taken, so a bad digit, or the end of the text read
        // as '\0', is reported at its own column.
        for (int i = 0; i < 4; ++i, ++pos_) {
            const char c = peek();
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<unsigned>(c - 'A' + 10);
            else
                fail("expected four hexadecimal digits after \\u");
        }
        return code;
    }

    char32_t escapedCodePoint() {
        const unsigned first = hexDigits();
        if (first >= 0xDC00 && first <= 0xDFFF) fail("lone low surrogate");
        if (first < 0xD800 || first > 0xDBFF) return first;
        if (!word("\\u")) fail("high surrogate without its low half");
        const unsigned second = hexDigits();
        if (second < 0xDC00 || second > 0xDFFF) fail("high surrogate without its low half");
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    std::string string() {
        ++pos_;
        std::string out;
        for (;;) {
            if (atEnd()) fail("text not closed");
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in text");
            if (c != '\\') {
                const std::size_t start = pos_;
                const char32_t cp = nextCodePoint(text_, pos_);
                // A replacement character produced from a single byte is taken to mean that the
                // byte does not start valid UTF-8. The cursor goes back so that the error points
                // at that byte.
                if (cp == kReplacementChar && pos_ - start == 1) {
                    pos_ = start;
                    fail("text is not UTF-8");
                }
                out.append(text_.substr(start, pos_ - start));
                continue;
            }
            // At the end of the text the escape letter reads as '\0' and falls to the default
            // case, so it is reported as an unknown escape at the column after the backslash.
            ++pos_;
            const char e = peek();
            ++pos_;
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    appendUtf8(out, escapedCodePoint());
                    break;
                default:
                    --pos_;
                    fail("unknown escape");
            }
        }
    }

    // The text is only viewed, so it must outlive the Parser but not the values it returns.
    std::string_view text_;
    int maxDepth_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
};

const JsonValue& expectKind(const JsonValue& v, JsonValue::Kind kind, const char* what) {
    if (v.kind != kind) throw JsonError(std::string("expected ") + what, v.where);
    return v;
}

}  // namespace

JsonValue parseJson(std::string_view text, int maxDepth) {
    return Parser(text, maxDepth).document();
}

bool jsonBoolean(const JsonValue& v) {
    return expectKind(v, JsonValue::Kind::boolean, "true or false").boolean;
}

const std::string& jsonText(const JsonValue& v) {
    return expectKind(v, JsonValue::Kind::string, "a text in quotes").text;
}

std::int64_t jsonInteger(const JsonValue& v, std::int64_t low, std::int64_t high) {
    const std::int64_t n = expectKind(v, JsonValue::Kind::integer, "a whole number").integer;
    // Both bounds are inclusive, and the error names the value and the range.
    if (n < low || n > high) {
        throw JsonError(std::to_string(n) + " is out of range (" + std::to_string(low) + " to " +
                            std::to_string(high) + ")",
                        v.where);
    }
    return n;
}

const std::vector<JsonValue>& jsonArray(const JsonValue& v) {
    return expectKind(v, JsonValue::Kind::array, "a list in [ ]").items;
}

const std::vector<JsonMember>& jsonObject(const JsonValue& v) {
    return expectKind(v, JsonValue::Kind::object, "an object in { }").members;
}

void readJsonObject(const JsonValue& v, JsonFields fields) {
    for (const JsonMember& m : jsonObject(v)) {
        const std::function<void(const JsonValue&)>* handler = nullptr;
        // There is no break, so if fields names a key twice, the last handler wins. The
        // unknown-key error points at the key itself.
        for (const auto& [name, read] : fields) {
            if (name == m.key) handler = &read;
        }
        if (!handler) throw JsonError("unknown key \"" + m.key + "\"", m.keyAt);
        (*handler)(m.value);
    }
}

}  // namespace tessel::sim
