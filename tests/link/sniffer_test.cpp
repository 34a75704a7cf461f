/*
 * Tests TSniffer both as a standalone model and as the sniffer owned by a TCP connector. The model
 * tests check the defaults before and after initSniffer, that Assign copies only the active flag,
 * and how header and full-row text is built from per-item switches for each direction whose header
 * switch is on. Setter and log tests cover file-name rules, folder creation, and switching file
 * logging on, which needs an existing log folder. The settings tests write and read an INI file in
 * a scratch folder, and the wire tests drive real exchanges through a loopback listener and then
 * read the log file they produce.
 */
#include "link/sniffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "link/frame.h"
#include "link/tcp_connector.h"
#include "support/frame_responder.h"
#include "support/loopback_listener.h"
#include "support/scratch_folder.h"
#include "support/transport_rig.h"

namespace tessel {
namespace {

using test::readWholeFile;
using test::ScratchFolder;

// A freshly constructed sniffer has every switch off, text format, no settings name and zeroed
// records; the working values come only from initSniffer, which the next test checks.
TEST(SnifferModel, ConstructionLeavesEverythingOffAndEmpty) {
    TSniffer s;
    EXPECT_FALSE(s.Active());
    EXPECT_FALSE(s.saveToFile_isOn());
    EXPECT_FALSE(s.calc_Header_ToDevice());
    EXPECT_FALSE(s.calc_FullRows());
    EXPECT_EQ(s.fileFormat(), TSnifferFileFormats::snif_TXT);
    EXPECT_EQ(s.settingsFileName(), "");
    EXPECT_EQ(s.snifferUIDRec.Value, 0);
    EXPECT_FALSE(s.values.cType.addToHeader);
    EXPECT_EQ(s.hexPacket.errorColor, 0);

    // Without initSniffer no item is shown even with the header switch on.
    s.setCalc_Header_ToDevice(true);
    // Nothing has been set up by initSniffer yet, so the header comes out empty even though the
    // switch for this direction is on.
    s.calculate_Headers(TDataDirection::toDevice);
    EXPECT_EQ(s.toDevice_HumanHexHeader(), "");
}

// The UID starts at -1 so that the first command counted while active brings it to 0, as the wire
// tests below confirm. Both type values are seven characters long, which is why the answer value
// carries a trailing blank.
TEST(SnifferModel, InitSetsWorkingDefaults) {
    TSniffer s;
    s.initSniffer();
    EXPECT_EQ(s.snifferUIDRec.Value, -1);
    EXPECT_TRUE(s.snifferUIDRec.addToHeader);
    EXPECT_FALSE(s.snifferUIDRec.addDescriptionToHeader);
    EXPECT_EQ(s.values.cType.toDeviceValue, "Request");
    EXPECT_EQ(s.values.cType.fromDeviceValue, "Answer ");
    EXPECT_EQ(s.values.cHEX.headerDescription, "hex ");
    EXPECT_EQ(s.values.cHEX.cColor, 1572747);
    EXPECT_EQ(s.fileFormat(), TSnifferFileFormats::snif_INI);
    EXPECT_EQ(s.settingsFileName(), "SnifferSettings.ini");
    EXPECT_EQ(s.hexPacket.header.color, 16756834);
    EXPECT_EQ(s.hexPacket.errorColor, 987135);
    EXPECT_EQ(s.myColors.values_cHEXColor, 1572747);
    EXPECT_EQ(s.myColors.hexPacket_AnswerColor, 38144);
}

// Assign carries over only Active; the target's settings name and UID keep the values it had at
// construction.
TEST(SnifferModel, AssignCopiesOnlyActive) {
    TSniffer source;
    source.initSniffer();
    source.setActive(true);
    TSniffer target;
    target.Assign(source);
    EXPECT_TRUE(target.Active());
    EXPECT_EQ(target.settingsFileName(), "");
    EXPECT_EQ(target.snifferUIDRec.Value, 0);
}

// setColorsFromMyColors copies each item colour back from myColors, the set that initSniffer
// fills. The lines below overwrite the colours with errorColor and an arbitrary value, and every
// one must return to its init value.
TEST(SnifferModel, ColoursComeBackFromTheSavedSet) {
    TSniffer s;
    s.initSniffer();
    s.values.cHEX.cColor = s.hexPacket.errorColor;  // what a failed send does
    s.values.cText.cColor = s.hexPacket.errorColor;
    s.hexPacket.data.color = s.hexPacket.errorColor;
    s.snifferUIDRec.cColor = 1;
    s.setColorsFromMyColors();
    EXPECT_EQ(s.values.cHEX.cColor, 1572747);
    EXPECT_EQ(s.values.cText.cColor, 38144);
    EXPECT_EQ(s.hexPacket.data.color, 38144);
    EXPECT_EQ(s.snifferUIDRec.cColor, 38144);
}

// An initialised sniffer with UID 7 and fixed values for every item, so that the composed headers
// and rows can be compared as exact strings.
class SnifferHeaders : public ::testing::Test {
protected:
    void SetUp() override {
        s.initSniffer();
        s.snifferUIDRec.Value = 7;
        // Gives an item the same value in both directions, which suits the items that are not tied
        // to a direction.
        auto set = [](TSnifferValueRec& item, const char* value) {
            item.toDeviceValue = value;
            item.fromDeviceValue = value;
        };
        set(s.values.cRepeatIndex, "1");
        set(s.values.cCommand, "74");
        set(s.values.cDateTime, "11.12.2026 10:00:00:123");
        // Hex and text values differ by direction so that a row shows which direction it was built
        // from.
        s.values.cHEX.toDeviceValue = "01 30 ";
        s.values.cHEX.fromDeviceValue = "01 31 ";
        s.values.cText.toDeviceValue = "R\t";
        s.values.cText.fromDeviceValue = "0\t";
    }
    TSniffer s;
};

// Only the toDevice header switch is on. Parts appear in the order UID, repeat count, command,
// date time and type, each as "[description value]", and then "[hex ]" or "[text]" ends the
// header.
TEST_F(SnifferHeaders, ComposedOnlyForTheSwitchedOnDirection) {
    s.setCalc_Header_ToDevice(true);
    s.setCalc_FullRows(true);
    s.calculate_Headers(TDataDirection::toDevice);
    s.calculate_Headers(TDataDirection::fromDevice);
    const std::string common =
        "[7][Repeat count = 1][Command = 74][Date time = 11.12.2026 10:00:00:123][Type = Request]";
    EXPECT_EQ(s.toDevice_HumanHexHeader(), common + "[hex ]");
    EXPECT_EQ(s.toDevice_HumanTextHeader(), common + "[text]");
    EXPECT_EQ(s.fromDevice_HumanHexHeader(), "");
    EXPECT_EQ(s.fromDevice_HumanTextHeader(), "");

    // A full row is the header of that direction followed by that direction's value.
    s.calculate_FullRows(TDataDirection::toDevice);
    s.calculate_FullRows(TDataDirection::fromDevice);
    EXPECT_EQ(s.full.hex_ToDeviceRow, common + "[hex ]01 30 ");
    EXPECT_EQ(s.full.text_ToDeviceRow, common + "[text]R\t");
    // The answer row is the bare value when its header is off.
    EXPECT_EQ(s.full.hex_FromDeviceRow, "01 31 ");
    EXPECT_EQ(s.full.text_FromDeviceRow, "0\t");
}

// Traced result: UID with its description gives "[UnicID = 7]", the repeat count and date time
// drop out, the command without its description is "[74]", and turning cText off removes "[text]"
// from the text header only.
TEST_F(SnifferHeaders, ItemSwitchesShapeTheParts) {
    s.setCalc_Header_FromDevice(true);
    s.snifferUIDRec.addDescriptionToHeader = true;
    s.values.cRepeatIndex.addToHeader = false;
    s.values.cCommand.addDescriptionToHeader = false;
    s.values.cDateTime.addToHeader = false;
    s.values.cText.addToHeader = false;
    s.calculate_Headers(TDataDirection::fromDevice);
    EXPECT_EQ(s.fromDevice_HumanHexHeader(), "[UnicID = 7][74][Type = Answer ][hex ]");
    EXPECT_EQ(s.fromDevice_HumanTextHeader(), "[UnicID = 7][74][Type = Answer ]");

    // Switching the header off empties what was composed before.
    s.setCalc_Header_FromDevice(false);
    s.calculate_Headers(TDataDirection::fromDevice);
    EXPECT_EQ(s.fromDevice_HumanHexHeader(), "");
}

// calc_FullRows is still off in this fixture, so calculate_FullRows clears stale rows instead of
// leaving them in place.
TEST_F(SnifferHeaders, FullRowsOffEmptiesTheRows) {
    s.full.hex_ToDeviceRow = "old";
    s.full.text_ToDeviceRow = "old";
    s.calculate_FullRows(TDataDirection::toDevice);
    EXPECT_EQ(s.full.hex_ToDeviceRow, "");
    EXPECT_EQ(s.full.text_ToDeviceRow, "");
}

// The name is trimmed, and ".txt" is added unless the name already contains ".txt", so
// "trace.txt.bak" is kept as is. A blank or empty name falls back to "connector_log.txt", and
// inner blanks survive: " my log " becomes "my log.txt".
TEST(SnifferSetters, LogFileNameRules) {
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {
        {"trace", "trace.txt"},         {"trace.txt.bak", "trace.txt.bak"},
        {"  trace.txt  ", "trace.txt"}, {"   ", "connector_log.txt"},
        {"", "connector_log.txt"},      {" my log ", "my log.txt"},
    };
    TSniffer s;
    for (const auto& c : cases) {
        s.setLogFileName(c.given);
        // The streamed text names the failing case, because a single loop checks all six cases.
        EXPECT_EQ(s.logFileName(), c.expected) << "given \"" << c.given << "\"";
    }
}

// setLogFolder creates every missing level of the path and stores it with a trailing slash.
TEST(SnifferSetters, FoldersAreCreatedOrDropped) {
    ScratchFolder scratch;
    TSniffer s;
    s.setLogFolder(scratch.path() + "a/b/c");
    EXPECT_EQ(s.logFolder(), scratch.path() + "a/b/c/");
    EXPECT_TRUE(std::filesystem::is_directory(scratch.path() + "a/b/c"));

    // A folder below a plain file can never exist: the setter keeps nothing.
    std::ofstream(scratch.path() + "plain") << "x";
    s.setLogFolder(scratch.path() + "plain/logs/");
    EXPECT_EQ(s.logFolder(), "");
    // A blank log folder clears the stored folder, while a blank settings folder below leaves the
    // old value in place.
    s.setLogFolder("   ");
    EXPECT_EQ(s.logFolder(), "");

    s.setSettingsFolder(scratch.path() + "settings");
    EXPECT_EQ(s.settingsFolder(), scratch.path() + "settings/");
    s.setSettingsFolder("  ");  // blank: no change
    EXPECT_EQ(s.settingsFolder(), scratch.path() + "settings/");
    s.setSettingsFolder(scratch.path() + "plain/x");
    EXPECT_EQ(s.settingsFolder(), "");
}

// setSaveToFile_isOn checks the log folder at the moment it is called. If the folder is missing,
// the flag stays off and the header and row switches are left as they were.
TEST(SnifferLog, SwitchingOnNeedsAnExistingFolder) {
    TSniffer s;
    s.initSniffer();
    s.setCalc_Header_FromDevice(false);
    s.setSaveToFile_isOn(true);  // no folder at all
    EXPECT_FALSE(s.saveToFile_isOn());
    EXPECT_FALSE(s.calc_Header_ToDevice());
    EXPECT_FALSE(s.calc_FullRows());

    ScratchFolder scratch;
    s.setLogFolder(scratch.path() + "gone");
    // The folder is accepted by the setter and then removed, so only the check made at switch-on
    // can catch it.
    std::filesystem::remove(scratch.path() + "gone");
    s.setSaveToFile_isOn(true);
    EXPECT_FALSE(s.saveToFile_isOn());
    EXPECT_FALSE(s.calc_Header_FromDevice());

    // Success switches on both header directions and full rows, overriding the explicit false set
    // at the start of this test.
    s.setLogFolder(scratch.path());
    s.setSaveToFile_isOn(true);
    EXPECT_TRUE(s.saveToFile_isOn());
    EXPECT_TRUE(s.calc_Header_ToDevice());
    EXPECT_TRUE(s.calc_Header_FromDevice());
    EXPECT_TRUE(s.calc_FullRows());
}

// Splits text on newlines. Because getline stops at the end of the text, a final newline adds no
// empty last element.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// While logging is off, logThis does not even create the file.
TEST(SnifferLog, AppendsLinesOnlyWhileOn) {
    ScratchFolder scratch;
    TSniffer s;
    s.setLogFolder(scratch.path());
    s.setLogFileName("trace");
    const std::string file = scratch.path() + "trace.txt";

    s.logThis("before", false);
    EXPECT_FALSE(std::filesystem::exists(file));

    s.setSaveToFile_isOn(true);
    s.logThis("plain", false);
    s.logThis("stamped", true);
    const auto lines = linesOf(readWholeFile(file));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "plain");
    // dd.mm.yyyy hh:mm:ss:text
    EXPECT_EQ(lines[1].size(), std::string("dd.mm.yyyy hh:mm:ss:stamped").size());
    // Positions 2 and 5 hold the date dots and position 10 the blank. The 19-character timestamp
    // is followed directly by ':' and the text.
    EXPECT_EQ(lines[1].substr(2, 1) + lines[1].substr(5, 1), "..");
    EXPECT_EQ(lines[1].substr(10, 1), " ");
    EXPECT_EQ(lines[1].substr(19), ":stamped");

