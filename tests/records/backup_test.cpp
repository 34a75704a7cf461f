// Backup, comparison and restore against a simulated register whose wire
// traffic is recorded, and the backup document read from text.

#include <gtest/gtest.h>

#include <fstream>

#include "link/commands.h"
#include "recording_register.h"
#include "records/article_transfer.h"
#include "records/backup_file.h"
#include "records/backup_transfer.h"
#include "records/client_transfer.h"
#include "records/key_transfer.h"
#include "records/operator_transfer.h"
#include "support/test_environment.h"

namespace tessel {
namespace {

class BackupTest : public RecordingRegisterTest {
protected:
    // A register with a few records in every table.
    void fill() {
        // Articles get PLU 10, 20 and 30 priced 1.5, 2.5 and 3.5. Later tests rely on these
        // numbers: "2.50" for PLU 20, "3.50" for PLU 30, and operator 4's password "4321".
        TQuietObserver quiet;
        std::vector<Article> articles(3);
        for (int i = 0; i < 3; ++i) {
            articles[i].PLU = 10 * (i + 1);
            articles[i].Name = "Article " + std::to_string(i);
            articles[i].Price = 1.5 + i;
        }
        ASSERT_TRUE(saveArticles(module.fDevice, articles, quiet).completed());
        std::vector<ClientInfo> clients{{1, "First", "10123", "10999"}, {3, "Third", "", ""}};
        ASSERT_TRUE(saveClients(module.fDevice, clients, quiet, BuyerCheck::never).completed());
        std::vector<Operator> ops(1);
        ops[0].ID = 4;
        ops[0].Name = "Ana";
        ops[0].NewPass = "4321";
        ops[0].f_ZreportMode = true;
        ASSERT_TRUE(saveOperators(module.fDevice, ops, quiet).completed());
        std::vector<DepartmentKey> keys{{2, 20}};
        ASSERT_TRUE(saveKeys(module.fDevice, keys, kMaxDepartmentKeys, quiet).completed());
    }

    // A failed read is only reported, not fatal, so whatever was read is still returned.
    TBackup backup() {
        TBackup b;
        TQuietObserver quiet;
        const TBackupOutcome run = readRegisterBackup(module.fDevice, b, quiet);
        EXPECT_TRUE(run.completed()) << run.outcome.message << " " << run.failedRecord;
        return b;
    }

    // Replaces the whole simulated state with the default model's factory state, not only its
    // tables.
    void factoryReset() {
        simulated.update([](sim::RegisterState& s) {
            s = sim::SimRegister::factoryState(sim::kDefaultModel, 0);
        });
    }

    // Requests that change a table or a setting, as they went on the wire.
    std::vector<std::string> writes() const {
        std::vector<std::string> found;
        for (const auto& request : wire.requests()) {
            const std::string text(request.data.begin(), request.data.end());
            // For articles and clients, only program ("P") and delete ("D") requests count as
            // writes.
            const bool program =
                (request.command == cmd::kArticles || request.command == cmd::kClients) &&
                (text.starts_with("P") || text.starts_with("D"));
            // A parameter read leaves the value field empty: "NAME\tINDEX\t\t".
            const auto value = text.find('\t', text.find('\t') + 1);
            // A parameter request counts as a setting only when something other than a tab follows
            // its second tab, as in "NAME\tINDEX\tvalue\t".
            const bool setting = request.command == cmd::kParameter && value != std::string::npos &&
                                 value + 1 < text.size() && text[value + 1] != '\t';
            // Operator password requests always count. Each entry reads "command:text", for
            // example "107:P\t20\t...".
            if (program || setting || request.command == cmd::kOperatorPassword)
                found.push_back(std::to_string(request.command) + ":" + text);
        }
        return found;
    }

