#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessel {

// The encodings the record files come in: ours and other tools' UTF-8, and
// what a spreadsheet saves on a Serbian Latin or Cyrillic desktop.
enum class TextFileEncoding { utf8, cp1250, cp1251 };

struct DecodedTextFile {
    std::string text;  // UTF-8 without a byte-order mark (as given when utf8 was forced)
    TextFileEncoding encoding = TextFileEncoding::utf8;
    bool guessed = false;  // not UTF-8: the code page was chosen by the file's letters
};

// A text file's bytes as UTF-8 text: UTF-8 when they are valid UTF-8 (a
// byte-order mark dropped), otherwise Windows-1251 when its words are
// Cyrillic and Windows-1250 when they are Latin. A given encoding is used
// as it is; forced UTF-8 keeps malformed bytes, for the fields to refuse.
DecodedTextFile decodeTextFile(std::string_view bytes,
                               std::optional<TextFileEncoding> given = std::nullopt);

// "utf-8", "cp1250", "cp1251": the names the command line takes and prints.
const char* encodingName(TextFileEncoding encoding);
std::optional<TextFileEncoding> encodingNamed(std::string_view name);

}  // namespace tessel
