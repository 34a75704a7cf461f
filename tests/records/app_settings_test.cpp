/*
 * Checks how AppSettings is read from and written to an INI file, in memory and on disk.
 * readAppSettings fills a given AppSettings from a parsed IniFile and returns references to the
 * keys whose values it could not use. writeAppSettings puts every key into an IniFile and keeps
 * its unrelated content. settings_Load_FromFile and settings_Save_ToFile do the same through a
 * file in a folder. Reads start from unusual(), so a test can tell a default that was applied from
 * a value left in place.
 */
#include "records/app_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>

#include "support/test_environment.h"

namespace tessel {
namespace {

// Values that differ from every default, to see what a read replaces.
AppSettings unusual() {
    AppSettings s;
    s.protocolType = TPacketFormat::protocol_Type2;
    s.codePage = 1250;
    s.sendDelimiter = ";";
    s.recieveDelimiter = "|";
    s.errorStyle = TErrorStyle::pfStyle;
    s.uploadCommand = 1;
    s.downloadCommand = 2;
    s.communicationType = TCommunicationType::ct_TCPIP;
    s.comPort = 9;
    s.comPortName = "/dev/ttyS8";  // port 9 of the COM numbering
    s.baudRate = 9600;
    s.port = 4000;
    s.ipAddress = "10.1.1.1";
    s.defaultLoadFolder = "/in";
    s.defaultSaveFolder = "/out";
    s.activeSniffer = false;
    s.activeProgress = false;
    s.activeProcessMessages = false;
    s.progressStep = 5;
    return s;
}

// start is taken by value, so each call reads into its own copy. The result is what the read made
// of it.
AppSettings readFrom(std::string_view text, AppSettings start = unusual()) {
    readAppSettings(IniFile::parse(text), start);
    return start;
}

TEST(AppSettings, MissingKeysGiveTheirDefaults) {
    // An empty file and a file with only other sections both reset every field to its default, so
    // a missing key never keeps an old value.
    EXPECT_EQ(readFrom(""), AppSettings{});
    EXPECT_EQ(readFrom("[Other]\nPort=1\n"), AppSettings{});
}

// Each case reads one key into unusual() and checks one field. Unusable values give the default,
// as CodePage=866, 12x and the oversized number show. Spaces around numbers and addresses are
// trimmed, yet a single-space delimiter is kept, and an empty SendDelimiter or [TAB] gives a tab.
// Names such as tcpip and PFSTYLE match regardless of case, and COM 007 reads as 7.
TEST(AppSettings, ReadRules) {
    using Check = std::function<bool(const AppSettings&)>;
    struct Case {
        const char* text;
        Check check;
    };
    const Case cases[] = {
        {"[DeviceDepended]\nProtocolType=1",
         [](auto& s) { return s.protocolType == TPacketFormat::protocol_Type1; }},
        {"[DeviceDepended]\nProtocolType=2",
         [](auto& s) { return s.protocolType == TPacketFormat::protocol_Type2; }},
        {"[DeviceDepended]\nProtocolType=0",
         [](auto& s) { return s.protocolType == TPacketFormat::protocol_Type2; }},
        {"[DeviceDepended]\nProtocolType=two",
         [](auto& s) { return s.protocolType == TPacketFormat::protocol_Type2; }},
        {"[DeviceDepended]\nCodePage=1250", [](auto& s) { return s.codePage == 1250; }},
        {"[DeviceDepended]\nCodePage=866", [](auto& s) { return s.codePage == 1251; }},
        {"[DeviceDepended]\nCodePage= 1252 ", [](auto& s) { return s.codePage == 1252; }},
        {"[DeviceDepended]\nCodePage=12x", [](auto& s) { return s.codePage == 1251; }},
        {"[DeviceDepended]\nCodePage=99999999999", [](auto& s) { return s.codePage == 1251; }},
        {"[DeviceDepended]\nSendDelimiter=[TAB]", [](auto& s) { return s.sendDelimiter == "\t"; }},
        {"[DeviceDepended]\nSendDelimiter=", [](auto& s) { return s.sendDelimiter == "\t"; }},
        {"[DeviceDepended]\nSendDelimiter= ", [](auto& s) { return s.sendDelimiter == " "; }},
        {"[DeviceDepended]\nRecieveDelimiter=;", [](auto& s) { return s.recieveDelimiter == ";"; }},
        {"[DeviceDepended]\nErrorStyle=PFSTYLE",
         [](auto& s) { return s.errorStyle == TErrorStyle::pfStyle; }},
        {"[DeviceDepended]\nErrorStyle=pf",
         [](auto& s) { return s.errorStyle == TErrorStyle::errorCode; }},
        {"[Program]\nCommunicationType=tcpip",
         [](auto& s) { return s.communicationType == TCommunicationType::ct_TCPIP; }},
        {"[Program]\nCommunicationType=USB",
         [](auto& s) { return s.communicationType == TCommunicationType::ct_RS232; }},
        {"[Program]\nCOMPort=COM 3",
         [](auto& s) { return s.comPort == 3 && s.comPortName.empty(); }},
        {"[Program]\nCOMPort=COM 007", [](auto& s) { return s.comPort == 7; }},
        {"[Program]\nCOMPort=/dev/ttyUSB0",
         [](auto& s) { return s.comPortName == "/dev/ttyUSB0"; }},
        {"[Program]\nBaudRate=fast", [](auto& s) { return s.baudRate == 115200; }},
        {"[Program]\nIPAddress= 192.168.1.50 ",
         [](auto& s) { return s.ipAddress == "192.168.1.50"; }},
        {"[Program]\nEventsSettings.ActiveSniffer=0", [](auto& s) { return !s.activeSniffer; }},
        {"[Program]\nEventsSettings.ActivePorgress=yes", [](auto& s) { return s.activeProgress; }},
        {"[Program]\nEventsSettings.PorgressStep=25", [](auto& s) { return s.progressStep == 25; }},
    };
    // The case text is printed on failure, to show which key broke.
    for (const auto& c : cases) EXPECT_TRUE(c.check(readFrom(c.text))) << c.text;
}

// A file without the key must not switch a type 2 register to type 1: every
// open would then fail and the file, saved only after a good open, would
// never be repaired.
TEST(AppSettings, WithoutProtocolTypeTheModelsProtocolStays) {
    // Even a start of type 1 ends at type 2 when the key is missing, because a missing key takes
    // the default, which is type 2. Only an explicit ProtocolType=1 selects type 1.
    AppSettings typeOne;
    typeOne.protocolType = TPacketFormat::protocol_Type1;
    EXPECT_EQ(readFrom("[Program]\nCOMPort=COM 2\n", typeOne).protocolType,
              TPacketFormat::protocol_Type2);
    EXPECT_EQ(AppSettings{}.protocolType, TPacketFormat::protocol_Type2);
    EXPECT_EQ(readFrom("[DeviceDepended]\nProtocolType=1\n").protocolType,
              TPacketFormat::protocol_Type1);
}

// The first case lists values that produce no entry. The others list the reported keys in the
// order they appear in the file. Blank COMPort and IPAddress values, BaudRate 0 and a negative
// port are reported.
TEST(AppSettings, ReadingNamesTheKeysItCouldNotUse) {
    struct Case {
        const char* text;
        std::vector<std::string_view> keys;
    };
    const Case cases[] = {
        {"[DeviceDepended]\nProtocolType=7\nCodePage=1250\nErrorStyle=PFSTYLE\n"
         "[Program]\nCommunicationType=tcpip\nCOMPort=/dev/ttyUSB0\nPort=1\n",
         {}},
        {"[DeviceDepended]\nProtocolType=two\nCodePage=866\n", {"ProtocolType", "CodePage"}},
        {"[DeviceDepended]\nErrorStyle=pf\n[Program]\nCommunicationType=USB\n",
         {"ErrorStyle", "CommunicationType"}},
        {"[Program]\nCOMPort=COM x\nBaudRate=0\nPort=-4\nIPAddress= \n",
         {"COMPort", "BaudRate", "Port", "IPAddress"}},
        {"[Program]\nCOMPort= \nEventsSettings.PorgressStep=many\n",
         {"COMPort", "EventsSettings.PorgressStep"}},
        // The reading ends at a port above 65535, with the port named.
        {"[Program]\nPort=99999\nIPAddress=\n", {"Port"}},
    };
    for (const auto& c : cases) {
        // A fresh AppSettings for each case, since only the returned keys are checked.
        AppSettings s;
        std::vector<std::string_view> keys;
        for (const IniKeyRef& ref : readAppSettings(IniFile::parse(c.text), s))
            keys.push_back(ref.key);
        EXPECT_EQ(keys, c.keys) << c.text;
    }
}

TEST(AppSettings, AnUnreadableValueSpoilsOnlyItsOwnKey) {
    // The CR LF line ends are handled. A BaudRate value that forms no number resets only baudRate,
    // and the keys after it are still read.
    const AppSettings s = readFrom(
        "[Program]\r\nCommunicationType=TCPIP\r\nBaudRate=\xff\xfe\r\nPort=4001\r\n"
        "IPAddress=10.0.0.9\r\n");
    EXPECT_EQ(s.baudRate, 115200);
    EXPECT_EQ(s.communicationType, TCommunicationType::ct_TCPIP);
    EXPECT_EQ(s.port, 4001);
    EXPECT_EQ(s.ipAddress, "10.0.0.9");
}

// Unlike other bad values, a port above 65535 stops the read. Keys before it are applied, while
// the port and every key after it keep their starting values. 65535 itself is accepted.
TEST(AppSettings, APortAbove65535EndsTheReadingThere) {
    const AppSettings start = unusual();
    const AppSettings s = readFrom(
        "[Program]\nCommunicationType=RS232\nPort=65536\nIPAddress=10.0.0.9\n"
        "defaultLoadFolder=/x\n",
        start);
    EXPECT_EQ(s.communicationType, TCommunicationType::ct_RS232) << "keys before it are read";
    EXPECT_EQ(s.port, start.port);
    EXPECT_EQ(s.ipAddress, start.ipAddress);
    EXPECT_EQ(s.defaultLoadFolder, start.defaultLoadFolder);
    EXPECT_EQ(s.progressStep, start.progressStep);
    EXPECT_EQ(readFrom("[Program]\nPort=65535\n").port, 65535);
}

// Compares the whole text. [DeviceDepended] comes before [Program], keys follow a fixed order, a
// blank line separates the sections, booleans are written as 1, a tab delimiter as [TAB] and a
// numbered port as COM n.
TEST(AppSettings, WritesEveryKeyInTableOrder) {
    AppSettings s;
    s.protocolType = TPacketFormat::protocol_Type2;
    s.comPort = 3;
    IniFile ini;
    writeAppSettings(s, ini);
    EXPECT_EQ(ini.text(),
              "[DeviceDepended]\nProtocolType=2\nCodePage=1251\nSendDelimiter=,\n"
              "RecieveDelimiter=[TAB]\nErrorStyle=errorCode\nUploadCommand=202\n"
              "DownloadCommand=121\n\n[Program]\nCommunicationType=RS232\nCOMPort=COM 3\n"
              "BaudRate=115200\nPort=3999\nIPAddress=192.168.0.1\ndefaultLoadFolder=./NewLogo\n"
              "defaultSaveFolder=./DeviceLogo\nEventsSettings.ActiveSniffer=1\n"
              "EventsSettings.ActivePorgress=1\nEventsSettings.ActiveProcessMessages=1\n"
              "EventsSettings.PorgressStep=100\n");
}

// Writing into a file that was read must keep the keys and sections it does not own, put
// [DeviceDepended] first and keep CR LF endings. The result must read back to the values written.
TEST(AppSettings, RewritingAWindowsFileKeepsItsOtherContentAndRoundTrips) {
    IniFile ini = IniFile::parse(
        "[Program]\r\nCOMPort=COM 3\r\nOwnerNote=shop 2\r\nPort=3999\r\n\r\n"
        "[LogoLoader]\r\nLast=a.bmp\r\n");
    AppSettings read;
    readAppSettings(ini, read);
    EXPECT_EQ(read.comPort, 3);

    const AppSettings written = unusual();
    writeAppSettings(written, ini);
    const std::string text = ini.text();
    EXPECT_NE(text.find("OwnerNote=shop 2\r\n"), std::string::npos);
    EXPECT_NE(text.find("[LogoLoader]\r\nLast=a.bmp\r\n"), std::string::npos);
    EXPECT_EQ(text.find("[DeviceDepended]"), 0u) << "placed before [Program]";
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "the file keeps CR LF";
    EXPECT_EQ(readFrom(text, AppSettings{}), written);

    // With no port name, the numbered port is written in COM n form, replacing the name written
    // before.
    AppSettings numbered = written;
    numbered.comPortName.clear();
    numbered.comPort = 12;
    writeAppSettings(numbered, ini);
    EXPECT_EQ(ini.value("Program", "COMPort"), "COM 12");
}

class AppSettingsFile : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(root); }
    // The folder name includes the process id, so separate test processes do not share it.
    // TearDown removes the folder.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("tessel_settings_" + std::to_string(test::processId()));
};