    TRestoreRun restore(const TBackup& current, const TBackup& target,
                        TRestoreOptions options = {}) {
        TQuietObserver quiet;
        // The difference is computed with the same options the restore gets, so a section left out
        // is neither planned nor written.
        return restoreBackup(module.fDevice, current, target,
                             restoreDifference(current, target, options), options, quiet);
    }
};

TEST_F(BackupTest, RestoreOntoAFreshRegisterLeavesNoDifferenceAndARepeatWritesNothing) {
    fill();
    TBackup saved = backup();
    EXPECT_EQ(saved.articles.size(), 3u);
    EXPECT_EQ(saved.clients.size(), 2u);
    EXPECT_EQ(saved.identification.model, module.fDevice.dd().i90().shNNNNNN());
    // Through the file, as a technician would carry it.
    const auto path = root / "register.json";
    std::string error;
    ASSERT_TRUE(writeBackupFile(path, saved, error)) << error;
    const auto file = readBackupFile(path, error);
    ASSERT_TRUE(file) << error;

    factoryReset();
    const TBackup fresh = backup();
    // After the reset the register must differ from the file; otherwise the restore below would
    // prove nothing.
    ASSERT_FALSE(compareBackups(fresh, *file).empty());
    const TRestoreRun run = restore(fresh, *file);
    EXPECT_TRUE(run.outcome.completed()) << run.outcome.outcome.message << run.outcome.refusal;
    // matches() reports that the register, read back after writing, agrees with what was written.
    EXPECT_TRUE(run.matches());
    const TBackup after = backup();
    EXPECT_TRUE(compareBackups(after, *file).empty());
    // The serial number, the fiscal state and the clock are never written.
    for (const auto& request : wire.requests())
        for (const std::uint16_t kept : {cmd::kSerialNumber, cmd::kFiscalize, cmd::kSetDateTime})
            EXPECT_NE(request.command, kept);
    simulated.inspect([](const sim::RegisterState& s) { EXPECT_EQ(s.articles.size(), 3u); });

    // A restore from a register that already matches must send no request at all; the wire count
    // shows this.
    const auto before = wire.requests().size();
    const TRestoreRun again = restore(after, *file);
    EXPECT_TRUE(again.written.empty());
    EXPECT_EQ(wire.requests().size(), before);
}

TEST_F(BackupTest, AChangedPriceAndAMissingClientAreExactlyWhatARestoreWrites) {
    fill();
    const TBackup saved = backup();
    simulated.update([](sim::RegisterState& s) {
        // The simulator holds prices in hundredths: 999 is shown as "9.99", against the file's
        // "2.50".
        s.articles.at(20).price = 999;
        s.clients.erase(3);
    });
    const TBackup current = backup();
    // The register comes first and the file second, so a client that exists only in the file is
    // "added".
    const TBackupDifference difference = compareBackups(current, saved);
    std::vector<std::string> seen;
    for (const TSectionDifference& section : difference.sections)
        for (const TRecordDifference& r : section.records) {
            seen.push_back(std::string(differenceKindName(r.kind)) + " " +
                           recordName(section.section, r.key));
            if (r.kind == TRecordDifference::Kind::changed) {
                ASSERT_EQ(r.fields.size(), 1u);
                EXPECT_EQ(r.fields[0].field, "Price");
                EXPECT_EQ(r.fields[0].registerValue, "9.99");
                EXPECT_EQ(r.fields[0].fileValue, "2.50");
            }
        }
    EXPECT_EQ(seen, (std::vector<std::string>{"changed PLU 20", "added client 3"}));
    EXPECT_EQ(difference.toWrite(), 2);

    // A dry run sends nothing at all.
    const auto before = wire.requests().size();
    TRestoreOptions dry;
    dry.dryRun = true;
    const TRestoreRun preview = restore(current, saved, dry);
    EXPECT_EQ(preview.difference.toWrite(), 2);
    EXPECT_EQ(wire.requests().size(), before);

    // fill() already put writes on the wire, so only those sent after this count are checked.
    const auto writesBefore = writes().size();
    const TRestoreRun run = restore(current, saved);
    EXPECT_TRUE(run.outcome.completed());
    EXPECT_TRUE(run.matches());
    const auto sent = writes();
    ASSERT_EQ(sent.size() - writesBefore, 2u);
    // The article write (107) comes before the client write (140).
    EXPECT_TRUE(sent[writesBefore].starts_with("107:P\t20\t"));
    EXPECT_TRUE(sent[writesBefore + 1].starts_with("140:P\t3\t"));
}

TEST_F(BackupTest, AWriteTheRegisterDropsIsReportedWithItsRecord) {
    fill();
    const TBackup saved = backup();
    simulated.update([](sim::RegisterState& s) { s.articles.at(30).price = 1; });
    const TBackup current = backup();
    // The register says yes to the article but keeps the old one.
    answerInstead = [](std::uint16_t command,
                       const std::string& text) -> std::optional<std::string> {
        if (command == cmd::kArticles && text.starts_with("P")) return "0\t";
        return std::nullopt;
    };
    const TRestoreRun run = restore(current, saved);
    ASSERT_EQ(run.mismatches.size(), 1u);
    EXPECT_EQ(run.mismatches[0].section, TBackupSection::articles);
    ASSERT_EQ(run.mismatches[0].records.size(), 1u);
    const TRecordDifference& r = run.mismatches[0].records[0];
    EXPECT_EQ(recordName(TBackupSection::articles, r.key), "PLU 30");
    ASSERT_EQ(r.fields.size(), 1u);
    EXPECT_EQ(r.fields[0].registerValue, "0.01");
    EXPECT_EQ(r.fields[0].fileValue, "3.50");
}

// Asks to stop at the first chance after a record has gone through.
class StopAfterFirst : public TQuietObserver {
public:
    void progressStep() override { ++steps; }
    // Asks to stop as soon as at least one step has been counted.
    bool stopRequested() override { return steps > 0; }
    int steps = 0;
};

TEST_F(BackupTest, AStopEndsTheRestoreBetweenRecordsAndNamesWhatWasWritten) {
    fill();
    const TBackup saved = backup();
    factoryReset();
    const TBackup fresh = backup();
    TRestoreOptions articlesOnly;
    articlesOnly.sections = {TBackupSection::articles};
    StopAfterFirst stop;
    const TRestoreRun run =
        restoreBackup(module.fDevice, fresh, saved, restoreDifference(fresh, saved, articlesOnly),
                      articlesOnly, stop);
    EXPECT_TRUE(run.outcome.stopped);
    std::vector<std::string> written;
    for (const auto& [section, key] : run.written) written.push_back(recordName(section, key));
    // Only articles were selected, so no clients are written. The register then holds exactly the
    // two written articles, which is why the run still matches.
    EXPECT_EQ(written, (std::vector<std::string>{"PLU 10", "PLU 20"}));
    EXPECT_TRUE(run.matches());
    simulated.inspect([](const sim::RegisterState& s) {
        EXPECT_EQ(s.articles.size(), 2u);
        EXPECT_TRUE(s.clients.empty());
    });
}

TEST_F(BackupTest, ARegisterOfAnotherModelIsRefusedUnlessForced) {
    fill();
    TBackup saved = backup();
    const TBackup current = saved;
    saved.identification.model = "LS 90";
    // The price change gives the forced restore exactly one record to write.
    saved.articles[0].Price = 7;
    const auto before = wire.requests().size();
    // The model check happens before any request, so the wire count is unchanged.
    const TRestoreRun refused = restore(current, saved);
    EXPECT_FALSE(refused.outcome.completed());
    EXPECT_NE(refused.outcome.refusal.find("LS 90"), std::string::npos);
    EXPECT_EQ(wire.requests().size(), before);

    TRestoreOptions force;
    force.forceModel = true;
    const TRestoreRun forced = restore(current, saved, force);
    EXPECT_TRUE(forced.outcome.completed());
    EXPECT_EQ(forced.written.size(), 1u);
}

TEST_F(BackupTest, SecretsAreKeptOnlyWhenAskedAndThenTheFileIsTheOwnersAlone) {
    fill();
    simulated.update([](sim::RegisterState& s) {
        s.parameters["WLAN_AP_Password"][0] = "wifi7788";
        s.parameters["APN_Pass"][1] = "apn6655";
        s.parameters["BthPinCode"][0] = "4477";
    });
    const TBackup current = backup();
    TBackup saved = current;
    for (const bool passwords : {false, true}) {
        saved.withPasswords = passwords;
        const auto path = root / (passwords ? "with.json" : "without.json");
        std::string error;
        ASSERT_TRUE(writeBackupFile(path, saved, error)) << error;
        ASSERT_TRUE(std::filesystem::exists(path));
        // Permissions are checked only where the helper can give an answer. With passwords the
        // file must be owner-only, and without them it must not be.
        if (const auto ownerOnly = test::ownerOnlyFile(path)) {
            EXPECT_EQ(*ownerOnly, passwords);
        }
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // "4321" is operator 4's password from fill(); the other three are the parameters set
        // above.
        for (const char* secret : {"4321", "wifi7788", "apn6655", "4477"})
            EXPECT_EQ(text.find(secret) != std::string::npos, passwords) << secret;
        // Nor does a comparison with the file show the register's secrets.
        const auto reread = readBackupFile(path, error);
        ASSERT_TRUE(reread) << error;
        const TBackupDifference difference = compareBackups(current, *reread);
        for (const TSectionDifference& section : difference.sections)
            for (const TRecordDifference& record : section.records)
                for (const TFieldChange& change : record.fields)
                    for (const std::string* value : {&change.registerValue, &change.fileValue})
                        EXPECT_EQ(value->find("wifi7788"), std::string::npos)
                            << recordName(section.section, record.key);
        // Even the file without passwords compares as equal, so secrets left out of a file are not
        // counted as differences.
        EXPECT_TRUE(difference.empty()) << "the file matches the register it was read from";
    }
}

TEST(BackupDocument, RefusesWhatItCannotRestoreWithAClearReason) {
    // Each case pairs a document with a fragment that must appear in its error text.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\n  \"format\": \"tessel-backup\",\n  \"formatVersion\": 1,\n  ]", "Line 4, column 3"},
        {R"({"format": "tessel-backup", "formatVersion": 2})", "newer version of Tessel"},
        {R"({"format": "tessel-backup"})", "no valid format version"},
        {R"({"formatVersion": 1})", "not a Tessel backup"},
        {R"({"format": "tessel-backup", "formatVersion": 1, "articles": [{"PLU": "0"}]})",
         "rticles record 1: field \"PLU\""},
        // What a save would refuse half-way through a restore.
        {R"({"format": "tessel-backup", "formatVersion": 1, "articles": [{"PLU": "1"}, {"PLU": "2", "Price": "-1.00"}]})",
         "rticles record 2: field \"Price\": must not be negative"},
        {R"({"format": "tessel-backup", "formatVersion": 1, "articles": [{"PLU": "1", "Barcode1": "86A"}]})",
         "field \"Barcode1\": only digits make a barcode"},
        {R"({"format": "tessel-backup", "formatVersion": 1, "clients": [{"Number": "1"}, {"Number": "1"}]})",
         "Number 1 repeats"},
        {R"({"format": "tessel-backup", "formatVersion": 1, "operators": [{"ID": "1", "NewPass": "1"}]})",
         "unknown field"},
        {R"({"format": "tessel-backup", "formatVersion": 1, "parameters": {"NoSuch": "1"}})",
         "arameter \"NoSuch\""},
        // A second key would silently replace the first.
        {"{\"format\": \"tessel-backup\", \"formatVersion\": 1,\n \"articles\": [],\n"
         " \"articles\": [{\"PLU\": \"1\"}]}",
         "Line 3: \"articles\" appears twice"},
        {"{\"format\": \"tessel-backup\", \"formatVersion\": 1, \"articles\": [\n"
         " {\"PLU\": \"1\", \"Name\": \"A\"},\n {\"PLU\": \"2\", \"Name\": \"x\", \"Name\": "
         "\"B\"}]}",
         "Line 3: \"Name\" appears twice"},
        {R"({"format": "tessel-backup", "formatVersion": 1, "keys": [{"Key": 1}]})",
         "is not a text"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Every case must be refused as a whole, with no partial document returned.
        EXPECT_FALSE(parseBackupDocument(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tessel
