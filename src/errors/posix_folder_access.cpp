/*
 * Provides the POSIX versions of the folder probes: a temporary file that is created with
 * mkstemps, written and then removed, and an access() check on an existing folder.
 */
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "errors/error_folders.h"
#include "errors/folder_access.h"

namespace tessel {

namespace fs = std::filesystem;

bool writeAndRemoveTestFile(const std::string& folder) {
    std::string pattern = TFolders::check_ForPathDelimiter(folder) + "test_XXXXXX.txt";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // The 4 keeps the ".txt" suffix out of the six X's that mkstemps replaces; the file is created
    // exclusively, so no existing file is opened.
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) return false;
    static constexpr char kLine[] = "Test file\r\n";
    const bool written = ::write(fd, kLine, sizeof kLine - 1) == sizeof kLine - 1;
    const bool closed = ::close(fd) == 0;
    const std::string path(name.data());
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    fs::remove(path, ec);
    return written && closed && !fs::exists(path, ec) && !ec;
}

bool isWritableFolder(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace tessel
