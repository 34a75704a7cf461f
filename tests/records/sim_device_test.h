#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "records/device_module.h"
#include "sim/sim_simulator.h"
#include "temp_home.h"

namespace tessel {

// The device components connected to an in-process register over loopback
// TCP and identified, for the length of a test.
class SimDeviceTest : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        simulator.start();
        connectTo(simulator.tcpPort());
    }
    // Connects the components afresh to a register listening on loopback `port`.
    void connectTo(std::uint16_t port) {
        module.closeConnection();
        ConnectionSpec spec;
        spec.host = "127.0.0.1";
        spec.pauseMs = 0;  // the simulator answers at once
        spec.port = port;
        ASSERT_EQ(module.openConnection(spec), 0);
        ASSERT_TRUE(module.identify().succeeded());
    }
    void TearDown() override {
        module.closeConnection();
        simulator.stop();
        TempHomeTest::TearDown();
    }

    // The register's parameter `name` at `index`.
    std::string stored(const std::string& name, int index = 0) {
        std::string value;
        simulator.registerState().inspect([&](const sim::RegisterState& s) {
            value = s.parameters.at(name).at(static_cast<std::size_t>(index));
        });
        return value;
    }

    sim::Simulator simulator{sim::SimulatorOptions{}};
    DeviceModule module;
};

}  // namespace tessel
