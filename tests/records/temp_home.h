#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tessel {

// The error container sets up folders below the user's home, and the
// settings file lives in its configuration folder: point both at a
// temporary one for the test's length.
class TempHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root);
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tessel_home_" + std::to_string(::getpid()));
};

}  // namespace tessel
