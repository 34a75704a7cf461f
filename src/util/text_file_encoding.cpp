/*
 * Turns a record file's bytes into UTF-8 text. UTF-8 is copied with a leading byte-order mark
 * removed, and anything else is decoded through the Windows-1250 or Windows-1251 table. With no
 * encoding given and bytes that are not valid UTF-8, codePageByLetters picks the code page by
 * reading the bytes as 1251 and comparing word counts, and the result is marked as guessed. kNames
 * links each encoding to its command-line name in both directions.
 */
#include "util/text_file_encoding.h"

#include <array>

#include "util/code_page.h"
#include "util/utf8.h"

namespace tessel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr std::array<std::pair<TextFileEncoding, const char*>, 3> kNames{{
    {TextFileEncoding::utf8, "utf-8"},
    {TextFileEncoding::cp1250, "cp1250"},
    {TextFileEncoding::cp1251, "cp1251"},
}};

bool isCyrillic(char32_t c) {
    return c >= 0x0400 && c <= 0x04FF;
}

bool isAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Read as 1251, a Cyrillic file has words of Cyrillic letters only, while
// the Latin letters with diacritics of a 1250 file turn into Cyrillic ones
// in the middle of Latin words ("Šećer" reads "Љeжer").
TextFileEncoding codePageByLetters(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::u32string text =
        toCodePoints(decodeCodePage(ByteView(data, bytes.size()), kCodePage1251));
    int cyrillicWords = 0;
    int mixedWords = 0;
    bool cyrillic = false;
    bool latin = false;
    const auto endWord = [&] {
        // A word holding Cyrillic and ASCII letters counts as mixed, and one with Cyrillic only
        // counts as Cyrillic; a purely ASCII word counts for neither.
        if (cyrillic) ++(latin ? mixedWords : cyrillicWords);
        cyrillic = latin = false;
    };
    for (const char32_t c : text) {
        if (isCyrillic(c))
            cyrillic = true;
        else if (isAsciiLetter(c))
            latin = true;
        else
            endWord();
    }
    endWord();
    // Ties go to 1250, including a file with no Cyrillic at all. With two Cyrillic words and three
    // mixed ones, 2 > 3 fails and cp1250 is chosen.
    return cyrillicWords > mixedWords ? TextFileEncoding::cp1251 : TextFileEncoding::cp1250;
}

}  // namespace

DecodedTextFile decodeTextFile(std::string_view bytes, std::optional<TextFileEncoding> given) {
    DecodedTextFile file;
    // A given encoding skips the check, even if the bytes disagree; guessed is set only when the
    // letters chose the code page.
    if (!given && firstInvalidUtf8(bytes)) {
        given = codePageByLetters(bytes);
        file.guessed = true;
    }
    file.encoding = given.value_or(TextFileEncoding::utf8);
    if (file.encoding == TextFileEncoding::utf8) {
        if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
        file.text = std::string(bytes);
        return file;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    file.text =
        decodeCodePage(ByteView(data, bytes.size()),
                       file.encoding == TextFileEncoding::cp1251 ? kCodePage1251 : kCodePage1250);
    return file;
}

const char* encodingName(TextFileEncoding encoding) {
    for (const auto& [e, name] : kNames)
        if (e == encoding) return name;
    // An encoding missing from kNames yields an empty name, not null.
    return "";
}

std::optional<TextFileEncoding> encodingNamed(std::string_view name) {
    // Names must match exactly, so "UTF-8" or "CP1250" give nullopt.
    for (const auto& [e, known] : kNames)
        if (name == known) return e;
    return std::nullopt;
}

}  // namespace tessel
