// tessel clients against a register of its own: reading, writing, deleting
// and checking the client file, with and without the buyer check.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "program_test.h"
#include "util/code_page.h"

namespace tessel::cli::test {
namespace {

// Written as the export writes it, so a read gives the same bytes back.
const std::string kFile =
    "\xEF\xBB\xBF\"Number\";\"Client\";\"Buyer TIN\";\"Buyer VAT\";\r\n"
    "\"1\";\"Đorđe; \"\"Čolić\"\"\";\"101234567\";\"201\";\r\n"
    "\"2\";\"Šećer\";\"121\";\"221\";\r\n"
    "\"70000\";\"\";\"35\";\"33\";\r\n";

// Fixture for the client commands on a register of its own, with helpers that read the client ids
// and set the buyer-check parameter directly in the simulator.
class ClientsProgram : public OwnRegisterProgramTest {
protected:
    // Collects the client ids in the order the state's container yields them. The tests compare
    // that order against ascending lists.
    std::vector<int> registerIds() {
        std::vector<int> ids;
        for (const auto& entry : state().clients) ids.push_back(entry.first);
        return ids;
    }
    // Sets the first value of the register's SDC_Buyer_checks parameter, so that the buyer check
    // applies without --buyer-check on the command line.
    void buyerCheckOption(const char* value) {
        simulator.registerState().update(
            [value](sim::RegisterState& s) { s.parameters["SDC_Buyer_checks"][0] = value; });
    }
};

TEST_F(ClientsProgram, WrittenClientsReadBackAsTheSameFileAndDeleteThreeWays) {
    // The file holds three clients, among them 70000 with an empty name and client 1 whose name
    // holds a semicolon and doubled quotes.
    const RunResult write = tessel({"clients", "write", file("in.csv", kFile)});
    ASSERT_EQ(write.exitStatus, 0) << write.err;
    // The option's read, then one "P" a client.
    EXPECT_EQ(write.out, "saved 3 (4 commands)\n");
    // All three rows arrive, including the one with an empty name.
    EXPECT_EQ(registerIds(), (std::vector<int>{1, 2, 70000}));

    const RunResult read = tessel({"clients", "read", "-o", "out.csv"});
    ASSERT_EQ(read.exitStatus, 0) << read.err;
    EXPECT_EQ(read.out, "read 3 (4 commands)\n");
    // Byte-for-byte equality: the byte-order mark, CRLF endings, doubled quotes and trailing
    // semicolons must all survive a write and a read.
    EXPECT_EQ(content("out.csv"), kFile);

    // Of the ids 1, 2 and 70000, only 2 lies in the range 2..3, so one client is read.
    const RunResult json = tessel({"--json", "clients", "read", "--from", "2", "--to", "3"});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    const auto answer = nlohmann::json::parse(json.out);
    EXPECT_EQ(answer.at("read"), 1);
    EXPECT_EQ(answer.at("clients").at(0).at("Client"), "Šećer");
    // In JSON the Number column comes out as a number, not as text.
    EXPECT_EQ(answer.at("clients").at(0).at("Number"), 2);

    // The first of three ways to delete: by single id.
    EXPECT_EQ(tessel({"clients", "delete", "2"}).exitStatus, 0);
    EXPECT_EQ(registerIds(), (std::vector<int>{1, 70000}));
    // The range 60000..80000 catches only 70000.
    EXPECT_EQ(tessel({"clients", "delete", "--from", "60000", "--to", "80000"}).exitStatus, 0);
    EXPECT_EQ(registerIds(), std::vector<int>{1});
    EXPECT_EQ(tessel({"clients", "delete", "--all"}).exitStatus, 0);
    EXPECT_TRUE(registerIds().empty());
    // With no client left, this delete from 5 ends with usage status 2 rather than 0.
    const RunResult none = tessel({"clients", "delete", "--from", "5"});
    EXPECT_EQ(none.exitStatus, 2);

    const RunResult empty = tessel({"clients", "read"});
    ASSERT_EQ(empty.exitStatus, 0) << empty.err;
    // A read of an empty register puts its summary on stderr, not stdout, and takes a single
    // command.
    EXPECT_EQ(empty.err, "read 0 (1 commands)\n");
}

TEST_F(ClientsProgram, TheBuyerCheckRefusesTheWholeFileBeforeAnythingIsSent) {
    const std::string in = file("in.csv", kFile);
    // Without the buyer check, client 2's short TIN and VAT values pass.
    const RunResult plain = tessel({"clients", "check", in});
    EXPECT_EQ(plain.exitStatus, 0) << plain.out;
    EXPECT_EQ(plain.out, "encoding: utf-8\n3 clients, no problems\n");

    // runTessel is given only the flag and the file, so the result rests on them alone.
    const RunResult asked = runTessel({"clients", "check", "--buyer-check", in}, folder);
    EXPECT_EQ(asked.exitStatus, 1);
    EXPECT_EQ(asked.out,
              "encoding: utf-8\n"
              "Line 3, column \"Buyer TIN\": TIN number format for ID \"2\" is incorrect\n"
              "Line 3, column \"Buyer VAT\": VAT number format for ID \"2\" is incorrect\n");

    // With the option set on the register, a plain check turns the buyer check on by itself, as
    // the JSON field shows.
    buyerCheckOption("1");
    const RunResult option = tessel({"--json", "clients", "check", in});
    EXPECT_EQ(option.exitStatus, 1);
    const auto json = nlohmann::json::parse(option.out);
    EXPECT_EQ(json.at("buyerCheck"), true);
    EXPECT_EQ(json.at("problems").at(0).at("line"), 3);

    // A write refuses the whole file over client 2's row, with status 2, the same status a usage
    // error gets.
    const RunResult write = tessel({"clients", "write", in});
    EXPECT_EQ(write.exitStatus, 2);
    EXPECT_NE(write.err.find("Line 3, column \"Buyer TIN\": TIN number format for ID \"2\" is "
                             "incorrect"),
              std::string::npos)
        << write.err;
    // Not even the valid rows for clients 1 and 70000 were written.
    EXPECT_TRUE(registerIds().empty());

    // Only the rows of the range are checked and sent.
    const RunResult range = tessel({"clients", "write", in, "--from", "3", "--to", "70000"});
    EXPECT_EQ(range.exitStatus, 0) << range.err;
    // The range 3..70000 skips client 2's row, so the write succeeds and sends only 70000.
    EXPECT_EQ(registerIds(), std::vector<int>{70000});
}

TEST_F(ClientsProgram, DryRunAndBadFilesWriteNothing) {
    // Only client 1 goes to the register, leaving client 5 of the next file new.
    ASSERT_EQ(tessel({"clients", "write", file("in.csv", kFile), "--to", "1"}).exitStatus, 0);
    // A plain file without a byte-order mark or quotes is read too.
    const std::string changed =
        file("changed.csv",
             "Number;Client;Buyer TIN;Buyer VAT\r\n1;Novi;101234567;201\r\n5;Peti;10;10\r\n");
    const RunResult dry = tessel({"clients", "write", "--dry-run", changed});
    ASSERT_EQ(dry.exitStatus, 0) << dry.err;
    // Quotes inside the old name are shown escaped. "unchanged: 0" is correct because the
    // register's only client, 1, is the one that changes.
    EXPECT_EQ(dry.out,
              "changed client 1: Client \"Đorđe; \\\"Čolić\\\"\" -> \"Novi\"\n"
              "added client 5\nunchanged: 0\n");
    // The dry run left the register as it was.
    EXPECT_EQ(registerIds(), std::vector<int>{1});

    const RunResult bad = tessel({"clients", "write",
                                  file("bad.csv",
                                       "Number;Client;Buyer TIN;Buyer VAT\r\n"
                                       "1;A;10;10\r\n0;B;10;10\r\n")});
    EXPECT_EQ(bad.exitStatus, 1);
    // Number 0 falls outside 1..100000, so the whole file is refused with status 1 and client A is
    // not written either.
    EXPECT_EQ(bad.err, "Line 3, column \"Number\": must lie between 1 and 100000\n");
    EXPECT_EQ(registerIds(), std::vector<int>{1});
}

// What a spreadsheet on a Serbian Cyrillic desktop saves: Windows-1251
// without a byte-order mark, every letter of the alphabet in it.
TEST_F(ClientsProgram, ACyrillicFileInItsCodePageGoesToTheRegisterLetterForLetter) {
    // These are the 30 capital letters and, below, the 30 small letters.
    const std::string upper = "АБВГДЂЕЖЗИЈКЛЉМНЊОПРСТЋУФХЦЧЏШ";
    const std::string lower = "абвгдђежзијклљмнњопрстћуфхцчџш";
    // This turns the UTF-8 text into Windows-1251 bytes, the form the spreadsheet would save.
    const Bytes bytes = encodeCodePage("Number;Client;Buyer TIN;Buyer VAT\r\n1;" + upper +
                                           ";101234567;201\r\n2;" + lower + ";35;33\r\n",
                                       kCodePage1251);
    const std::string in = file("cyrillic.csv", std::string(bytes.begin(), bytes.end()));

    const RunResult check = tessel({"clients", "check", in});
    EXPECT_EQ(check.exitStatus, 0) << check.out;
    // The code page is detected from the letters, and the check says so.
    EXPECT_EQ(check.out,
              "encoding: cp1251 (not UTF-8; chosen by its letters, --encoding overrides)\n"
              "2 clients, no problems\n");
    const RunResult write = tessel({"clients", "write", in});
    ASSERT_EQ(write.exitStatus, 0) << write.err;

    const RunResult read = tessel({"--json", "clients", "read"});
    ASSERT_EQ(read.exitStatus, 0) << read.err;
    const auto clients = nlohmann::json::parse(read.out).at("clients");
    ASSERT_EQ(clients.size(), 2u);
    // Read back as UTF-8, each name matches the original letter for letter.
    EXPECT_EQ(clients[0].at("Client"), upper);
    EXPECT_EQ(clients[1].at("Client"), lower);

    // Told otherwise, the tool reads what it is told.
    const RunResult latin = tessel({"--json", "clients", "check", "--encoding", "cp1250", in});
    // An explicit --encoding is used as given, and "guessed" turns false.
    EXPECT_EQ(nlohmann::json::parse(latin.out).at("encoding"), "cp1250");
    EXPECT_EQ(nlohmann::json::parse(latin.out).at("guessed"), false);
}

}  // namespace
}  // namespace tessel::cli::test