    // The folder vanishing later loses the line quietly.
    std::filesystem::remove_all(scratch.path());
    // Logging after the folder is gone neither recreates the file nor throws; the test only checks
    // that the file is still absent.
    s.logThis("lost", true);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Dots separate the date parts and colons separate hours, minutes, seconds and milliseconds,
// giving 23 characters.
TEST(SnifferLog, DateTimeValueCarriesMilliseconds) {
    const std::string t = sniffer_DateTimeText();
    ASSERT_EQ(t.size(), std::string("dd.mm.yyyy hh:mm:ss:zzz").size());
    for (std::size_t i : {2u, 5u}) EXPECT_EQ(t[i], '.');
    for (std::size_t i : {13u, 16u, 19u}) EXPECT_EQ(t[i], ':');
}

// initSniffer selects the INI format and the name SnifferSettings.ini, so file() points where
// saveToFile and loadFromFile work.
class SnifferSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        s.initSniffer();
        s.setSettingsFolder(scratch.path());
    }
    std::string file() const { return scratch.path() + "SnifferSettings.ini"; }
    ScratchFolder scratch;
    TSniffer s;
};

// The exact expected text pins the key order: four keys per item, plus the two direction values
// for cType, then the hexPacket colours and a separate DebugMode section. Values such as "hex "
// are written with their trailing blanks.
TEST_F(SnifferSettingsFile, WritesEveryKeyInOrder) {
    s.setLogFolder(scratch.path());
    s.setLogFileName("trace");
    ASSERT_TRUE(s.saveToFile());
    const std::string expected =
        "[HeaderSettings]\n"
        "unicID.addToHeader=1\nunicID.addDescriptionToHeader=0\n"
        "unicID.headerDescription=UnicID = \nunicID.cColor=38144\n"
        "cRepeatIndex.addToHeader=1\ncRepeatIndex.addDescriptionToHeader=1\n"
        "cRepeatIndex.headerDescription=Repeat count = \ncRepeatIndex.cColor=38144\n"
        "cCommand.addToHeader=1\ncCommand.addDescriptionToHeader=1\n"
        "cCommand.headerDescription=Command = \ncCommand.cColor=38144\n"
        "cDateTime.addToHeader=1\ncDateTime.addDescriptionToHeader=1\n"
        "cDateTime.headerDescription=Date time = \ncDateTime.cColor=38144\n"
        "cType.addToHeader=1\ncType.addDescriptionToHeader=1\n"
        "cType.headerDescription=Type = \ncType.fromDeviceValue=Answer \n"
        "cType.toDeviceValue=Request\ncType.cColor=38144\n"
        "cHEX.addToHeader=1\ncHEX.addDescriptionToHeader=1\n"
        "cHEX.headerDescription=hex \ncHEX.cColor=1572747\n"
        "cText.addToHeader=1\ncText.addDescriptionToHeader=1\n"
        "cText.headerDescription=text\ncText.cColor=38144\n"
        "hexPacket.header.color=16756834\nhexPacket.data.color=38144\n"
        "hexPacket.footer.color=16756834\nhexPacket.errorColor=987135\n"
        "hexPacket.reqwestColor=16756834\nhexPacket.answerColor=38144\n"
        "\n[DebugMode]\n"
        "saveToFileIsOn=0\nLogFileName=trace.txt\nLogFolder=" +
        scratch.path() + "\n";
    EXPECT_EQ(readWholeFile(file()), expected);
}

