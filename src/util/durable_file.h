#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessel {

// Writes the content to a temporary file beside the target, flushes it to
// the disk, renames it over the target and flushes the folder, so that a
// crash or power cut leaves either the earlier file or the new one, whole.
// False, with the target untouched and no temporary file left, on failure;
// `why`, when given, then receives the system's reason.
bool replaceFileDurably(const std::filesystem::path& target, std::string_view content,
                        std::string* why = nullptr);

// Why a file cannot be written at `target`, in the system's words ("No such
// file or directory", "Is a directory", "Permission denied"): found by
// making the temporary file a write would make, and removing it again.
// Nothing when it can. Ask before reading what the file is to hold, so
// that a wrong path costs no work.
std::optional<std::string> fileWriteProblem(const std::filesystem::path& target);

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

    // False once the temporary file could not be created or written (a
    // target that is a folder cannot be replaced, so it counts as that).
    bool good() const { return fFd >= 0; }
    bool append(std::string_view content);
    // Flushes, renames over the target and flushes the folder.
    bool commit();
    // Why the writer failed, in the system's words; empty while it has not.
    const std::string& failure() const { return fFailure; }

private:
    void discard();
    // A folder at the target cannot be replaced by the rename at the end:
    // true, with that noted as the failure, so it is known before any work.
    bool targetIsFolder();
    // The system's words for an errno value.
    static std::string reasonOf(int error);
    // Notes the reason (the first one counts) and drops the temporary file.
    void fail(std::string why);

    std::filesystem::path fTarget;
    std::filesystem::path fTemporary;
    int fFd = -1;
    std::string fFailure;
};

}  // namespace tessel
