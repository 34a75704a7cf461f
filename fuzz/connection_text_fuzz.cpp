// The connection text reader on arbitrary text: it refuses with a reason or
// gives a connection whose written text reads back to the same connection.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "records/connection_text.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ConnectionParseResult parsed = parseConnectionText(text);
    if (!parsed.spec) {
        FUZZ_CHECK(!parsed.error.empty());
        return 0;
    }
    const std::string written = formatConnectionText(*parsed.spec);
    const ConnectionParseResult again = parseConnectionText(written);
    FUZZ_CHECK(again.spec.has_value());
    FUZZ_CHECK(*again.spec == *parsed.spec);
    FUZZ_CHECK(formatConnectionText(*again.spec) == written);
    return 0;
}
