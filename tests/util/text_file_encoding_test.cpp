// How a record file's bytes become text: UTF-8 as it is, otherwise the code
// page its letters point to, or the one the user names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "util/code_page.h"
#include "util/text_file_encoding.h"

namespace tessel {
namespace {

std::string inCodePage(std::string_view utf8, int codePage) {
    const Bytes bytes = encodeCodePage(utf8, codePage);
    return std::string(bytes.begin(), bytes.end());
}

// A client file as a spreadsheet saves it, a header and two buyers.
constexpr char kCyrillic[] =
    "Number;Client;Buyer TIN;Buyer VAT\r\n1;Петровић и синови ДОО;101234567;2012\r\n"
    "2;Ђурђевак Шабац;101;20\r\n";
constexpr char kLatin[] =
    "Number;Client;Buyer TIN;Buyer VAT\r\n1;Šećer Đorđević Žabalj;101234567;2012\r\n"
    "2;Čačak Ćuprija;101;20\r\n";

TEST(TextFileEncoding, TheFileSaysWhatItIsUnlessTheUserDoes) {
    using enum TextFileEncoding;
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<TextFileEncoding> given;
        TextFileEncoding encoding;
        bool guessed;
        std::string text;
    };
    const Case cases[] = {
        {"UTF-8", kCyrillic, std::nullopt, utf8, false, kCyrillic},
        {"UTF-8 with a byte-order mark", std::string("\xEF\xBB\xBF") + kLatin, std::nullopt, utf8,
         false, kLatin},
        {"plain ASCII", "PLU;Name\r\n1;Hleb\r\n", std::nullopt, utf8, false,
         "PLU;Name\r\n1;Hleb\r\n"},
        {"Cyrillic in 1251", inCodePage(kCyrillic, kCodePage1251), std::nullopt, cp1251, true,
         kCyrillic},
        {"Latin with Š and Đ in 1250", inCodePage(kLatin, kCodePage1250), std::nullopt, cp1250,
         true, kLatin},
        // Read as 1251 the Latin file would be "Љeжer"; as 1250 the Cyrillic
        // one is garbage: only the user's word settles it.
        {"1251 named", inCodePage(kCyrillic, kCodePage1251), cp1251, cp1251, false, kCyrillic},
        {"1250 named for a Cyrillic file", inCodePage("1;ДОО\r\n", kCodePage1251), cp1250, cp1250,
         false, "1;ÄÎÎ\r\n"},
        {"UTF-8 named keeps a bad byte", "1;\xC4\r\n", utf8, utf8, false, "1;\xC4\r\n"},
    };
    for (const Case& c : cases) {
        const DecodedTextFile file = decodeTextFile(c.bytes, c.given);
        EXPECT_EQ(file.encoding, c.encoding) << c.what;
        EXPECT_EQ(file.guessed, c.guessed) << c.what;
        EXPECT_EQ(file.text, c.text) << c.what;
    }
}

TEST(TextFileEncoding, NamesGoBothWays) {
    for (const auto e :
         {TextFileEncoding::utf8, TextFileEncoding::cp1250, TextFileEncoding::cp1251})
        EXPECT_EQ(encodingNamed(encodingName(e)), e);
    EXPECT_EQ(encodingNamed("windows-1251"), std::nullopt);
}

}  // namespace
}  // namespace tessel
