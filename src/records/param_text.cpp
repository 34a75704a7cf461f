/*
 * Checks the values that go into a command's parameter text and builds that text from them.
 * fieldTextRefusal decodes a UTF-8 value one code point at a time and stops at the first control
 * character or at the first letter the field's encoding cannot carry, giving its position counted
 * from 1. FieldText::checked keeps either that refusal or the text to send. ParamText joins
 * checked fields with a TAB after each and keeps only the first refusal. fieldTextReason and
 * fieldTextRefusalText turn a refusal into a message in the interface's language.
 */
#include "records/param_text.h"

#include <array>
#include <cstdio>

#include "util/code_page.h"
#include "util/device_text.h"
#include "util/message_text.h"
#include "util/utf8.h"

namespace tessel {

namespace {

using Reason = FieldTextRefusal::Reason;

// C0 controls (TAB, LF and CR among them), DEL and the whole C1 range all count, so no value can
// carry a byte that would split or shift the TAB-separated fields.
bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// Any control without a short name is written as "U+" and four hex digits, so 0x1F gives "U+001F".
// Only code points up to 0x9F reach this function, so the 8-byte buffer always holds the six
// characters and the terminator.
std::string controlName(char32_t cp) {
    switch (cp) {
        case 0x00:
            return "NUL";
        case 0x09:
            return "TAB";
        case 0x0A:
            return "LF";
        case 0x0D:
            return "CR";
        case 0x1B:
            return "ESC";
        default: {
            std::array<char, 8> hex{};
            std::snprintf(hex.data(), hex.size(), "U+%04X", static_cast<unsigned>(cp));
            return hex.data();
        }
    }
}

// The code point is encoded alone as UTF-8, and it passes when firstUnencodable finds no character
// that code page 1251 lacks.
bool inCodePage1251(char32_t cp) {
    std::string text;
    appendUtf8(text, cp);
    return !firstUnencodable(text, kCodePage1251);
}

// Names travel in the register's encoding: the ten Serbian Latin letters
// take the places of Ъ Ы Ь Э Ю ъ ы ь э ю, and Я я have none, so those would
// come back as other letters or blanks. (Й and й pass: the names' clean-up
// writes them as J and j, which keeps them readable.)
bool inNameEncoding(char32_t cp) {
    std::string text;
    appendUtf8(text, cp);
    // A round trip through the register's name encoding and back: a letter passes only when it
    // returns as exactly the same UTF-8.
    return ecrToUTF(UTFtoEcr(text)) == text;
}

// Plain and Secret both check against code page 1251; only Name uses the round trip.
bool carries(char32_t cp, FieldEncoding encoding) {
    return encoding == FieldEncoding::Name ? inNameEncoding(cp) : inCodePage1251(cp);
}

}  // namespace

// For NotUtf8 the position is a byte counted from 1, not a character. That case leaves the switch
// and gets the final message.
std::string fieldTextReason(const FieldTextRefusal& r) {
    const std::string position = std::to_string(r.position);
    switch (r.reason) {
        case Reason::Control:
            return messageText(
                QT_TRANSLATE_NOOP("Records",
                                  "the control character %1 at character %2 cannot be sent"),
                {r.character, position});
        case Reason::NotInEncoding:
            return messageText(QT_TRANSLATE_NOOP("Records",
                                                 "\"%1\" at character %2 is not a character the "
                                                 "register can store"),
                               {r.character, position});
        case Reason::NotUtf8:
            break;
    }
    return messageText(QT_TRANSLATE_NOOP("Records", "the text is not valid UTF-8 at byte %1"),
                       {position});
}

// The field name also goes through messageText, so a caption marked for translation appears
// translated inside the outer "Field" caption.
std::string fieldTextRefusalText(const FieldTextRefusal& r) {
    // Captions marked for translation are shown in the interface's language.
    return messageText(QT_TRANSLATE_NOOP("Records", "Field \"%1\": %2."),
                       {messageText(r.field.c_str()), fieldTextReason(r)});
}

std::optional<FieldTextRefusal> fieldTextRefusal(std::string_view field, std::string_view value,
                                                 FieldEncoding encoding) {
    // Validity is checked over the whole value first, so the loop below never decodes a broken
    // sequence. The zero-based offset is made 1-based.
    if (const auto bad = firstInvalidUtf8(value))
        return FieldTextRefusal{Reason::NotUtf8, std::string(field), *bad + 1, {}};
    // index counts code points, not bytes. In "ab\tc" the TAB is character 3 and is refused as a
    // Control named "TAB" at position 3.
    std::size_t index = 0;
    for (std::size_t pos = 0; pos < value.size();) {
        const std::size_t start = pos;
        const char32_t cp = nextCodePoint(value, pos);
        const std::size_t position = ++index;
        if (isControl(cp))
            return FieldTextRefusal{Reason::Control, std::string(field), position, controlName(cp)};
        // A letter followed by its combining mark is the one precomposed letter.
        char32_t letter = cp;
        // The next code point is read through a copy of pos, so it is used up only when
        // composeLetter joins it to this one. For example, C followed by a combining caron is
        // checked as Č. It takes numbers 1 and 2, and the next character is number 3.
        if (pos < value.size()) {
            std::size_t next = pos;
            if (const auto composed = composeLetter(cp, nextCodePoint(value, next))) {
                letter = *composed;
                pos = next;
                ++index;
            }
        }
        // The refusal quotes the bytes from start to pos, so a composed pair is shown as typed. A
        // Secret value shows only "*".
        if (!carries(letter, encoding))
            return FieldTextRefusal{Reason::NotInEncoding, std::string(field), position,
                                    encoding == FieldEncoding::Secret
                                        ? std::string("*")
                                        : std::string(value.substr(start, pos - start))};
    }
    // An empty value never enters the loop and is accepted.
    return std::nullopt;
}

FieldText FieldText::checked(std::string_view field, std::string_view value,
                             FieldEncoding encoding) {
    FieldText f;
    f.fRefusal = fieldTextRefusal(field, value, encoding);
    if (f.fRefusal) return f;
    // A refused FieldText keeps empty text. A Name value is converted for the device only after it
    // has passed the check.
    f.fText = encoding == FieldEncoding::Name ? nameToDeviceText(value) : std::string(value);
    return f;
}

// With {"R", 5} the text becomes "R\t5\t". The first refused field clears what was built and
// stops, so a refused ParamText never holds part of a text.
ParamText::ParamText(std::initializer_list<FieldText> fields) {
    for (const FieldText& f : fields) {
        if (f.refusal()) {
            fRefusal = f.refusal();
            fText.clear();
            return;
        }
        fText += f.text();
        fText += '\t';
    }
}

// The word is copied without a trailing TAB, and only when it carries no refusal.
ParamText ParamText::bare(const FieldText& word) {
    ParamText p;
    p.fRefusal = word.refusal();
    if (!p.fRefusal) p.fText = word.text();
    return p;
}

// There is no control-character check here, because the TABs are the typed text's separators. Only
// UTF-8 validity and code page 1251 are checked.
ParamText ParamText::typed(std::string_view field, std::string_view text, bool lossy) {
    ParamText p;
    if (const auto bad = firstInvalidUtf8(text)) {
        p.fRefusal = FieldTextRefusal{Reason::NotUtf8, std::string(field), *bad + 1, {}};
        return p;
    }
    if (lossy) {
        // What the register will hold: every lost character as "?".
        p.fText = decodeCodePage(encodeCodePage(text, kCodePage1251), kCodePage1251);
        return p;
    }
    // The index from firstUnencodable counts code points, which codePointOffset turns into bytes.
    if (const auto lost = firstUnencodable(text, kCodePage1251)) {
        // A combining mark is shown with the letter it belongs to.
        std::size_t first = *lost;
        std::size_t pos = codePointOffset(text, first);
        // When the first lost code point is a combining mark that follows a letter, the start
        // moves back one. For example, "a" plus a lost mark at index 1 is reported as position 1
        // with the letter and mark together.
        if (first > 0 && isCombiningMark(nextCodePoint(text, pos))) --first;
        const std::size_t begin = codePointOffset(text, first);
        const std::size_t end = codePointOffset(text, *lost + 1);
        p.fRefusal = FieldTextRefusal{Reason::NotInEncoding, std::string(field), first + 1,
                                      std::string(text.substr(begin, end - begin))};
        return p;
    }
    // A text that code page 1251 holds completely is sent unchanged.
    p.fText = std::string(text);
    return p;
}

}  // namespace tessel