// Only cType.fromDeviceValue and cHEX.headerDescription keep their trailing blank through a round
// trip; any other value ending in a blank comes back trimmed.
TEST_F(SnifferSettingsFile, RoundTripKeepsTrailingBlanksAndValues) {
    s.values.cCommand.headerDescription = "Cmd: ";
    s.values.cDateTime.addToHeader = false;
    s.hexPacket.errorColor = 255;
    s.values.cHEX.cColor = 42;
    ASSERT_TRUE(s.saveToFile());

    TSniffer loaded;
    loaded.initSniffer();
    loaded.setSettingsFolder(scratch.path());
    ASSERT_TRUE(loaded.loadFromFile());
    EXPECT_EQ(loaded.values.cType.fromDeviceValue, "Answer ");
    EXPECT_EQ(loaded.values.cHEX.headerDescription, "hex ");
    // Other trailing blanks are lost to the profile reader, as they always were.
    EXPECT_EQ(loaded.values.cCommand.headerDescription, "Cmd:");
    EXPECT_FALSE(loaded.values.cDateTime.addToHeader);
    EXPECT_EQ(loaded.hexPacket.errorColor, 255);
    EXPECT_EQ(loaded.values.cHEX.cColor, 42);
    // Loading also refreshes myColors from the loaded colours, so a later setColorsFromMyColors
    // restores the loaded values.
    EXPECT_EQ(loaded.myColors.values_cHEXColor, 42);
    EXPECT_EQ(loaded.myColors.hexPacket_ErrorColor, 255);
}

