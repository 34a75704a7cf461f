// tessel-sim: the register simulator as a program. Serves TCP and/or a
// pseudo-terminal until it is asked to stop (SIGINT or SIGTERM; on Windows
// Ctrl+C or tessel-sim --stop).

#include <CLI/CLI.hpp>
#include <iostream>

#include "sim/sim_program.h"
#include "sim/sim_state_file.h"
#include "util/version.h"

// Parses the command line, answers --stop before anything else, turns the parsed options into
// simulator settings and checks them, and only then starts serving, either in the background or in
// this process until a stop request arrives.
int main(int argc, char** argv) {
    tessel::sim::ProgramOptions options;
    CLI::App app{
        "Tessel SRB register simulator. Like the register, it serves one connection at a "
        "time: while a host is connected, further TCP connections are closed at once, and a "
        "host that sends nothing for --client-idle-s seconds is disconnected."};
    // The range check lets 0 through, and 0 asks the system for any free port.
    app.add_option("--port", options.port, "TCP port (0 picks a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--host", options.sim.tcpHost, "address to listen on")->capture_default_str();
    app.add_flag("--no-tcp", options.noTcp, "no TCP link");
    app.add_flag("--pty", options.sim.pty, "serve a pseudo-terminal too and print its path");
    app.add_option("--pty-link", options.sim.ptyLink, "make PATH a symlink to the pseudo-terminal");
    app.add_option("--model", options.sim.model, "model name the register reports")
        ->capture_default_str();
    app.add_option("--protocol", options.protocol, "frame variant, 1 or 2")
        ->check(CLI::Range(1, 2))
        ->capture_default_str();
    app.add_option("--state", options.sim.stateFile,
                   "JSON state file, loaded at start and saved on change");
    app.add_option("--baud", options.sim.baud,
                   "take requests and send answers at serial speed (10 bits per byte)")
        ->check(CLI::Range(0, 10000000));
    app.add_option("--line-speed", options.sim.lineSpeed,
                   "answer on the pseudo-terminal only a host at this line speed, garbage "
                   "otherwise")
        ->check(CLI::Range(0, 10000000));
    app.add_option("--busy-ms", options.sim.busyMs, "every command works this long")
        ->check(CLI::Range(0, 3600000));
    app.add_option("--client-idle-s", options.clientIdleSeconds,
                   "disconnect a TCP host that sends nothing this long (0: never)")
        ->check(CLI::Range(0, 86400))
        ->capture_default_str();
    app.add_option("--fault", options.faults,
                   "fault rates: nak=P,bcc=P,seq=P,drop=P,silence=P,disconnect=P");
    app.add_option("--seed", options.sim.seed, "seed of the fault rates");
    app.add_option("--port-file", options.portFile,
                   "write the TCP port into this file once listening; removed at exit");
    app.add_option("--pid-file", options.pidFile,
                   "write the process id into this file, locked while running; removed at exit");
    app.add_flag("--detach", options.detach, "run in the background once listening");
    app.add_option("--stop", options.stopPidFile,
                   "stop the simulator that holds this pid file, and wait");
    app.set_version_flag("--version", std::string("tessel-sim ") + tessel::versionText());
    CLI11_PARSE(app, argc, argv);

    // With --stop every other option is ignored: this process only signals the simulator that
    // holds the pid file, and waits for it to end.
    if (!options.stopPidFile.empty()) return tessel::sim::stopRunning(options.stopPidFile);
    // The option's 0 ("never") becomes -1 here, and any other value is turned into milliseconds,
    // so 30 becomes 30000.
    options.sim.clientIdleMs =
        options.clientIdleSeconds > 0 ? options.clientIdleSeconds * 1000 : -1;
    // Asking for a link implies the pseudo-terminal, so --pty-link works without --pty.
    if (!options.sim.ptyLink.empty()) options.sim.pty = true;
    // With --no-tcp the port stays empty, so no TCP link is opened. Otherwise the given port is
    // used, 0 included.
    options.sim.tcpPort = options.noTcp ? std::nullopt : std::optional<std::uint16_t>(options.port);
    // Only 1 and 2 pass the range check, so anything other than 1 means the second frame variant.
    options.sim.format = options.protocol == 1 ? tessel::TPacketFormat::protocol_Type1
                                               : tessel::TPacketFormat::protocol_Type2;
    // A malformed --fault list ends the program with exit code 2 before anything is opened.
    if (!options.faults.empty()) {
        std::string error;
        const auto rates = tessel::sim::parseFaultRates(options.faults, error);
        if (!rates) {
            std::cerr << "tessel-sim: " << error << '\n';
            return 2;
        }
        options.sim.faultRates = *rates;
    }
    // This check comes after --pty-link has set pty, so --no-tcp together with --pty-link is
    // accepted.
    if (options.noTcp && !options.sim.pty) {
        std::cerr << "tessel-sim: nothing to serve (--no-tcp without --pty)\n";
        return 2;
    }
    // Errors from saving the state file are printed with the program's prefix.
    options.sim.onSaveError = [](const std::string& message) {
        std::cerr << "tessel-sim: " << message << '\n';
    };

    // Called before the process forks and before the simulator is built, so every thread started
    // later inherits the blocked stop signals that serveUntilStopped waits for.
    tessel::sim::takeStopRequests();
    // In detached mode the exit code is whatever runDetached returns to this process.
    if (options.detach) return tessel::sim::runDetached(options);
    tessel::sim::RunningSimulator running(options.sim);
    // Any exception while starting, for example from listening or loading state, is reported and
    // ends the program with exit code 1.
    try {
        tessel::sim::startRunning(running, options, std::cout);
    } catch (const std::exception& e) {
        std::cerr << "tessel-sim: " << e.what() << '\n';
        return 1;
    }
    // Blocks until a stop signal arrives, then stops the simulator and returns its exit code.
    return tessel::sim::serveUntilStopped(running.sim);
}
