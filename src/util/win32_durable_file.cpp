/*
 * Writes a file so that the target is replaced whole or not at all. The constructor opens target +
 * ".tmp", append writes to it, and commit flushes it to disk, closes it and renames it over the
 * target with write-through. discard, also run by the destructor, closes and deletes the
 * temporary. fFd is -1 once the file is closed or was never opened, so after a failed open, write
 * or commit, further appends and commits return false.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "util/durable_file.h"

namespace tessel {

// Windows has no owner-only mode bits to give: the file takes the folder's
// permissions, as every file the user writes there.
TDurableFileWriter::TDurableFileWriter(std::filesystem::path target, unsigned /*mode*/)
    : fTarget(std::move(target)), fTemporary(fTarget) {
    fTemporary += ".tmp";
    if (targetIsFolder()) return;
    fFd = ::_wopen(fTemporary.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                   _S_IREAD | _S_IWRITE);
    if (fFd < 0) fFailure = reasonOf(errno);
}

TDurableFileWriter::~TDurableFileWriter() {
    discard();
}

bool TDurableFileWriter::append(std::string_view content) {
    while (fFd >= 0 && !content.empty()) {
        // _write takes an unsigned count and returns int, so chunks are capped at 1 << 30 to keep
        // the result representable.
        const unsigned chunk =
            static_cast<unsigned>(std::min<std::size_t>(content.size(), 1u << 30));
        const int written = ::_write(fFd, content.data(), chunk);
        // A zero-byte write would loop forever, so it is reported as EIO.
        if (written <= 0) {
            fail(reasonOf(written < 0 ? errno : EIO));
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return fFd >= 0;
}

bool TDurableFileWriter::commit() {
    if (fFd < 0) return false;
    // The close runs even after a failed flush, so the handle is always released; the first error
    // is the one kept.
    int error = ::_commit(fFd) == 0 ? 0 : errno;
    if (::_close(fFd) != 0 && error == 0) error = errno;
    fFd = -1;
    if (error != 0) {
        ::DeleteFileW(fTemporary.c_str());
        if (fFailure.empty()) fFailure = reasonOf(error);
        return false;
    }
    // The rename goes through to the disk before the call returns.
    if (!::MoveFileExW(fTemporary.c_str(), fTarget.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD moveError = ::GetLastError();
        ::DeleteFileW(fTemporary.c_str());
        if (fFailure.empty())
            fFailure = std::system_category().message(static_cast<int>(moveError));
        return false;
    }
    return true;
}

void TDurableFileWriter::discard() {
    // After a commit fFd is already -1, so the destructor deletes nothing.
    if (fFd < 0) return;
    ::_close(fFd);
    fFd = -1;
    ::DeleteFileW(fTemporary.c_str());
}

}  // namespace tessel
