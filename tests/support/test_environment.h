#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What tests need of the process and the file system that differs between
// POSIX and Windows: environment variables, the user's folders, fresh
// temporary folders and the process id.
namespace tessel::test {

// A variable of this process's environment; nullopt when it is unset.
std::optional<std::string> environmentValue(const char* name);

// Sets a variable of this process's environment (also for programs it
// starts), or removes it for nullopt.
void setEnvironment(const char* name, const std::optional<std::string>& value);

// A fresh, empty folder under the system's temporary folder whose name
// starts with prefix. Throws when none can be made.
std::filesystem::path makeTempFolder(const std::string& prefix);

// This process's id: a name part that differs between programs running at once.
long processId();

// Whether no one but the file's owner may touch it; nullopt where files have
// no such bits of their own (Windows: they take the folder's access).
std::optional<bool> ownerOnlyFile(const std::filesystem::path& file);

// The running test program's file, found independently of the code under test.
std::filesystem::path runningProgramPath();

// Whether the user's folders follow the XDG variables and HOME alone, so
// that clearing them leaves none (POSIX). Windows reads APPDATA and
// USERPROFILE, and else the folders the system knows.
bool userFoldersFollowXdg();

// The user's folders the programs find through the environment.
struct UserFolderPaths {
    std::filesystem::path home;
    std::filesystem::path data;
    std::filesystem::path config;
};

// Every variable that names a user folder on this platform, with the folder
// it names among the given ones: HOME and the XDG ones, and on Windows also
// USERPROFILE and APPDATA.
std::vector<std::pair<const char*, std::string>> userFolderEnvironment(
    const UserFolderPaths& folders);

// The names of those variables.
const std::vector<const char*>& userFolderVariables();

// Points the user's home, data and configuration folders at the given ones.
// Windows keeps the settings in the data folder (APPDATA), so there config
// is seen only by what reads XDG_CONFIG_HOME itself.
void pointUserFolders(const UserFolderPaths& folders);

// The folder the settings are kept under once pointUserFolders(folders) ran:
// the configuration folder, on Windows the data folder.
std::filesystem::path settingsFolderOf(const UserFolderPaths& folders);

// Saves every user-folder variable and puts them back when it goes.
class SavedUserFolders {
public:
    SavedUserFolders();
    ~SavedUserFolders();
    SavedUserFolders(const SavedUserFolders&) = delete;
    SavedUserFolders& operator=(const SavedUserFolders&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> fSaved;
};

}  // namespace tessel::test
