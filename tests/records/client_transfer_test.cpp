// The client transfers against the simulated register over loopback TCP,
// with every request the tool sends recorded.
#include "records/client_transfer.h"

#include <gtest/gtest.h>

#include <functional>

#include "errors/error_codes.h"
#include "link/commands.h"
#include "recording_register.h"

namespace tessel {
namespace {

// Asks to stop at the record it is told and keeps the gauge's figures.
class CountingObserver : public TOperationObserver {
public:
    // Records what the transfer gave as the gauge's range and start, so a test can check where the
    // gauge ended.
    void progressStart(int maximum, int position) override {
        this->maximum = maximum;
        this->position = position;
    }
    void progressStep() override { ++position; }
    // Counts every ask and says stop only on ask number stopAt; with the default 0 the count,
    // which starts at 1, never matches, so no stop is asked.
    bool stopRequested() override { return ++asked == stopAt; }

    // The -1 defaults show whether progressStart was called at all.
    int maximum = -1, position = -1, asked = 0, stopAt = 0;
};

class ClientTransferTest : public RecordingRegisterTest {
protected:
    // Client n gets name "Kupac n", TIN "10" followed by n, and VAT "20"; for example, 17 gets TIN
    // "1017".
    void program(std::initializer_list<int> ids) {
        simulated.update([&](sim::RegisterState& s) {
            for (const int id : ids)
                s.clients[id] = {"Kupac " + std::to_string(id), "10" + std::to_string(id), "20"};
        });
    }
    std::vector<int> registerIds() {
        std::vector<int> ids;
        simulated.inspect([&](const sim::RegisterState& s) {
            for (const auto& entry : s.clients) ids.push_back(entry.first);
        });
        return ids;
    }
    static std::vector<int> idsOf(const std::vector<ClientInfo>& rows) {
        std::vector<int> ids;
        for (const ClientInfo& c : rows) ids.push_back(c.ID);
        return ids;
    }
    // The sink holds rows by reference, so the vector must outlive the transfer that calls it.
    ClientSink into(std::vector<ClientInfo>& rows) {
        return [&rows](ClientInfo&& c) { rows.push_back(std::move(c)); };
    }

