// tessel operators and tessel keys against the simulators of the CTest
// fixture. Operator 29 and keys 7 and 8 of the TK-81 R belong to these
// tests; each test puts back what it changed.

#include <nlohmann/json.hpp>

#include "program_test.h"

namespace tessel::cli::test {
namespace {

// Helpers to read operator 29 back and to build a one-row file that writes it.
class OperatorsProgram : public ProgramTest {
protected:
    // Operator 29 as the register holds it, passwords shown.
    nlohmann::json operator29() {
        const RunResult read = tessel({"--json", "operators", "read", "--show-passwords"});
        EXPECT_EQ(read.exitStatus, 0) << read.err;
        // Operators are listed from 1, so index 28 is operator 29.
        return nlohmann::json::parse(read.out).at("operators").at(28);
    }
    std::string row29(const std::string& name, const std::string& password) {
        // A header plus one row for operator 29, with X report access on and the other three
        // access columns off.
        return file("op29.csv",
                    "Operator;Name;Password;Access Xreport mode;Access Z report mode;"
                    "Access programming;Access EJ\r\n\"29\";\"" +
                        name + "\";\"" + password + "\";\"1\";\"0\";\"0\";\"0\";\r\n");
    }
};

TEST_F(OperatorsProgram, PasswordsAreShownOnlyWhenAskedForAndNeverInTheTrace) {
    const RunResult json = tessel({"--json", "operators", "read"});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    const auto answer = nlohmann::json::parse(json.out);
    // Thirty operators are read, and without --show-passwords every password is masked as eight
    // stars.
    EXPECT_EQ(answer.at("read"), 30);
    ASSERT_EQ(answer.at("operators").size(), 30u);
    for (const auto& op : answer.at("operators")) EXPECT_EQ(op.at("Password"), "********");

    const RunResult text = tessel({"operators", "read"});
    ASSERT_EQ(text.exitStatus, 0) << text.err;
    // The CSV text output carries the same mask.
    EXPECT_NE(text.out.find("\"1\";\"Operator 1\";\"********\";"), std::string::npos) << text.out;

    const nlohmann::json before = operator29();
    const std::string old = before.at("Password");
    // Sets a known password so the trace checks below have a value to look for.
    ASSERT_EQ(tessel({"operators", "write", row29(before.at("Name"), "73519")}).exitStatus, 0);
    EXPECT_EQ(operator29().at("Password"), "73519");

    // The file written with -o holds the passwords; the trace never shows one.
    const RunResult traced = tessel({"--trace", "operators", "read", "-o", "all.csv"});
    ASSERT_EQ(traced.exitStatus, 0) << traced.err;
    // A file written with -o holds the real passwords.
    EXPECT_NE(content("all.csv").find("\"29\";"), std::string::npos);
    EXPECT_NE(content("all.csv").find("\"73519\";"), std::string::npos);
    // The trace on stderr shows the password neither as text nor in the byte form the next check
    // looks for; stars stand in both forms.
    EXPECT_EQ(traced.err.find("73519"), std::string::npos);
    EXPECT_EQ(traced.err.find("37 33 35 31 39"), std::string::npos);
    EXPECT_NE(traced.err.find("** ** ** ** **"), std::string::npos);
    EXPECT_NE(traced.err.find("\\t*****\\t"), std::string::npos);

    // Writing the old password back is traced too, and that trace must not show the test password
    // either.
    const RunResult back = tessel({"--trace", "operators", "write", row29(before.at("Name"), old)});
    ASSERT_EQ(back.exitStatus, 0) << back.err;
    EXPECT_EQ(back.err.find("73519"), std::string::npos);
    EXPECT_EQ(operator29().at("Password"), old);
}

TEST_F(OperatorsProgram, AFileReadBackWithHiddenPasswordsKeepsThemAndChangesTheRest) {
    const nlohmann::json before = operator29();
    const RunResult read = tessel({"operators", "read"});
    ASSERT_EQ(read.exitStatus, 0) << read.err;
    std::string csv = read.out;
    const std::string name = before.at("Name");
    const auto at = csv.find("\"29\";\"" + name + "\"");
    ASSERT_NE(at, std::string::npos) << csv;
    // Replaces the quoted number and name: 7 counts "29";" (six characters) plus the closing
    // quote, so for a 10-letter name 17 characters are replaced. The new name holds a semicolon
    // and doubled quotes.
    csv.replace(at, 7 + name.size(), "\"29\";\"Kasa; \"\"dva\"\"\"");
    const std::string changed = file("changed.csv", csv);

    const RunResult dry = tessel({"operators", "write", changed, "--dry-run"});
    ASSERT_EQ(dry.exitStatus, 0) << dry.err;
    // The dry run reports only the changed field, with its quotes escaped, followed by the
    // unchanged line.
    EXPECT_EQ(dry.out, "changed operator 29: Name \"" + name +
                           "\" -> \"Kasa; \\\"dva\\\"\"\nunchanged: 29\n");

    const RunResult write = tessel({"operators", "write", changed});
    ASSERT_EQ(write.exitStatus, 0) << write.err;
    // All 30 rows are saved, not only the changed one, yet the masked password in the file leaves
    // the stored one as it was.
    EXPECT_EQ(write.out, "saved 30 (180 commands)\n");
    nlohmann::json after = operator29();
    EXPECT_EQ(after.at("Name"), "Kasa; \"dva\"");
    EXPECT_EQ(after.at("Password"), before.at("Password"));

    // Restores the name with the real password, then checks that the whole record matches the
    // start.
    ASSERT_EQ(tessel({"operators", "write", row29(name, before.at("Password"))}).exitStatus, 0);
    EXPECT_EQ(operator29(), before);
}

TEST_F(OperatorsProgram, BadFilesAndRowsSendNothing) {
    // A file with operator 3 twice fails the file check with exit 1, naming both lines.
    const RunResult twice =
        tessel({"operators", "write", "--no-header",
                file("twice.csv", "\"3\";\"A\";\"3\";\r\n\"3\";\"B\";\"3\";\r\n")});
    EXPECT_EQ(twice.exitStatus, 1);
    EXPECT_EQ(twice.err, "Line 2, column \"Operator\": 3 is also on line 1\n");
    const RunResult bad = tessel(
        {"operators", "write", "--no-header", file("bad.csv", "\"3\";\"A\";\"123456789\";\r\n")});
    EXPECT_EQ(bad.exitStatus, 1);
    EXPECT_EQ(bad.err, "Line 1, column \"Password\": longer than 8 characters\n");
    // A file whose first line is not the expected header is refused, with a hint to give
    // --no-header.
    const RunResult check = tessel({"operators", "check", file("header.csv", "h\r\n3;A;1\r\n")});
    EXPECT_EQ(check.exitStatus, 1);
    EXPECT_NE(check.out.find("give --no-header for a file without one"), std::string::npos)
        << check.out;
}

TEST_F(OperatorsProgram, KeysAreWrittenByNumberAndAKeyWithoutPluIsRefused) {
    const RunResult before = tessel({"keys", "read"});
    ASSERT_EQ(before.exitStatus, 0) << before.err;
    // Key 8 exists in the first read, so the restore below has its line to use.
    ASSERT_NE(before.out.find("\n8="), std::string::npos) << before.out;

    // Keys may be given in any order; each key takes one command.
    const RunResult write = tessel({"keys", "write", "8=80", "7=70"});
    ASSERT_EQ(write.exitStatus, 0) << write.err;
    EXPECT_EQ(write.out, "saved 2 (2 commands)\n");
    const RunResult json = tessel({"--json", "keys", "read"});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    const auto keys = nlohmann::json::parse(json.out).at("keys");
    ASSERT_EQ(keys.size(), 8u);
    EXPECT_EQ(keys.at(6), (nlohmann::json{{"Key", 7}, {"PLU", 70}}));
    EXPECT_EQ(keys.at(7), (nlohmann::json{{"Key", 8}, {"PLU", 80}}));

    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"7=", "8=1"}, {"9=1"}, {"7=x"}, {"7=1", "7=2"}}) {
        std::vector<std::string> arguments{"keys", "write"};
        arguments.insert(arguments.end(), refused.begin(), refused.end());
        EXPECT_EQ(tessel(arguments).exitStatus, 2) << refused[0];
    }
    // None of the four refusals changed the keys written above.
    EXPECT_EQ(tessel({"--json", "keys", "read"}).out, json.out);

    // Put the two keys back as they were.
    std::vector<std::string> restore{"keys", "write"};
    std::istringstream lines(before.out);
    // Only the lines for keys 7 and 8 are taken from the first read, in their key=PLU form.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("7=") || line.starts_with("8=")) restore.push_back(line);
    ASSERT_EQ(tessel(restore).exitStatus, 0);
    EXPECT_EQ(tessel({"keys", "read"}).out, before.out);

    // The qn12 simulator has no keys to read: empty output and a count of zero.
    const RunResult qn12 = tessel({"keys", "read"}, "qn12");
    EXPECT_EQ(qn12.exitStatus, 0) << qn12.err;
    EXPECT_EQ(qn12.out, "");
    EXPECT_EQ(qn12.err, "read 0 (0 commands)\n");
}

}  // namespace
}  // namespace tessel::cli::test
