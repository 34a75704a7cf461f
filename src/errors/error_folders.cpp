/*
 * Provides the folder helpers behind TFolders and TAccessTo: joining a path with a trailing slash,
 * creating a folder on demand and recording the access result for each kind of folder.
 * check_AccessTo sends each folder kind to its check and stores the outcome in the matching flag.
 * Log, AppData and Personal are created if missing and then write-tested with a temporary file.
 * RealApp is only checked for write permission and is never created.
 */
#include "errors/error_folders.h"

#include <filesystem>
#include <system_error>

#include "errors/folder_access.h"
#include "errors/user_folders.h"

namespace tessel {

namespace fs = std::filesystem;

std::string TFolders::check_ForPathDelimiter(const std::string& sourceFolder) {
    // An empty path stays empty instead of becoming "/".
    if (sourceFolder.empty() || sourceFolder.back() == '/') return sourceFolder;
    return sourceFolder + '/';
}

bool ensureFolder(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

bool TAccessTo::check_AccessToFolder(const std::string& targetFolder) {
    try {
        return ensureFolder(targetFolder) && writeAndRemoveTestFile(targetFolder);
    } catch (...) {
        return false;
    }
}

void TAccessTo::check_AccessTo(const std::string& targetFolder,
                               TFolderTargetType folderTargetType) {
    switch (folderTargetType) {
        case TFolderTargetType::ftt_Log:
            fLogFolder = check_AccessToFolder(targetFolder);
            break;
        case TFolderTargetType::ftt_AppData:
            fAppDataFolder = check_AccessToFolder(targetFolder);
            break;
        case TFolderTargetType::ftt_RealApp:
            fRealAppFolder = isWritableFolder(targetFolder);
            break;
        case TFolderTargetType::ftt_Personal:
            fPersonalFolder = check_AccessToFolder(targetFolder);
            break;
        case TFolderTargetType::ftt_Unknown:
            break;
    }
}

}  // namespace tessel
