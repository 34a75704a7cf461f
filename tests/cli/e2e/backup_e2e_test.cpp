// tessel backup, compare and restore against a register of the test's own.

#include <nlohmann/json.hpp>

#include "program_test.h"

namespace tessel::cli::test {
namespace {

// Fixture on a register of its own, seeded before each test so that a backup holds exactly two
// articles and one client.
class BackupE2eTest : public OwnRegisterProgramTest {
protected:
    void SetUp() override {
        OwnRegisterProgramTest::SetUp();
        // Each seeded price is 100 times its PLU. PLU 9 therefore costs 900, which the backup
        // shows as "9.00" and which a full restore must bring back.
        simulator.registerState().update([](sim::RegisterState& s) {
            for (int plu : {5, 9}) {
                s.articles[plu].name = "Item " + std::to_string(plu);
                s.articles[plu].price = 100 * plu;
            }
            s.clients[2].name = "Buyer";
        });
    }
};

TEST_F(BackupE2eTest, ACompareShowsWhatARestoreThenWritesAndADryRunWritesNothing) {
    const auto saved = tessel({"backup", "-o", (folder / "r.json").string()});
    ASSERT_EQ(saved.exitStatus, 0) << saved.err;
    // The count follows from the seeding: PLU 5 and 9, and client 2.
    EXPECT_NE(saved.out.find("2 articles, 1 clients"), std::string::npos) << saved.out;

    // These two edits make the register differ from the backup in exactly two records, one in each
    // section.
    simulator.registerState().update([](sim::RegisterState& s) {
        s.articles.at(9).price = 1;
        s.clients.clear();
    });
    const auto compared = tessel({"--json", "compare", (folder / "r.json").string()});
    ASSERT_EQ(compared.exitStatus, 0) << compared.err;
    const auto json = nlohmann::json::parse(compared.out);
    EXPECT_FALSE(json["same"]);
    std::vector<std::string> records;
    for (const auto& section : json["sections"])
        for (const auto& r : section["records"])
            records.push_back(r["kind"].get<std::string>() + " " + r["record"].get<std::string>());
    // Kinds are seen from the backup's side, so client 2, present only in the file, counts as
    // "added". The order expects the article section before the client section.
    EXPECT_EQ(records, (std::vector<std::string>{"changed PLU 9", "added client 2"}));

    const auto dry = tessel({"restore", (folder / "r.json").string(), "--dry-run"});
    EXPECT_EQ(dry.exitStatus, 0) << dry.err;
    EXPECT_NE(dry.out.find("would write 2 records"), std::string::npos) << dry.out;
    // The dry run reports two writes but leaves both edits on the register.
    EXPECT_EQ(state().articles.at(9).price, 1);
    EXPECT_TRUE(state().clients.empty());

    // With --only clients just the client section is restored, so PLU 9 keeps its edited price of
    // 1.
    const auto only = tessel({"restore", (folder / "r.json").string(), "--only", "clients"});
    EXPECT_EQ(only.exitStatus, 0) << only.err;
    EXPECT_EQ(state().articles.at(9).price, 1);
    EXPECT_EQ(state().clients.at(2).name, "Buyer");

    const auto restored = tessel({"restore", (folder / "r.json").string()});
    EXPECT_EQ(restored.exitStatus, 0) << restored.err;
    // After the client restore only PLU 9 still differs, so the full restore writes one record,
    // not two.
    EXPECT_NE(restored.out.find("written 1 records"), std::string::npos) << restored.out;
    EXPECT_EQ(state().articles.at(9).price, 900);
    const auto same = tessel({"compare", (folder / "r.json").string()});
    // Compare indents each record line by two spaces, so no double space means nothing differs.
    EXPECT_EQ(same.out.find("  "), std::string::npos) << same.out;  // no record lines
}

TEST_F(BackupE2eTest, FilesItCannotUseAreRefusedBeforeTheRegisterIsTouched) {
    const struct {
        const char* content;
        const char* error;
    } cases[] = {
        {"{\n  \"format\": \"tessel-backup\",\n  x", "Line 3, column 3"},
        {R"({"format": "tessel-backup", "formatVersion": 7})", "format version 7"},
    };
    for (const auto& c : cases) {
        const auto run = tessel({"restore", file("bad.json", c.content)});
        // Both the malformed JSON, reported by line and column, and the unknown format version end
        // with usage status 2.
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
    const auto saved = tessel({"backup", "-o", (folder / "r.json").string()});
    ASSERT_EQ(saved.exitStatus, 0) << saved.err;
    std::string text = content("r.json");
    const auto at = text.find("\"model\": \"");
    ASSERT_NE(at, std::string::npos);
    // The value 10 is the length of `"model": "`, so the X goes at the start of the model value
    // and the file no longer matches this register's model.
    text.insert(at + 10, "X");
    // The value 15 is the length of `"Price": "9.00"`, PLU 9's saved price. The edited file now
    // says 1.00.
    text = text.replace(text.find("\"Price\": \"9.00\""), 15, "\"Price\": \"1.00\"");
    // Two files: the second stands where the register would.
    const auto files = tessel({"compare", file("other.json", text), (folder / "r.json").string()});
    // Comparing two files needs no register state, and the price difference is reported in the
    // same line format.
    EXPECT_EQ(files.exitStatus, 0) << files.err;
    EXPECT_NE(files.out.find("  changed PLU 9: Price \"9.00\" -> \"1.00\"\n"), std::string::npos)
        << files.out;
    // This is the edited file written above. Its model differs, so the restore is refused as a
    // whole.
    const auto refused = tessel({"restore", (folder / "other.json").string()});
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_NE(refused.err.find("nothing was written"), std::string::npos) << refused.err;
    // The refusal came before any write, so the register still holds the backup's 900.
    EXPECT_EQ(state().articles.at(9).price, 900);
    EXPECT_EQ(tessel({"restore", (folder / "other.json").string(), "--force-model"}).exitStatus, 0);
    // --force-model lets the mismatched file through, and its "1.00" lands as 100.
    EXPECT_EQ(state().articles.at(9).price, 100);
}

}  // namespace
}  // namespace tessel::cli::test
