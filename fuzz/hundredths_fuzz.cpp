// Amounts in hundredths on arbitrary text, typed or in a register's answer:
// refused, or a value whose written forms read back to the same value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "records/hundredths.h"
#include "records/test_receipt.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto truncated = parseHundredths(text, TRounding::truncate);
    const auto rounded = parseHundredths(text, TRounding::halfAway);
    FUZZ_CHECK(truncated.has_value() == rounded.has_value());
    if (truncated) {
        FUZZ_CHECK(*truncated >= -kHugeHundredths && *truncated <= kHugeHundredths);
        // Rounding moves the value by one hundredth at most, away from zero.
        const std::int64_t step = *rounded - *truncated;
        FUZZ_CHECK(step == 0 || step == (*truncated < 0 || text.find('-') != text.npos ? -1 : 1));
        for (const std::string& written :
             {hundredthsText(*truncated), shortestHundredthsText(*truncated)})
            FUZZ_CHECK(parseHundredths(written, TRounding::truncate) == truncated);
    }
    // The amount due of an answer is a number that reads back, or nothing.
    if (const auto due = amountDue(text))
        FUZZ_CHECK(shortestHundredthsText(*parseHundredths(*due, TRounding::truncate)) == *due);
    return 0;
}
