/*
 * Turns text into a printable form: control bytes, DEL and the backslash become C escapes, and
 * optionally the double quote does too. Bytes of 0x80 and above are copied unchanged, so UTF-8
 * sequences stay whole.
 */
#include "util/escaped_text.h"

namespace tessel {

namespace {

std::string escaped(std::string_view text, bool escapeQuotes, bool keepTabs) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Journal lines keep their TABs as column separators; every other caller gets "\t".
        if (c == '\t' && keepTabs) {
            out += c;
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\' || (c == '"' && escapeQuotes)) {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string escapedText(std::string_view text, bool escapeQuotes) {
    return escaped(text, escapeQuotes, false);
}

std::string escapedJournalLine(std::string_view line) {
    return escaped(line, false, true);
}

}  // namespace tessel
