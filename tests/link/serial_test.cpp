/*
 * Tests TRS232Connector, the serial transport, mostly over a pseudo-terminal pair: the slave end
 * acts as the port and the master end plays the register. The tests cover construction defaults
 * and settings, the raw line set up on opening, byte transfer and the sniffer's hex log, and
 * return codes and raised exceptions on closed, missing or refused ports. They also cover clearing
 * buffers, modem lines, and a packet exchange over the port, including a far end that hangs up.
 * One hardware test runs only on a real port with a loopback plug.
 */
#include "link/serial_connector.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <thread>

#include "errors/error_exception.h"
#include "link/line_speed.h"
#include "support/connector_owner.h"
#include "support/frame_responder.h"
#include "support/pty_pair.h"
#include "support/scratch_folder.h"
#include "support/transport_rig.h"

namespace tessel {
namespace {

using namespace std::chrono_literals;
using test::ConnectorOwner;
using test::FrameResponder;
using test::PtyPair;
using test::readWholeFile;
using test::ScratchFolder;

// Short read time-outs so a silent line does not hold the suite up.
void useShortTimeouts(TRS232Connector& c) {
    // The arguments follow the TCommTimeouts fields in order; the third lands in
    // ReadTotalTimeoutConstant, as the closed-port test checks. This sets the read interval to 100
    // ms and the total constant to 150 ms, down from the 3000 and 3200 ms defaults.
    c.init_TimeoutValues(100, 0, 150, 3000, 3000);
}

Bytes allByteValues() {
    Bytes bytes(256);
    // Fills the buffer with 0..255 in order, one of each byte value.
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

class SerialOverPty : public ::testing::Test {
protected:
    // Every test in this fixture opens the pty's slave end. The owner member supplies the
    // connector's error container.
    SerialOverPty() { connector.setPortName(pty.slavePath()); }

    // Sends the sniffer's failure lines to a file and answers its path.
    std::string logFailuresTo(TSniffer& sniffer) {
        // The log file is the folder plus the name with a .txt ending. The tests read it back to
        // find the failure lines.
        sniffer.setLogFolder(logs.path());
        sniffer.setLogFileName("serial");
        sniffer.setSaveToFile_isOn(true);
        return logs.path() + "serial.txt";
    }

    // Declared first, so the pty outlives the connector that holds its slave end open.
    PtyPair pty;
    TRS232Connector connector;
    ConnectorOwner owner{connector};
    ScratchFolder logs;
};

TEST(SerialConnector, ConstructionValues) {
    TRS232Connector c;
    EXPECT_EQ(c.baudRate(), 115200);
    // Port 1 names /dev/ttyS0, as the next test checks.
    EXPECT_EQ(c.port(), 1);
    EXPECT_EQ(c.byteSize(), 8);
    EXPECT_EQ(c.parity(), 0);
    EXPECT_EQ(c.stopBits(), 0);
    EXPECT_FALSE(c.Active());
    EXPECT_TRUE(c.exitByTime());
    EXPECT_EQ(c.exitByTimeValue(), 1000u);
    EXPECT_EQ(c.handle(), -1);
    EXPECT_FALSE(c.dtr_State());
    EXPECT_FALSE(c.rts_State());
    const TCommTimeouts& t = c.commTimeouts();
    // These are the defaults that useShortTimeouts lowers.
    EXPECT_EQ(t.ReadIntervalTimeout, 3000u);
    EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(t.ReadTotalTimeoutConstant, 3200u);
    EXPECT_EQ(t.WriteTotalTimeoutMultiplier, 3000u);
    EXPECT_EQ(t.WriteTotalTimeoutConstant, 3000u);
    ASSERT_NE(c.Sniffer(), nullptr);
    EXPECT_FALSE(c.Sniffer()->Active());
}

TEST(SerialConnector, PortNumberNamesTheDevice) {
    TRS232Connector c;
    // Port n names /dev/ttyS(n-1): 3 gives ttyS2 and 12 gives ttyS11.
    for (auto [port, path] : {std::pair{1, "/dev/ttyS0"}, {3, "/dev/ttyS2"}, {12, "/dev/ttyS11"}}) {
        c.setPort(port);
        EXPECT_EQ(c.devicePath(), path);
    }
    // An explicit name overrides the port number.
    c.setPortName("/dev/ttyUSB0");
    EXPECT_EQ(c.devicePath(), "/dev/ttyUSB0");
}

TEST(SerialConnector, AssignCopiesSettingsAndSnifferReference) {
    TRS232Connector source;
    source.setBaudRate(9600);
    source.setPort(4);
    source.setByteSize(7);
    source.setParity(2);
    source.setStopBits(2);
    source.setExitByTime(false);
    source.setExitByTimeValue(250);
    TRS232Connector target;
    target.Assign(source);
    EXPECT_EQ(target.baudRate(), 9600);
    EXPECT_EQ(target.port(), 4);
    EXPECT_EQ(target.byteSize(), 7);
    EXPECT_EQ(target.parity(), 2);
    EXPECT_EQ(target.stopBits(), 2);
    EXPECT_FALSE(target.exitByTime());
    EXPECT_EQ(target.exitByTimeValue(), 250u);
    // The sniffer is shared by pointer, not duplicated.
    EXPECT_EQ(target.Sniffer(), source.Sniffer());
}

TEST_F(SerialOverPty, OpeningSetsARawLineWithTheConfiguredFraming) {
    connector.setBaudRate(9600);
    connector.setByteSize(7);
    connector.setParity(2);
    connector.setStopBits(2);
    // openConnection answers 0 on success and leaves the last error code at 0.
    ASSERT_EQ(connector.openConnection(), 0);
    EXPECT_TRUE(connector.Active());
    EXPECT_GE(connector.handle(), 0);
    EXPECT_EQ(owner.errors.LastErrorCode(), 0);
    EXPECT_FALSE(connector.dtr_State());
    EXPECT_FALSE(connector.rts_State());

    termios t{};
    ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(cfgetispeed(&t), B9600);
    // A pseudo-terminal always carries 8 bits without parity; the hardware
    // test checks those two on a real port.
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    // There is no hardware or software flow control, no input translation, no canonical mode, echo
    // or signals, and no output processing: a raw line.
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_iflag & (IXON | IXOFF | INPCK | ICRNL | ISTRIP));
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(t.c_oflag & OPOST);
}

TEST_F(SerialOverPty, OpeningAnOpenPortTouchesNothing) {
    ASSERT_EQ(connector.openConnection(), 0);
    const int handle = connector.handle();
    connector.setBaudRate(9600);
    // A second open on an open port returns 0 at once. The handle stays the same and the 9600 set
    // just before is not applied, so the line stays at 115200.
    EXPECT_EQ(connector.openConnection(), 0);
    EXPECT_EQ(connector.handle(), handle);
    termios t{};
    ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B115200);
}

TEST_F(SerialOverPty, BytesTravelBothWaysAndReachTheActiveSniffer) {
    useShortTimeouts(connector);
    // Activating the sniffer before opening makes it record both directions.
    connector.Sniffer()->setActive(true);
    ASSERT_EQ(connector.openConnection(), 0);

    const Bytes all = allByteValues();
    EXPECT_EQ(connector.writeBuffer(all.data(), static_cast<std::uint32_t>(all.size())), 256u);
    EXPECT_EQ(owner.errors.LastErrorCode(), 0);
    EXPECT_EQ(pty.receive(all.size(), 1000ms), all);

    pty.send(all);
    Bytes got;
    std::uint8_t b = 0;
    std::uint32_t count = 0;
    // Each successful read yields one byte. The loop ends when the short read timeout passes with
    // nothing new.
    while (connector.readByte(b, count)) {
        EXPECT_EQ(count, 1u);
        got.push_back(b);
    }
    EXPECT_EQ(got, all);

    const std::string& sent = connector.Sniffer()->values.cHEX.toDeviceValue;
    const std::string& received = connector.Sniffer()->values.cHEX.fromDeviceValue;
    // Each byte takes three characters, two hex digits and a space, so 256 bytes log 768
    // characters.
    EXPECT_EQ(sent.size(), 256u * 3);
    EXPECT_EQ(sent.substr(0, 12), "00 01 02 03 ");
    EXPECT_EQ(sent.substr(sent.size() - 6), "FE FF ");
    // Received bytes are logged in the same format and match the sent values.
    EXPECT_EQ(received, sent);
}

TEST_F(SerialOverPty, InactiveSnifferOrNoUtilityRecordsNothing) {
    ASSERT_EQ(connector.openConnection(), 0);
    const Bytes one{0x42};
    connector.writeBuffer(one.data(), 1);
    // The sniffer is inactive by default, so nothing is recorded, but the byte still goes out.
    EXPECT_EQ(connector.Sniffer()->values.cHEX.toDeviceValue, "");
    EXPECT_EQ(pty.receive(1, 1000ms), one);
}

TEST_F(SerialOverPty, ASilentLineFailsTheByteWithInputOutputError) {
    useShortTimeouts(connector);
    ASSERT_EQ(connector.openConnection(), 0);
    std::uint8_t b = 0;
    std::uint32_t count = 7;
    EXPECT_FALSE(connector.readByte(b, count));
    // A failed read sets count to 0, overwriting the 7 placed there.
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(owner.errors.LastErrorCode(), -10);

    // In raise mode the same failure throws ETesselError carrying the code and message, instead of
    // only returning false.
    owner.errors.setRaiseMode(true);
    try {
        connector.readByte(b, count);
        FAIL() << "no exception";
    } catch (const ETesselError& e) {
        EXPECT_EQ(e.code(), -10);
        EXPECT_STREQ(e.what(), "Input/Output error");
    }
}

TEST_F(SerialOverPty, ASecondOpenerIsRefused) {
    ASSERT_EQ(connector.openConnection(), 0);
    TRS232Connector second;
    ConnectorOwner secondOwner{second};
    second.setPortName(pty.slavePath());
    const std::string log = logFailuresTo(*second.Sniffer());
    // The opening returns -3 with the general message "Open error"; the reason appears only in the
    // sniffer's log.
    EXPECT_EQ(second.openConnection(), -3);
    EXPECT_FALSE(second.Active());
    EXPECT_EQ(secondOwner.errors.LastErrorMessage(), "Open error");
    const std::string text = readWholeFile(log);
    EXPECT_NE(text.find(pty.slavePath() + " is in use by another program"), std::string::npos)
        << text;

    // The holder is not disturbed, and once it lets go the port is free.
    const Bytes hello{'h', 'i'};
    // The first connector can still write, and once it closes the second opens the port, so the
    // refusal came from the holder.
    EXPECT_EQ(connector.writeBuffer(hello.data(), 2), 2u);
    EXPECT_EQ(pty.receive(2, 1000ms), hello);
    EXPECT_EQ(connector.closeConnection(), 0);
    EXPECT_EQ(second.openConnection(), 0);
}

TEST_F(SerialOverPty, ClearingDiscardsPendingInput) {
    useShortTimeouts(connector);
    ASSERT_EQ(connector.openConnection(), 0);
    pty.send({1, 2, 3});
    std::uint8_t b = 0;
    std::uint32_t count = 0;
    // One byte taken; the other two now wait in the connector's own buffer.
    ASSERT_TRUE(connector.readByte(b, count));
    pty.send({4, 5});
    // Waits until 4 and 5 are in the system's buffer too, so the clear has both kinds of pending
    // input to drop.
    ASSERT_TRUE(test::waitReadable(connector.handle(), 1000ms));
    EXPECT_EQ(connector.clearIOBuffers(), 0);
    // Neither the buffered 2 and 3 nor the later 4 and 5 are read; the read times out with -10.
    EXPECT_FALSE(connector.readByte(b, count));
    EXPECT_EQ(owner.errors.LastErrorCode(), -10);
}

TEST_F(SerialOverPty, ClosingAnswersMinusOneWhenNotOpen) {
    owner.errors.setLastErrorCode(-10);
    // Closing a closed port answers -1 but still resets the last error code to 0.
    EXPECT_EQ(connector.closeConnection(), -1);
    EXPECT_EQ(owner.errors.LastErrorCode(), 0);
    ASSERT_EQ(connector.openConnection(), 0);
    EXPECT_EQ(connector.closeConnection(), 0);
    EXPECT_FALSE(connector.Active());
    EXPECT_EQ(connector.handle(), -1);
    // A second close answers -1 again.
    EXPECT_EQ(connector.closeConnection(), -1);
}

TEST_F(SerialOverPty, OperationsOnAClosedPortReportTheirCodes) {
    const std::string log = logFailuresTo(*connector.Sniffer());
    std::uint8_t b = 0;
    std::uint32_t count = 0;
    // On a closed port, clearing and the modem and timeout setters answer -3, while reads and
    // writes fail with -10 and transfer nothing.
    EXPECT_EQ(connector.clearIOBuffers(), -3);
    EXPECT_EQ(owner.errors.LastErrorCode(), -3);
    EXPECT_FALSE(connector.readByte(b, count));
    EXPECT_EQ(owner.errors.LastErrorCode(), -10);
    EXPECT_EQ(connector.writeBuffer(&b, 1), 0u);
    EXPECT_EQ(owner.errors.LastErrorCode(), -10);
    EXPECT_EQ(connector.set_DTRState(true), -3);
    EXPECT_FALSE(connector.dtr_State());
    EXPECT_EQ(connector.set_TimeoutValues(1, 2, 3, 4, 5), -3);
    // The values rejected with -3 are still stored, to be applied at the next opening.
    EXPECT_EQ(connector.commTimeouts().ReadTotalTimeoutConstant, 3u);  // kept for the next opening
    const std::string text = readWholeFile(log);
    // The log holds the message of each kind of failure.
    EXPECT_NE(text.find(":Open error\n"), std::string::npos) << text;
    EXPECT_NE(text.find(":Input/Output error\n"), std::string::npos) << text;

    owner.errors.setRaiseMode(true);
    const struct {
        const char* operation;
        std::function<void()> call;
        std::int32_t code;
    } raising[] = {
        {"clearIOBuffers", [&] { connector.clearIOBuffers(); }, -3},
        {"readByte", [&] { connector.readByte(b, count); }, -10},
        {"writeBuffer", [&] { connector.writeBuffer(&b, 1); }, -10},
        {"set_RTSState", [&] { connector.set_RTSState(false); }, -3},
    };
    // Each call must throw with its own code. ADD_FAILURE lets the loop go on after a call that
    // does not throw.
    for (const auto& r : raising) {
        try {
            r.call();
            ADD_FAILURE() << r.operation << " did not raise";
        } catch (const ETesselError& e) {
            EXPECT_EQ(e.code(), r.code) << r.operation;
        }
    }
    // Closing never raises.
    EXPECT_EQ(connector.closeConnection(), -1);
}

TEST(SerialConnector, AMissingPortFailsToOpen) {
    TRS232Connector c;
    ConnectorOwner owner{c};
    c.setPortName("/dev/tessel-no-such-port");
    EXPECT_EQ(c.openConnection(), -3);
    EXPECT_FALSE(c.Active());

    owner.errors.setRaiseMode(true);
    try {
        c.openConnection();
        FAIL() << "no exception";
    } catch (const ETesselError& e) {
        EXPECT_EQ(e.code(), -3);
        EXPECT_STREQ(e.what(), "Open error");
    }
    // A raised failure also leaves the connector inactive.
    EXPECT_FALSE(c.Active());
}

TEST(SerialConnector, MissingSiblingsFailTheOwnerCheck) {
    TRS232Connector c;
    std::uint8_t b = 0;
    std::uint32_t count = 0;
    // With neither an error container nor a misc component, open and clear answer -33017 and the
    // setters -33019, a read fails and a write sends 0 bytes. Close still answers -1.
    EXPECT_EQ(c.openConnection(), -33017);
    EXPECT_EQ(c.clearIOBuffers(), -33017);
    EXPECT_FALSE(c.readByte(b, count));
    EXPECT_EQ(c.writeBuffer(&b, 1), 0u);
    EXPECT_EQ(c.set_DTRState(false), -33019);
    EXPECT_EQ(c.set_TimeoutValues(1, 1, 1, 1, 1), -33019);
    EXPECT_EQ(c.closeConnection(), -1);

    // With only the utility component the missing container is announced.
    TFDMisc misc;
    TScriptedPresenter presenter;
    misc.setDialogPresenter(&presenter);
    c.setMisc(&misc);
    // With a misc component but no error container, the code is the same and the presenter
    // receives one request carrying the message.
    EXPECT_EQ(c.openConnection(), -33017);
    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_EQ(presenter.requests()[0].text,
              "Error container component not assigned. Please assign this component!");

    TErrContainer errors;
    c.setErrContainer(&errors);
    c.setMisc(nullptr);
    // With an error container and no misc component, -33016 is returned and also stored.
    EXPECT_EQ(c.openConnection(), -33016);
    EXPECT_EQ(errors.LastErrorCode(), -33016);
}

// Every control byte and every byte with the top bit set, as a register's
// answer carries them; a line left in the terminal's cooked mode eats or
// changes some of them.
const Bytes kAnswerLikeBytes = [] {
    Bytes bytes;
    // The 32 bytes 0x00..0x1F, then four more: 36 bytes in all.
    for (int b = 0; b < 0x20; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
    for (int b : {0x7F, 0x80, 0x96, 0xFF}) bytes.push_back(static_cast<std::uint8_t>(b));
    return bytes;
}();

// The register's bytes as the connector reads them.
Bytes readAll(TRS232Connector& connector, std::size_t count) {
    // Stops at count or at the first failed read, so a short result shows that bytes were lost.
    Bytes got;
    std::uint8_t b = 0;
    std::uint32_t n = 0;
    while (got.size() < count && connector.readByte(b, n)) got.push_back(b);
    return got;
}

// A port another program left in cooked mode with echo and flow control.
void makeCooked(int fd) {
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    // Sets canonical mode, echo, signals and extended input, CR to NL and XON on input, and output
    // processing with NL to CR-NL.
    t.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    t.c_iflag |= ICRNL | IXON;
    t.c_oflag |= OPOST | ONLCR;
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &t), 0);
}

