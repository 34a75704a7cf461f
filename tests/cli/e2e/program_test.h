#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_tessel.h"
#include "sim/sim_simulator.h"

namespace tessel::cli::test {

// A test of the tessel program, run in a scratch folder of the test suite's
// own that lives as long as the test.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // tessel against the simulator of the CTest fixture named `simulator`.
    RunResult tessel(std::vector<std::string> arguments, const std::string& simulator = "tk81r") {
        return tesselAt(simulatorPort(simulator), std::move(arguments));
    }
    // tessel against a register listening on the loopback `port`.
    RunResult tesselAt(int port, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--connect", loopbackConnection(port)});
        return runTessel(arguments, folder);
    }
    // Writes `content` to the file `name` of the folder and returns its path.
    std::string file(const std::string& name, const std::string& content) {
        std::ofstream(folder / name, std::ios::binary) << content;
        return (folder / name).string();
    }
    std::string content(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tessel_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
         "_" + std::to_string(::getpid()));
};

// The same against a register of the test's own, for what must stay away
// from the shared simulators.
class OwnRegisterProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        simulator.start();
    }
    void TearDown() override {
        simulator.stop();
        ProgramTest::TearDown();
    }

    RunResult tessel(std::vector<std::string> arguments) {
        return tesselAt(simulator.tcpPort(), std::move(arguments));
    }
    sim::RegisterState state() { return simulator.registerState().snapshot(); }

    sim::Simulator simulator{sim::SimulatorOptions{}};
};

}  // namespace tessel::cli::test
