#include "errors/user_folders.h"

#include <cstdlib>
#include <filesystem>

namespace tessel {

namespace fs = std::filesystem;

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The XDG variable, else the folder below the home folder.
std::string xdgFolder(const char* variable, const fs::path& belowHome) {
    // A relative value is invalid by the XDG rules and is ignored.
    auto xdg = environment(variable);
    if (!xdg.empty() && xdg.front() == '/') return xdg;
    auto home = userHomeFolder();
    return home.empty() ? std::string() : (fs::path(home) / belowHome).string();
}

}  // namespace

std::string userDataFolder() {
    return xdgFolder("XDG_DATA_HOME", fs::path(".local") / "share");
}

std::string userConfigFolder() {
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string userHomeFolder() {
    return environment("HOME");
}

}  // namespace tessel
