/*
 * Platform-neutral environment helpers built on the per-platform ones: fresh temporary folders,
 * the list of user-folder variables, and saving and restoring those variables around a test.
 */
#include "support/test_environment.h"

#include <random>
#include <stdexcept>

namespace tessel::test {

namespace fs = std::filesystem;

fs::path makeTempFolder(const std::string& prefix) {
    std::random_device seed;
    std::mt19937_64 pick(seed());
    const fs::path base = fs::temp_directory_path();
    // create_directory makes the folder only when no such name exists yet,
    // so a name another program took is never shared.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Up to 100 random suffixes below 1000000000 are tried before giving up.
        fs::path folder = base / (prefix + std::to_string(pick() % 1000000000u));
        std::error_code ec;
        if (fs::create_directory(folder, ec)) {
            // Access is set to the owner only; a failure here is ignored through ec.
            fs::permissions(folder, fs::perms::owner_all, ec);
            return folder;
        }
    }
    throw std::runtime_error("no temporary folder could be made below " + base.string());
}

const std::vector<const char*>& userFolderVariables() {
    static const std::vector<const char*> names = [] {
        std::vector<const char*> all;
        // Empty paths serve only to list the names; the static is built on the first call.
        for (const auto& variable : userFolderEnvironment({})) all.push_back(variable.first);
        return all;
    }();
    return names;
}

void pointUserFolders(const UserFolderPaths& folders) {
    for (const auto& [name, value] : userFolderEnvironment(folders)) setEnvironment(name, value);
}

SavedUserFolders::SavedUserFolders() {
    for (const char* name : userFolderVariables())
        fSaved.emplace_back(name, environmentValue(name));
}

SavedUserFolders::~SavedUserFolders() {
    // A saved nullopt unsets the variable again, so variables that were unset before stay unset.
    for (const auto& [name, value] : fSaved) setEnvironment(name, value);
}

}  // namespace tessel::test
