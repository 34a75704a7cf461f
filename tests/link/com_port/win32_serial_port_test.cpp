// The serial connector on a real Windows COM port: a wine port mapped onto a
// pseudo-terminal whose other end a native peer holds (tessel-pty-peer). The
// peer tells the line's speed as Linux has it and plays the far end of the
// wire. TESSEL_WINE_COM names the port ("COM5"), TESSEL_WINE_COM_PEER the
// file holding the peer's control port; the test fixture sets both.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>

#include "errors/error_exception.h"
#include "hex_text.h"
#include "link/serial_connector.h"
#include "platform/transports.h"
#include "support/connector_owner.h"
#include "support/transport_rig.h"

namespace tessel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::ConnectorOwner;

// A port number wine maps to nothing.
constexpr std::int32_t kMissingPort = 200;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The far end of the wire, reached through the peer's control connection.
class Peer {
public:
    Peer() {
        const std::string portFile = environment("TESSEL_WINE_COM_PEER");
        int port = 0;
        std::ifstream(portFile) >> port;
        std::string reason;
        if (port <= 0 ||
            fControl.connect("127.0.0.1", static_cast<std::uint16_t>(port), 5s, reason) != 0) {
            ADD_FAILURE() << "no peer behind '" << portFile << "': " << reason;
        }
        // Nothing an earlier test left on the line.
        EXPECT_EQ(ask("drop"), "ok");
    }

    // The speed of the line as the Linux side sees it.
    std::uint32_t lineSpeed() { return static_cast<std::uint32_t>(std::stoul(ask("speed"))); }
    // Up to count bytes that arrived from the port.
    Bytes receive(std::size_t count) {
        return test::bytesFromHex(ask("receive " + std::to_string(count)));
    }
    void send(const Bytes& bytes) { EXPECT_EQ(ask("send " + test::hexText(bytes)), "ok"); }

private:
    std::string ask(const std::string& request) {
        const std::string line = request + "\n";
        int error = 0;
        fControl.write(reinterpret_cast<const std::uint8_t*>(line.data()), line.size(), 5s, error);
        std::string answer;
        std::uint8_t c = 0;
        while (fControl.read(&c, 1, 10s, error) == 1 && c != '\n') answer += static_cast<char>(c);
        return answer;
    }

    TTcpClient fControl;
};

// The open port's line settings as the driver reports them.
DCB driverLineSettings(const TRS232Connector& connector) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    const auto handle = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(connector.handle()));
    EXPECT_TRUE(::GetCommState(handle, &dcb)) << ::GetLastError();
    return dcb;
}

