// The search for registers against simulated registers on pseudo-terminals
// (at their own line speeds, in both frame variants) and over loopback TCP,
// and against lines where no register can be found.
#include "records/register_search.h"

#include <grp.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <fstream>
#include <memory>

#include "link/posix_serial_port.h"
#include "records/connection_diagnosis.h"
#include "records/line_failure.h"
#include "support/loopback_listener.h"
#include "support/pty_pair.h"
#include "support/pty_register.h"
#include "support/scratch_folder.h"

namespace tessel {
namespace {

using std::chrono::milliseconds;

// Counts the steps and asks for a stop once `stopAfter` probes have begun.
class CountingObserver : public TOperationObserver {
public:
    // The default of -1 never asks for a stop; a value of 0 asks before the first probe, because
    // `stopRequested` compares the count of steps already taken with `fStopAfter`.
    explicit CountingObserver(int stopAfter = -1) : fStopAfter(stopAfter) {}
    // Only the gauge's maximum is kept; the second argument is ignored.
    void progressStart(int maximum, int) override { this->maximum = maximum; }
    void progressStep() override { ++steps; }
    // The stop is asked for once `steps` reaches the limit, so `CountingObserver(3)` stops the
    // search after the third step has been counted.
    bool stopRequested() override { return fStopAfter >= 0 && steps >= fStopAfter; }

