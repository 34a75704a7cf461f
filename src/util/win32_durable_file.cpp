#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>

#include "util/durable_file.h"

namespace tessel {

// Windows has no owner-only mode bits to give: the file takes the folder's
// permissions, as every file the user writes there.
TDurableFileWriter::TDurableFileWriter(std::filesystem::path target, unsigned /*mode*/)
    : fTarget(std::move(target)), fTemporary(fTarget) {
    fTemporary += ".tmp";
    fFd = ::_wopen(fTemporary.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                   _S_IREAD | _S_IWRITE);
}

TDurableFileWriter::~TDurableFileWriter() {
    discard();
}

bool TDurableFileWriter::append(std::string_view content) {
    while (fFd >= 0 && !content.empty()) {
        const unsigned chunk =
            static_cast<unsigned>(std::min<std::size_t>(content.size(), 1u << 30));
        const int written = ::_write(fFd, content.data(), chunk);
        if (written <= 0) {
            discard();
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return fFd >= 0;
}

bool TDurableFileWriter::commit() {
    if (fFd < 0) return false;
    const bool flushed = ::_commit(fFd) == 0;
    const bool closed = ::_close(fFd) == 0;
    fFd = -1;
    // The rename goes through to the disk before the call returns.
    if (!flushed || !closed ||
        !::MoveFileExW(fTemporary.c_str(), fTarget.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(fTemporary.c_str());
        return false;
    }
    return true;
}

void TDurableFileWriter::discard() {
    if (fFd < 0) return;
    ::_close(fFd);
    fFd = -1;
    ::DeleteFileW(fTemporary.c_str());
}

bool replaceFileDurably(const std::filesystem::path& target, std::string_view content) {
    TDurableFileWriter writer(target);
    return writer.append(content) && writer.commit();
}

}  // namespace tessel