Bytes allByteValues() {
    Bytes bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

// n of "COMn"; 0 for anything else.
std::int32_t comNumber(const std::string& name) {
    if (name.rfind("COM", 0) != 0) {
        ADD_FAILURE() << "'" << name << "' is no COM port: run the test through ctest";
        return 0;
    }
    return std::stoi(name.substr(3));
}

class WineComPort : public ::testing::Test {
protected:
    WineComPort() { connector.setPort(port); }

    // The path the connector opens and names in its reasons.
    std::string path() const { return "\\\\.\\COM" + std::to_string(port); }

    const std::int32_t port = comNumber(environment("TESSEL_WINE_COM"));
    Peer peer;
    TRS232Connector connector;
    ConnectorOwner owner{connector};
};

TEST_F(WineComPort, AMappedPortOpensAsARawLineWithoutFlowControl) {
    ASSERT_EQ(connector.openConnection(), 0) << owner.errors.LastErrorDetail();
    EXPECT_TRUE(connector.Active());
    EXPECT_FALSE(connector.dtr_State());
    EXPECT_FALSE(connector.rts_State());

    const DCB dcb = driverLineSettings(connector);
    EXPECT_EQ(dcb.BaudRate, 115200u);
    EXPECT_EQ(dcb.ByteSize, 8);
    EXPECT_EQ(dcb.Parity, NOPARITY);
    EXPECT_EQ(dcb.StopBits, ONESTOPBIT);
    EXPECT_TRUE(dcb.fBinary);
    EXPECT_FALSE(dcb.fParity);
    EXPECT_FALSE(dcb.fOutxCtsFlow);
    EXPECT_FALSE(dcb.fOutxDsrFlow);
    EXPECT_FALSE(dcb.fOutX);
    EXPECT_FALSE(dcb.fInX);
    EXPECT_NE(dcb.fRtsControl, RTS_CONTROL_HANDSHAKE);
    EXPECT_NE(dcb.fDtrControl, DTR_CONTROL_HANDSHAKE);
    EXPECT_EQ(peer.lineSpeed(), 115200u);
    EXPECT_EQ(connector.closeConnection(), 0);
    EXPECT_FALSE(connector.Active());
}

// Wine's serial layer makes only the classic terminal speeds: for 14400 and
// 56000 it quietly sets 38400 and reports that back. A line at another speed
// than the register's garbles every byte, so the opening must say so instead.
TEST_F(WineComPort, EverySpeedOnOfferReachesTheDriverAndTheLineOrIsRefused) {
    const struct {
        std::int32_t speed;
        bool made;
    } speeds[] = {{1200, true},  {2400, true},  {4800, true},   {9600, true},  {14400, false},
                  {19200, true}, {38400, true}, {56000, false}, {57600, true}, {115200, true}};
    for (const auto& s : speeds) {
        SCOPED_TRACE(s.speed);
        connector.setBaudRate(s.speed);
        if (!s.made) {
            EXPECT_EQ(connector.openConnection(), -3);
            EXPECT_FALSE(connector.Active());
            EXPECT_EQ(owner.errors.LastErrorDetail(), path() + ": the speed " +
                                                          std::to_string(s.speed) +
                                                          " with the framing 8/0/0 cannot be set");
            continue;
        }
        ASSERT_EQ(connector.openConnection(), 0) << owner.errors.LastErrorDetail();
        EXPECT_EQ(driverLineSettings(connector).BaudRate, static_cast<DWORD>(s.speed));
        EXPECT_EQ(peer.lineSpeed(), static_cast<std::uint32_t>(s.speed));
        EXPECT_EQ(connector.closeConnection(), 0);
    }
}

TEST_F(WineComPort, BytesTravelBothWaysUnchanged) {
    connector.init_TimeoutValues(100, 0, 500, 3000, 3000);
    ASSERT_EQ(connector.openConnection(), 0) << owner.errors.LastErrorDetail();
    const Bytes all = allByteValues();
    const auto size = static_cast<std::uint32_t>(all.size());

    EXPECT_EQ(connector.writeBuffer(all.data(), size), size);
    EXPECT_EQ(owner.errors.LastErrorCode(), 0);
    EXPECT_EQ(peer.receive(all.size()), all);

    peer.send(all);
    Bytes got(all.size());
    EXPECT_EQ(connector.readBuffer(got.data(), size), size);
    EXPECT_EQ(owner.errors.LastErrorCode(), 0);
    EXPECT_EQ(got, all);
}

TEST_F(WineComPort, ClearingDropsWhatTheLineHolds) {
    connector.init_TimeoutValues(100, 0, 300, 3000, 3000);
    ASSERT_EQ(connector.openConnection(), 0) << owner.errors.LastErrorDetail();
    peer.send({1, 2, 3});
    std::uint8_t b = 0;
    std::uint32_t count = 0;
    ASSERT_TRUE(connector.readByte(b, count));
    EXPECT_EQ(b, 1);
    EXPECT_EQ(connector.clearIOBuffers(), 0);
    EXPECT_FALSE(connector.readByte(b, count));
    EXPECT_EQ(owner.errors.LastErrorCode(), -10);
}

TEST_F(WineComPort, APortThatCannotBeUsedGivesTheOpenErrorWithItsReason) {
    const struct {
        std::int32_t port;
        const char* reason;
    } cases[] = {
        {kMissingPort, ": no such device"},
        {comNumber(environment("TESSEL_WINE_COM_NOT_SERIAL")), " is not a serial port"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        TRS232Connector port;
        ConnectorOwner portOwner{port};
        port.setPort(c.port);
        EXPECT_EQ(port.openConnection(), -3);
        EXPECT_FALSE(port.Active());
        EXPECT_EQ(portOwner.errors.LastErrorMessage(), "Open error");
        EXPECT_EQ(portOwner.errors.LastErrorDetail(),
                  "\\\\.\\COM" + std::to_string(c.port) + c.reason);

        portOwner.errors.setRaiseMode(true);
        try {
            port.openConnection();
            ADD_FAILURE() << "no exception";
        } catch (const ETesselError& e) {
            EXPECT_EQ(e.code(), -3);
            EXPECT_STREQ(e.what(), "Open error");
        }
        EXPECT_FALSE(port.Active());
    }
}

TEST_F(WineComPort, ASecondOpenerIsRefusedUntilTheFirstLetsGo) {
    ASSERT_EQ(connector.openConnection(), 0) << owner.errors.LastErrorDetail();
    TRS232Connector second;
    ConnectorOwner secondOwner{second};
    // The port by its number, and by the short name a user may type.
    for (const std::string name : {std::string(), "com" + std::to_string(port)}) {
        second.setPortName(name);
        second.setPort(port);
        SCOPED_TRACE(second.devicePath());
        EXPECT_EQ(second.openConnection(), -3);
        EXPECT_FALSE(second.Active());
        EXPECT_EQ(secondOwner.errors.LastErrorMessage(), "Open error");
        EXPECT_EQ(secondOwner.errors.LastErrorDetail(),
                  second.devicePath() + " is in use by another program");
    }

    // The holder is not disturbed, and once it lets go the port is free.
    const Bytes hello{'h', 'i'};
    EXPECT_EQ(connector.writeBuffer(hello.data(), 2), 2u);
    EXPECT_EQ(peer.receive(2), hello);
    EXPECT_EQ(connector.closeConnection(), 0);
    EXPECT_EQ(second.openConnection(), 0) << secondOwner.errors.LastErrorDetail();
    EXPECT_TRUE(second.Active());
}

// A wait the driver ends too early reads a slow register's answer as
// missing; one that never ends hangs the program. Windows counts in ticks of
// about 16 ms, so an end up to one tick before the time is on time.
constexpr auto kTick = 16ms;
constexpr auto kLate = 2000ms;  // far beyond any scheduling delay

TEST_F(WineComPort, ASilentLineEndsTheReadAtItsTimeOut) {
    constexpr std::uint32_t kNoLimit = TConnector::kNoReadWaitLimit;
    const struct {
        const char* name;
        std::uint32_t perByteMs;   // ReadTotalTimeoutMultiplier
        std::uint32_t constantMs;  // ReadTotalTimeoutConstant
        std::uint32_t bytes;
        std::uint32_t waitLimitMs;
        bool sliced;
        std::chrono::milliseconds endsAfter;
    } cases[] = {
        {"the total time-out", 0, 400, 1, kNoLimit, false, 400ms},
        {"per byte and constant", 100, 100, 4, kNoLimit, false, 500ms},
        {"the command's deadline comes first", 0, 3200, 1, 300, false, 300ms},
        {"in slices for the window", 0, 400, 1, kNoLimit, true, 400ms},
    };
    int slices = 0;
    const TWaitHook countSlices = [&slices] {
        ++slices;
        return true;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connector.init_TimeoutValues(3000, c.perByteMs, c.constantMs, 3000, 3000);
        connector.setReadWaitLimit(c.waitLimitMs);
        slices = 0;
        connector.setWaitHook(c.sliced ? countSlices : TWaitHook());
        ASSERT_EQ(connector.openConnection(), 0) << owner.errors.LastErrorDetail();

        Bytes got(c.bytes);
        const auto start = Clock::now();
        EXPECT_EQ(connector.readBuffer(got.data(), c.bytes), 0u);
        const auto took = Clock::now() - start;
        EXPECT_EQ(owner.errors.LastErrorCode(), -10);
        EXPECT_EQ(owner.errors.LastErrorMessage(), "Input/Output error");
        EXPECT_GE(took, c.endsAfter - kTick);
        EXPECT_LT(took, c.endsAfter + kLate);
        if (c.sliced) {
            EXPECT_GT(slices, 1);
        }
        EXPECT_EQ(connector.closeConnection(), 0);
    }
}

TEST_F(WineComPort, ASilentRegisterEndsTheCommandWithTheTimeOutError) {
    // Reads of 200 ms until the per-byte deadline of a second has passed.
    connector.init_TimeoutValues(3000, 0, 200, 3000, 3000);
    constexpr auto kReadTimeOut = 200ms;
    test::TransportRig rig{connector, TCommunicationType::ct_RS232};
    ASSERT_EQ(connector.openConnection(), 0) << rig.owner.errors.LastErrorDetail();
    const auto start = Clock::now();
    EXPECT_FALSE(rig.run(74, ""));
    const auto took = Clock::now() - start;
    EXPECT_EQ(rig.code(), -6);
    EXPECT_EQ(rig.output(), "");
    EXPECT_FALSE(peer.receive(1).empty()) << "the request never went out";
    const auto deadline = std::chrono::milliseconds(connector.exitByTimeValue());
    EXPECT_GE(took, deadline - kTick);
    EXPECT_LT(took, deadline + kReadTimeOut + kLate);
    EXPECT_TRUE(connector.Active());
}

}  // namespace
}  // namespace tessel
