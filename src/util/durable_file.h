#pragma once

#include <filesystem>
#include <string_view>

namespace tessel {

// Writes the content to a temporary file beside the target, flushes it to
// the disk, renames it over the target and flushes the folder, so that a
// crash or power cut leaves either the earlier file or the new one, whole.
// False, with the target untouched and no temporary file left, on failure.
bool replaceFileDurably(const std::filesystem::path& target, std::string_view content);

}  // namespace tessel
