// The backup reader on arbitrary bytes: a document it refuses comes with a
// reason, and one it accepts is written and read back to the same document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "records/backup_file.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto backup = parseBackupDocument(text, error);
    if (!backup) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const std::string written = backupDocument(*backup);
    const auto back = parseBackupDocument(written, error);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(backupDocument(*back) == written);
    return 0;
}