TEST_F(AppSettingsFile, SaveCreatesTheFolderAndLoadReadsItBack) {
    const auto folder = root / "Settings";
    AppSettings loaded = unusual();
    // A load without a file fails and leaves the values as they were, unlike the read of an empty
    // text, which resets them.
    EXPECT_FALSE(settings_Load_FromFile(folder, loaded)) << "no file yet";
    EXPECT_EQ(loaded, unusual());

    // Saving creates the missing Settings folder.
    ASSERT_TRUE(settings_Save_ToFile(folder, unusual()));
    AppSettings back;
    ASSERT_TRUE(settings_Load_FromFile(folder, back));
    EXPECT_EQ(back, unusual());
}

TEST_F(AppSettingsFile, AFileThatCannotBeReadIsNotReplaced) {
    const auto folder = root / "Settings";
    // A directory where the settings file belongs makes both load and save fail, and save must
    // leave that directory in place.
    std::filesystem::create_directories(folder / kSettingsFileName);  // a folder, not a file
    AppSettings s;
    EXPECT_FALSE(settings_Load_FromFile(folder, s));
    EXPECT_FALSE(settings_Save_ToFile(folder, s));
    EXPECT_TRUE(std::filesystem::is_directory(folder / kSettingsFileName));
}

}  // namespace
}  // namespace tessel