// Blanks around the equals sign are trimmed, and the trailing blank of the hex description is put
// back. A colour that does not parse falls back to the loading default 38144.
TEST_F(SnifferSettingsFile, MissingKeysTakeLoadingDefaults) {
    std::ofstream(file()) << "[HeaderSettings]\n"
                             "cHEX.headerDescription = hex\n"
                             "cType.addToHeader=0\n"
                             "cCommand.cColor=not a number\n"
                             "[DebugMode]\nsaveToFileIsOn=1\n";
    // Set to false here so that the default applied for the missing key can be seen.
    s.snifferUIDRec.addDescriptionToHeader = false;
    ASSERT_TRUE(s.loadFromFile());
    EXPECT_EQ(s.values.cHEX.headerDescription, "hex ");
    EXPECT_FALSE(s.values.cType.addToHeader);
    EXPECT_EQ(s.values.cCommand.cColor, 38144);
    // Loading defaults differ from initSniffer for two values.
    EXPECT_EQ(s.values.cHEX.cColor, 38144);
    EXPECT_TRUE(s.snifferUIDRec.addDescriptionToHeader);
    // DebugMode is never read.
    EXPECT_FALSE(s.saveToFile_isOn());
}

// Saving over an existing file keeps the comment line and the foreign section where they are, and
// overwrites an existing key in place.
TEST_F(SnifferSettingsFile, KeepsForeignLinesAndUpdatesInPlace) {
    std::ofstream(file(), std::ios::binary)
        << "; kept\n[Other]\nx=1\n[HeaderSettings]\ncText.cColor=5\n";
    ASSERT_TRUE(s.saveToFile());
    const std::string text = readWholeFile(file());
    EXPECT_EQ(text.rfind("; kept\n[Other]\nx=1\n[HeaderSettings]\ncText.cColor=38144\n", 0), 0u)
        << text;
    // The old value must be gone, not just followed by a second copy of the key.
    EXPECT_EQ(text.find("cText.cColor=5"), std::string::npos);
}

