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

}  // namespace

std::string userDataFolder() {
    // A relative value is invalid by the XDG rules and is ignored.
    auto xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg;
    auto home = userHomeFolder();
    return home.empty() ? std::string() : (fs::path(home) / ".local" / "share").string();
}

std::string userHomeFolder() {
    return environment("HOME");
}

}  // namespace tessel
