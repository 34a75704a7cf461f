/*
 * Tests that the identification record is read from a scripted register as two command-90 reads,
 * for both packet formats, and that opening a transport can trigger that read. Each test builds a
 * DeviceRig and gives its register a script that answers by command number and request data. It
 * then checks the requests that were sent, the fields stored in TI90, and the device's delimiter
 * list. That list ends up holding only the separator of the protocol in use.
 */
#include <gtest/gtest.h>

#include "support/device_rig.h"

namespace tessel {
namespace {

using test::DeviceRig;
using test::ScriptedRegister;

// Copies raw request bytes into a string, so the script can branch on them and tests can compare
// them with literals.
std::string text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Answers both identification reads of protocol_Type2; the first with the
// given number of fields.
ScriptedRegister::Script type2Identification(int firstReadFields) {
    return [firstReadFields](const ScriptedRegister::Request& r) {
        // Other commands get a bare "0". One of them is 74, which the read sends before its first
        // command 90, as the command lists below show.
        if (r.command != 90) return ScriptedRegister::answer("0");
        // The request whose data is a single tab is the second read. Its answer is a status "0"
        // followed by eight tab-separated fields.
        if (text(r.data) == "\t") {
            return ScriptedRegister::answer(
                "0\tTK-81R\t1.02\t01.12.26\t10:00\tABCD\t1111\tSR1\tFM9");
        }
        // First-read fields in answer order. Index 0 is the status and the other ten land in the
        // sh… getters checked below.
        const char* values[] = {"0",   "1",   "RS", "TK-81R", "DD", "OMV",
                                "OBV", "IBV", "SN", "HV",     "BLV"};
        std::string answer;
        // Each field gets a trailing tab, so eleven fields give "0\t1\t…\tBLV\t". Smaller counts
        // cut from the end: ten drops "BLV".
        for (int i = 0; i < firstReadFields; ++i) answer += std::string(values[i]) + "\t";
        return ScriptedRegister::answer(answer);
    };
}

TEST(Identification, Type2ReadsBothPartsIntoTheRecord) {
    DeviceRig rig;
    ASSERT_TRUE(rig.open());
    rig.reg.setScript(type2Identification(11));
    // Pre-filled delimiters show that the read replaces the list rather than adding to it.
    rig.fd.delimitersList = {";", "x"};
    TI90& i90 = rig.fd.dd().i90();
    ASSERT_TRUE(i90.getFromDevice());

    const auto requests = rig.reg.requests();
    // Three requests were sent: the 74, then the two identification reads.
    ASSERT_EQ(requests.size(), 3u);
    // The first read sends "#\t" and the second just "\t", the texts the script branches on.
    EXPECT_EQ(text(requests[1].data), "#\t");
    EXPECT_EQ(text(requests[2].data), "\t");
    // The leading status "0" is not stored, so shDTP receives the second field, "1".
    EXPECT_EQ(i90.shDTP(), "1");
    EXPECT_EQ(i90.shCCC(), "RS");
    EXPECT_EQ(i90.shNNNNNN(), "TK-81R");
    EXPECT_EQ(i90.shDD(), "DD");
    EXPECT_EQ(i90.shOMV(), "OMV");
    EXPECT_EQ(i90.shOBV(), "OBV");
    EXPECT_EQ(i90.shIBV(), "IBV");
    EXPECT_EQ(i90.shSN(), "SN");
    EXPECT_EQ(i90.shHV(), "HV");
    EXPECT_EQ(i90.shBLV(), "BLV");
    // The second answer's fields after its status fill DeviceName through FiscalMemoryNumber in
    // order.
    EXPECT_EQ(i90.DeviceName(), "TK-81R");
    EXPECT_EQ(i90.FirmwareRevision(), "1.02");
    EXPECT_EQ(i90.FirmwareDate(), "01.12.26");
    EXPECT_EQ(i90.FirmwareTime(), "10:00");
    EXPECT_EQ(i90.CheckSum(), "ABCD");
    EXPECT_EQ(i90.SoftwareSwitches(), "1111");
    EXPECT_EQ(i90.SerialNumber(), "SR1");
    EXPECT_EQ(i90.FiscalMemoryNumber(), "FM9");
    EXPECT_EQ(rig.fd.delimitersList, StringList{"\t"});
}

TEST(Identification, Type2FirstReadShortOfElevenFieldsStopsThere) {
    DeviceRig rig;
    ASSERT_TRUE(rig.open());
    rig.reg.setScript(type2Identification(10));
    TI90& i90 = rig.fd.dd().i90();
    // A stale value shows that a failed read empties the second-part fields rather than keeping
    // old ones.
    i90.set_FiscalMemoryNumber("old");
    EXPECT_FALSE(i90.getFromDevice());
    // Only the 74 and the first read were sent: ten fields stop the read before the second
    // request.
    EXPECT_EQ(rig.reg.commands(), (std::vector<std::uint16_t>{74, 90}));
    // Fields that did arrive are still stored. The missing eleventh one is empty.
    EXPECT_EQ(i90.shDTP(), "1");
    EXPECT_EQ(i90.shHV(), "HV");
    EXPECT_EQ(i90.shBLV(), "");
    EXPECT_EQ(i90.FiscalMemoryNumber(), "");
    EXPECT_EQ(rig.fd.delimitersList, StringList{"\t"});
}

TEST(Identification, Type1CutsTheSecondAnswerFromTheLeft) {
    struct Case {
        const char* secondAnswer;
        std::vector<std::string> expected;  // DeviceName .. FiscalMemoryNumber
    } cases[] = {
        {"TK,1.02 01.12.26 10:00,ABCD,1111,SR1,FM9",
         {"TK", "1.02", "01.12.26", "10:00", "ABCD", "1111", "SR1", "FM9"}},
        {"TK 81 R", {"TK 81 R", "", "", "", "", "", "", ""}},
        {"TK,1.02", {"TK", "1.02", "", "", "", "", "", ""}},
    };
    // The cases show how the second answer is split. With commas it fills from the left, and in
    // the first case revision, date and time are also split by spaces. Without a comma the whole
    // text is DeviceName. A short answer leaves the rest empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondAnswer);
        DeviceRig rig(TPacketFormat::protocol_Type1);
        ASSERT_TRUE(rig.open());
        rig.reg.setScript([&c](const ScriptedRegister::Request& r) {
            // Under Type1 every other command gets an empty answer rather than "0".
            if (r.command != 90) return ScriptedRegister::answer("");
            // The first read sends "#" with no tab. Its comma-separated answer has no status
            // field, so "1" goes straight to shDTP.
            return ScriptedRegister::answer(text(r.data) == "#" ? "1,RS,TK-81R,DD,5,6,7,8,9,10"
                                                                : c.secondAnswer);
        });
        TI90& i90 = rig.fd.dd().i90();
        ASSERT_TRUE(i90.getFromDevice());
        EXPECT_EQ(i90.shDTP(), "1");
        EXPECT_EQ(i90.shNNNNNN(), "TK-81R");
        EXPECT_EQ(i90.shBLV(), "10");
        const std::vector<std::string> actual = {
            i90.DeviceName(), i90.FirmwareRevision(), i90.FirmwareDate(), i90.FirmwareTime(),
            i90.CheckSum(),   i90.SoftwareSwitches(), i90.SerialNumber(), i90.FiscalMemoryNumber()};
        EXPECT_EQ(actual, c.expected);
        // The last request, the second read, carries no data at all under Type1.
        EXPECT_EQ(text(rig.reg.requests().back().data), "");
        // After a Type1 read only the comma remains as delimiter.
        EXPECT_EQ(rig.fd.delimitersList, StringList{","});
    }
}

TEST(Identification, WithoutAnOwnerNothingIsRead) {
    // A TI90 made on its own is not reached through a device, and getFromDevice fails.
    TI90 i90;
    EXPECT_FALSE(i90.getFromDevice());
}

TEST(Identification, OpeningOverTcpReadsItWhenAsked) {
    DeviceRig rig;
    rig.reg.setScript(type2Identification(11));
    // With this flag on, opening runs the read itself: 74, 90, 90 are sent during open.
    rig.fd.dd().i90().setGetAfterConnect(true);
    ASSERT_TRUE(rig.open());
    EXPECT_EQ(rig.reg.commands(), (std::vector<std::uint16_t>{74, 90, 90}));
    EXPECT_EQ(rig.fd.dd().i90().shNNNNNN(), "TK-81R");
    rig.fd.TCPIP().closeConnection();

    // A three-field first answer makes the read inside opening fail. With raise mode off,
    // openConnection then returns -3 instead of 0.
    rig.reg.setScript(type2Identification(3));
    rig.err.setRaiseMode(false);
    EXPECT_EQ(rig.fd.TCPIP().openConnection(), -3);

    rig.fd.dd().i90().setGetAfterConnect(false);
    rig.fd.TCPIP().closeConnection();
    // With the flag off, reopening sends nothing, so the 74 seen elsewhere belongs to the
    // identification read, not to opening.
    const std::size_t before = rig.reg.requests().size();
    ASSERT_TRUE(rig.open());
    EXPECT_EQ(rig.reg.requests().size(), before);
}

TEST(Identification, OpeningTheSerialLineReadsItWhenAsked) {
    // The serial rig needs a pseudo-terminal, so the test is skipped where none exist.
    if (!test::kHavePseudoTerminals) GTEST_SKIP() << "the serial line is a pseudo-terminal";
    DeviceRig rig(TPacketFormat::protocol_Type2, ScriptedRegister::Line::Serial);
    rig.reg.setScript(type2Identification(11));
    rig.fd.dd().i90().setGetAfterConnect(true);
    ASSERT_TRUE(rig.open());
    EXPECT_EQ(rig.reg.commands(), (std::vector<std::uint16_t>{74, 90, 90}));
    EXPECT_EQ(rig.fd.dd().i90().FiscalMemoryNumber(), "FM9");
    // An ordinary command still works on the line after the read done while opening.
    EXPECT_TRUE(rig.command(107, "R\t1\t"));
}

// With open-and-close per command, every opening inside a command reads the
// identification, which sends its own commands on the same thread.
TEST(Identification, ACommandThatOpensTheTransportReadsItFirst) {
    DeviceRig rig;
    rig.reg.setScript(type2Identification(11));
    // In this mode the command opens and closes the transport itself; the final check shows it
    // inactive again.
    rig.fd.setOcoecModeOn(true);
    rig.fd.dd().i90().setGetAfterConnect(true);
    EXPECT_TRUE(rig.command(107, "R\t1\t"));
    // The identification's three requests appear twice before the 107 itself, and the mode stays
    // on afterwards.
    EXPECT_EQ(rig.reg.commands(), (std::vector<std::uint16_t>{74, 90, 90, 74, 90, 90, 107}));
    EXPECT_EQ(rig.fd.dd().i90().SerialNumber(), "SR1");
    EXPECT_TRUE(rig.fd.ocoecModeOn());
    EXPECT_FALSE(rig.fd.TCPIP().Active());
}

}  // namespace
}  // namespace tessel