TEST_F(SerialOverPty, EveryListedSpeedGivesARawLineAtThatSpeed) {
    useShortTimeouts(connector);
    for (const std::int32_t speed :
         {1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200}) {
        SCOPED_TRACE(speed);
        // The line is made cooked again before every opening, so each opening must undo these
        // settings itself.
        makeCooked(pty.slave());
        connector.setBaudRate(speed);
        ASSERT_EQ(connector.openConnection(), 0) << owner.errors.LastErrorDetail();
        // lineSpeed reads the speed set on the slave end.
        EXPECT_EQ(lineSpeed(pty.slave()), static_cast<std::uint32_t>(speed));
        pty.send(kAnswerLikeBytes);
        EXPECT_EQ(readAll(connector, kAnswerLikeBytes.size()), kAnswerLikeBytes);
        EXPECT_EQ(connector.writeBuffer(kAnswerLikeBytes.data(),
                                        static_cast<std::uint32_t>(kAnswerLikeBytes.size())),
                  kAnswerLikeBytes.size());
        // Asks for one byte more than was sent, so any added byte, such as a CR from output
        // processing, would show up within 200 ms.
        EXPECT_EQ(pty.receive(kAnswerLikeBytes.size() + 1, 200ms), kAnswerLikeBytes);
        // Closed so that the next speed goes through a fresh opening.
        EXPECT_EQ(connector.closeConnection(), 0);
    }
}

