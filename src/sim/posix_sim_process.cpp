#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>

#include "sim/sim_program.h"

namespace tessel::sim {

namespace {

// How long --stop waits for the simulator to end after SIGTERM.
constexpr int kStopWaitMs = 10000;

sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

}  // namespace

void takeStopRequests() {
    // Blocked before any thread starts, so every thread inherits the mask.
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

int serveUntilStopped(Simulator& sim) {
    const sigset_t signals = stopSignals();
    int signal = 0;
    sigwait(&signals, &signal);
    sim.stop();
    return 0;
}

// Only the process holding the file's lock is signalled: a number left in a
// stale file may since belong to anything.
int stopRunning(const std::string& pidFile) {
    try {
        const auto holder = pidFileHolder(pidFile);
        if (!holder) {
            std::cerr << "tessel-sim: no simulator holds " << pidFile << ": nothing to stop\n";
            return 0;
        }
        const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, *holder, 0));
        if (pidFd < 0) {
            if (errno == ESRCH) return 0;  // ended meanwhile
            std::cerr << "tessel-sim: cannot watch process " << *holder << ": "
                      << std::strerror(errno) << '\n';
            return 1;
        }
        // Asked again now that the process cannot be replaced under its number.
        if (pidFileHolder(pidFile) != holder) {
            close(pidFd);
            return 0;
        }
        syscall(SYS_pidfd_send_signal, pidFd, SIGTERM, nullptr, 0);
        pollfd p{pidFd, POLLIN, 0};
        const int ended = poll(&p, 1, kStopWaitMs);
        close(pidFd);
        if (ended <= 0) {
            std::cerr << "tessel-sim: process " << *holder << " did not end\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        // The simulator removes its pid file when it ends.
        std::cerr << "tessel-sim: " << e.what() << ": nothing to stop\n";
        return 0;
    }
}

int runDetached(const ProgramOptions& options) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 1;
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child > 0) {
        // The parent returns once the child listens, with its first line.
        close(pipeFds[1]);
        std::string report;
        char c;
        while (read(pipeFds[0], &c, 1) == 1) report += c;
        if (report.rfind("ok ", 0) != 0) {
            std::cerr << "tessel-sim: " << (report.empty() ? "the simulator did not start" : report)
                      << '\n';
            return 1;
        }
        std::cout << report.substr(3);
        return 0;
    }
    close(pipeFds[0]);
    setsid();
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    RunningSimulator running(options.sim);
    std::string report;
    try {
        std::ostringstream lines;
        startRunning(running, options, lines);
        report = "ok " + lines.str();
    } catch (const std::exception& e) {
        report = e.what();
    }
    [[maybe_unused]] const auto n = write(pipeFds[1], report.data(), report.size());
    close(pipeFds[1]);
    if (report.rfind("ok ", 0) != 0) return 1;
    return serveUntilStopped(running.sim);
}

int processId() {
    return static_cast<int>(getpid());
}

}  // namespace tessel::sim
