/*
 * POSIX side of run_tessel.h: startTessel forks, connects the child's stdout and stderr (and stdin
 * when input is given) to pipes, enters the working folder, sets the environment and execs the
 * program. The parent keeps the process id and the read ends in RunningTessel. While the program
 * runs, a test may use readFirstLine, stillRunning, interruptTessel and terminateTessel.
 * finishTessel drains both pipes, closes them and waits for the process, so it comes last.
 */
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "run_tessel.h"

namespace tessel::cli::test {

namespace {

int descriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

// Both pipes are polled together, so a child that fills one while the other is being read cannot
// stall. A read of 0 or less closes that pipe and sets its fd to -1, which poll skips. The loop
// ends once both are closed or poll fails.
void readBoth(int outFd, int errFd, RunResult& result) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* targets[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const auto n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                targets[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

const char* const kNotUnicodeParameters = "R\t\xC3(\t";

std::vector<SerialOpenFailure> serialOpenFailures() {
    return {{"serial:/dev/tessel-no-such-port", "/dev/tessel-no-such-port: no such device"},
            {"serial:/dev/null", "/dev/null is not a serial port"}};
}

RunningTessel startTessel(const std::vector<std::string>& arguments,
                          const std::filesystem::path& workingFolder,
                          const std::map<std::string, std::string>& environment,
                          const std::optional<std::string>& input) {
    int outPipe[2];
    int errPipe[2];
    int inPipe[2] = {-1, -1};
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
    if (input && pipe(inPipe) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // After dup2 the child closes every original pipe descriptor, keeping only its copies on
        // 0, 1 and 2.
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        if (input) {
            dup2(inPipe[0], STDIN_FILENO);
            close(inPipe[0]);
            close(inPipe[1]);
        }
        close(outPipe[0]);
        close(errPipe[0]);
        close(outPipe[1]);
        close(errPipe[1]);
        // The test sees 126 when the folder cannot be entered and 127 when exec fails.
        if (chdir(workingFolder.c_str()) != 0) _exit(126);
        // The inherited TESSEL_CONNECT is dropped first, then the user folders are set, and the
        // caller's variables go last so they can override both.
        unsetenv("TESSEL_CONNECT");
        for (const auto& [name, value] : userFoldersIn(workingFolder))
            setenv(name, value.c_str(), 1);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(TESSEL_CLI_PATH)};
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(TESSEL_CLI_PATH, argv.data());
        _exit(127);
    }
    // The parent closes its write ends so that the read ends hit end of file once the child exits.
    close(outPipe[1]);
    close(errPipe[1]);
    if (input) {
        // Small inputs only: written whole before the outputs are read.
        close(inPipe[0]);
        [[maybe_unused]] const auto n = write(inPipe[1], input->data(), input->size());
        close(inPipe[1]);
    }
    return {child, outPipe[0], errPipe[0]};
}

// Each poll waits only for the time left before the deadline. Reads come in chunks of up to 256
// bytes, so the text returned may run past the first newline.
std::string readFirstLine(const RunningTessel& running, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string out;
    pollfd fd{descriptor(running.out), POLLIN, 0};
    while (out.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

bool stillRunning(const RunningTessel& running) {
    return ::waitpid(static_cast<pid_t>(running.process), nullptr, WNOHANG) == 0;
}

void interruptTessel(const RunningTessel& running) {
    ::kill(static_cast<pid_t>(running.process), SIGINT);
}

void terminateTessel(const RunningTessel& running) {
    ::kill(static_cast<pid_t>(running.process), SIGTERM);
}

RunResult finishTessel(const RunningTessel& running) {
    RunResult result;
    readBoth(descriptor(running.out), descriptor(running.err), result);
    int status = 0;
    waitpid(static_cast<pid_t>(running.process), &status, 0);
    // A child ended by a signal reports -1, not a signal number.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace tessel::cli::test