TEST_F(SerialOverPty, TheLineIsRawAlsoWhenItsSettingsAreLeftAlone) {
    useShortTimeouts(connector);
    makeCooked(pty.slave());
    // setSetDCBInOpenMethod(false) skips applying the configured settings, yet the line must still
    // come out raw.
    connector.setSetDCBInOpenMethod(false);
    ASSERT_EQ(connector.openConnection(), 0);
    pty.send(kAnswerLikeBytes);
    EXPECT_EQ(readAll(connector, kAnswerLikeBytes.size()), kAnswerLikeBytes);
    termios t{};
    ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(t.c_iflag & (ICRNL | IXON));
}

TEST_F(SerialOverPty, ALineThePortRefusesFailsTheOpening) {
    const std::string log = logFailuresTo(*connector.Sniffer());
    struct Case {
        std::int32_t speed;
        std::uint8_t byteSize;
        const char* detail;
        const char* loggedField;
    } cases[] = {
        {0, 8, ": the speed 0 cannot be set", ":DCB.BaudRate = 0\n"},
        {9600, 4, ": the framing 4/0/0 cannot be set", ":DCB.ByteSize = 4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        connector.setBaudRate(c.speed);
        connector.setByteSize(c.byteSize);
        // Both the speed 0 and the byte size 4 are refused by the port, failing the opening with
        // -3 and a detail that names the setting.
        EXPECT_EQ(connector.openConnection(), -3);
        EXPECT_FALSE(connector.Active());
        EXPECT_EQ(owner.errors.LastErrorDetail(), pty.slavePath() + c.detail);
        const std::string text = readWholeFile(log);
        EXPECT_NE(text.find(c.loggedField), std::string::npos) << text;
    }
    const std::string text = readWholeFile(log);
    // Besides the bad field, the log holds the failing call and every field of the settings
    // record.
    for (const char* line :
         {":SetCommState[GetLastError] = 22\n", ":TBaseCommPort.Open : error setting DCB.\n",
          ":DCB.DCBlength = 28\n", ":DCB.Flags = 129\n", ":DCB.XonLim = 2048\n",
          ":DCB.XonChar = \x11\n", ":DCB.XoffChar = \x13\n", ":DCB.wReserved1 = 0\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
}

TEST(SerialConnector, AFailedOpeningSaysWhatIsWrongWithThePort) {
    // Five kinds of wrong path are tried: a missing device, a device that is not a terminal, a
    // plain file, a FIFO, and a port another connector holds. Each gets -3, "Open error" and its
    // own detail.
    ScratchFolder scratch;
    const std::string plain = scratch.path() + "plain";
    std::FILE* f = std::fopen(plain.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const std::string fifo = scratch.path() + "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    PtyPair taken;
    TRS232Connector holder;
    ConnectorOwner holderOwner{holder};
    holder.setPortName(taken.slavePath());
    // holder keeps the taken pty open for the last case.
    ASSERT_EQ(holder.openConnection(), 0);

    const struct {
        std::string path;
        std::string detail;
    } cases[] = {
        {"/dev/tessel-no-such-port", "/dev/tessel-no-such-port: no such device"},
        {"/dev/null", "/dev/null is not a serial port"},
        {plain, plain + " is not a serial port"},
        {fifo, fifo + " is not a serial port"},
        {taken.slavePath(), taken.slavePath() + " is in use by another program"},
    };
    for (const auto& c : cases) {
        TRS232Connector port;
        ConnectorOwner owner{port};
        port.setPortName(c.path);
        EXPECT_EQ(port.openConnection(), -3) << c.path;
        EXPECT_FALSE(port.Active());
        EXPECT_EQ(owner.errors.LastErrorMessage(), "Open error");
        EXPECT_EQ(owner.errors.LastErrorDetail(), c.detail);
    }
}

TEST_F(SerialOverPty, AFailedOpeningClosesWhatItOpened) {
    // An after-connect hook that returns false fails the opening with -3 after the port was
    // already opened.
    connector.setAfterConnect([] { return false; });
    EXPECT_EQ(connector.openConnection(), -3);
    EXPECT_FALSE(connector.Active());
    // Nothing keeps the port: another opener gets it.
    TRS232Connector other;
    ConnectorOwner otherOwner{other};
    other.setPortName(pty.slavePath());
    // Another connector can open the port, so the failed opening released its handle.
    EXPECT_EQ(other.openConnection(), 0);
}

TEST_F(SerialOverPty, IdentificationAfterOpeningRunsOverTheFreshLine) {
    bool ran = false;
    connector.setAfterConnect([&] {
        // The hook runs once the connector is already active.
        ran = connector.Active();
        return true;
    });
    EXPECT_EQ(connector.openConnection(), 0);
    EXPECT_TRUE(ran);
}

TEST_F(SerialOverPty, ModemLinesOfAPseudoTerminalAreStored) {
    ASSERT_EQ(connector.openConnection(), 0);
    // On a pty, setting DTR and RTS answers 0 and updates the connector's stored state.
    EXPECT_EQ(connector.set_DTRState(true), 0);
    EXPECT_EQ(connector.set_RTSState(true), 0);
    EXPECT_TRUE(connector.dtr_State());
    EXPECT_TRUE(connector.rts_State());
    EXPECT_EQ(connector.set_DTRState(false), 0);
    EXPECT_FALSE(connector.dtr_State());
}

TEST_F(SerialOverPty, BufferReadsAndSingleByteHelpers) {
    useShortTimeouts(connector);
    ASSERT_EQ(connector.openConnection(), 0);
    pty.send({10, 20, 30, 40});
    std::uint8_t buffer[4] = {};
    // Three of the four bytes are read; 40 stays behind for readByte().
    EXPECT_EQ(connector.readBuffer(buffer, 3), 3u);
    EXPECT_EQ(owner.errors.LastErrorCode(), 0);
    EXPECT_EQ(connector.readByte(), 40);
    // Only part of a buffer came: the count says so and the code stays -10.
    pty.send({50});
    // Asks for 4 bytes and gets 1: the count is short and the code -10 is set.
    EXPECT_EQ(connector.readBuffer(buffer, 4), 1u);
    EXPECT_EQ(owner.errors.LastErrorCode(), -10);
    // The no-argument readByte gives 0 when nothing comes, the same value as a received zero byte.
    EXPECT_EQ(connector.readByte(), 0);  // nothing came

    EXPECT_TRUE(connector.writeByte(0x7E));
    EXPECT_EQ(pty.receive(1, 1000ms), Bytes{0x7E});
}

class SerialExchange : public ::testing::Test {
protected:
    SerialExchange() {
        connector.setPortName(pty.slavePath());
        useShortTimeouts(connector);
    }

    PtyPair pty;
    TRS232Connector connector;
    // The rig runs a packet exchange over this connector as an RS-232 link.
    test::TransportRig rig{connector, TCommunicationType::ct_RS232};
};

TEST_F(SerialExchange, AClosedPortSendsNothingUnlessOpenedPerCommand) {
    // FrameResponder answers each request on the master end with echoAnswer and records the
    // requests it saw.
    FrameResponder registerSide(pty.master(), test::echoAnswer);
    // The port was never opened, so the run fails with -3 and no request reaches the far end.
    EXPECT_FALSE(rig.run(74, ""));
    EXPECT_EQ(rig.code(), -3);
    EXPECT_TRUE(registerSide.requests().empty());

    // With OcoecMode on, the exchange opens the port for the command and closes it afterwards.
    rig.exchange.setOcoecModeOn(true);
    EXPECT_TRUE(rig.run(74, ""));
    EXPECT_EQ(rig.code(), 0);
    EXPECT_FALSE(connector.Active());  // closed again after the command
    EXPECT_EQ(registerSide.requests().size(), 1u);
}

TEST_F(SerialExchange, ALineThatHangsUpMidAnswerEndsTheCommandAtOnce) {
    // Ten seconds is long enough that a loop spinning on the dead line would fail the 5 s check
    // below.
    connector.setExitByTimeValue(10000);  // the application's serial limit
    ASSERT_EQ(connector.openConnection(), 0);
    ScratchFolder errorLog;
    rig.owner.errors.Folders().setLog(errorLog.path());
    rig.owner.errors.LogFile().setLogErrors(true);
    std::thread registerSide([&] {
        // The 16 bytes are the whole Type2 status request; byte 5 is its SEQ, which the partial
        // answer echoes.
        const Bytes request = pty.receive(16, 2000ms);
        const Bytes answer = test::echoAnswer({request.at(5), 74, {}}).bytes;
        // Eight bytes of the answer are sent, then the master end closes: a hang-up mid-frame.
        pty.send(Bytes(answer.begin(), answer.begin() + 8));
        pty.closeMaster();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(rig.run(74, ""));
    const auto took = std::chrono::steady_clock::now() - start;
    registerSide.join();
    // The hang-up gives -33046 rather than the -10 of a read timeout. The error log holds exactly
    // one -33046 line and no -10 line.
    EXPECT_EQ(rig.code(), -33046);
    EXPECT_EQ(rig.owner.errors.LastErrorDetail(), pty.slavePath() + ": input/output error");
    EXPECT_LT(took, 5s) << "the old loop spun for the whole 10 s";
    const std::string lines =
        readWholeFile(errorLog.path() + rig.owner.errors.LogFile().FileName());
    EXPECT_EQ(test::countOf(lines, "[ErrorCode:-33046]"), 1u) << lines;
    EXPECT_EQ(test::countOf(lines, "[ErrorCode:-10]"), 0u) << lines;
}

// The register's end went away between two commands (a device unplugged):
// the next command says the link is lost instead of failing vaguely.
TEST_F(SerialExchange, ALineThatHungUpFailsTheNextCommandAsALostLink) {
    ASSERT_EQ(connector.openConnection(), 0);
    // The far end closes before the command starts.
    pty.closeMaster();
    // Both raise modes give the same code and detail through rig.run.
    for (const bool raiseMode : {false, true}) {
        rig.owner.errors.setRaiseMode(raiseMode);
        EXPECT_FALSE(rig.run(74, ""));
        EXPECT_EQ(rig.code(), -33046);
        EXPECT_EQ(rig.owner.errors.LastErrorDetail(), pty.slavePath() + ": input/output error");
    }
}

// A real port with a loopback plug (TX to RX, RTS to CTS, DTR to DSR), named
// by TESSEL_TEST_SERIAL, e.g. /dev/ttyUSB0.
TEST(SerialHardware, LoopbackPlugEchoesEveryByte) {
    const char* path = std::getenv("TESSEL_TEST_SERIAL");
    // Skipped unless the variable names a port.
    if (path == nullptr || *path == '\0') GTEST_SKIP() << "TESSEL_TEST_SERIAL is not set";
    TRS232Connector c;
    ConnectorOwner owner{c};
    c.setPortName(path);
    ASSERT_EQ(c.openConnection(), 0) << owner.errors.LastErrorMessage();
    EXPECT_EQ(c.clearIOBuffers(), 0);
    const Bytes all = allByteValues();
    ASSERT_EQ(c.writeBuffer(all.data(), static_cast<std::uint32_t>(all.size())), all.size());
    Bytes got(all.size());
    // The plug loops every written byte back, so all 256 return in order.
    EXPECT_EQ(c.readBuffer(got.data(), static_cast<std::uint32_t>(got.size())), all.size());
    EXPECT_EQ(got, all);
    EXPECT_EQ(c.set_DTRState(true), 0);
    EXPECT_EQ(c.set_RTSState(true), 0);
    EXPECT_EQ(c.closeConnection(), 0);

    c.setBaudRate(9600);
    c.setByteSize(7);
    // Parity 1 shows as PARENB with PARODD, that is odd parity, and byte size 7 shows as CS7.
    // These are checked here because a pty cannot carry them.
    c.setParity(1);
    ASSERT_EQ(c.openConnection(), 0);
    termios t{};
    ASSERT_EQ(tcgetattr(c.handle(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS7));
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD), static_cast<tcflag_t>(PARENB | PARODD));
    EXPECT_EQ(c.closeConnection(), 0);

    TRS232Connector silent;
    ConnectorOwner silentOwner{silent};
    silent.setPortName(path);
    useShortTimeouts(silent);
    ASSERT_EQ(silent.openConnection(), 0);
    std::uint8_t b = 0;
    std::uint32_t count = 0;
    // A new connector on the same plug has written nothing, so nothing comes back and the read
    // fails with -10.
    EXPECT_FALSE(silent.readByte(b, count));
    EXPECT_EQ(silentOwner.errors.LastErrorCode(), -10);
}

}  // namespace
}  // namespace tessel
