/*
 * Brings a simulator up, storing its run files in the RunningSimulator so that they are released
 * along with it.
 */
#include "sim/sim_program.h"

namespace tessel::sim {

void startRunning(RunningSimulator& running, const ProgramOptions& options, std::ostream& out) {
    if (!options.pidFile.empty()) {
        running.pidFile =
            std::make_unique<RunFile>(options.pidFile, std::to_string(processId()), true);
    }
    running.sim.start();
    if (!options.portFile.empty()) {
        // The port file records the port the simulator reports once started, the same port the
        // announcement below prints.
        running.portFile = std::make_unique<RunFile>(options.portFile,
                                                     std::to_string(running.sim.tcpPort()), false);
    }
    if (options.sim.tcpPort)
        out << "tcp:" << options.sim.tcpHost << ':' << running.sim.tcpPort() << '\n';
    if (options.sim.pty) out << "serial:" << running.sim.ptyPath() << '\n';
    out.flush();
}

}  // namespace tessel::sim
