/*
 * These tests cover TFiscalDevice::customCommand through DeviceRig, whose scripted register
 * records each request and answers from a script. After opening, the first command is preceded by
 * a status request, command 74. firstCommand is cleared only when that request succeeds, and
 * sequence bytes run from 0x20, one per request. Field zero of the answer becomes the error code
 * when it is a number. Other tests cover code-page conversion, serialisation of calls from two
 * threads, events while the sniffer is active, setters that reject unknown values, and failure
 * when sibling components are missing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/device_rig.h"

namespace tessel {
namespace {

using test::DeviceRig;
using test::ScriptedRegister;
using Kind = ScriptedRegister::Reply::Kind;

TEST(CustomCommand, FirstCommandPutsTheStatusRequestOnTheWireFirst) {
    DeviceRig rig;
    ASSERT_TRUE(rig.open());
    ASSERT_TRUE(rig.command(107, "R\t1\t"));
    ASSERT_TRUE(rig.command(107, "R\t2\t"));

    const auto requests = rig.reg.requests();
    // Two commands give three requests, because the status request goes first.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].command, 74);
    EXPECT_EQ(requests[0].seq, 0x20);
    EXPECT_TRUE(requests[0].data.empty());
    EXPECT_EQ(requests[1].command, 107);
    EXPECT_EQ(requests[1].seq, 0x21);
    EXPECT_EQ(requests[1].data, (Bytes{'R', '\t', '1', '\t'}));
    EXPECT_EQ(requests[2].seq, 0x22);
    // The successful status request cleared the flag, so it is not sent again.
    EXPECT_FALSE(rig.fd.firstCommand());
}

TEST(CustomCommand, AFailedStatusRequestBlocksTheCommandUntilItSucceeds) {
    DeviceRig rig;
    ASSERT_TRUE(rig.open());
    rig.reg.setScript([](const ScriptedRegister::Request& r) {
        // Every status request is answered with NAK.
        return r.command == 74 ? ScriptedRegister::of(Kind::Nak) : ScriptedRegister::answer("0");
    });
    std::vector<std::uint8_t> waits;
    rig.fd.OnWait = [&](TFiscalDevice& sender, std::uint8_t message) {
        EXPECT_EQ(&sender, &rig.fd);
        waits.push_back(message);
    };
    // The command itself is never sent. OnWait is told the NAK byte 0x15, and firstCommand stays
    // set.
    EXPECT_FALSE(rig.command(107, "R\t1\t"));
    EXPECT_EQ(waits, std::vector<std::uint8_t>{0x15});
    EXPECT_TRUE(rig.fd.firstCommand());
    EXPECT_EQ(rig.reg.commands(), (std::vector<std::uint16_t>{74}));

    rig.reg.setScript(
        [](const ScriptedRegister::Request&) { return ScriptedRegister::answer("0"); });
    EXPECT_TRUE(rig.command(107, "R\t1\t"));
    // The next attempt repeats the status request and only then sends 107.
    EXPECT_EQ(rig.reg.commands(), (std::vector<std::uint16_t>{74, 74, 107}));
}

TEST(CustomCommand, FieldZeroOfTheAnswerIsTheRegistersCode) {
    DeviceRig rig;
    ASSERT_TRUE(rig.open());
    rig.fd.delimitersList = {"\t"};
    struct Case {
        const char* answer;
        std::int32_t code;
        std::size_t fields;
    } cases[] = {
        {"0\t12\tabc", 0, 3},
        {"-106000\t", -106000, 1},
        {"abc\t1\t", -10521, 2},
        {"", -10524, 0},
    };
    for (const Case& c : cases) {
        rig.reg.setScript(
            [&](const ScriptedRegister::Request&) { return ScriptedRegister::answer(c.answer); });
        SCOPED_TRACE(c.answer);
        // The call returns true in every case because an answer arrived. The output is always the
        // raw answer text.
        EXPECT_TRUE(rig.command(140, "R\t1\t"));
        EXPECT_EQ(rig.code(), c.code);
        EXPECT_EQ(rig.fd.answerFieldsList.size(), c.fields);
        EXPECT_EQ(rig.output, c.answer);
    }
}

TEST(CustomCommand, AClosedTransportSendsNothingAndEndsWithMissingOutput) {
    DeviceRig rig;
    // Clearing firstCommand skips the status request. The rig was never opened, so nothing is sent
    // at all.
    rig.fd.setFirstCommand(false);
    EXPECT_FALSE(rig.command(107, "R\t1\t"));
    EXPECT_EQ(rig.code(), -10524);
    EXPECT_TRUE(rig.reg.requests().empty());
}

TEST(CustomCommand, ATimeOutKeepsTheFieldsOfThePreviousCommand) {
    DeviceRig rig;
    ASSERT_TRUE(rig.open());
    // The wait is bounded so that the silent reply to command 62 ends in time-out code -6.
    rig.fd.TCPIP().setExitByTimeValue(100);
    rig.fd.delimitersList = {"\t"};
    rig.reg.setScript([](const ScriptedRegister::Request& r) {
        return r.command == 62 ? ScriptedRegister::of(Kind::Silent)
                               : ScriptedRegister::answer("0\tA\tB");
    });
    ASSERT_TRUE(rig.command(107, "R\t1\t"));
    EXPECT_FALSE(rig.command(62));
    EXPECT_EQ(rig.code(), -6);
    // A time-out leaves answerFieldsList as command 107 filled it.
    EXPECT_EQ(rig.fd.answerFieldsList, (StringList{"0", "A", "B"}));
}

TEST(CustomCommand, IdentificationWithoutTabIsSplitAtBlanksAndCommasToo) {
    DeviceRig rig;
    ASSERT_TRUE(rig.open());
    rig.fd.delimitersList = {"\t"};
    rig.reg.setScript([](const ScriptedRegister::Request& r) {
        // Command 90 without data answers with an identification that has no TAB. With data it
        // answers "7\tX".
        return ScriptedRegister::answer(r.data.empty() ? "TK-81R,1.0 12Dec2026" : "7\tX");
    });
    EXPECT_TRUE(rig.command(90, "#\t"));
    // With a TAB present, the answer is split only at the TAB and field zero, 7, is the code.
    EXPECT_EQ(rig.code(), 7);
    EXPECT_EQ(rig.fd.answerFieldsList, (StringList{"7", "X"}));

    EXPECT_TRUE(rig.command(90));
    EXPECT_EQ(rig.code(), 0);  // the first field is a name, not a code
    // Without a TAB the answer is split at blanks and commas, and the code stays 0. The delimiter
    // list is restored afterwards.
    EXPECT_EQ(rig.fd.answerFieldsList, (StringList{"TK-81R", "1.0", "12Dec2026"}));
    EXPECT_EQ(rig.fd.delimitersList, StringList{"\t"});

    // A delimiter the caller had put in stays after the command.
    rig.fd.delimitersList = {"\t", ","};
    EXPECT_TRUE(rig.command(90));
    EXPECT_EQ(rig.fd.delimitersList, (StringList{"\t", ","}));
}

TEST(CustomCommand, OnlySerialAndTcpCarryCommands) {
    DeviceRig rig;
    ASSERT_TRUE(rig.open());
    // Bluetooth is not accepted, so the type becomes ct_Unknown and the command sends nothing.
    rig.fd.setCommunicationType(TCommunicationType::ct_Bluetooth);
    EXPECT_EQ(rig.fd.CommunicationType(), TCommunicationType::ct_Unknown);
    EXPECT_FALSE(rig.command(107, "R\t1\t"));
    EXPECT_TRUE(rig.reg.requests().empty());
}

TEST(CustomCommand, CustomMappingSixteenCarriesGeorgianAsCyrillic) {
    DeviceRig rig;
    ASSERT_TRUE(rig.open());
    rig.fd.setFirstCommand(false);
    // Code page 1251 is used with custom mapping 16 turned on.
    rig.fd.dd().setCodePage(1251);
    rig.fd.dd().setCustomCodePage(true);
    rig.fd.dd().setCustomCodePageCode(16);
    rig.reg.setScript(
        [](const ScriptedRegister::Request&) { return ScriptedRegister::answerBytes({0xB8}); });
    // With the mapping on, the bracketed "[\\t]" is sent as a real TAB byte.
    EXPECT_TRUE(rig.command(58, "\u10D0[\\t]"));
    // U+10D0 travels as the 1251 byte of U+0430; the bracketed TAB name is prepared.
    EXPECT_EQ(rig.reg.requests().at(0).data, (Bytes{0xE0, '\t'}));
    // Through the same mapping, the answer byte returns as the Georgian letter.
    EXPECT_EQ(rig.output, "\u10F0");  // 0xB8 is U+0451 in 1251

    // With the mapping off, the brackets go out as literal bytes and the answer is decoded as
    // plain 1251.
    rig.fd.dd().setCustomCodePage(false);
    EXPECT_TRUE(rig.command(58, "\u0430[\\t]"));
    EXPECT_EQ(rig.reg.requests().at(1).data, (Bytes{0xE0, '[', '\\', 't', ']'}));
    EXPECT_EQ(rig.output, "\u0451");
}

// Parameters the code page cannot carry must not go out as an empty command.
TEST(CustomCommand, AnUnsupportedCodePageFailsTheCommandWithoutSendingIt) {
    DeviceRig rig;
    ASSERT_TRUE(rig.open());
    rig.fd.dd().setCodePage(866);
    // Code page 866 cannot carry the text. The call fails with -7 before anything is sent, so
    // firstCommand also stays set.
    EXPECT_FALSE(rig.command(90, "#\t"));
    EXPECT_EQ(rig.code(), -7);
    EXPECT_TRUE(rig.reg.requests().empty()) << "not even the status request";
    EXPECT_TRUE(rig.fd.firstCommand());

    // The Windows-1251 form does not depend on the device code page.
    EXPECT_TRUE(rig.fd.customCommand_cp1251(90, "#\t", rig.output));
    EXPECT_EQ(rig.reg.requests().back().data, (Bytes{'#', '\t'}));
}

TEST(CustomCommand, Windows1251FormDecodesTheAnswerWithEitherProtocol) {
    for (TPacketFormat format : {TPacketFormat::protocol_Type2, TPacketFormat::protocol_Type1}) {
        DeviceRig rig(format);
        ASSERT_TRUE(rig.open());
        // The device is set to 1252, but the cp1251 form encodes the request and decodes the
        // answer with Windows-1251 anyway, under either packet protocol.
        rig.fd.dd().setCodePage(1252);
        rig.reg.setScript([](const ScriptedRegister::Request&) {
            return ScriptedRegister::answerBytes({'0', '\t', 0xC0, 0xE0});
        });
        EXPECT_TRUE(rig.fd.customCommand_cp1251(107, "\u0416\t", rig.output));
        EXPECT_EQ(rig.reg.requests().back().data, (Bytes{0xC6, '\t'}));
        EXPECT_EQ(rig.output, "0\t\u0410\u0430");
    }
}

TEST(CustomCommand, CommandsFromTwoThreadsNeverInterleaveOnTheWire) {
    DeviceRig rig;
    ASSERT_TRUE(rig.open());
    rig.reg.setScript([](const ScriptedRegister::Request& r) {
        // The delay keeps each exchange open long enough for the other thread to try to cut in.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The answer echoes the command number, so an answer handed to the wrong thread would fail
        // the match.
        return ScriptedRegister::answer("0\t" + std::to_string(r.command));
    });
    constexpr int kPerThread = 25;
    auto worker = [&rig](std::uint16_t command, int& matched) {
        for (int i = 0; i < kPerThread; ++i) {
            std::string output;
            if (rig.fd.customCommand(command, "x\t", output) &&
                output == "0\t" + std::to_string(command)) {
                ++matched;
            }
        }
    };
    int matchedA = 0;
    int matchedB = 0;
    std::thread a(worker, 101, std::ref(matchedA));
    std::thread b(worker, 140, std::ref(matchedB));
    a.join();
    b.join();
    EXPECT_EQ(matchedA, kPerThread);
    EXPECT_EQ(matchedB, kPerThread);
    EXPECT_EQ(rig.reg.strayBytes(), 0u);
    const auto requests = rig.reg.requests();
    // Fifty commands plus the single status request give 51 requests. Consecutive sequence bytes
    // from 0x20 mean no exchange was skipped, repeated or overlapped.
    ASSERT_EQ(requests.size(), 2u * kPerThread + 1);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].seq, 0x20 + i) << i;
    }
}

TEST(FiscalDevice, EventsComeFromTheComponentWhileTheSnifferIsActive) {
    DeviceRig rig;
    ASSERT_TRUE(rig.open());
    // The status request is skipped so that only the command's own events are recorded.
    rig.fd.setFirstCommand(false);
    std::vector<std::string> seen;
    // Each handler records its name, '+' or '-' for success, and the command text.
    auto record = [&](const char* name) {
        return [&seen, &rig, name](TFiscalDevice& sender, bool success, std::int64_t,
                                   const std::string&, const std::string&, const std::string&,
                                   const std::string&, const std::string&, const std::string&,
                                   const std::string& command) {
            EXPECT_EQ(&sender, &rig.fd);
            seen.push_back(std::string(name) + (success ? "+" : "-") + command);
        };
    };
    rig.fd.OnSendCommand = record("send");
    rig.fd.OnReceiveAnswer = record("receive");
    rig.fd.OnStatusChange = [&](TFiscalDevice& sender) {
        EXPECT_EQ(&sender, &rig.fd);
        seen.push_back("status");
    };
    ASSERT_TRUE(rig.command(107, "R\t1\t"));
    // Without the sniffer, only OnStatusChange fires.
    EXPECT_EQ(seen, std::vector<std::string>{"status"});

    rig.fd.TCPIP().Sniffer()->setActive(true);
    seen.clear();
    ASSERT_TRUE(rig.command(107, "R\t1\t"));
    // With the sniffer active, the order is send, status change, receive.
    EXPECT_EQ(seen, (std::vector<std::string>{"send+107", "status", "receive+107"}));
}

TEST(FiscalDevice, SettersKeepOnlyKnownValues) {
    TFiscalDevice fd;
    EXPECT_EQ(fd.VersionS(), "1.0.0.0");
    EXPECT_EQ(fd.VersionI(), 1);
    EXPECT_EQ(fd.repeatCount(), 2);
    EXPECT_TRUE(fd.firstCommand());
    EXPECT_FALSE(fd.ocoecModeOn());
    EXPECT_EQ(fd.CommunicationType(), TCommunicationType::ct_RS232);
    fd.setErrorStyle(TErrorStyle::pfStyle);
    // 7 is not a known style, so the setter keeps pfStyle.
    fd.setErrorStyle(static_cast<TErrorStyle>(7));
    EXPECT_EQ(fd.ErrorStyle(), TErrorStyle::pfStyle);
    fd.setCommunicationType(TCommunicationType::ct_TCPIP);
    EXPECT_EQ(fd.CommunicationType(), TCommunicationType::ct_TCPIP);
    // ct_Linea_RS is not accepted and becomes ct_Unknown, just as Bluetooth did above.
    fd.setCommunicationType(TCommunicationType::ct_Linea_RS);
    EXPECT_EQ(fd.CommunicationType(), TCommunicationType::ct_Unknown);
}

TEST(FiscalDevice, WithoutItsSiblingsEveryOperationFails) {
    DeviceRig rig;
    // Without an error container, the message goes to the presenter instead, and check_Components
    // reports -33017.
    rig.fd.setErrContainer(nullptr);
    EXPECT_FALSE(rig.command(74));
    ASSERT_FALSE(rig.presenter.requests().empty());
    EXPECT_EQ(rig.presenter.requests().back().text,
              "Error container component not assigned. Please assign this component!");
    EXPECT_EQ(rig.fd.check_Components(), -33017);
    EXPECT_FALSE(rig.fd.add_DefaultDelimiters());
    EXPECT_EQ(rig.fd.text_Output(), "");

    rig.fd.setErrContainer(&rig.err);
    // Without the misc component, both commands and lookups fail with -33016, and nothing reaches
    // the register.
    rig.fd.setMisc(nullptr);
    EXPECT_FALSE(rig.command(74));
    EXPECT_EQ(rig.code(), -33016);
    EXPECT_EQ(rig.fd.find("x"), nullptr);
    EXPECT_EQ(rig.code(), -33016);
    EXPECT_TRUE(rig.reg.requests().empty());
}

TEST(FiscalDevice, DefaultDelimiterFollowsTheProtocol) {
    DeviceRig rig;
    ASSERT_TRUE(rig.fd.add_DefaultDelimiters());
    // Adding the defaults twice does not duplicate the TAB. Switching to protocol_Type1 adds ","
    // as well.
    ASSERT_TRUE(rig.fd.add_DefaultDelimiters());
    EXPECT_EQ(rig.fd.delimitersList, StringList{"\t"});
    rig.fd.dd().LowLevel().setProtocolType(TPacketFormat::protocol_Type1);
    ASSERT_TRUE(rig.fd.add_DefaultDelimiters());
    EXPECT_EQ(rig.fd.delimitersList, (StringList{"\t", ","}));
}

TEST(FiscalDevice, PacketFormatResetsTheStatusTable) {
    DeviceRig rig;
    TLowLevel& lowLevel = rig.fd.dd().LowLevel();
    lowLevel.setDescriptionsFolder("somewhere");
    lowLevel.set_sBytesBitInUse(2, 0, false);
    // Choosing protocol_Type1 resets the status table to six bytes, clears the descriptions folder
    // and re-enables the bit that was turned off.
    ASSERT_TRUE(rig.fd.set_PacketFormat(TPacketFormat::protocol_Type1));
    EXPECT_EQ(lowLevel.statusBytes().ByteCountInUse(), 6);
    EXPECT_EQ(lowLevel.descriptionsFolder(), "");
    EXPECT_TRUE(lowLevel.get_sBytesBitInUse(2, 0));
}

TEST(FiscalDevice, LookupsAnswerNotFoundWithTheirCodes) {
    DeviceRig rig;
    // A bare item with only a number and a second name has variant 0 and version 0.
    TCommandsItem& item = rig.fd.dd().cmds().Add();
    item.setValue(255);
    item.setHumanName2("readParam");
    EXPECT_EQ(rig.fd.find("readParam"), &item);
    EXPECT_EQ(rig.fd.findBy_HumanName_2("readParam"), &item);
    EXPECT_EQ(rig.fd.find(255, 0, 0), &item);

    EXPECT_EQ(rig.fd.findBy_HumanName_1("readParam"), nullptr);
    EXPECT_EQ(rig.code(), -10526);
    EXPECT_EQ(rig.fd.find(255, 1, 0), nullptr);
    EXPECT_EQ(rig.code(), -10527);
    // findAndExecute passes on the lookup's own not-found code for both a name and a number.
    EXPECT_FALSE(rig.fd.findAndExecute("absent"));
    EXPECT_EQ(rig.code(), -10526);
    EXPECT_FALSE(rig.fd.findAndExecute(90, 0, 0));
    EXPECT_EQ(rig.code(), -10527);
}

}  // namespace
}  // namespace tessel
