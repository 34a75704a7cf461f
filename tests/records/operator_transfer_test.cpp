// Reading and saving operators and department keys against the simulator,
// over loopback TCP, with every request the tool sends recorded.
#include "records/operator_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "errors/error_codes.h"
#include "records/article_transfer.h"
#include "records/key_transfer.h"
#include "sim_device_test.h"

namespace tessel {
namespace {

// One request as the sniffer reports it: the command number as text and the data sent.
struct Sent {
    std::string command;
    std::string text;
};

class OperatorTransferTest : public SimDeviceTest {
protected:
    void SetUp() override {
        SimDeviceTest::SetUp();
        if (HasFatalFailure()) return;
        // The sniffer is switched on so OnSendCommand and OnReceiveAnswer fire for every request.
        module.fDevice.TCPIP().Sniffer()->setActive(true);
        module.fDevice.OnSendCommand =
            [this](TFiscalDevice&, bool, std::int64_t, const std::string&, const std::string&,
                   const std::string&, const std::string&, const std::string& text,
                   const std::string&, const std::string& command) {
                sent.push_back({command, text});
            };
        module.fDevice.OnReceiveAnswer =
            [this](TFiscalDevice&, bool, std::int64_t, const std::string&, const std::string&,
                   const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&) {
                // After each answer, if failAfter accepts the text just sent, the simulator queues
                // an element-not-found error for the next request.
                if (failAfter && failAfter(sent.back().text))
                    simulator.faults().queue({sim::FaultKind::deviceError, err::kElementNotFound});
            };
    }

    std::vector<Operator> readAll() {
        std::vector<Operator> rows;
        TQuietObserver quiet;
        const RecordTransfer t =
            readOperators(module.fDevice, quiet, [&](Operator&& op) { rows.push_back(op); });
        EXPECT_TRUE(t.completed()) << t.failedParameter << ": " << t.outcome.message;
        return rows;
    }
    int sentOf(const std::string& command) const {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(),
                                              [&](const Sent& s) { return s.command == command; }));
    }

    std::vector<Sent> sent;
    // The register refuses the request after the one this accepts.
    std::function<bool(const std::string&)> failAfter;
    TQuietObserver quiet;
};

TEST_F(OperatorTransferTest, ReadingGivesThirtyOperatorsNumberedOneToThirty) {
    const std::vector<Operator> rows = readAll();
    ASSERT_EQ(rows.size(), 30u);
    for (int id = 1; id <= 30; ++id) {
        const Operator& op = rows[static_cast<std::size_t>(id - 1)];
        EXPECT_EQ(op.ID, id);
        EXPECT_EQ(op.Name, "Operator " + std::to_string(id));
        EXPECT_EQ(op.NewPass, std::to_string(id));
        EXPECT_EQ(op.OldPass, op.NewPass);
        EXPECT_TRUE(op.f_XreportMode);
        EXPECT_FALSE(op.f_ZreportMode);
    }
    // Six parameters per operator are read with command 255: 30 × 6 = 180.
    EXPECT_EQ(sentOf("255"), 180);
}

TEST_F(OperatorTransferTest, AFailureInsideOperatorTwelveKeepsElevenWholeRows) {
    // The request after OperPasw[11], the password of operator 12, is refused, so
    // OperXreportMode[11] fails.
    failAfter = [](const std::string& text) { return text == "OperPasw\t11\t\t"; };
    std::vector<Operator> rows;
    const RecordTransfer t =
        readOperators(module.fDevice, quiet, [&](Operator&& op) { rows.push_back(op); });
    EXPECT_TRUE(t.failed);
    // failedNumber is the operator number 12, while the parameter carries index 11.
    EXPECT_EQ(t.failedNumber, 12);
    EXPECT_EQ(t.failedParameter, "OperXreportMode[11]");
    EXPECT_EQ(t.outcome.code, err::kElementNotFound);
    EXPECT_EQ(t.done, 11);
    // The eleven operators read in full before the failure still reach the callback.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows.back().ID, 11);
}

