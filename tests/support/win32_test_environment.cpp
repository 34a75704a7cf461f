/*
 * Windows forms of the test-environment helpers. Environment variables are read and written
 * through the wide-character APIs, with names and values converted from and to UTF-8.
 * setEnvironment updates both the C runtime copy and the process environment. User folders are
 * described for both POSIX-style and Windows variables, while ownerOnlyFile gives no answer and
 * userFoldersFollowXdg is false. The settings folder is the data folder itself.
 */
#include <windows.h>

#include <cstdlib>
#include <iterator>

#include "support/test_environment.h"
#include "util/win32_text.h"

namespace tessel::test {

std::optional<std::string> environmentValue(const char* name) {
    // _wgetenv reads the C runtime copy; a null result means the variable is unset and gives
    // nullopt.
    const wchar_t* value = ::_wgetenv(wideFromUtf8(name).c_str());
    return value ? std::optional<std::string>(utf8FromWide(value)) : std::nullopt;
}

// Both the C library's copy, which getenv reads, and the system's, which
// programs started by CreateProcess inherit.
void setEnvironment(const char* name, const std::optional<std::string>& value) {
    const std::wstring wideName = wideFromUtf8(name);
    // With no value, an empty wide string is passed to _wputenv_s, which removes the variable from
    // the C runtime copy. The nullptr given to SetEnvironmentVariableW removes it from the process
    // environment.
    const std::wstring wideValue = value ? wideFromUtf8(*value) : std::wstring();
    ::_wputenv_s(wideName.c_str(), wideValue.c_str());
    ::SetEnvironmentVariableW(wideName.c_str(), value ? wideValue.c_str() : nullptr);
}

long processId() {
    return static_cast<long>(::GetCurrentProcessId());
}

// No owner-only permission answer is given on Windows, whatever the path.
std::optional<bool> ownerOnlyFile(const std::filesystem::path&) {
    return std::nullopt;
}

std::filesystem::path runningProgramPath() {
    // Static, so the 32768-character buffer lives outside the stack.
    static wchar_t path[32768];  // the longest path Windows has
    ::GetModuleFileNameW(nullptr, path, std::size(path));
    // GetModuleFileNameW with a null module names the running executable.
    return std::filesystem::path(path);
}

bool userFoldersFollowXdg() {
    return false;
}

std::vector<std::pair<const char*, std::string>> userFolderEnvironment(
    const UserFolderPaths& folders) {
    // The home folder feeds both HOME and USERPROFILE, and the data folder both XDG_DATA_HOME and
    // APPDATA. Code reading either naming sees the same test folders.
    return {{"HOME", folders.home.string()},
            {"XDG_DATA_HOME", folders.data.string()},
            {"XDG_CONFIG_HOME", folders.config.string()},
            {"USERPROFILE", folders.home.string()},
            {"APPDATA", folders.data.string()}};
}

std::filesystem::path settingsFolderOf(const UserFolderPaths& folders) {
    return folders.data;
}

}  // namespace tessel::test
