/*
 * Helpers for serial port texts. calculate_FromText turns a device path, a "COM" text or a bare
 * number into a port number, using wholeNumber for an exact number and leadingNumber as the
 * fallback. serialMapName formats a serial map value's data for listing. caseInsensitiveLess and
 * naturalLess are the sort orders, and both fold only ASCII letters.
 */
#include "util/com_ports_usage.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace tessel {

namespace fs = std::filesystem;

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Value of the leading digits (0 when none), saturating instead of
// overflowing on absurdly long digit runs.
int leadingNumber(std::string_view text) {
    int value = 0;
    for (std::size_t i = 0; i < text.size() && isDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        // The check stops before value * 10 + digit can overflow; a longer run of digits gives
        // INT_MAX.
        if (value > (std::numeric_limits<int>::max() - digit) / 10) {
            return std::numeric_limits<int>::max();
        }
        value = value * 10 + digit;
    }
    return value;
}

// The whole text as an integer: leading blanks, an optional sign, digits.
std::optional<int> wholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    // Only digits may follow the sign, so "-" alone, inner blanks or trailing blanks all give
    // nullopt.
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit)) return std::nullopt;
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int is rejected here. calculate_FromText then falls back to
    // leadingNumber, which gives INT_MAX.
    if (result.ec != std::errc{}) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

TComPortsUsage::TComPortsUsage(fs::path rootDirectory) : fRootDirectory(std::move(rootDirectory)) {}

int TComPortsUsage::calculate_FromText(std::string_view text) {
    // An empty or blank text gives -1, which also makes text.front() below safe.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= ' '; })) {
        return -1;
    }
    if (text.front() == '/') {
        constexpr std::string_view kStandardPort = "/dev/ttyS";
        if (!text.starts_with(kStandardPort)) return 0;
        const auto n = wholeNumber(text.substr(kStandardPort.size()));
        // INT_MAX is excluded so that n + 1 cannot overflow; "/dev/ttyS0" gives 1 and
        // "/dev/ttyUSB0" gives 0.
        return n && *n >= 0 && *n < std::numeric_limits<int>::max() ? *n + 1 : 0;
    }
    std::string_view number = text;
    // "COM" is searched anywhere in the text: "USB COM5" gives 5. A text without it is read as a
    // number as it stands.
    if (const std::size_t at = text.find("COM "); at != std::string_view::npos) {
        number = text.substr(at + 4);
    } else if (const std::size_t at3 = text.find("COM"); at3 != std::string_view::npos) {
        number = text.substr(at3 + 3);
    }
    if (const auto value = wholeNumber(number)) return *value;
    // When the rest is not a whole number, its leading digits count: "COM12a" gives 12 and "COMx"
    // gives 0.
    return leadingNumber(number);
}

std::string serialMapName(std::string_view data) {
    if (!data.starts_with("COM")) return std::string(data);
    const std::string_view rest = data.substr(3);
    const auto value = wholeNumber(rest);
    // When the text after "COM" is not a number, that text is the name: "COMx" gives "x".
    if (!value) return std::string(rest);
    std::string number = std::to_string(*value);
    // Numbers are padded to three digits, so "COM3" gives "COM 003". Longer numbers stay as they
    // are: "COM1234" gives "COM 1234".
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    return "COM " + number;
}

bool caseInsensitiveLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return lowerAscii(x) < lowerAscii(y);
    });
}

bool naturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::size_t startA = i;
            const std::size_t startB = j;
            while (i < a.size() && isDigit(a[i])) ++i;
            while (j < b.size() && isDigit(b[j])) ++j;
            std::string_view runA = a.substr(startA, i - startA);
            std::string_view runB = b.substr(startB, j - startB);
            while (runA.size() > 1 && runA.front() == '0') runA.remove_prefix(1);
            while (runB.size() > 1 && runB.front() == '0') runB.remove_prefix(1);
            // Once zeros are stripped, a longer run of digits is the larger number: "10" is after
            // "9".
            if (runA.size() != runB.size()) return runA.size() < runB.size();
            if (runA != runB) return runA < runB;
            continue;
        }
        const char x = lowerAscii(a[i]);
        const char y = lowerAscii(b[j]);
        if (x != y) return x < y;
        ++i;
        ++j;
    }
    // When all compared parts are equal, the text with less left over is first: "COM1" is before
    // "COM1a". "a01" and "a1" are neither less than the other.
    return a.size() - i < b.size() - j;
}

}  // namespace tessel
