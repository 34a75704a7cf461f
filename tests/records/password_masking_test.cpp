// Passwords, PINs and keys on the wire never reach the traffic recorder's
// views, the communication events (the trace), the sniffer's log file, the
// console's log or a message: each of their bytes shows as "*" or "**", so
// the byte count stays.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "link/commands.h"
#include "records/article_command.h"
#include "records/console_command.h"
#include "records/fiscalization.h"
#include "records/operator_command.h"
#include "records/operator_transfer.h"
#include "records/param_table.h"
#include "records/test_receipt.h"
#include "sim_device_test.h"

namespace tessel {
namespace {

// One traced frame: the command number as text, the bytes as space-separated hex, and the decoded
// text.
struct Frame {
    std::string command;
    std::string data;  // hex
    std::string text;
};

class PasswordMaskingTest : public SimDeviceTest {
protected:
    void SetUp() override {
        SimDeviceTest::SetUp();
        // With the base setup already failed, the device is not there to configure.
        if (HasFatalFailure()) return;
        TSniffer& sniffer = *module.fDevice.TCPIP().Sniffer();
        sniffer.initSniffer();
        sniffer.setLogFolder(root.string());
        sniffer.setLogFileName("traffic.txt");
        // The sniffer writes full rows to traffic.txt in the test folder, so log() can search
        // every recorded byte.
        sniffer.setCalc_FullRows(true);
        sniffer.setSaveToFile_isOn(true);
        sniffer.setActive(true);
        // The returned lambda keeps a reference to a member vector, which lives as long as the
        // fixture that the device calls back into.
        const auto record = [this](std::vector<Frame>& frames) {
            return
                [&frames](TFiscalDevice&, bool, std::int64_t, const std::string&,
                          const std::string&, const std::string& data, const std::string&,
                          const std::string& text, const std::string&, const std::string& command) {
                    frames.push_back({command, data, text});
                };
        };
        module.fDevice.OnSendCommand = record(requests);
        module.fDevice.OnReceiveAnswer = record(answers);
    }
    std::string log() const {
        // The whole file is read in binary so that tabs and any bytes come back unchanged.
        std::ifstream in(root / "traffic.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<Frame> requests;
    std::vector<Frame> answers;
};

TEST_F(PasswordMaskingTest, PasswordsShowAsMasksOfTheirLength) {
    // Command 101 carries both passwords; reading "OperPasw" brings one back.
    ASSERT_TRUE(
        runCommand(module.fDevice, cmd::kOperatorPassword, operatorPasswordText(9, "9", "73519"))
            .succeeded());
    const CommandOutcome read = runCommand(module.fDevice, cmd::kParameter, {"OperPasw", 8, ""});
    ASSERT_TRUE(read.succeeded());
    EXPECT_EQ(read.fields.at(1), "73519") << "the caller still gets the password";
    const CommandOutcome name = runCommand(module.fDevice, cmd::kParameter, {"OperName", 8, ""});
    ASSERT_TRUE(name.succeeded());

    // Three requests and three answers: the password command, the OperPasw read and the OperName
    // read.
    ASSERT_EQ(requests.size(), 3u);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(requests[0].command, "101");
    // Both passwords are masked by length: the one-character "9" as "*" and the five-digit one as
    // "*****". In hex, each masked byte is "**" while the tabs stay 09.
    EXPECT_EQ(requests[0].text, "9\t*\t*****\t");
    EXPECT_EQ(requests[0].data, "39 09 ** 09 ** ** ** ** ** 09 ");
    EXPECT_EQ(requests[1].text, "OperPasw\t8\t\t") << "a read names no password";
    EXPECT_NE(answers[1].text.find("\t*****"), std::string::npos) << answers[1].text;
    EXPECT_EQ(answers[1].text.find("73519"), std::string::npos);
    EXPECT_NE(answers[1].data.find("09 ** ** ** ** ** "), std::string::npos) << answers[1].data;
    // Other parameters pass unmasked.
    EXPECT_NE(answers[2].text.find("Operator 9"), std::string::npos) << answers[2].text;

    const std::string file = log();
    ASSERT_FALSE(file.empty());
    // "\t9\t" would be the one-character password standing in its own field.
    for (const char* secret : {"73519", "37 33 35 31 39", "\t9\t"})
        EXPECT_EQ(file.find(secret), std::string::npos) << secret << " in\n" << file;
    EXPECT_NE(file.find("** ** ** ** **"), std::string::npos) << file;
    EXPECT_NE(file.find("Operator 9"), std::string::npos);
}

// Every builder of a command that carries a secret, both directions, with one
// known secret; then every output is searched for it, as text and as hex.
TEST_F(PasswordMaskingTest, NoOutputHoldsASecretOfAnyCommand) {
    // The secret also appears in the trace's hex form, so a masked text with an unmasked data
    // field is still caught.
    const std::string secret = "97531";
    const std::string secretHex = "39 37 35 33 31";
    std::vector<std::string> messages;
    // Every outcome message is kept for the final search, whether or not the command succeeded.
    const auto run = [&](std::uint16_t command, const ParamText& text) {
        const CommandOutcome outcome = runCommand(module.fDevice, command, text);
        messages.push_back(outcome.message);
        return outcome;
    };
    ASSERT_TRUE(run(cmd::kOperatorPassword, operatorPasswordText(9, "9", secret)).succeeded());
    run(cmd::kParameter, {"OperPasw", 8, ""});
    for (const char* id : {"WLAN_AP_Password[0]", "APN_Pass[1]", "BthPinCode"}) {
        const TParamDescription* p = findParam(id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_TRUE(run(cmd::kParameter, paramWriteText(*p, secret)).succeeded()) << id;
        const CommandOutcome read = run(cmd::kParameter, paramReadText(*p));
        // Masking applies only to what is traced or logged; the caller's field still holds the
        // value.
        EXPECT_EQ(read.fields.at(1), secret) << id << ": the caller still gets the value";
    }
    Article article;
    // The article is programmed before the test sale and reclamation, which carry the secret as
    // the operator password.
    article.PLU = 1;
    article.Price = 1;
    ASSERT_TRUE(run(cmd::kArticles, articleProgramText(article)).succeeded());
    TTestReceipt receipt;
    receipt.operatorNumber = "9";
    receipt.operatorPassword = secret;
    messages.push_back(testSale(module.fDevice, receipt).outcome.message);
    messages.push_back(testReclamation(module.fDevice, receipt).outcome.message);
    messages.push_back(fiscalize(module.fDevice, "AB1234", secret).message);
    // The console name is typed in lower case and still masked, and [TAB] stands for a tab in the
    // logged text.
    const std::string typed = "bthpincode[TAB][TAB]" + secret + "[TAB]";
    const CommandOutcome console = runConsoleCommand(module.fDevice, cmd::kParameter, typed, false);
    const ConsoleLogTexts logged = consoleLogTexts(cmd::kParameter, typed, false, console);
    EXPECT_EQ(logged.request, "bthpincode\t\t*****\t");
    const ConsoleLogTexts read = consoleLogTexts(
        cmd::kParameter, "BthPinCode[TAB][TAB][TAB]", false,
        runConsoleCommand(module.fDevice, cmd::kParameter, "BthPinCode[TAB][TAB][TAB]", false));
    EXPECT_NE(read.answer.find("*****"), std::string::npos) << read.answer;

    // Each of these commands must appear in the trace at least once; otherwise the search below
    // would pass for it without having seen it.
    const std::vector<std::uint16_t> sent{101, 255, 48, 43, 72};
    for (const std::uint16_t command : sent)
        EXPECT_TRUE(
            std::any_of(requests.begin(), requests.end(),
                        [&](const Frame& f) { return f.command == std::to_string(command); }))
            << "command " << command << " was not traced";
    // The search covers messages, both console logs, the sniffer file, and every frame's text and
    // hex.
    std::vector<std::string> texts = messages;
    texts.insert(texts.end(), {logged.request, logged.answer, read.request, read.answer, log()});
    for (const auto* frames : {&requests, &answers})
        for (const Frame& f : *frames) texts.insert(texts.end(), {f.text, f.data});
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
        EXPECT_EQ(text.find(secretHex), std::string::npos) << text;
    }
}

// A secret the register could not take is refused without repeating any of it.
TEST(SecretRefusalTest, RefusalsNameNoCharacterOfASecret) {
    // "character 5" counts characters, not UTF-8 bytes: Ł is the fifth character, though it starts
    // at the sixth byte because Ж takes two.
    const std::string secret = "97Ж5Ł31";
    std::vector<std::string> messages{
        *fiscalizationRefusal("AB1234", secret),
        fieldTextRefusalText(*operatorPasswordText(1, "1", secret).refusal()),
        fieldTextRefusalText(*paramWriteText(*findParam("WLAN_AP_Password[2]"), secret).refusal())};
    for (const std::string& message : messages) {
        EXPECT_NE(message.find("character 5"), std::string::npos) << message;
        EXPECT_EQ(message.find("Ł"), std::string::npos) << message;
    }
    // Other fields still name what they refuse.
    EXPECT_NE(fieldTextRefusalText(*FieldText::plain("Name", secret).refusal()).find("Ł"),
              std::string::npos);
}

}  // namespace
}  // namespace tessel
