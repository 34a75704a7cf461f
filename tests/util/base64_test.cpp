/*
 * Checks that encodeBase64 and decodeBase64 turn each sample into its expected text and back. The
 * samples include inputs that leave one or two bytes over a group of three. It also checks that
 * all 256 byte values survive a round trip, and that malformed text gives a result that tests
 * false.
 */
#include "util/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace tessel {
namespace {

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(Base64, RoundTripsWholeGroupsAndBothTails) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // Lengths 1 and 4 leave one byte over and end in "=="; lengths 2 and 5 leave two and end in
    // "=". Lengths 3 and 6 need no padding.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodeBase64(bytesOf(c.plain)), c.encoded) << c.plain;
        EXPECT_EQ(decodeBase64(c.encoded), bytesOf(c.plain)) << c.encoded;
    }
    const Bytes all = [] {
        Bytes b;
        for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
        return b;
    }();
    // A round trip over every byte value shows no value is lost or altered.
    EXPECT_EQ(decodeBase64(encodeBase64(all)), all);
}

TEST(Base64, RefusesMalformedText) {
    // The bad inputs cover several faults: padding before data, too much padding, length not a
    // multiple of four, a space or "!", data after padding, the '-' and '_' characters, and
    // padding alone.
    for (const char* bad :
         {"Zg=a", "Z===", "Zg=", "Zm9", "Zm 9", "Zm9v!A==", "Zg==Zm9v", "Zm-v", "Zm_v", "===="}) {
        EXPECT_FALSE(decodeBase64(bad)) << bad;
    }
}

}  // namespace
}  // namespace tessel
