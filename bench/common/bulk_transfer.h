#pragma once

// A bulk transfer of the tool measured the one way every bulk row is: its
// frames are recorded on an unpaced simulator, then the engine and a raw
// client replaying those frames each run on a simulator at serial speed
// over loopback TCP (requests and answers at line speed), the register
// given the same state before each run.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "recorded_frames.h"
#include "records/device_module.h"
#include "sim/sim_simulator.h"

namespace tessel::bench {

// The device module as the tool sets it up, connected to the simulator.
struct Connected {
    explicit Connected(std::uint16_t port) {
        ConnectionSpec spec;
        spec.host = "127.0.0.1";
        spec.port = port;
        if (module.openConnection(spec) != 0 || !module.identify().succeeded()) {
            std::fprintf(stderr, "bench: cannot connect to the simulator\n");
            std::exit(1);
        }
    }
    ~Connected() { module.closeConnection(); }
    DeviceModule module;
};

struct BulkFigures {
    std::string name;
    double elapsed = 0;  // the engine, seconds
    double raw = 0;      // the raw client, seconds
    RecordedFrames frames;
};

// `transfer` runs the engine and answers whether it completed; `prepare`
// gives the register its state.
inline BulkFigures bulkTransfer(const std::string& name, int baud,
                                const std::function<void(sim::Simulator&)>& prepare,
                                const std::function<bool(TFiscalDevice&)>& transfer) {
    const auto run = [&](std::uint16_t port, RecordingRelay* relay) {
        Connected connected(port);
        if (relay) relay->mark();
        const auto start = std::chrono::steady_clock::now();
        if (!transfer(connected.module.fDevice)) {
            std::fprintf(stderr, "bench: %s ended early\n", name.c_str());
            std::exit(1);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    BulkFigures bulk;
    bulk.name = name;
    {
        sim::Simulator unpaced(sim::SimulatorOptions{});
        unpaced.start();
        prepare(unpaced);
        RecordingRelay relay(unpaced.tcpPort());
        run(relay.port(), &relay);
        bulk.frames = relay.frames();
    }
    sim::SimulatorOptions options;
    options.baud = baud;
    sim::Simulator paced(options);
    paced.start();
    prepare(paced);
    bulk.elapsed = run(paced.tcpPort(), nullptr);
    prepare(paced);
    const int fd = connectLoopback(paced.tcpPort());
    bulk.raw = replayRaw(fd, bulk.frames);
    ::close(fd);
    return bulk;
}

}  // namespace tessel::bench
