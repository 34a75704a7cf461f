// A write whose answer is lost after the register stored it, or before:
// the engine reads the record back and says which it is.
#include <gtest/gtest.h>

#include "link/commands.h"
#include "recording_register.h"
#include "records/article_transfer.h"
#include "records/client_transfer.h"
#include "records/operator_transfer.h"

namespace tessel {
namespace {

using Kind = test::ScriptedRegister::Reply::Kind;

class WriteCheckTest : public RecordingRegisterTest {
protected:
    void SetUp() override {
        RecordingRegisterTest::SetUp();
        // A lost answer is found out in a second, not in the link's minute.
        module.fDevice.setCommandTimeLimit(std::chrono::milliseconds(1500));
    }
    // Looks the PLU up in the simulated register's article map. An empty result means the register
    // holds no such article.
    std::optional<std::string> storedName(int plu) {
        std::optional<std::string> name;
        simulated.inspect([&](const sim::RegisterState& s) {
            if (const auto a = s.articles.find(plu); a != s.articles.end()) name = a->second.name;
        });
        return name;
    }
};

TEST_F(WriteCheckTest, AnArticleWhoseAnswerWasLostIsReadBackAndNamed) {
    struct Case {
        const char* name;
        bool stored;        // the register carries the write out before the answer is lost
        Kind lostAs;        // how the answer is lost
        bool readBackLost;  // the read-back's answer is lost too
        TWriteCheck check;
        int done;
        const char* said;
    } const cases[] = {
        {"stored, then silence", true, Kind::Silent, false, TWriteCheck::written, 2,
         "the register holds PLU 2 as it was sent"},
        {"stored, then the line drops", true, Kind::Close, false, TWriteCheck::written, 2,
         "the register holds PLU 2 as it was sent"},
        {"lost before it was stored", false, Kind::Close, false, TWriteCheck::notWritten, 1,
         "does not hold PLU 2 as it was sent"},
        {"the read-back is lost as well", true, Kind::Silent, true, TWriteCheck::inDoubt, 1,
         "PLU 2 could not be read back: it is in doubt whether it was written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Articles are cleared on each pass, so storedName sees only this case's writes.
        simulated.update([](sim::RegisterState& s) { s.articles.clear(); });
        std::vector<Article> rows(3);
        for (int i = 0; i < 3; ++i) {
            rows[i].PLU = i + 1;
            rows[i].Name = "Article " + std::to_string(i + 1);
            rows[i].Price = 2.5;
        }
        // Only the first write of PLU 2 loses its answer. Any later write of it goes through as
        // usual.
        int writesOfTwo = 0;
        loseAnswer = [&](std::uint16_t command,
                         const std::string& parameters) -> std::optional<Kind> {
            if (command != cmd::kArticles) return std::nullopt;
            // "P\t2\t" starts a write of PLU 2, and the exact "R\t2\t" is its read-back.
            if (parameters.starts_with("P\t2\t") && ++writesOfTwo == 1) return c.lostAs;
            if (parameters == "R\t2\t" && c.readBackLost) return Kind::Silent;
            return std::nullopt;
        };
        // For the not-stored case, the register is answered with silence instead of storing. The
        // tool then gets no answer and the article stays absent.
        answerInstead = [&](std::uint16_t command, const std::string& parameters) {
            // The register never got it: answered with silence, not stored.
            return !c.stored && command == cmd::kArticles && parameters.starts_with("P\t2\t")
                       ? std::optional<std::string>("")
                       : std::nullopt;
        };
        TQuietObserver quiet;
        // In "stored, then silence", PLU 1 is written, PLU 2 is stored and its answer lost, and
        // the read-back matches, so the result is written with done 2. When the read-back is lost
        // too, the result is inDoubt with done 1, even though PLU 2 is held.
        const ArticleTransfer t = saveArticles(module.fDevice, rows, quiet);
        EXPECT_TRUE(t.failed);
        EXPECT_EQ(t.failedNumber, 2);
        EXPECT_EQ(t.writeCheck, c.check);
        EXPECT_EQ(t.done, c.done);
        EXPECT_NE(t.outcome.message.find(c.said), std::string::npos) << t.outcome.message;
        EXPECT_EQ(storedName(2).has_value(), c.stored);
        // The engine stops at PLU 2 in every case, so PLU 3 is never sent.
        EXPECT_FALSE(storedName(3)) << "nothing after the write in doubt";
    }
}

TEST_F(WriteCheckTest, AClientWhoseAnswerWasLostAfterItWasStoredIsReportedWritten) {
    // Only the write of client 2 loses its answer, and that happens after the register stored it.
    loseAnswer = [](std::uint16_t command, const std::string& parameters) -> std::optional<Kind> {
        return command == cmd::kClients && parameters.starts_with("P\t2\t")
                   ? std::optional<Kind>(Kind::Close)
                   : std::nullopt;
    };
    const std::vector<ClientInfo> rows{{1, "First", "", ""}, {2, "Second", "", ""}};
    TQuietObserver quiet;
    const RecordTransfer t = saveClients(module.fDevice, rows, quiet, BuyerCheck::never);
    EXPECT_TRUE(t.failed);
    EXPECT_EQ(t.failedNumber, 2);
    EXPECT_EQ(t.writeCheck, TWriteCheck::written);
    // The read-back confirms client 2, so it counts among those done even though the transfer
    // failed.
    EXPECT_EQ(t.done, 2);
    EXPECT_NE(t.outcome.message.find("the register holds client 2 as it was sent"),
              std::string::npos)
        << t.outcome.message;
}

TEST_F(WriteCheckTest, AnOperatorChangeWhoseAnswerWasLostSaysWhatTheRegisterHolds) {
    struct Case {
        const char* name;
        bool password;  // the password (command 101), else the name (a setting)
        bool stored;
        TWriteCheck check;
        const char* said;
    } const cases[] = {
        {"password changed, then the line drops", true, true, TWriteCheck::written,
         "the register holds operator 3's new password"},
        {"password lost before it was changed", true, false, TWriteCheck::notWritten,
         "does not hold operator 3's new password"},
        {"renamed, then the line drops", false, true, TWriteCheck::written,
         "the register holds OperName[2] as it was sent"},
        {"lost before it was renamed", false, false, TWriteCheck::notWritten,
         "does not hold OperName[2] as it was sent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields are reset on each pass. Operator 3 lives at index 2, as "OperName[2]" in the
        // messages shows.
        simulated.update([](sim::RegisterState& s) {
            s.parameters.at("OperPasw").at(2) = "3";
            s.parameters.at("OperName").at(2) = "Old";
        });
        // In the name cases, only an OperName setting carrying "Ana" counts as the change, so
        // reads of OperName pass through.
        const auto isTheChange = [&c](std::uint16_t command, const std::string& parameters) {
            if (c.password) return command == cmd::kOperatorPassword;
            return command == cmd::kParameter && parameters.starts_with("OperName") &&
                   parameters.find("Ana") != std::string::npos;
        };
        loseAnswer = [&](std::uint16_t command, const std::string& parameters) {
            return isTheChange(command, parameters) ? std::optional<Kind>(Kind::Close)
                                                    : std::nullopt;
        };
        answerInstead = [&](std::uint16_t command, const std::string& parameters) {
            return !c.stored && isTheChange(command, parameters) ? std::optional<std::string>("")
                                                                 : std::nullopt;
        };
        std::vector<Operator> rows(1);
        rows[0].ID = 3;
        rows[0].Name = "Ana";
        rows[0].OldPass = "3";
        // For the name cases the new password equals the old one, so only the name is sent as a
        // change.
        rows[0].NewPass = c.password ? "9753" : "3";
        TQuietObserver quiet;
        const RecordTransfer t = saveOperators(module.fDevice, rows, quiet);
        EXPECT_TRUE(t.failed);
        EXPECT_EQ(t.failedNumber, 3);
        EXPECT_EQ(t.writeCheck, c.check);
        EXPECT_NE(t.outcome.message.find(c.said), std::string::npos) << t.outcome.message;
        std::string name;
        simulated.inspect(
            [&](const sim::RegisterState& s) { name = s.parameters.at("OperName").at(2); });
        // In the password cases the rename is not the lost change, so it is stored. Only the
        // lost-before-renamed case keeps "Old".
        EXPECT_EQ(name, !c.password && !c.stored ? "Old" : "Ana");
        // Once the register holds the new password, the row's old password follows it, so the next
        // save sends what the register holds.
        if (c.password)
            EXPECT_EQ(rows[0].OldPass, c.stored ? "9753" : "3")
                << "the grid knows what the register holds";
    }
}

}  // namespace
}  // namespace tessel