    CountingObserver observer;
};

TEST_F(ClientTransferTest, ReadingAllEndsWhenTheNextClientIsNotFound) {
    std::vector<ClientInfo> rows;
    // On an empty register the first "F" already finds nothing. That counts as completion, and no
    // "N" follows.
    RecordTransfer t = readAllClients(module.fDevice, observer, into(rows));
    EXPECT_TRUE(t.completed());
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(sent(cmd::kClients), std::vector<std::string>{"F\t\t"});

    program({3, 17, 99990});
    std::vector<int> positions;
    // The first callback gets the ID of each client as it is read.
    t = readAllClients(module.fDevice, observer, into(rows),
                       {[&](int id) { positions.push_back(id); }, {}});
    EXPECT_TRUE(t.completed()) << t.outcome.message;
    EXPECT_EQ(idsOf(rows), (std::vector<int>{3, 17, 99990}));
    EXPECT_EQ(rows[1], (ClientInfo{17, "Kupac 17", "1017", "20"}));
    EXPECT_EQ(t.done, 3);
    // "F", three times "N", the last one answered "not found".
    EXPECT_EQ(t.commands, 4);
    // The closing not-found code stays in the outcome even though the transfer counts as
    // completed.
    EXPECT_EQ(t.outcome.code, err::kClientNotFound);
    EXPECT_EQ(positions, (std::vector<int>{3, 17, 99990}));
    // The gauge spans the whole range of IDs, and a completed walk leaves it at the end, not at
    // the last ID found.
    EXPECT_EQ(observer.maximum, 100000);
    EXPECT_EQ(observer.position, 100000);
}

// Only the answer to the second "N" is replaced. The error code ends the walk, as does an answer
// that repeats client 5 (no step onward) or one whose ID is no number. Clients 3 and 5 are kept,
// and nothing is sent after the third command.
TEST_F(ClientTransferTest, ReadingAllEndsOnAnErrorOrAnAnswerThatDoesNotMoveOn) {
    program({3, 5, 8});
    struct Case {
        const char* answer;  // to the second "N"
        std::int32_t code;
    };
    const Case cases[] = {{"-106004", -106004},
                          {"0\t5\tKupac 5\t105\t20", err::kAnswerNotByProtocol},
                          {"0\tfive\t\t\t", err::kAnswerNotByProtocol}};
    for (const Case& c : cases) {
        int next = 0;
        answerInstead = [&](std::uint16_t, const std::string& text) -> std::optional<std::string> {
            if (text == "N\t" && ++next == 2) return std::string(c.answer);
            return std::nullopt;
        };
        std::vector<ClientInfo> rows;
        const RecordTransfer t = readAllClients(module.fDevice, observer, into(rows));
        EXPECT_TRUE(t.failed) << c.answer;
        EXPECT_EQ(t.outcome.code, c.code) << c.answer;
        EXPECT_EQ(idsOf(rows), (std::vector<int>{3, 5})) << c.answer;
        EXPECT_EQ(t.commands, 3);
    }
}

TEST_F(ClientTransferTest, ReadingARangeSkipsAMissingClientSilently) {
    program({1, 3});
    // The Cyrillic name shows that reading a range uses the one-client cleanup.
    simulated.update([](sim::RegisterState& s) { s.clients[3].name = "Йован"; });
    std::vector<ClientInfo> rows;
    std::vector<int> positions;
    RecordTransfer t = readClientRange(module.fDevice, 1, 3, observer, into(rows),
                                       {[&](int id) { positions.push_back(id); }, {}});
    EXPECT_TRUE(t.completed());
    EXPECT_EQ(idsOf(rows), (std::vector<int>{1, 3}));
    // One client at a time is cleaned up: Й becomes J.
    EXPECT_EQ(rows[1].Client, "Jован");
    // The missing client 2 is still reported as a position and moves the gauge, so the gauge ends
    // at 3.
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(observer.position, 3);

    // Any other error ends the read at that client.
    answerInstead = [](std::uint16_t, const std::string& text) -> std::optional<std::string> {
        if (text == "R\t2\t") return "-106004";
        return std::nullopt;
    };
    rows.clear();
    t = readClientRange(module.fDevice, 1, 3, observer, into(rows));
    EXPECT_TRUE(t.failed);
    // The failed client is named and nothing after it is asked for: "R\t2\t" is the last text
    // sent, and client 3 is not read.
    EXPECT_EQ(t.failedNumber, 2);
    EXPECT_EQ(idsOf(rows), std::vector<int>{1});
    EXPECT_EQ(sent(cmd::kClients).back(), "R\t2\t");
}

TEST_F(ClientTransferTest, StopEndsAReadAndASaveAfterTheClientInHand) {
    program({1, 2, 3, 4});
    // Stop is asked once per client read, so on the second ask both clients already read are kept,
    // after only "F" and one "N".
    observer.stopAt = 2;
    std::vector<ClientInfo> rows;
    RecordTransfer t = readAllClients(module.fDevice, observer, into(rows));
    EXPECT_TRUE(t.stopped);
    EXPECT_EQ(idsOf(rows), (std::vector<int>{1, 2}));
    EXPECT_EQ(t.commands, 2);

    // A fresh observer restarts the count of asks for the save.
    observer = CountingObserver{};
    observer.stopAt = 1;
    rows[0].Client = "Novi";
    rows[1].Client = "Novi";
    t = saveClients(module.fDevice, rows, observer, BuyerCheck::never);
    EXPECT_TRUE(t.stopped);
    EXPECT_EQ(t.done, 1);
    // Only client 1 was written before the stop; its TIN "101" comes from program().
    EXPECT_EQ(sent(cmd::kClients).back(), "P\t1\tNovi\t101\t20\t");
}

// Row 2's TIN starts with 12, which the check refuses, while row 3's 30 passes.
TEST_F(ClientTransferTest, TheBuyerCheckRefusesTheSaveWholeAtTheFirstBadNumber) {
    const std::vector<ClientInfo> rows{
        {1, "Prvi", "101", "201"}, {2, "Drugi", "121", "201"}, {3, "Treći", "301", "301"}};
    setParameter("SDC_Buyer_checks", "1");
    // With asRegister the tool first reads the register's SDC_Buyer_checks parameter and, if it is
    // on, checks every row before it sends any.
    RecordTransfer t = saveClients(module.fDevice, rows, observer, BuyerCheck::asRegister);
    ASSERT_TRUE(t.refused);
    EXPECT_EQ(rowRefusalText(*t.refused, "client"), "TIN number format for ID \"2\" is incorrect");
    EXPECT_EQ(sent(255), std::vector<std::string>{"SDC_Buyer_checks\t\t\t"});
    EXPECT_TRUE(sent(cmd::kClients).empty()) << "not even the rows before it";
    EXPECT_TRUE(registerIds().empty());

    // With the register's option off every row goes.
    setParameter("SDC_Buyer_checks", "0");
    t = saveClients(module.fDevice, rows, observer, BuyerCheck::asRegister);
    EXPECT_TRUE(t.completed());
    EXPECT_EQ(t.done, 3);
    EXPECT_EQ(registerIds(), (std::vector<int>{1, 2, 3}));
}

// A refusal from the register ends the save at that client unless the second callback is given.
// Then the save goes on to client 3, but the transfer is still marked failed and counts 2 done.
TEST_F(ClientTransferTest, ARefusedClientEndsTheSaveUnlessTheCallerGoesOn) {
    const std::vector<ClientInfo> rows{
        {1, "A", "10", "10"}, {2, "B", "10", "10"}, {3, "C", "10", "10"}};
    answerInstead = [](std::uint16_t, const std::string& text) -> std::optional<std::string> {
        if (text.starts_with("P\t2\t")) return "-106003";
        return std::nullopt;
    };
    RecordTransfer t = saveClients(module.fDevice, rows, observer, BuyerCheck::never);
    EXPECT_TRUE(t.failed);
    EXPECT_EQ(t.failedNumber, 2);
    EXPECT_EQ(registerIds(), std::vector<int>{1});

    std::vector<int> refused;
    t = saveClients(module.fDevice, rows, observer, BuyerCheck::never,
                    {{}, [&](const CommandOutcome& o, int id) {
                         EXPECT_EQ(o.code, -106003);
                         refused.push_back(id);
                     }});
    EXPECT_EQ(refused, std::vector<int>{2});
    EXPECT_TRUE(t.failed);
    EXPECT_EQ(t.done, 2);
    EXPECT_EQ(registerIds(), (std::vector<int>{1, 3}));
}

TEST_F(ClientTransferTest, DeletesOneRangeAsGivenSomeOrAll) {
    program({1, 2, 3, 4, 5, 6, 7});
    // A range is sent as one "D" with both numbers.
    EXPECT_TRUE(deleteClientRange(module.fDevice, 2, 3).completed());
    EXPECT_EQ(registerIds(), (std::vector<int>{1, 4, 5, 6, 7}));
    std::vector<int> deleted;
    const std::vector<int> ids{5, 9, 6};
    // Unlike a missing client in a range read, a missing client in a delete ends the list: client
    // 9 fails and no "D" for 6 is sent.
    RecordTransfer t =
        deleteClients(module.fDevice, ids, observer, [&](int id) { deleted.push_back(id); });
    EXPECT_TRUE(t.failed);
    EXPECT_EQ(t.failedNumber, 9);
    EXPECT_EQ(deleted, std::vector<int>{5});
    EXPECT_TRUE(deleteAllClients(module.fDevice).completed());
    EXPECT_TRUE(registerIds().empty());
    EXPECT_EQ(sent(cmd::kClients),
              (std::vector<std::string>{"D\t2\t3\t", "D\t5\t\t", "D\t9\t\t", "D\tA\t\t"}));
}

}  // namespace
}  // namespace tessel
