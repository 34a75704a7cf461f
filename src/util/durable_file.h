#pragma once

#include <filesystem>
#include <string_view>

namespace tessel {

// Writes the content to a temporary file beside the target, flushes it to
// the disk, renames it over the target and flushes the folder, so that a
// crash or power cut leaves either the earlier file or the new one, whole.
// False, with the target untouched and no temporary file left, on failure.
bool replaceFileDurably(const std::filesystem::path& target, std::string_view content);

// The same for content that arrives in pieces: each piece goes to the
// temporary file at once, and only commit() puts the file in place. A writer
// dropped before its commit, or one whose write failed, leaves the target as
// it was and removes its temporary file.
class TDurableFileWriter {
public:
    // `mode`: the new file's permissions (0600: its owner's only).
    explicit TDurableFileWriter(std::filesystem::path target, unsigned mode = 0644);
    ~TDurableFileWriter();
    TDurableFileWriter(const TDurableFileWriter&) = delete;
    TDurableFileWriter& operator=(const TDurableFileWriter&) = delete;

    // False once the temporary file could not be created or written.
    bool good() const { return fFd >= 0; }
    bool append(std::string_view content);
    // Flushes, renames over the target and flushes the folder.
    bool commit();

private:
    void discard();

    std::filesystem::path fTarget;
    std::filesystem::path fTemporary;
    int fFd = -1;
};

}  // namespace tessel