TEST_F(OperatorTransferTest, OnlyAChangedPasswordSendsCommand101) {
    std::vector<Operator> rows = readAll();
    sent.clear();
    RecordTransfer t = saveOperators(module.fDevice, rows, quiet);
    EXPECT_TRUE(t.completed()) << t.outcome.message;
    EXPECT_EQ(t.done, 30);
    EXPECT_EQ(sentOf("101"), 0);
    // With no password changed, a save writes five parameters per operator, 30 × 5 = 150, and
    // sends no 101.
    EXPECT_EQ(sentOf("255"), 150);

    // rows[4] is operator 5, stored at index 4.
    rows[4].NewPass = "55";
    rows[4].Name = "Đorđe Čolić";
    rows[4].f_EJ = true;
    sent.clear();
    t = saveOperators(module.fDevice, rows, quiet);
    EXPECT_TRUE(t.completed()) << t.outcome.message;
    ASSERT_EQ(sentOf("101"), 1);
    EXPECT_EQ(stored("OperPasw", 4), "55");
    // After a successful 101, OldPass takes the new password, so the next save sends no 101.
    EXPECT_EQ(rows[4].OldPass, std::optional<std::string>("55"));
    EXPECT_EQ(stored("OperEJ", 4), "1");

    sent.clear();
    EXPECT_TRUE(saveOperators(module.fDevice, rows, quiet).completed());
    EXPECT_EQ(sentOf("101"), 0);
    EXPECT_EQ(readAll()[4], rows[4]);
}

TEST_F(OperatorTransferTest, ARejectedPasswordChangeStopsAtThatOperatorAndKeepsOldPass) {
    std::vector<Operator> rows = readAll();
    // OldPass 7 differs from the stored 3, so command 101 is refused with the wrong-password code.
    rows[2].OldPass = "7";  // not what the register holds
    rows[2].NewPass = "99";
    rows[2].f_EJ = true;
    rows[3].Name = "Never saved";
    const RecordTransfer t = saveOperators(module.fDevice, rows, quiet);
    EXPECT_TRUE(t.failed);
    EXPECT_EQ(t.failedNumber, 3);
    // An empty failedParameter marks a failure of command 101 rather than of a parameter.
    EXPECT_EQ(t.failedParameter, "");
    EXPECT_EQ(t.outcome.code, err::kWrongOperatorPassword);
    EXPECT_EQ(t.done, 2);
    EXPECT_EQ(rows[2].OldPass, std::optional<std::string>("7"));
    EXPECT_EQ(stored("OperPasw", 2), "3");
    EXPECT_EQ(stored("OperEJ", 2), "0");
    // Operator 3 writes nothing else, operator 4 is never reached, and done counts only the two
    // saved before.
    EXPECT_EQ(stored("OperName", 3), "Operator 4");
}

TEST_F(OperatorTransferTest, AGridOfThreeRowsWritesOnlyThoseOperators) {
    std::vector<Operator> rows(3);
    const int ids[] = {7, 2, 30};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].ID = ids[i];
        rows[i].Name = "Kasir " + std::to_string(ids[i]);
        rows[i].NewPass = std::to_string(ids[i]);  // as a file gives it: OldPass unknown
        rows[i].f_Programming = true;
    }
    const RecordTransfer t = saveOperators(module.fDevice, rows, quiet);
    EXPECT_TRUE(t.completed()) << t.outcome.message;
    // Rows without an OldPass read the password instead of writing it: 6 commands × 3 rows = 18.
    EXPECT_EQ(t.commands, 18);  // name, password read, four rights
    EXPECT_EQ(sentOf("101"), 0);
    // Operators not in the rows keep the simulator's values.
    for (int id = 1; id <= 30; ++id) {
        const bool saved = id == 7 || id == 2 || id == 30;
        EXPECT_EQ(stored("OperName", id - 1),
                  (saved ? "Kasir " : "Operator ") + std::to_string(id));
        EXPECT_EQ(stored("OperProgramming", id - 1), saved ? "1" : "0");
    }
    // The password read fills OldPass.
    EXPECT_EQ(rows[0].OldPass, std::optional<std::string>("7"));
}

