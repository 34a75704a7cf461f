// The register's date-time text on arbitrary text: it is refused, or it is
// a real time the register can hold whose written text reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "records/register_time.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = readRegisterDateTime(text);
    if (!read) return 0;
    FUZZ_CHECK(isValidDateTime(read->time));
    FUZZ_CHECK(read->time.year >= kFirstRegisterYear && read->time.year <= kLastRegisterYear);
    const std::string written = registerDateTimeText(read->time, read->dst);
    const auto again = readRegisterDateTime(written);
    FUZZ_CHECK(again && again->time == read->time && again->dst == read->dst);
    FUZZ_CHECK(registerDateTimeText(again->time, again->dst) == written);
    return 0;
}
