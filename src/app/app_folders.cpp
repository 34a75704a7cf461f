/*
 * Works out the application's two working folders: the user's data folder and documents folder,
 * each with the product folder appended. The documents base comes from XDG_DOCUMENTS_DIR when it
 * is set and non-empty, otherwise from the home folder plus "/Documents".
 */
#include "app/app_folders.h"

#include <cstdlib>
#include <stdexcept>

#include "errors/user_folders.h"

namespace tessel {

namespace {

std::string documentsFolder() {
    if (const char* docs = std::getenv("XDG_DOCUMENTS_DIR"); docs != nullptr && *docs != '\0')
        return docs;
    const std::string home = userHomeFolder();
    return home.empty() ? std::string() : home + "/Documents";
}

std::string productFolder(const std::string& base, const char* what) {
    // An empty base means the folder could not be found, so the call throws rather than returning
    // a path rooted at "/".
    if (base.empty()) throw std::runtime_error(std::string("getFolders:no ") + what + " folder");
    std::string folder = base;
    // A slash is added only when missing, so "/home/u" and "/home/u/" both give "/home/u/" before
    // the product folder.
    if (folder.back() != '/') folder += '/';
    return folder + kProductFolder;
}

}  // namespace

TAppFolders getFolders() {
    TAppFolders folders;
    folders.appData = productFolder(userDataFolder(), "application-data");
    folders.log = productFolder(documentsFolder(), "documents");
    return folders;
}

}  // namespace tessel
