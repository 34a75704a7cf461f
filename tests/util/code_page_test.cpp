/*
 * Tests the conversion between UTF-8 and code pages 1250, 1251 and 1252 against glibc's iconv:
 * every single byte is decoded, and every BMP character encoded. Fixed tables then pin the
 * encoder's own rules. Combining marks compose or are dropped, unencodable or malformed input
 * becomes '?', and unsupported pages give empty results. Iconv wraps one conversion handle per
 * direction. utf8Of and bytesOf build expected values, and PageName pairs a code page number with
 * its iconv name for the parameterized tests.
 */
#include "util/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>

#include "util/utf8.h"

namespace tessel {
namespace {

// glibc's iconv as an independent reference for the published code pages.
class Iconv {
public:
    // iconv_open returns (iconv_t)-1 on failure; valid checks for it, and the destructor closes
    // only a real handle.
    Iconv(const char* to, const char* from) : fHandle(iconv_open(to, from)) {}
    ~Iconv() {
        if (valid()) iconv_close(fHandle);
    }
    // Copying is deleted so each handle is closed exactly once.
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool valid() const { return fHandle != reinterpret_cast<iconv_t>(-1); }

    // Converted text, or nothing when iconv rejects the input.
    std::optional<std::string> convert(const std::string& input) {
        // Resets the conversion state, so one call's leftovers cannot change the next conversion.
        iconv(fHandle, nullptr, nullptr, nullptr, nullptr);
        // Copied because iconv takes a non-const char** for its input.
        std::string in = input;
        // Sixteen bytes hold one converted character, which is all these tests pass. Longer output
        // would fail as a full buffer and come back as nullopt.
        char out[16];
        char* inPtr = in.data();
        std::size_t inLeft = in.size();
        char* outPtr = out;
        std::size_t outLeft = sizeof(out);
        if (iconv(fHandle, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        // Only the bytes iconv wrote, from out up to where outPtr stopped.
        return std::string(out, outPtr);
    }

private:
    iconv_t fHandle;
};

std::string utf8Of(char32_t cp) {
    std::string s;
    appendUtf8(s, cp);
    return s;
}

Bytes bytesOf(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

struct PageName {
    int codePage;
    const char* iconvName;
};

// Lets googletest print the iconv name instead of raw bytes when a parameterized case fails.
void PrintTo(const PageName& page, std::ostream* os) {
    *os << page.iconvName;
}

// Combining marks outside the main block are dropped as well; iconv knows
// nothing of that rule, so the comparison leaves them out.
bool isOtherCombiningBlock(char32_t cp) {
    // The combining diacritical marks extended, supplement, for-symbols and half-marks blocks.
    return (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
           (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F);
}

class CodePageAgainstIconv : public testing::TestWithParam<PageName> {};

TEST_P(CodePageAgainstIconv, EveryByteDecodesAsIconvAndEncodesBack) {
    const auto [codePage, name] = GetParam();
    Iconv toUtf8("UTF-8", name);
    Iconv fromUtf8(name, "UTF-8");
    ASSERT_TRUE(toUtf8.valid() && fromUtf8.valid());
    int undefined = 0;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
        const Bytes byte{static_cast<std::uint8_t>(b)};
        // Our decoding of the single byte, compared below with iconv's.
        const std::string text = decodeCodePage(byte, codePage);
        const auto reference = toUtf8.convert(std::string(1, static_cast<char>(b)));
        if (reference) {
            EXPECT_EQ(text, *reference);
            // iconv must also encode our decoded text back to the same byte, so both sides agree
            // in each direction.
            EXPECT_EQ(fromUtf8.convert(text), std::string(1, static_cast<char>(b)));
        } else {
            // Undefined in the code page: the C1 control of the same value.
            ++undefined;
            // A byte iconv rejects must decode to the code point of equal value; for example, byte
            // 0x81 gives U+0081.
            EXPECT_EQ(text, utf8Of(static_cast<char32_t>(b)));
        }
        // Whether iconv knows the byte or not, our encoder must return exactly that byte, so
        // decoding and encoding never lose a byte.
        EXPECT_EQ(encodeCodePage(text, codePage), byte);
    }
    // The expected number of bytes iconv rejects: one in 1251 and five in 1250 and 1252.
    EXPECT_EQ(undefined, codePage == kCodePage1251 ? 1 : 5);
}

TEST_P(CodePageAgainstIconv, EveryBmpCharacterEncodesAsIconv) {
    const auto [codePage, name] = GetParam();
    Iconv fromUtf8(name, "UTF-8");
    ASSERT_TRUE(fromUtf8.valid());
    // Decoding this byte list yields, among other characters, the C1 controls that stand for the
    // page's undefined bytes. The branch below recognises those controls by searching this text.
    const std::string undefinedBytes =
        decodeCodePage(bytesOf("\x81\x83\x88\x8D\x8F\x90\x98\x9D"), codePage);
    // Code point 0 is not tested, and surrogates are skipped because UTF-8 has no valid form for
    // them.
    for (char32_t cp = 1; cp <= 0xFFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string text = utf8Of(cp);
        const Bytes ours = encodeCodePage(text, codePage);
        const auto reference = fromUtf8.convert(text);
        if (reference) {
            ASSERT_EQ(ours, bytesOf(*reference)) << "U+" << std::hex << unsigned(cp);
        } else if (cp >= 0x80 && cp <= 0x9F && undefinedBytes.find(text) != std::string::npos) {
            ASSERT_EQ(ours, Bytes{static_cast<std::uint8_t>(cp)})
                << "U+" << std::hex << unsigned(cp);
        } else if (cp >= 0x0300 && cp <= 0x036F) {
            ASSERT_TRUE(ours.empty()) << "U+" << std::hex << unsigned(cp);
        } else if (!isOtherCombiningBlock(cp)) {
            ASSERT_EQ(ours, Bytes{'?'}) << "U+" << std::hex << unsigned(cp);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowsPages, CodePageAgainstIconv,
                         testing::Values(PageName{kCodePage1250, "CP1250"},
                                         PageName{kCodePage1251, "CP1251"},
                                         PageName{kCodePage1252, "CP1252"}),
                         [](const auto& info) { return std::to_string(info.param.codePage); });

struct EncodeCase {
    const char* what;
    std::string utf8;
    int codePage;
    Bytes expected;
};

TEST(CodePage, EncodingRule) {
    // Malformed UTF-8 gives one '?' per byte: the two-byte overlong slash gives two, the
    // three-byte surrogate three. A character beyond the BMP gives one. Code page 866 is
    // unsupported, so even plain ASCII encodes to nothing.
    const EncodeCase cases[] = {
        {"euro inside 1251", "\u20AC", 1251, {0x88}},
        {"l with stroke outside 1251", "\u0142", 1251, {'?'}},
        {"e + acute composes in 1250", "e\u0301", 1250, {0xE9}},
        {"i + breve composes to short i in 1251", "\u0438\u0306", 1251, {0xE9}},
        {"S + caron composes in 1250", "S\u030C", 1250, {0x8A}},
        {"mark without a composed letter is dropped", "n\u0303x", 1251, {'n', 'x'}},
        {"second mark after a composition is dropped", "e\u0301\u0301", 1250, {0xE9}},
        {"lone leading mark is dropped", "\u0301a", 1252, {'a'}},
        {"character beyond the BMP", "a\U0001F600b", 1252, {'a', '?', 'b'}},
        {"truncated sequence", "a\xC3", 1252, {'a', '?'}},
        {"stray continuation byte", "\x80z", 1252, {'?', 'z'}},
        {"overlong slash", "\xC0\xAF", 1252, {'?', '?'}},
        {"encoded surrogate", "\xED\xA0\x80", 1252, {'?', '?', '?'}},
        {"invalid lead byte", "\xFF", 1251, {'?'}},
        {"empty text", "", 1251, {}},
        {"unsupported code page", "abc", 866, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeCodePage(c.utf8, c.codePage), c.expected) << c.what;
    }
}

// Where the first character is lost: what a caller names when it refuses
// text that would not arrive as typed.
TEST(CodePage, FirstUnencodableCharacter) {
    // The expected value is the character index of the first character that would not arrive as
    // typed, or nullopt when all of it would. Text in an unsupported page fails at index 0.
    const struct {
        std::string utf8;
        int codePage;
        std::optional<std::size_t> expected;
    } cases[] = {
        {"Хлеб \u20AC 5", 1251, std::nullopt},
        {"\u0438\u0306", 1251, std::nullopt},  // composes to й
        {"", 1251, std::nullopt},
        {"Čaj", 1251, 0},
        {"ab\u010C", 1251, 2},
        {"x\u0301", 1251, 1},        // no composed letter: the mark is dropped
        {"ж\u0142", 1251, 1},        // counted in characters, not bytes
        {"e\u0301\u0301", 1250, 2},  // the second mark is dropped
        {"a\U0001F600", 1252, 1},
        {"a\xC3", 1252, 1},  // malformed: sent as "?"
        {"Čaj", 1250, std::nullopt},
        {"abc", 866, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstUnencodable(c.utf8, c.codePage), c.expected) << c.utf8;
    }
}

TEST(CodePage, DecodingSerbianAndUnsupported) {
    // The Serbian Latin letters with diacritics in 1250, then Cyrillic letters in 1251.
    EXPECT_EQ(decodeCodePage(bytesOf("\x8A\x9A\xC8\xE8\xC6\xE6\xD0\xF0\x8E\x9E"), 1250),
              "\u0160\u0161\u010C\u010D\u0106\u0107\u0110\u0111\u017D\u017E");
    EXPECT_EQ(decodeCodePage(bytesOf("\xC9\xEE\xE3\xF3\xF0\xF2"), 1251),
              "\u0419\u043E\u0433\u0443\u0440\u0442");
    // Code page 0 is unsupported and decodes to an empty string.
    EXPECT_EQ(decodeCodePage(bytesOf("abc"), 0), "");
    EXPECT_TRUE(isSupportedCodePage(1252));
    EXPECT_FALSE(isSupportedCodePage(65001));
}

}  // namespace
}  // namespace tessel
