#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "support/test_environment.h"

namespace tessel {

// Points the user's folders at a fresh temporary folder for the life of the
// object, so an error container never touches the real user's folders.
class TempUserFolders {
public:
    TempUserFolders() : root_(test::makeTempFolder("tessel_home")) {
        std::filesystem::create_directories(home());
        test::pointUserFolders({home(), data(), root_ / "config"});
    }
    ~TempUserFolders() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempUserFolders(const TempUserFolders&) = delete;
    TempUserFolders& operator=(const TempUserFolders&) = delete;

    std::filesystem::path root() const { return root_; }
    std::filesystem::path home() const { return root_ / "home"; }
    std::filesystem::path data() const { return root_ / "data"; }

    // Sets a variable, or removes it for nullopt; every user-folder variable
    // is restored on destruction.
    static void set(const char* name, const std::optional<std::string>& value) {
        test::setEnvironment(name, value);
    }

private:
    test::SavedUserFolders saved_;
    std::filesystem::path root_;
};

}  // namespace tessel
