// The parts of the durable writer both platforms share.
#include "util/durable_file.h"

#include <cerrno>
#include <system_error>

namespace tessel {

bool replaceFileDurably(const std::filesystem::path& target, std::string_view content,
                        std::string* why) {
    TDurableFileWriter writer(target);
    const bool written = writer.append(content) && writer.commit();
    if (!written && why != nullptr) *why = writer.failure();
    return written;
}

std::optional<std::string> fileWriteProblem(const std::filesystem::path& target) {
    // Dropped uncommitted: the temporary file goes again, the target stays.
    const TDurableFileWriter probe(target);
    if (probe.good()) return std::nullopt;
    return probe.failure();
}

bool TDurableFileWriter::targetIsFolder() {
    std::error_code ec;
    if (!std::filesystem::is_directory(fTarget, ec)) return false;
    fFailure = reasonOf(EISDIR);
    return true;
}

std::string TDurableFileWriter::reasonOf(int error) {
    return std::generic_category().message(error);
}

void TDurableFileWriter::fail(std::string why) {
    if (fFailure.empty()) fFailure = std::move(why);
    discard();
}

}  // namespace tessel
