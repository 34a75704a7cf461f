/*
 * Gives each gtest test its own folder under the test temp directory, created in SetUp and deleted
 * in TearDown; tests build paths inside it with file() and load whole files with read().
 */
#pragma once

// A fresh folder for each test, named after it and removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tessel::sim::test {

class ScratchDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("tessel-sim-" + std::string(info->test_suite_name()) + "-" + info->name());
        // Clearing first drops anything a crashed earlier run of the same test left behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    static std::string read(const std::string& path) {
        // Binary mode returns the bytes exactly as stored, with no line-ending translation.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir_;
};

}  // namespace tessel::sim::test
