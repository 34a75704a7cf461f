#pragma once

// tessel-sim as a program: its options, and starting a simulator with the
// files it leaves for scripts.

#include <memory>
#include <ostream>
#include <string>

#include "sim/sim_run_file.h"
#include "sim/sim_simulator.h"

namespace tessel::sim {

struct ProgramOptions {
    SimulatorOptions sim;
    int port = kDefaultTcpPort;
    bool noTcp = false;
    int clientIdleSeconds = 60;
    int protocol = 2;
    std::string faults;
    std::string portFile;
    std::string pidFile;
    bool detach = false;
    std::string stopPidFile;
};

// A simulator with its files; the pid file is let go last, once the
// simulator has ended.
struct RunningSimulator {
    explicit RunningSimulator(const SimulatorOptions& options) : sim(options) {}

    std::unique_ptr<RunFile> pidFile;
    Simulator sim;
    std::unique_ptr<RunFile> portFile;
};

// Claims the pid file before anything is served (so that a second
// simulator given the same file starts nothing), starts the links, writes
// the port file once the port is known, and announces the links on out.
// Throws std::exception.
void startRunning(RunningSimulator& running, const ProgramOptions& options, std::ostream& out);

// What the system does for the program (posix_/win32_sim_process.cpp).
// Called before any thread starts: stop requests (SIGINT and SIGTERM, or
// Ctrl+C and --stop on Windows) are taken only by serveUntilStopped.
void takeStopRequests();
// Serves until a stop request, then stops the simulator.
int serveUntilStopped(Simulator& sim);
// Ends the simulator that holds the pid file and waits until it is gone.
int stopRunning(const std::string& pidFile);
// Runs the simulator in the background and returns once it listens,
// printing its announcement, or its error with a non-zero answer.
int runDetached(const ProgramOptions& options);
int processId();

}  // namespace tessel::sim