// Only snif_INI has a settings file: for the other two formats both calls answer false and nothing
// is written.
TEST_F(SnifferSettingsFile, OnlyTheIniFormatHasAFile) {
    for (auto format : {TSnifferFileFormats::snif_TXT, TSnifferFileFormats::snif_CSV}) {
        s.setFileFormat(format);
        EXPECT_FALSE(s.saveToFile());
        EXPECT_FALSE(s.loadFromFile());
    }
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// A folder with the file's name makes the write fail, and saveToFile reports it by returning
// false.
TEST_F(SnifferSettingsFile, UnwritableFileAnswersFalse) {
    std::filesystem::create_directory(file());  // a folder where the file should be
    EXPECT_FALSE(s.saveToFile());
}

// The sniffer of a real transport, driven command by command by the exchange.
class SnifferOnTheWire : public ::testing::Test {
protected:
    // The connector must be pointed at the listener's port before opening; the sniffer it owns is
    // initialised so the UID starts at -1.
    SnifferOnTheWire() {
        connector.setPort(listener.port());
        sniffer().initSniffer();
    }
    // Sniffer returns a pointer owned by the connector, and this helper dereferences it without a
    // check.
    TSniffer& sniffer() { return *connector.Sniffer(); }
    // Lines of the log that carry all the given parts.
    std::vector<std::string> logLinesWith(std::initializer_list<std::string> parts) const {
        std::vector<std::string> found;
        for (const auto& line : linesOf(readWholeFile(scratch.path() + "wire.txt"))) {
            bool all = true;
            // A line is kept only if every part occurs in it; an empty list of parts would keep
            // every line.
            for (const auto& p : parts) all = all && line.find(p) != std::string::npos;
            if (all) found.push_back(line);
        }
        return found;
    }

    // Members are built in declaration order, so the listener exists before the constructor body
    // reads its port, and the rig, which holds the connector, is built after it.
    ScratchFolder scratch;
    test::LoopbackListener listener;
    TTCPIPConnector connector;
    test::TransportRig rig{connector, TCommunicationType::ct_TCPIP};
};

// With a repeat count of 2 the rejected first attempt is sent again. Each attempt logs one text
// row and one hex row for the request, text first, and only the second attempt gets an answer row
// pair.
TEST_F(SnifferOnTheWire, ARetriedRequestLogsRowsForEachAttempt) {
    // The register rejects the first request and answers the repeated one.
    int seen = 0;
    test::FrameResponder registerSide(listener, [&seen](const test::RequestFrame& r) {
        // The counter makes only the first frame get kNak, and every later frame gets an echo
        // answer.
        return ++seen == 1 ? test::ResponderReply{{frame::kNak}, false} : test::echoAnswer(r);
    });
    sniffer().setActive(true);
    sniffer().setLogFolder(scratch.path());
    sniffer().setLogFileName("wire");
    sniffer().setSaveToFile_isOn(true);
    rig.exchange.setRepeatCount(2);
    ASSERT_EQ(connector.openConnection(), 0);
    ASSERT_TRUE(rig.run(107, "R\t1\t"));

    const std::string request = "01 30 30 32 3E 20 30 30 36 3B 52 09 31 09 05 ";
    // The same request bytes are expected in the hex rows of both attempts.
    for (const std::string attempt : {"1", "2"}) {
        const auto rows = logLinesWith({"[Repeat count = " + attempt + "]", "[Type = Request]"});
        ASSERT_EQ(rows.size(), 2u) << "attempt " << attempt;
        EXPECT_NE(rows[0].find("[0][Repeat count = " + attempt + "][Command = 107]"),
                  std::string::npos)
            << rows[0];
        EXPECT_NE(rows[0].find("[text]R\t1\t"), std::string::npos) << rows[0];
        // The hex row shows the bytes the connector wrote.
        EXPECT_NE(rows[1].find("[hex ]" + request), std::string::npos) << rows[1];
    }
    const auto answers = logLinesWith({"[Repeat count = 2]", "[Type = Answer ]"});
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_NE(answers[0].find("[text]0\tR\t1\t"), std::string::npos) << answers[0];
    EXPECT_NE(answers[1].find("[hex ]01 30 30 33 "), std::string::npos) << answers[1];
    EXPECT_EQ(sniffer().snifferUIDRec.Value, 0);  // one command, two attempts
}

// While inactive, the sniffer neither counts commands nor captures bytes in either direction.
TEST_F(SnifferOnTheWire, AnInactiveSnifferKeepsItsCounterAndRecordsNoBytes) {
    test::FrameResponder registerSide(listener, test::echoAnswer);
    ASSERT_EQ(connector.openConnection(), 0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(rig.run(74, ""));
    EXPECT_EQ(sniffer().snifferUIDRec.Value, -1);
    EXPECT_EQ(sniffer().values.cHEX.toDeviceValue, "");
    EXPECT_EQ(sniffer().values.cHEX.fromDeviceValue, "");

    sniffer().setActive(true);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(rig.run(74, ""));
    // Two commands after activation move the UID from -1 through 0 to 1.
    EXPECT_EQ(sniffer().snifferUIDRec.Value, 1);
    // Command 74 with SEQ 0x24 (the fifth request): checksum 0x01C3.
    EXPECT_EQ(sniffer().values.cHEX.toDeviceValue,
              "01 30 30 32 3A 24 30 30 34 3A 05 30 31 3C 33 03 ");
}

}  // namespace
}  // namespace tessel
