/*
 * Writes a file's new content durably through POSIX calls: the constructor creates "<target>.tmp"
 * with the given mode, append() writes each piece to it at once, and commit() flushes, closes and
 * renames it over the target, then flushes the target's folder. Every failure is recorded once, as
 * the system's words for errno, and the temporary file is removed. The descriptor doubles as the
 * state: -1 means failed or finished, and then append, commit and discard do nothing.
 */
#include "util/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tessel {

namespace {

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write sets no errno, so EIO stands in to give the caller a reason to report.
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is only on the disk once the folder's entry is.
bool syncFolder(const std::filesystem::path& folder) {
    // A target with no folder part has an empty parent path, which stands for the current folder.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

TDurableFileWriter::TDurableFileWriter(std::filesystem::path target, unsigned mode)
    : fTarget(std::move(target)), fTemporary(fTarget) {
    fTemporary += ".tmp";
    // The descriptor stays -1, so good() is false and the folder error already noted is the
    // failure.
    if (targetIsFolder()) return;
    fFd = ::open(fTemporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fFd < 0) {
        fFailure = reasonOf(errno);
        return;
    }
    // A temporary file left behind keeps its own permissions through O_TRUNC.
    if (::fchmod(fFd, mode) != 0) fail(reasonOf(errno));
}

TDurableFileWriter::~TDurableFileWriter() {
    discard();
}

bool TDurableFileWriter::append(std::string_view content) {
    if (fFd < 0) return false;
    if (writeAll(fFd, content)) return true;
    fail(reasonOf(errno));
    return false;
}

bool TDurableFileWriter::commit() {
    if (fFd < 0) return false;
    int error = ::fsync(fFd) == 0 ? 0 : errno;
    if (::close(fFd) != 0 && error == 0) error = errno;
    // Cleared before the rename, so neither the error path below nor the destructor's discard
    // closes this descriptor a second time.
    fFd = -1;
    if (error == 0 && std::rename(fTemporary.c_str(), fTarget.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(fTemporary.c_str());
        if (fFailure.empty()) fFailure = reasonOf(error);
        return false;
    }
    // The rename has already happened here, so a false result means the new content is in place
    // and only the folder flush failed.
    if (syncFolder(fTarget.parent_path())) return true;
    fFailure = reasonOf(errno);
    return false;
}

void TDurableFileWriter::discard() {
    if (fFd < 0) return;
    ::close(fFd);
    fFd = -1;
    ::unlink(fTemporary.c_str());
}

}  // namespace tessel
