#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_environment.h"

namespace tessel {

// The error container sets up folders below the user's home, and the
// settings file lives in its configuration folder: point both at a
// temporary one for the test's length.
class TempHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root);
        test::pointUserFolders({root, root / "data", root / "config"});
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root = test::makeTempFolder("tessel_home_");
};

}  // namespace tessel
