#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessel::cli::test {

struct RunResult {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs the tessel program with the arguments, in the working folder, with
// HOME, XDG_DATA_HOME and XDG_CONFIG_HOME inside that folder (the settings
// file is looked for there too), TESSEL_CONNECT unset unless
// `environment` sets it, and the given variables added; `input`, when given,
// is its standard input. Waits for it to end.
RunResult runTessel(const std::vector<std::string>& arguments,
                    const std::filesystem::path& workingFolder,
                    const std::map<std::string, std::string>& environment = {},
                    const std::optional<std::string>& input = std::nullopt);

// The same, started: the test reads its outputs as they come and may signal
// it; finishTessel reads what is left of both and waits for it to end.
struct RunningTessel {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};
RunningTessel startTessel(const std::vector<std::string>& arguments,
                          const std::filesystem::path& workingFolder,
                          const std::map<std::string, std::string>& environment = {},
                          const std::optional<std::string>& input = std::nullopt);
RunResult finishTessel(const RunningTessel& running);

// The TCP port of a simulator the CTest fixture started ("tk81r", "qn12").
int simulatorPort(const std::string& name);
// Its state file, which it rewrites after every change.
std::filesystem::path simulatorStateFile(const std::string& name);

// A loopback port nothing listens on.
int closedPort();

}  // namespace tessel::cli::test
