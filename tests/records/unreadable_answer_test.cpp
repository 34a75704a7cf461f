// Answers the tool does not expect, put in the simulated register's mouth
// over loopback TCP: every reading engine ends with a coded failure that
// names what it read and the text the register sent, and throws nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "errors/error_codes.h"
#include "link/commands.h"
#include "recording_register.h"
#include "records/article_transfer.h"
#include "records/backup_transfer.h"
#include "records/client_transfer.h"
#include "records/clock_transfer.h"
#include "records/journal_transfer.h"
#include "records/key_transfer.h"
#include "records/operator_transfer.h"
#include "records/param_transfer.h"
#include "records/test_receipt.h"

namespace tessel {
namespace {

// What an engine ended with: the command's outcome and, for a table, the
// record and the parameter it names.
struct Ended {
    CommandOutcome outcome;
    // Left empty, with failedNumber 0, by engines that name no parameter or record. The test then
    // skips those checks.
    std::string failedParameter;
    int failedNumber = 0;
};

using Engine = std::function<Ended(TFiscalDevice&)>;

// A parameter run names no record, so the number is always 0.
Ended ofRun(const TParamRun& run) {
    return {run.outcome, run.failedParameter, 0};
}

Ended ofTransfer(const RecordTransfer& t) {
    return {t.outcome, t.failedParameter, t.failedNumber};
}

// The steps are copied into the lambda, so each call reads the same page afresh into new values
// with a quiet observer.
Engine params(std::vector<TParamStep> steps) {
    return [steps](TFiscalDevice& device) {
        TParamValues values;
        TQuietObserver quiet;
        return ofRun(readParams(device, steps, values, quiet));
    };
}

// Reads every department key up to kMaxDepartmentKeys and drops each one it reads. Only how the
// engine ends counts here.
Ended keys(TFiscalDevice& device) {
    TQuietObserver quiet;
    return ofTransfer(readKeys(device, kMaxDepartmentKeys, quiet, [](DepartmentKey&&) {}));
}

// Reads PLUs 1 to 3 and drops them. The articles case answers PLU 2 oddly, so the run ends there.
Ended articles(TFiscalDevice& device) {
    TQuietObserver quiet;
    return ofTransfer(readArticleRange(device, 1, 3, quiet, [](Article&&) {}));
}

Ended clients(TFiscalDevice& device) {
    TQuietObserver quiet;
    return ofTransfer(readClientRange(device, 1, 3, quiet, [](ClientInfo&&) {}));
}

// When the answer is refused, the read must carry no time. The clock engine names no parameter of
// its own.
Ended clock(TFiscalDevice& device) {
    const TClockRead read = readClock(device);
    EXPECT_FALSE(read.time);
    return {read.outcome, {}, 0};
}

// A period search that fails on its answer must report no period found.
Ended journalPeriod(TFiscalDevice& device) {
    const TJournalPeriod p =
        findJournalPeriod(device, {2024, 7, 1, 0, 0, 0}, {2024, 7, 9, 0, 0, 0}, false);
    EXPECT_FALSE(p.found());
    return {p.outcome, {}, 0};
}

Ended testArticle(TFiscalDevice& device) {
    const TTestArticleRead read = readTestArticle(device, "1");
    EXPECT_FALSE(read.article);
    return {read.outcome, {}, 0};
}

// The backup engine reports where it stopped in failedRecord, which this passes on as the failed
// parameter.
Ended backup(TFiscalDevice& device) {
    TBackup taken;
    TQuietObserver quiet;
    const TBackupOutcome run = readRegisterBackup(device, taken, quiet);
    EXPECT_TRUE(run.failed);
    return {run.outcome, run.failedRecord, 0};
}

class UnreadableAnswerTest : public RecordingRegisterTest {};

TEST_F(UnreadableAnswerTest, EveryReadingEngineNamesTheParameterAndTheText) {
    struct Case {
        const char* engine;
        Engine run;
        std::uint16_t command;
        const char* request;  // the start of the parameter text answered oddly
        std::string answer;   // answer field 1 and on
        std::int32_t code;
        std::string parameter;  // what the fault names
        std::string text;       // what the register sent, as the fault keeps it
        std::string message;
        std::string failedParameter = {};  // the engine's own naming, when it has one
        int failedNumber = 0;
    };
    // Every integer fault ends its message with this suffix, including the above-limit and
    // below-limit ones. For "99999999999" and "-99999999999" only the code tells them apart from a
    // plain non-integer.
    const std::string notInteger = " is not a valid integer value";
    // An index in the request shows in the fault's naming: "ComPortDevice\t1\t" is named
    // "ComPortDevice[1]". The keys case names index 2 in the parameter but record 3 in
    // failedNumber. In the articles answer, the third field "x" is the one named "Stock group".
    const Case cases[] = {
        // The corrections page reads hundredths as a whole number.
        {"corrections", params(correctionsSteps()), cmd::kParameter, "KeyOTS_value\t", "",
         err::kOutputNotInteger, "KeyOTS_value", "", "''" + notInteger, "KeyOTS_value"},
        {"corrections", params(correctionsSteps()), cmd::kParameter, "KeyOTS_value\t", "2.50",
         err::kOutputNotInteger, "KeyOTS_value", "2.50", "'2.50'" + notInteger, "KeyOTS_value"},
        {"corrections", params(correctionsSteps()), cmd::kParameter, "KeyNDB_percentage\t", " 250",
         err::kOutputNotInteger, "KeyNDB_percentage", " 250", "' 250'" + notInteger,
         "KeyNDB_percentage"},
        {"corrections", params(correctionsSteps()), cmd::kParameter, "KeyNDB_value\t",
         "99999999999", err::kOutputAboveIntegerLimit, "KeyNDB_value", "99999999999",
         "'99999999999'" + notInteger, "KeyNDB_value"},
        {"corrections", params(correctionsSteps()), cmd::kParameter, "KeyOTS_percentage\t",
         "-99999999999", err::kOutputBelowIntegerLimit, "KeyOTS_percentage", "-99999999999",
         "'-99999999999'" + notInteger, "KeyOTS_percentage"},
        // The parameters page: list indexes and the summer-time minutes.
        {"params", params(paramsReadSteps(false)), cmd::kParameter, "PrnQuality\t", "x",
         err::kOutputNotInteger, "PrnQuality", "x", "'x'" + notInteger, "PrnQuality"},
        {"params", params(paramsReadSteps(false)), cmd::kParameter, "DaylightSavingMinutes\t", "",
         err::kOutputNotInteger, "DaylightSavingMinutes", "", "''" + notInteger,
         "DaylightSavingMinutes"},
        // The communication page, indexed parameters included.
        {"comms", params(commsReadSteps()), cmd::kParameter, "FpComBaudRate\t", "9600 ",
         err::kOutputNotInteger, "FpComBaudRate", "9600 ", "'9600 '" + notInteger},
        {"comms", params(commsReadSteps()), cmd::kParameter, "ComPortDevice\t1\t", "",
         err::kOutputNotInteger, "ComPortDevice[1]", "", "''" + notInteger},
        // The clock and the journal period.
        {"clock", clock, cmd::kReadDateTime, "", "29-02-23 00:00:00", err::kAnswerNotByProtocol,
         kClockAnswer, "29-02-23 00:00:00", "not a register date and time: \"29-02-23 00:00:00\""},
        {"clock", clock, cmd::kReadDateTime, "", "garbage", err::kAnswerNotByProtocol, kClockAnswer,
         "garbage", "not a register date and time: \"garbage\""},
        {"clock", clock, cmd::kReadDateTime, "", "", err::kAnswerNotByProtocol, kClockAnswer, "",
         "not a register date and time: \"\""},
        {"journal period", journalPeriod, cmd::kJournalPeriod, "",
         "02-07-24 10:00:00\t04-07-24 10:00:00\t7\t2.50", err::kOutputNotInteger,
         kPeriodLastDocument, "2.50", "'2.50'" + notInteger},
        // Tables: the record and the field.
        {"keys", keys, cmd::kParameter, "DPxx_PluCode\t2\t", "x", err::kOutputNotInteger,
         "DPxx_PluCode[2]", "x", "'x'" + notInteger, "DPxx_PluCode[2]", 3},
        {"articles", articles, cmd::kArticles, "R\t2\t",
         "2\tА\tx\t0\t1.00\t0.00\t0.000\t0.000\t0\t\t\t\t\tName", err::kAnswerNotByProtocol,
         "Stock group", "x", "Stock group \"x\": not a whole number", "Stock group", 2},
        {"clients", clients, cmd::kClients, "R\t1\t", "one\tName\t101\t201",
         err::kAnswerNotByProtocol, "Number", "one", "Number \"one\": not a whole number", "Number",
         1},
        {"test article", testArticle, cmd::kArticles, "R\t1\t", "1\tx\t1\t0\t1.00",
         err::kOutputNotInteger, kTestArticleTaxGroup, "x", "'x'" + notInteger},
        // A backup stops at the parameter and names it.
        {"backup", backup, cmd::kParameter, "KeyOTS_value\t", "2.50", err::kOutputNotInteger,
         "KeyOTS_value", "2.50", "'2.50'" + notInteger, "KeyOTS_value"},
    };
    // Clients 1 to 3 are put in the register before any case runs. The clients case then replaces
    // only the answer for record 1.
    simulated.update([](sim::RegisterState& s) {
        for (const int id : {1, 2, 3}) s.clients[id] = {"Kupac", "101", "201"};
    });
    for (const Case& c : cases) {
        // Several cases share an engine, so the trace names the answer as well as the engine.
        SCOPED_TRACE(std::string(c.engine) + ": \"" + c.answer + "\"");
        // rfind(c.request, 0) == 0 is a prefix test, so an empty request matches every call of
        // that command. Other commands and parameters go on to the simulated register.
        answerInstead = [&c](std::uint16_t command,
                             const std::string& parameters) -> std::optional<std::string> {
            if (command != c.command || parameters.rfind(c.request, 0) != 0) return std::nullopt;
            // Field 0 is fixed to "0", so the odd text begins at field 1.
            return "0\t" + c.answer;
        };
        Ended ended;
        // The engine must return a coded outcome. Any exception fails this case.
        ASSERT_NO_THROW(ended = c.run(module.fDevice));
        const CommandOutcome& o = ended.outcome;
        // The refused answer leaves no fields, and the outcome's code and message must equal those
        // kept in its unreadable record.
        EXPECT_FALSE(o.completed) << "no valid answer";
        EXPECT_FALSE(o.statusError);
        EXPECT_EQ(o.code, c.code);
        EXPECT_EQ(o.message, c.message);
        EXPECT_TRUE(o.fields.empty());
        ASSERT_TRUE(o.unreadable);
        EXPECT_EQ(o.unreadable->code, c.code);
        EXPECT_EQ(o.unreadable->parameter, c.parameter);
        EXPECT_EQ(o.unreadable->text, c.text);
        EXPECT_EQ(o.unreadable->message, c.message);
        // Cases without the engine's own naming leave these fields at their defaults and are not
        // checked.
        if (!c.failedParameter.empty()) {
            EXPECT_EQ(ended.failedParameter, c.failedParameter);
        }
        if (c.failedNumber != 0) {
            EXPECT_EQ(ended.failedNumber, c.failedNumber);
        }
    }
}

TEST_F(UnreadableAnswerTest, OddTextsThatAreStillValuesAreTakenAsTheyCome) {
    // A flag is set by "1" alone, a list of texts matches or selects nothing,
    // an edit takes any text: none of them is a failure.
    answerInstead = [](std::uint16_t command,
                       const std::string& parameters) -> std::optional<std::string> {
        // Only these five settings are answered with "garbage". Each is a flag, a list of texts or
        // an edit, and every other setting comes from the register.
        if (command != cmd::kParameter) return std::nullopt;
        for (const char* odd : {"SDC_Buyer_checks\t", "EcrNumberBarcode\t", "EcrLogNumber\t",
                                "OperName\t", "OperXreportMode\t"})
            if (parameters.rfind(odd, 0) == 0) return std::string("0\tgarbage");
        return std::nullopt;
    };
    TParamValues values;
    TQuietObserver quiet;
    const TParamRun run = readParams(module.fDevice, paramsReadSteps(false), values, quiet);
    // None of the five answers is a failure, so the whole page reads to the end.
    EXPECT_TRUE(run.completed()) << run.outcome.message;
    // Only "1" sets a flag, so "garbage" reads as unchecked.
    EXPECT_FALSE(values.at("SDC_Buyer_checks").checked);
    // "garbage" matches no entry of the list, which leaves the selection at -1.
    EXPECT_EQ(values.at("EcrNumberBarcode").index, -1);
    EXPECT_EQ(values.at("EcrLogNumber").text, "garbage");
    std::vector<Operator> operators;
    const RecordTransfer t =
        readOperators(module.fDevice, quiet, [&](Operator&& op) { operators.push_back(op); });
    EXPECT_TRUE(t.completed()) << t.outcome.message;
    // Every OperName request starts with the prefix, so each of the 30 operators reads "garbage"
    // as its name.
    ASSERT_EQ(operators.size(), 30u);
    EXPECT_EQ(operators[0].Name, "garbage");
    EXPECT_FALSE(operators[0].f_XreportMode);
}

TEST_F(UnreadableAnswerTest, AnAutomaticSummerTimeThatIsNoNumberIsOffWithoutAWord) {
    answerInstead = [](std::uint16_t command,
                       const std::string& parameters) -> std::optional<std::string> {
        if (command == cmd::kParameter && parameters.rfind("DaylightSavingMinutes\t", 0) == 0)
            return std::string("0\tsixty");
        return std::nullopt;
    };
    // "sixty" is no number, so automatic summer time reads as off, and the outcome still succeeds
    // with no fault.
    const TAutoDateTime autoDateTime = isAutoDateTimeON(module.fDevice);
    EXPECT_FALSE(autoDateTime.on);
    EXPECT_TRUE(autoDateTime.outcome.succeeded());
}

}  // namespace
}  // namespace tessel
