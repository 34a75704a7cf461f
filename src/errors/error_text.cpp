/*
 * Turns an error code and a language into its text. The Serbian languages look up their own texts
 * first and otherwise read as English, because the catalogue groups list no Serbian language. The
 * other languages go to the table of the code's group. A code with no group or no table gets "No
 * error" when it is 0, and otherwise the unknown-code text with the code appended.
 */
#include "errors/error_text.h"

#include <charconv>

#include "errors/error_group.h"
#include "errors/serbian_texts.h"

namespace tessel {

namespace {

std::optional<TSerbianScript> serbianScriptOf(TErrorLanguages language) {
    if (language == TErrorLanguages::SerbianLatin) return TSerbianScript::Latin;
    if (language == TErrorLanguages::SerbianCyrillic) return TSerbianScript::Cyrillic;
    return std::nullopt;
}

void appendCode(std::string& out, std::int32_t code) {
    // Sixteen characters hold any int32 in decimal with its sign, which needs at most 11.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
    out.append(" [");
    out.append(digits, end);
    out.push_back(']');
}

}  // namespace

void assign_ErrorText(std::int32_t code, TErrorLanguages language, std::string& out) {
    const auto serbian = serbianScriptOf(language);
    if (serbian) {
        if (const auto text = serbianText(code, *serbian)) {
            out.assign(*text);
            return;
        }
        // A code without a Serbian text reads as in English.
        language = TErrorLanguages::English;
    }
    const TErrorGroup* group = errorGroup_ByCode(code);
    if (group) {
        if (const auto table = group->table(language)) {
            // A code of the group's range that the table lacks has no text at all.
            out.assign(textOf(*table, code).value_or(""));
            return;
        }
    }
    if (code == 0) {
        out.assign("No error");
        return;
    }
    // Example: code -10005, whose contactless-reader group carries no texts, reads "General
    // error/Unknown error. [-10005]" in English.
    out.assign(serbian ? serbianUnknownText(*serbian) : "General error/Unknown error.");
    appendCode(out, code);
}

std::string errorText_ByCode(std::int32_t code, TErrorLanguages language) {
    std::string text;
    assign_ErrorText(code, language, text);
    return text;
}

}  // namespace tessel
