/*
 * Checks whether a folder can be written to. isWritableFolder asks the system whether the path is
 * an existing folder that passes the write-access test. writeAndRemoveTestFile proves it by
 * creating, writing and deleting a real file.
 */
#include <io.h>
#include <windows.h>

#include "errors/folder_access.h"
#include "util/win32_text.h"

namespace tessel {

bool writeAndRemoveTestFile(const std::string& folder) {
    const std::wstring wideFolder = wideFromUtf8(folder);
    // The system picks a name no file has yet and creates the file empty.
    wchar_t name[MAX_PATH + 1] = {};
    if (::GetTempFileNameW(wideFolder.c_str(), L"tst", 0, name) == 0) return false;
    // TRUNCATE_EXISTING opens the empty file GetTempFileNameW has just created, and fails if that
    // file is gone.
    const HANDLE h = ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    bool written = false;
    if (h != INVALID_HANDLE_VALUE) {
        static constexpr char kLine[] = "Test file\r\n";
        DWORD count = 0;
        written =
            ::WriteFile(h, kLine, sizeof kLine - 1, &count, nullptr) && count == sizeof kLine - 1;
        // CloseHandle runs before the && test, so the handle is closed even after a failed write.
        written = ::CloseHandle(h) && written;
    }
    // Removal is tried even when opening or writing failed, because the file exists from
    // GetTempFileNameW.
    const bool removed = ::DeleteFileW(name) != 0;
    return written && removed;
}

bool isWritableFolder(const std::string& folder) {
    if (folder.empty()) return false;
    const std::wstring wide = wideFromUtf8(folder);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           ::_waccess(wide.c_str(), 2) == 0;
}

}  // namespace tessel
