/*
 * POSIX versions of the environment helpers: variables through getenv, setenv and unsetenv,
 * permission bits through stat, the program through /proc/self/exe, and user folders as HOME and
 * two XDG variables.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "support/test_environment.h"

namespace tessel::test {

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void setEnvironment(const char* name, const std::optional<std::string>& value) {
    // The 1 lets a value replace one that is already set.
    value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
}

long processId() {
    return static_cast<long>(::getpid());
}

std::optional<bool> ownerOnlyFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return false;
    // 0077 masks the group and other bits: mode 0600 gives 0 and true, while 0644 gives 044 and
    // false.
    return (info.st_mode & 0077) == 0;
}

std::filesystem::path runningProgramPath() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

bool userFoldersFollowXdg() {
    return true;
}

std::vector<std::pair<const char*, std::string>> userFolderEnvironment(
    const UserFolderPaths& folders) {
    return {{"HOME", folders.home.string()},
            {"XDG_DATA_HOME", folders.data.string()},
            {"XDG_CONFIG_HOME", folders.config.string()}};
}

std::filesystem::path settingsFolderOf(const UserFolderPaths& folders) {
    return folders.config;
}

}  // namespace tessel::test
