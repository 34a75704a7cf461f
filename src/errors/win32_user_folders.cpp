#include <shlobj.h>
#include <windows.h>

#include <cstdlib>

#include "errors/user_folders.h"
#include "util/win32_text.h"

namespace tessel {

namespace {

std::string knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) {
        folder = utf8FromWide(path);
    }
    ::CoTaskMemFree(path);
    return folder;
}

// A folder the user's environment names, as the system sets APPDATA and
// USERPROFILE, else the one the system knows by id.
std::string environmentOr(const wchar_t* name, REFKNOWNFOLDERID id) {
    const wchar_t* value = ::_wgetenv(name);
    return value != nullptr && *value != L'\0' ? utf8FromWide(value) : knownFolder(id);
}

}  // namespace

std::string userDataFolder() {
    return environmentOr(L"APPDATA", FOLDERID_RoamingAppData);
}

// Windows keeps settings beside the application data, in the roaming folder.
std::string userConfigFolder() {
    return userDataFolder();
}

std::string userHomeFolder() {
    return environmentOr(L"USERPROFILE", FOLDERID_Profile);
}

}  // namespace tessel
