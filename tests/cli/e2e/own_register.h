#pragma once

// A register of the test's own, started for each test, for the commands
// that change what the shared simulators hold for good.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_tessel.h"
#include "sim/sim_simulator.h"

namespace tessel::cli::test {

class OwnRegisterProgram : public ::testing::Test {
protected:
    // `name` names the working folder.
    explicit OwnRegisterProgram(const std::string& name)
        : folder(std::filesystem::temp_directory_path() /
                 ("tessel_" + name + "_" + std::to_string(::getpid()))) {}

    void SetUp() override {
        std::filesystem::create_directories(folder);
        simulator.start();
    }
    void TearDown() override {
        simulator.stop();
        std::filesystem::remove_all(folder);
    }

    // Runs tessel connected to this register.
    RunResult tessel(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(),
                         {"--connect", "tcp:127.0.0.1:" + std::to_string(simulator.tcpPort())});
        return runTessel(arguments, folder);
    }
    sim::RegisterState state() { return simulator.registerState().snapshot(); }

    sim::Simulator simulator{sim::SimulatorOptions{}};
    std::filesystem::path folder;
};

}  // namespace tessel::cli::test