TEST_F(OperatorTransferTest, RowsWithAWrongOrRepeatedNumberSendNothing) {
    std::vector<Operator> rows(3);
    rows[0].ID = 1;
    rows[1].ID = 2;
    rows[2].ID = 1;
    RecordTransfer t = saveOperators(module.fDevice, rows, quiet);
    // Duplicates and numbers out of range are refused before anything is sent, naming the row
    // counted from 1.
    ASSERT_TRUE(t.refused.has_value());
    EXPECT_EQ(rowRefusalText(*t.refused, "operator"), "Row 3: operator 1 appears twice.");
    rows[2].ID = 31;
    t = saveOperators(module.fDevice, rows, quiet);
    ASSERT_TRUE(t.refused.has_value());
    EXPECT_EQ(rowRefusalText(*t.refused, "operator"),
              "Row 3: operator 31 is not a number from 1 to 30.");
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(t.completed());
}

TEST_F(OperatorTransferTest, KeysAreWrittenByKeyIdWhateverTheRowOrder) {
    std::vector<DepartmentKey> read;
    RecordTransfer t =
        readKeys(module.fDevice, 8, quiet, [&](DepartmentKey&& key) { read.push_back(key); });
    EXPECT_TRUE(t.completed());
    ASSERT_EQ(read.size(), 8u);
    // The simulator starts with PLU n on key n.
    EXPECT_EQ(read[7], (DepartmentKey{8, 8}));

    // Rows in any order go to index key − 1; key 2 is not in the rows and keeps PLU 2, and PLU 0
    // is written like any other value.
    const std::vector<DepartmentKey> reordered{{3, 33}, {1, 11}, {8, 0}};
    t = saveKeys(module.fDevice, reordered, 8, quiet);
    EXPECT_TRUE(t.completed()) << t.outcome.message;
    EXPECT_EQ(t.done, 3);
    EXPECT_EQ(stored("DPxx_PluCode", 0), "11");
    EXPECT_EQ(stored("DPxx_PluCode", 1), "2");
    EXPECT_EQ(stored("DPxx_PluCode", 2), "33");
    EXPECT_EQ(stored("DPxx_PluCode", 7), "0");

    // Refused before anything goes out: a key without a PLU, a key the
    // model does not have, and any key on a model without keys.
    sent.clear();
    struct Case {
        std::vector<DepartmentKey> rows;
        int maxKeys;
        const char* why;
    };
    const Case refused[] = {
        {{{1, 5}, {2, std::nullopt}}, 8, "Row 2: key 2 has no PLU."},
        {{{1, 5}, {1, 6}}, 8, "Row 2: key 1 appears twice."},
        {{{1, 5}, {9, 6}}, 8, "Row 2: key 9 is not a number from 1 to 8."},
        {{{1, 5}}, 0, "Row 1: the register has no keys to program."},
    };
    for (const Case& c : refused) {
        t = saveKeys(module.fDevice, c.rows, c.maxKeys, quiet);
        ASSERT_TRUE(t.refused.has_value()) << c.why;
        EXPECT_EQ(rowRefusalText(*t.refused, "key"), c.why);
    }
    // Reading with zero keys sends nothing and still completes.
    EXPECT_TRUE(readKeys(module.fDevice, 0, quiet, [](DepartmentKey&&) {}).completed());
    // None of the refused saves sent a request or changed key 2.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(stored("DPxx_PluCode", 1), "2");
}

}  // namespace
}  // namespace tessel
