/*
 * Tests the logo upload against a simulated register that records every request. In the Base64
 * path, texts START, pieces of 54 bytes, STOPP and UPDATE go out; the tests cover the register's
 * running checksum, stopping through an observer, progress polling, both answer error styles, the
 * settings file's delimiter and protocol type, and the sniffer's state before and after. A second
 * fixture speaks the older protocol type 1 over loopback to a scripted register, where the picture
 * goes instead as 96 raster rows with command kLogoRows. The helpers build a file that starts with
 * "BM", sum bytes for the checksum, and supply an observer that stops at a chosen poll.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "errors/error_codes.h"
#include "link/commands.h"
#include "link/sniffer.h"
#include "recording_register.h"
#include "records/logo_bmp.h"
#include "records/logo_upload.h"
#include "records/long_operation.h"
#include "util/base64.h"
#include "util/ini_file.h"

namespace tessel {
namespace {

// A bitmap-looking file of `size` bytes: the register stores only what
// starts with "BM".
Bytes logoFile(std::size_t size) {
    Bytes file(size);
    // Bytes follow i * 7 + 1, truncated to 8 bits, so the pieces differ and a piece out of place
    // would change the Base64.
    for (std::size_t i = 0; i < size; ++i) file[i] = static_cast<std::uint8_t>(i * 7 + 1);
    file[0] = 'B';
    file[1] = 'M';
    return file;
}

std::string hexOf(int value) {
    char text[16];
    // %X gives upper-case hex without leading zeros, the form the faked sum answer uses.
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

int sumOf(ByteView bytes) {
    // The sum is taken as an int, each byte adding 0..255, so it matches the decimal sums in the
    // alert text.
    return std::accumulate(bytes.begin(), bytes.end(), 0);
}

// Asks for a stop at the given poll.
class StopAt : public TOperationObserver {
public:
    explicit StopAt(int poll) : fPoll(poll) {}
    void progressStart(int maximum, int) override { this->maximum = maximum; }
    void progressStep() override { ++steps; }
    // Counts every poll and returns true only on poll number fPoll; polls start at 1, so StopAt(0)
    // never asks to stop.
    bool stopRequested() override { return ++polls == fPoll; }
    int maximum = 0, steps = 0, polls = 0;

private:
    int fPoll;
};

class LogoUploadTest : public RecordingRegisterTest {
protected:
    AppSettings settings() {
        AppSettings s;
        // TAB ends each text sent and splits each answer into the register's fields.
        s.sendDelimiter = "\t";
        return s;
    }
    TLogoUpload upload(ByteView file, const AppSettings& s,
                       TOperationObserver* observer = nullptr) {
        return load_FromFile(module.fDevice, file, s, observer);
    }
    Bytes storedLogo() { return simulated.snapshot().logo; }
};

TEST_F(LogoUploadTest, PiecesOfFiftyFourBytesThenStoppAndUpdate) {
    struct Case {
        std::size_t size;
        std::vector<std::size_t> pieceLengths;  // Base64 characters, TAB not counted
    };
    // A piece of 54 bytes is 72 Base64 characters: 108 bytes make two full pieces, 110 add a third
    // piece of 2 bytes padded to 4 characters, and 54 make one.
    const Case cases[] = {{108, {72, 72}}, {110, {72, 72, 4}}, {54, {72}}};
    for (const Case& c : cases) {
        // Counts the texts of earlier cases, so only this case's texts are checked.
        const std::size_t before = sent(cmd::kFileUpload).size();
        const Bytes file = logoFile(c.size);
        const TLogoUpload result = upload(file, settings());
        ASSERT_EQ(result.result, TLogoResult::Loaded) << c.size;
        const std::vector<std::string> all = sent(cmd::kFileUpload);
        const std::vector<std::string> texts(all.begin() + static_cast<std::ptrdiff_t>(before),
                                             all.end());
        // START, STOPP and UPDATE are the three texts beyond the pieces.
        ASSERT_EQ(texts.size(), c.pieceLengths.size() + 3) << c.size;
        EXPECT_EQ(texts.front(), "START\t");
        EXPECT_EQ(texts[texts.size() - 2], "STOPP\t");
        EXPECT_EQ(texts.back(), "UPDATE\t");
        std::string joined;
        for (std::size_t i = 0; i < c.pieceLengths.size(); ++i) {
            const std::string& piece = texts[i + 1];
            EXPECT_EQ(piece.size(), c.pieceLengths[i] + 1) << c.size << " piece " << i;
            EXPECT_EQ(piece.back(), '\t');
            joined += piece.substr(0, piece.size() - 1);
        }
        // 54 is a multiple of 3, so full pieces carry no padding and simply join into the Base64
        // of the whole file.
        EXPECT_EQ(joined, encodeBase64(file)) << c.size;
        EXPECT_EQ(storedLogo(), file);
        EXPECT_EQ(result.pieces, static_cast<int>(c.pieceLengths.size()));
        // Two bytes left over end in a single "=".
        const std::string& last = texts[texts.size() - 3];
        EXPECT_EQ(last.ends_with("=\t") && !last.ends_with("==\t"), c.size == 110) << last;
    }
}

TEST_F(LogoUploadTest, TheRegistersSumIsTheRunningSumOfEveryByteSent) {
    const Bytes file = logoFile(162);
    // second sums bytes 54..107 alone; firstTwo is the running sum of bytes 0..107, which the
    // upload expects after piece 2.
    const int second = sumOf(ByteView(file).subspan(54, 54));
    const int firstTwo = sumOf(ByteView(file).first(108));
    int pieces = 0;
    // A register that sums each piece on its own.
    answerInstead = [&](std::uint16_t command,
                        const std::string& text) -> std::optional<std::string> {
        // START and every other piece get the simulator's own answer; only piece 2 is faked.
        if (command != cmd::kFileUpload || text.starts_with("START")) return std::nullopt;
        // Answers with the success field followed by the second piece's own sum in hex, in place
        // of the running sum.
        if (++pieces == 2) return "0\t" + hexOf(second) + "\t";
        return std::nullopt;
    };
    const TLogoUpload result = upload(file, settings());
    EXPECT_EQ(result.result, TLogoResult::Failed);
    EXPECT_EQ(result.code, err::kGeneralError);
    // The alert gives the register's sum first and the running sum second.
    EXPECT_EQ(result.alerts,
              std::vector<std::string>{
                  "Incorrect check sum! Readed check sum: " + std::to_string(second) +
                  ". Calc check sum: " + std::to_string(firstTwo)});
    // START and two pieces only: after a mismatch no third piece, STOPP or UPDATE follows.
    EXPECT_EQ(sent(cmd::kFileUpload).size(), 3u) << "nothing after the bad piece";
    EXPECT_TRUE(storedLogo().empty());
}

TEST_F(LogoUploadTest, AStoppedUploadSaysSoAndLeavesTheLogo) {
    const Bytes old = logoFile(60);
    // The first upload stores a logo that the stopped upload must leave in place.
    ASSERT_EQ(upload(old, settings()).result, TLogoResult::Loaded);
    const std::size_t before = sent(cmd::kFileUpload).size();
    AppSettings s = settings();
    s.activeProgress = true;
    s.progressStep = 1;
    StopAt observer(2);
    // 270 bytes are five pieces; with step 1 the observer is polled after each piece, and it asks
    // to stop at the second poll.
    const TLogoUpload result = upload(logoFile(270), s, &observer);
    EXPECT_EQ(result.result, TLogoResult::Stopped);
    EXPECT_EQ(result.pieces, 2);
    // maximum is the number of pieces, 270 / 54 = 5.
    EXPECT_EQ(observer.maximum, 5);
    EXPECT_EQ(observer.steps, 2);
    const std::vector<std::string> all = sent(cmd::kFileUpload);
    // START, two pieces and STOPP make four texts; no UPDATE is sent, so the register keeps the
    // old logo.
    ASSERT_EQ(all.size() - before, 4u);
    EXPECT_EQ(all.back(), "STOPP\t");
    EXPECT_EQ(storedLogo(), old);
}

TEST_F(LogoUploadTest, ProgressGroupsPiecesByTheStepAndPollsBetweenGroups) {
    AppSettings s = settings();
    s.activeProgress = true;
    s.progressStep = 2;
    StopAt never(0);
    ASSERT_EQ(upload(logoFile(54 * 5), s, &never).result, TLogoResult::Loaded);
    // A step is reported for every piece, even though polls are grouped by progressStep.
    EXPECT_EQ(never.steps, 5);
    EXPECT_EQ(never.polls, 3);  // after pieces 2, 4 and the last
    // Without message processing the observer is never polled, so StopAt(1) can't stop the upload.
    s.activeProcessMessages = false;
    StopAt unseen(1);
    EXPECT_EQ(upload(logoFile(54 * 3), s, &unseen).result, TLogoResult::Loaded);
    EXPECT_EQ(unseen.polls, 0);
}

TEST_F(LogoUploadTest, AnswerChecksOfBothErrorStyles) {
    struct Case {
        TErrorStyle style;
        std::string startAnswer;
        TLogoResult result;
        std::vector<std::string> alerts;
    };
    // An empty start answer leaves the answer to the simulator; in errorCode style "x" fails
    // without alerts and a negative code adds two alerts; in pfStyle "F" followed by a number
    // gives a value alert, and by a non-number gives none.
    const std::vector<Case> cases = {
        {TErrorStyle::errorCode, "", TLogoResult::Loaded, {}},
        {TErrorStyle::errorCode, "x\t", TLogoResult::Failed, {}},
        {TErrorStyle::errorCode,
         "-111000\t",
         TLogoResult::Failed,
         {"Error message from the errors engine: ", "Error code from data: -111000"}},
        {TErrorStyle::pfStyle, "", TLogoResult::Loaded, {}},
        {TErrorStyle::pfStyle, "F\t-5\t", TLogoResult::Failed, {"Value from data: -5"}},
        {TErrorStyle::pfStyle, "F\tbusy\t", TLogoResult::Failed, {}},
    };
    for (const Case& c : cases) {
        module.fDevice.setErrorStyle(c.style);
        // pfStyle registers answer "P" where others answer 0.
        answerInstead = [&](std::uint16_t command,
                            const std::string& text) -> std::optional<std::string> {
            if (command != cmd::kFileUpload) return std::nullopt;
            if (text.starts_with("START") && !c.startAnswer.empty()) return c.startAnswer;
            // In errorCode style the simulator's answer is used unchanged.
            if (c.style == TErrorStyle::errorCode) return std::nullopt;
            const Bytes data(text.begin(), text.end());
            // The simulator runs the request, and the first field of its answer is replaced by
            // "P", keeping the rest from its first TAB.
            const sim::Execution run = simulated.execute(command, Bytes(data.begin(), data.end()));
            std::string answer(run.data.begin(), run.data.end());
            return "P" + answer.substr(answer.find('\t'));
        };
        const TLogoUpload result = upload(logoFile(100), settings());
        EXPECT_EQ(result.result, c.result) << c.startAnswer;
        ASSERT_EQ(result.alerts.size(), c.alerts.size())
            << c.startAnswer << (result.alerts.empty() ? "" : result.alerts[0]);
        for (std::size_t i = 0; i < c.alerts.size(); ++i)
            EXPECT_TRUE(result.alerts[i].starts_with(c.alerts[i])) << result.alerts[i];
        // Every failure must carry a non-zero code, and every success zero.
        EXPECT_EQ(result.code != 0, c.result == TLogoResult::Failed) << c.startAnswer;
    }
}

// The answers are cut at the send delimiter of the settings file: "[TAB]"
// reads the register's fields, a file without the key cuts at commas and
// fails at the first answer.
TEST_F(LogoUploadTest, TheSettingsFilesSendDelimiter) {
    struct Case {
        const char* file;
        TLogoResult result;
        std::size_t commands;
    };
    // With [TAB], 100 bytes give START, two pieces, STOPP and UPDATE, which is 5 commands; without
    // the key only START goes out before the failure.
    const Case cases[] = {
        {"[DeviceDepended]\nSendDelimiter=[TAB]\n", TLogoResult::Loaded, 5},
        {"[DeviceDepended]\nUploadCommand=202\n", TLogoResult::Failed, 1},
    };
    for (const Case& c : cases) {
        AppSettings s;
        readAppSettings(IniFile::parse(c.file), s);
        const std::size_t before = sent(cmd::kFileUpload).size();
        const TLogoUpload result = upload(logoFile(100), s);
        EXPECT_EQ(result.result, c.result) << c.file;
        EXPECT_EQ(sent(cmd::kFileUpload).size() - before, c.commands) << c.file;
    }
}

// ProtocolType 7 is no type the register knows: the newer frame stays, the
// upload is the Base64 one, and the file is written back with 2.
TEST_F(LogoUploadTest, ProtocolTypeSevenUploadsAsTypeTwo) {
    AppSettings s;
    // SendDelimiter=[TAB] lets the answers parse, so only the protocol type is under test.
    readAppSettings(IniFile::parse("[DeviceDepended]\nProtocolType=7\nSendDelimiter=[TAB]\n"), s);
    // The device accepts type 7 as a packet format.
    ASSERT_TRUE(module.fDevice.set_PacketFormat(s.protocolType));
    const Bytes file = logoFile(70);
    EXPECT_EQ(upload(file, s).result, TLogoResult::Loaded);
    EXPECT_EQ(storedLogo(), file);
    IniFile written;
    writeAppSettings(s, written);
    EXPECT_EQ(written.value("DeviceDepended", "ProtocolType"), "2");
}

TEST_F(LogoUploadTest, TheSnifferFollowsTheSettingsAndComesBack) {
    TSniffer& sniffer = *module.fDevice.TCPIP().Sniffer();
    int sends = 0;
    // OnSendCommand is called only while the sniffer records, so the count shows whether the
    // upload switched the sniffer on.
    module.fDevice.OnSendCommand = [&](auto&&...) { ++sends; };
    AppSettings s = settings();
    for (bool active : {true, false}) {
        sends = 0;
        s.activeSniffer = active;
        ASSERT_EQ(upload(logoFile(60), s).result, TLogoResult::Loaded);
        // 60 bytes make two pieces: START, two pieces, STOPP and UPDATE are 5 sends.
        EXPECT_EQ(sends, active ? 5 : 0);
        // Either way, the sniffer ends the upload inactive, as it was before.
        EXPECT_FALSE(sniffer.Active());
    }
    // A sniffer that is already active stays active when the settings don't ask for it, so the
    // upload restores the state it found.
    sniffer.setActive(true);
    s.activeSniffer = false;
    upload(logoFile(60), s);
    EXPECT_TRUE(sniffer.Active());
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

// The older frame variant takes the picture as raster rows with command 115.
class LogoRowsTest : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        // Each kLogoRows request is counted; the request numbered refuseRow gets a NAK, and any
        // other request gets "0\t". With refuseRow 0 no row is refused, because counting starts at
        // 1.
        wire.setScript([this](const test::ScriptedRegister::Request& r) {
            if (r.command == cmd::kLogoRows && ++rows == refuseRow)
                return test::ScriptedRegister::of(test::ScriptedRegister::Reply::Kind::Nak);
            return test::ScriptedRegister::answer("0\t");
        });
        ASSERT_TRUE(module.fDevice.set_PacketFormat(TPacketFormat::protocol_Type1));
        ConnectionSpec spec;
        spec.host = "127.0.0.1";
        spec.port = wire.port();
        spec.pauseMs = 0;  // the register here answers at once
        ASSERT_EQ(module.openConnection(spec), 0);
    }
    void TearDown() override {
        module.closeConnection();
        TempHomeTest::TearDown();
    }
    // The raster-row texts in the order they were sent; other commands are left out.
    std::vector<std::string> sentRows() const {
        std::vector<std::string> texts;
        for (const auto& request : wire.requests())
            if (request.command == cmd::kLogoRows)
                texts.emplace_back(request.data.begin(), request.data.end());
        return texts;
    }

    test::ScriptedRegister wire{TPacketFormat::protocol_Type1};
    DeviceModule module;
    int rows = 0;
    // The number of the raster-row request to refuse; 0 refuses none.
    int refuseRow = 0;
};

// A 16 × 2 picture still goes as 96 rows, each the row number, a comma and 144 hex digits; only
// the dot at (0, 0) sets a bit.
TEST_F(LogoRowsTest, NinetySixRowsOfTheDiffusedPicture) {
    TLogoPicture picture(16, 2);
    picture.set(0, 0, TLogoPicture::kBlack);
    const TLogoUpload upload =
        load_FromFile(module.fDevice, writeBmp1(picture), AppSettings{}, nullptr);
    EXPECT_EQ(upload.result, TLogoResult::Loaded);
    const std::vector<std::string> texts = sentRows();
    ASSERT_EQ(texts.size(), 96u);
    EXPECT_EQ(texts[0], "0," + std::string("80") + std::string(142, '0'));
    EXPECT_EQ(texts[95], "95," + std::string(144, '0'));
    // shown holds the picture as it was sent, so its dot at (0, 0) must be black.
    ASSERT_TRUE(upload.shown);
    EXPECT_EQ(upload.shown->at(0, 0), TLogoPicture::kBlack);
    const std::vector<std::uint16_t> commands = wire.commands();
    // No Base64 upload text goes out in this protocol.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), cmd::kFileUpload), 0);
}

TEST_F(LogoRowsTest, ARefusedRowEndsTheUpload) {
    // Row 4 is refused: four rows were sent, three count as pieces, and one alert explains the
    // failure.
    refuseRow = 4;
    const TLogoUpload upload =
        load_FromFile(module.fDevice, writeBmp1(TLogoPicture(8, 8)), AppSettings{}, nullptr);
    EXPECT_EQ(upload.result, TLogoResult::Failed);
    EXPECT_NE(upload.code, 0);
    EXPECT_EQ(upload.alerts.size(), 1u);
    EXPECT_EQ(sentRows().size(), 4u);
    EXPECT_EQ(upload.pieces, 3);
}

}  // namespace
}  // namespace tessel
