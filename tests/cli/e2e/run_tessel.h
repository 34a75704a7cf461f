#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessel::cli::test {

struct RunResult {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs the tessel program with the arguments, in the working folder, with
// the user's folders inside that folder (HOME, XDG_DATA_HOME and
// XDG_CONFIG_HOME; on Windows also APPDATA and USERPROFILE; the settings
// file is looked for there too), TESSEL_CONNECT unset unless `environment`
// sets it, and the given variables added; `input`, when given, is its
// standard input. Waits for it to end.
RunResult runTessel(const std::vector<std::string>& arguments,
                    const std::filesystem::path& workingFolder,
                    const std::map<std::string, std::string>& environment = {},
                    const std::optional<std::string>& input = std::nullopt);

// The same, started: the test reads its standard output as it comes and may
// interrupt it; finishTessel reads what is left of both outputs and waits
// for it to end. The handles are the system's: a process id and pipe
// descriptors on POSIX, a process handle and pipe handles on Windows.
struct RunningTessel {
    std::intptr_t process = -1;
    std::intptr_t out = -1;
    std::intptr_t err = -1;
};
RunningTessel startTessel(const std::vector<std::string>& arguments,
                          const std::filesystem::path& workingFolder,
                          const std::map<std::string, std::string>& environment = {},
                          const std::optional<std::string>& input = std::nullopt);
// Reads its standard output until a line is complete, the output ends or
// `limit` passes; answers what was read.
std::string readFirstLine(const RunningTessel& running, std::chrono::milliseconds limit);
bool stillRunning(const RunningTessel& running);
// Ctrl+C, as a user at its terminal or console presses it.
void interruptTessel(const RunningTessel& running);
#ifndef _WIN32
// SIGTERM, as `kill` or a service manager sends it.
void terminateTessel(const RunningTessel& running);
#endif
RunResult finishTessel(const RunningTessel& running);

// The user-folder variables startTessel gives the program: its home, data
// and configuration folders inside the working folder.
std::vector<std::pair<const char*, std::string>> userFoldersIn(
    const std::filesystem::path& workingFolder);

// The TCP port of a simulator the CTest fixture started ("tk81r", "qn12").
int simulatorPort(const std::string& name);
// Its state file, which it rewrites after every change.
std::filesystem::path simulatorStateFile(const std::string& name);
// The connection to the LS 90 the fixture serves on a serial line.
std::string serialSimulatorConnection();

// Serial links that fail to open, with the detail tessel gives: a device
// that does not exist, and one that is no serial line.
struct SerialOpenFailure {
    std::string connection;
    std::string detail;
};
std::vector<SerialOpenFailure> serialOpenFailures();

// Parameters that are no Unicode text, as the system's command line carries
// them, with the fault at byte offset 2 of what tessel reads: a malformed
// UTF-8 byte on POSIX; on Windows, whose command line is UTF-16, a lone
// surrogate (written as the three bytes that would encode it, which
// startTessel passes on as that surrogate).
extern const char* const kNotUnicodeParameters;

// A loopback port nothing listens on.
int closedPort();

// The connection to a register on loopback `port`, without the pause a real
// register needs after a connect (the simulator answers at once).
std::string loopbackConnection(int port);

}  // namespace tessel::cli::test
