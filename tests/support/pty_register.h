#pragma once

// A simulated register serving only a pseudo-terminal, for tests that link
// the simulator.

#include <memory>
#include <string>

#include "sim/sim_simulator.h"

namespace tessel::test {

// Started; it answers only a host at lineSpeed (any when 0), in `format`.
inline std::unique_ptr<sim::Simulator> ptyRegister(int lineSpeed, TPacketFormat format,
                                                   const std::string& model = sim::kDefaultModel) {
    sim::SimulatorOptions options;
    options.tcpPort = std::nullopt;
    options.pty = true;
    options.lineSpeed = lineSpeed;
    options.format = format;
    options.model = model;
    auto simulator = std::make_unique<sim::Simulator>(options);
    simulator->start();
    return simulator;
}

}  // namespace tessel::test
