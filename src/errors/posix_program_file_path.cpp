/*
 * Finds the running executable through the Linux /proc/self/exe link, and gives an empty string on
 * failure.
 */
#include <filesystem>
#include <system_error>

#include "errors/program_file.h"

namespace tessel {

std::string programFilePath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

}  // namespace tessel
