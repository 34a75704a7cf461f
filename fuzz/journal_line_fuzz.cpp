// Journal lines as the register may send them: decoded, made plain and
// written as the file holds them, any text comes out as valid UTF-8 without
// a caret, and a plain line stays as it is when made plain again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "records/journal_file.h"
#include "util/device_text.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view field(reinterpret_cast<const char*>(data), size);
    const std::string line = journalLineFromDeviceText(field);
    FUZZ_CHECK(fuzz::isValidUtf8(line));
    const std::string plain = journalPlainLine(line);
    FUZZ_CHECK(fuzz::isValidUtf8(plain));
    FUZZ_CHECK(plain.find('^') == std::string::npos);
    FUZZ_CHECK(journalPlainLine(plain) == plain);
    FUZZ_CHECK(journalFileText({line}) == std::string(kUtf8Bom) + plain + '\n');
    return 0;
}