    // Both counters are public so a test can compare the steps taken with the maximum announced at
    // the start.
    int maximum = 0;
    int steps = 0;

private:
    int fStopAfter;
};

// Builds a plan with an empty first port list. A refused plan fails the test without aborting it,
// streams the planner's error, and falls back to a default plan.
TRegisterSearchPlan planOf(const std::vector<std::string>& ports,
                           const std::vector<std::string>& tcp = {},
                           std::optional<int> lastSpeed = std::nullopt) {
    const TSearchPlanResult planned = planRegisterSearch({}, ports, tcp, lastSpeed);
    EXPECT_TRUE(planned.plan) << planned.error;
    return planned.plan.value_or(TRegisterSearchPlan{});
}

// Returns the first tried line for that target, or nullptr when the search never reported it;
// callers assert before dereferencing.
const TTriedLine* triedLine(const TRegisterSearchOutcome& outcome, const std::string& target) {
    for (const TTriedLine& line : outcome.tried)
        if (line.target == target) return &line;
    return nullptr;
}

// The holder message names the process that keeps the port open. Here that is this test binary,
// through its own `firstOpener`, so the expected text is built from the kernel's name for the
// running process.
std::string ownProgramName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Ports from both lists are merged in order and a duplicate is kept once: "/dev/ttyUSB0" is in
// both lists. The last speed of 9600 goes first, then 115200, then the remaining speeds in falling
// order. The count is (3 ports × 10 speeds + 2 TCP addresses) × 2 = 64 probes.
TEST(RegisterSearchPlan, TriesTheLastSpeedAnd115200FirstAndEveryPortOnce) {
    const auto plan = planRegisterSearch({"/dev/ttyS0", "/dev/ttyUSB0"}, {"/dev/ttyUSB0", "/x"},
                                         {"127.0.0.1:3999", "[::1]:4000"}, 9600);
    ASSERT_TRUE(plan.plan);
    EXPECT_EQ(plan.plan->serialPorts,
              (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0", "/x"}));
    EXPECT_EQ(plan.plan->speeds, (std::vector<std::uint32_t>{9600, 115200, 57600, 56000, 38400,
                                                             19200, 14400, 4800, 2400, 1200}));
    ASSERT_EQ(plan.plan->tcp.size(), 2u);
    // The brackets around an IPv6 address are dropped from the host.
    EXPECT_EQ(plan.plan->tcp[1].host, "::1");
    EXPECT_EQ(plan.plan->probeCount(), (3 * 10 + 2) * 2);

    // A speed the list does not have is not tried at all.
    EXPECT_EQ(planRegisterSearch({}, {}, {}, 12345).plan->speeds.front(), 115200u);
    // A last speed that already heads the list is not added a second time, so the list keeps its
    // ten speeds.
    EXPECT_EQ(planRegisterSearch({}, {}, {}, 115200).plan->speeds.size(), 10u);
}

TEST(RegisterSearchPlan, RefusesAnAddressThatIsNoHostAndPort) {
    // The texts lack a port, give port 0, lack a host, or give a port that is no number; each
    // refusal must quote the text it refused.
    for (const char* text : {"127.0.0.1", "127.0.0.1:0", ":3999", "host:port"}) {
        const auto plan = planRegisterSearch({}, {}, {text}, std::nullopt);
        EXPECT_FALSE(plan.plan) << text;
        EXPECT_NE(plan.error.find(text), std::string::npos) << plan.error;
    }
}

TEST(RegisterSearch, FindsEachRegisterAtItsSpeedAndInItsVariant) {
    constexpr auto T1 = TPacketFormat::protocol_Type1;
    constexpr auto T2 = TPacketFormat::protocol_Type2;
    // 56000 is made through the driver's free speed, the others by their codes.
    const auto at9600 = test::ptyRegister(9600, T2, "LS 90");
    const auto at56000 = test::ptyRegister(56000, T2);
    const auto type1 = test::ptyRegister(1200, T1, "QN 12");
    // Only the first register gets a serial number and is fiscalized; the second keeps its factory
    // state, which the check on `registers[1].fiscalized` relies on.
    at9600->registerState().update([](sim::RegisterState& s) {
        s.serialNumber = "TS0001";
        s.fiscalized = true;
    });
    CountingObserver observer;
    const TRegisterSearchOutcome outcome = runRegisterSearch(
        planOf({at9600->ptyPath(), at56000->ptyPath(), type1->ptyPath()}), observer);

    // Found registers come back in the order their ports were given in the plan.
    ASSERT_EQ(outcome.registers.size(), 3u);
    const TFoundRegister& first = outcome.registers[0];
    EXPECT_EQ(formatConnectionText(first.connection), "serial:" + at9600->ptyPath() + "?baud=9600");
    EXPECT_EQ(first.protocol, T2);
    EXPECT_EQ(first.model, "LS 90");
    EXPECT_EQ(first.serial, "TS0001");
    EXPECT_TRUE(first.fiscalized);
    EXPECT_EQ(outcome.registers[1].connection.baudRate, 56000);
    EXPECT_FALSE(outcome.registers[1].fiscalized);
    EXPECT_EQ(outcome.registers[2].connection.baudRate, 1200);
    EXPECT_EQ(outcome.registers[2].protocol, T1);
    EXPECT_EQ(outcome.registers[2].model, "QN 12");
    for (const TTriedLine& line : outcome.tried) EXPECT_TRUE(line.found) << line.target;
    // A port left at its answer still fills its share of the gauge.
    EXPECT_EQ(observer.steps, observer.maximum);
    EXPECT_FALSE(outcome.stopped);
}

// The register runs at 1200, but the plan only tries 115200 and 9600. Every probe then gets bytes
// that are no frame, and the reason lists the speeds in the order they were tried.
TEST(RegisterSearch, GarbageAtEverySpeedTriedIsNamedAsTheWrongSpeed) {
    const auto at1200 = test::ptyRegister(1200, TPacketFormat::protocol_Type2);
    TRegisterSearchPlan plan = planOf({at1200->ptyPath()});
    plan.speeds = {115200, 9600};
    CountingObserver observer;
    const TRegisterSearchOutcome outcome = runRegisterSearch(plan, observer);
    EXPECT_TRUE(outcome.registers.empty());
    const TTriedLine* line = triedLine(outcome, at1200->ptyPath());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->reason,
              "bytes that are no frame at 115200, 9600 bit/s: likely the wrong speed or a modem "
              "line");
}

TEST(RegisterSearch, SaysWhyEachLineWithoutARegisterFailed) {
    const test::ScratchFolder folder;
    const std::string notSerial = folder.path() + "plain-file";
    // A regular file that exists and opens, but is no terminal.
    std::ofstream(notSerial) << "not a port";
    test::PtyPair silent;  // a cable with nothing at its end
    test::PtyPair held;
    // This process opens the port first, so the search finds it held; `open` returns 0 on success
    // and fills `reason` otherwise.
    TPosixSerialPort firstOpener;
    std::string reason;
    ASSERT_EQ(firstOpener.open(held.slavePath(), reason), 0) << reason;
    test::LoopbackListener mute;  // takes connections, never answers
    const std::string muteTarget = "127.0.0.1:" + std::to_string(mute.port());
    // A loopback port with no listener behind it, so each connection attempt is refused.
    const std::string refusedTarget = "127.0.0.1:" + std::to_string(test::refusedPort());

    TRegisterSearchPlan plan =
        planOf({notSerial, folder.path() + "absent", silent.slavePath(), held.slavePath()},
               {muteTarget, refusedTarget});
    plan.speeds = {115200, 9600};
    // The speeds and TCP waits are narrowed so the silent pty and the mute listener are tried at
    // fewer speeds and for shorter times.
    plan.tcpWaits = {milliseconds(200), milliseconds(100), milliseconds(500)};
    CountingObserver observer;
    const TRegisterSearchOutcome outcome = runRegisterSearch(plan, observer);

    EXPECT_TRUE(outcome.registers.empty());
    // TCP lines are reported with a "tcp:" prefix before the address; serial lines by their bare
    // path.
    const std::pair<std::string, std::string> expected[] = {
        {notSerial, "not a serial port"},
        {folder.path() + "absent", "no such device"},
        {silent.slavePath(),
         "no answer at any speed: check the cable and the register's PC interface "
         "(\"Connection:\" on its communication settings)"},
        {held.slavePath(), "held by the program " + ownProgramName() + "; close it first"},
        {"tcp:" + muteTarget,
         "took the connection but did not answer: check the port and the register's PC "
         "interface (\"Connection:\" on its communication settings)"},
        {"tcp:" + refusedTarget,
         "nothing listens there: check the address and the register's LAN port"},
    };
    // Exactly one tried line per target: the six failures, with nothing repeated.
    ASSERT_EQ(outcome.tried.size(), std::size(expected));
    for (const auto& [target, why] : expected) {
        const TTriedLine* line = triedLine(outcome, target);
        ASSERT_NE(line, nullptr) << target;
        EXPECT_FALSE(line->found) << target;
        EXPECT_EQ(line->reason, why) << target;
    }
}

TEST(RegisterSearch, StopEndsTheSearchBetweenTwoProbes) {
    test::PtyPair silent;
    const auto reg = test::ptyRegister(0, TPacketFormat::protocol_Type2);
    TRegisterSearchPlan plan = planOf({silent.slavePath(), reg->ptyPath()});
    // The silent port comes first and has more probes than three, so the stop falls while the
    // search is still on it.
    CountingObserver observer(3);
    const TRegisterSearchOutcome outcome = runRegisterSearch(plan, observer);
    EXPECT_TRUE(outcome.stopped);
    // The register behind the silent port is never reached, and the port
    // left half-way is not reported as tried.
    EXPECT_TRUE(outcome.registers.empty());
    EXPECT_TRUE(outcome.tried.empty());
}

TEST(ConnectionDiagnosis, NamesTheWrongVariantTheWrongSpeedAndTheHolder) {
    const auto type1 = test::ptyRegister(0, TPacketFormat::protocol_Type1);
    const auto at9600 = test::ptyRegister(9600, TPacketFormat::protocol_Type2);
    // Builds a serial connection spec for a path and speed, leaving the other fields at their
    // defaults.
    const auto serial = [](const std::string& path, int baud) {
        ConnectionSpec spec;
        spec.kind = ConnectionSpec::Kind::serial;
        spec.path = path;
        spec.baudRate = baud;
        return spec;
    };
    // The register speaks Type 1 while Type 2 was asked for, so the diagnosis names the variant
    // rather than the speed.
    EXPECT_EQ(diagnoseConnection(serial(type1->ptyPath(), 115200), TPacketFormat::protocol_Type2),
              "the register answers in Type 1 frames: set the protocol type to 1 (ProtocolType in "
              "settings.ini)");
    EXPECT_EQ(diagnoseConnection(serial(at9600->ptyPath(), 115200), TPacketFormat::protocol_Type2),
              "bytes that are no frame at 115200 bit/s: likely the wrong speed or a modem line");
    // Nothing to add: the line answers as asked, or the opening said it all.
    EXPECT_EQ(diagnoseConnection(serial(at9600->ptyPath(), 9600), TPacketFormat::protocol_Type2),
              "");
    EXPECT_EQ(
        diagnoseConnection(serial("/nonexistent/ttyUSB9", 9600), TPacketFormat::protocol_Type2),
        "");
    // What the opening cannot say: who holds the port.
    test::PtyPair held;
    TPosixSerialPort firstOpener;
    std::string reason;
    ASSERT_EQ(firstOpener.open(held.slavePath(), reason), 0) << reason;
    EXPECT_EQ(diagnoseConnection(serial(held.slavePath(), 9600), TPacketFormat::protocol_Type2),
              "held by the program " + ownProgramName() + "; close it first");
}

TEST(ConnectionDiagnosis, NamesTheGroupThatMayOpenAPortDeniedToUs) {
    // Permission is never denied to the superuser the tests run as; the
    // wording is checked on a file of a known group.
    const test::ScratchFolder folder;
    const std::string path = folder.path() + "port";
    std::ofstream(path) << "";
    // The scratch file is created with the process's effective group, so that group's name is the
    // one the message should give.
    const group* own = getgrgid(getegid());
    ASSERT_NE(own, nullptr);
    // `EACCES` is passed directly instead of being produced by a real open, since the open would
    // succeed for the superuser.
    EXPECT_EQ(serialOpenFailure(path, EACCES),
              std::string("permission denied; add yourself to the group ") + own->gr_name +
                  " and log in again");
}

}  // namespace
}  // namespace tessel
