// tessel-sim as a program: its pid and port files and --stop.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "scratch_dir.h"

namespace tessel::sim::test {
namespace {

namespace fs = std::filesystem;

class SimProgramTest : public ScratchDirTest {
protected:
    // The program's exit code.
    static int sim(const std::string& args) {
        const int status = std::system((TESSEL_SIM_PATH " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// Gone or a zombie: an orphan is reaped by whoever adopted it, maybe late.
bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string number, name, state;
    return stat >> number >> name >> state && state != "Z";
}

TEST_F(SimProgramTest, StopSignalsOnlyTheSimulatorHoldingThePidFile) {
    // A bystander whose number is in a stale pid file.
    const pid_t bystander = fork();
    ASSERT_GE(bystander, 0);
    if (bystander == 0) {
        pause();
        _exit(0);
    }
    std::ofstream(file("stale.pid")) << bystander << '\n';
    EXPECT_EQ(sim("--stop " + file("stale.pid")), 0) << "nothing to stop is no failure";
    int status = 0;
    EXPECT_TRUE(running(bystander));
    EXPECT_EQ(waitpid(bystander, &status, WNOHANG), 0) << "the bystander still runs";
    kill(bystander, SIGKILL);
    waitpid(bystander, &status, 0);

    const std::string pid = file("sim.pid");
    const std::string port = file("sim.port");
    ASSERT_EQ(sim("--port 0 --detach --pid-file " + pid + " --port-file " + port), 0);
    ASSERT_TRUE(fs::exists(pid));
    ASSERT_TRUE(fs::exists(port));
    pid_t simulator = 0;
    std::ifstream(pid) >> simulator;
    EXPECT_NE(sim("--port 0 --detach --pid-file " + pid), 0) << "the pid file is taken";
    pid_t still = 0;
    std::ifstream(pid) >> still;
    EXPECT_EQ(still, simulator) << "the second simulator left the file alone";

    EXPECT_EQ(sim("--stop " + pid), 0);
    EXPECT_FALSE(running(simulator)) << "the simulator ended";
    EXPECT_FALSE(fs::exists(pid)) << "removed at exit";
    EXPECT_FALSE(fs::exists(port)) << "removed at exit";
}

}  // namespace
}  // namespace tessel::sim::test
