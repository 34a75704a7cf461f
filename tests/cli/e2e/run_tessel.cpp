/*
 * Platform-independent helpers. runTessel is startTessel followed by finishTessel, and the others
 * find the fixture's simulators through files in TESSEL_SIM_DIR and build connection strings.
 */
#include "run_tessel.h"

#include <fstream>

#include "support/loopback_listener.h"
#include "support/test_environment.h"

namespace tessel::cli::test {

RunResult runTessel(const std::vector<std::string>& arguments,
                    const std::filesystem::path& workingFolder,
                    const std::map<std::string, std::string>& environment,
                    const std::optional<std::string>& input) {
    return finishTessel(startTessel(arguments, workingFolder, environment, input));
}

int simulatorPort(const std::string& name) {
    // Reads the port the fixture wrote to name.port; if the file is missing or unreadable, the
    // port is 0.
    std::ifstream in(std::filesystem::path(TESSEL_SIM_DIR) / (name + ".port"));
    int port = 0;
    in >> port;
    return port;
}

std::filesystem::path simulatorStateFile(const std::string& name) {
    return std::filesystem::path(TESSEL_SIM_DIR) / (name + ".json");
}

std::vector<std::pair<const char*, std::string>> userFoldersIn(
    const std::filesystem::path& workingFolder) {
    return tessel::test::userFolderEnvironment(
        {workingFolder / "home", workingFolder / "data", workingFolder / "config"});
}

std::string serialSimulatorConnection() {
    return TESSEL_SERIAL_LINK;
}

int closedPort() {
    return tessel::test::refusedPort();
}

std::string loopbackConnection(int port) {
    return "tcp:127.0.0.1:" + std::to_string(port) + "?pause=0";
}

}  // namespace tessel::cli::test
