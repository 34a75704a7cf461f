// The command texts of operators and department keys, and the operator file.
#include "records/operator_command.h"

#include <gtest/gtest.h>

#include "records/operator_csv.h"
#include "records/param_table.h"

namespace tessel {
namespace {

// The text a save sends for one parameter of the values.
std::string writeText(const TParamValues& values, const std::string& id) {
    // Looks up the parameter by id with its index; an unknown id returns a marker text, so a
    // missing parameter shows up in the comparison instead of failing.
    const TParamDescription* p = findParam(id);
    if (!p) return "no parameter " + id;
    // parameterText gives no value for a parameter that a save doesn't write, such as the
    // password.
    const auto value = parameterText(*p, values.at(id));
    return value ? paramWriteText(*p, *value).text() : "not written";
}

// A read request is the name, the index and an empty value field.
std::string readText(const std::string& id) {
    const TParamDescription* p = findParam(id);
    return p ? paramReadText(*p).text() : "no parameter " + id;
}

TEST(OperatorCommandTest, ParameterTextsAddressOperatorNByIndexNMinusOne) {
    Operator op;
    // ID 12 is addressed as index 11 in every parameter.
    op.ID = 12;
    op.Name = "Šećer Йогурт";
    op.NewPass = "4321";
    op.f_XreportMode = true;
    op.f_EJ = true;
    const TParamValues values = operatorValues(op);
    Operator unnamed;
    unnamed.ID = 1;
    // Key 3 maps to index 2, with PLU 17.
    DepartmentKey key{3, 17};

    struct Case {
        std::string sent;
        std::string expected;
    };
    // Index N − 1 holds operator N, so OperName[30] is no parameter and indexes end at 29. The
    // command 101 text starts with the operator number itself, not its index, then the given text
    // and the new password.
    const Case cases[] = {
        // Š ć as their device bytes (Ю ь in code page 1251), Й cleaned to J.
        {writeText(values, "OperName[11]"), "OperName\t11\tЮeьer Jогурт\t"},
        {writeText(values, "OperXreportMode[11]"), "OperXreportMode\t11\t1\t"},
        {writeText(values, "OperZreportMode[11]"), "OperZreportMode\t11\t0\t"},
        {writeText(values, "OperProgramming[11]"), "OperProgramming\t11\t0\t"},
        {writeText(values, "OperEJ[11]"), "OperEJ\t11\t1\t"},
        // An empty name is written as a blank, never sent as a read.
        {writeText(operatorValues(unnamed), "OperName[0]"), "OperName\t0\t \t"},
        // The password is never written by name: command 101 takes the number.
        {writeText({{"OperPasw[11]", {false, -1, "4321"}}}, "OperPasw[11]"), "not written"},
        {operatorPasswordText(op.ID, "12", op.NewPass).text(), "12\t12\t4321\t"},
        {readText("OperPasw[29]"), "OperPasw\t29\t\t"},
        {readText("OperName[30]"), "no parameter OperName[30]"},
        {writeText(keyValues(key), "DPxx_PluCode[2]"), "DPxx_PluCode\t2\t17\t"},
        {readText("DPxx_PluCode[7]"), "DPxx_PluCode\t7\t\t"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.sent, c.expected);
}

TEST(OperatorCommandTest, ReadValuesGiveTheOperatorWithTheNameDecoded) {
    TParamValues values;
    // The names arrive as device bytes and are decoded back, the inverse of the write case.
    values["OperName[4]"] = {false, -1, "Юeьer Ђ"};
    values["OperPasw[4]"] = {false, -1, "0005"};
    values["OperXreportMode[4]"] = {false, -1, {}};
    values["OperZreportMode[4]"] = {true, -1, {}};
    values["OperProgramming[4]"] = {true, -1, {}};
    values["OperEJ[4]"] = {false, -1, {}};
    // The number passed in sets ID; the values use index 4.
    const Operator op = operatorFromValues(5, values);
    EXPECT_EQ(op.ID, 5);
    EXPECT_EQ(op.Name, "Šećer Ђ");
    // The password read becomes both OldPass and NewPass, so a later save sees no change.
    EXPECT_EQ(op.OldPass, std::optional<std::string>("0005"));
    EXPECT_EQ(op.NewPass, "0005");
    EXPECT_FALSE(op.f_XreportMode);
    EXPECT_TRUE(op.f_ZreportMode);
    EXPECT_TRUE(op.f_Programming);
    EXPECT_FALSE(op.f_EJ);

    // A number gives the PLU, empty text gives no PLU, and any other text gives a fault naming the
    // parameter and the text.
    EXPECT_EQ(*keyFromValues(2, {{"DPxx_PluCode[1]", {false, -1, "240"}}}),
              (DepartmentKey{2, 240}));
    EXPECT_EQ(*keyFromValues(2, {{"DPxx_PluCode[1]", {false, -1, ""}}}),
              (DepartmentKey{2, std::nullopt}));
    const auto notNumber = keyFromValues(2, {{"DPxx_PluCode[1]", {false, -1, "x"}}});
    ASSERT_FALSE(notNumber);
    EXPECT_EQ(notNumber.fault().parameter, "DPxx_PluCode[1]");
    EXPECT_EQ(notNumber.fault().text, "x");
}

TEST(OperatorCsvTest, ExportedOperatorsComeBackWithoutTheirOldPassword) {
    Operator first;
    first.ID = 1;
    // A semicolon and quotes inside the name test the quoting.
    first.Name = "Ana; \"mala\" Đurić";
    first.OldPass = "1";
    first.NewPass = "1234";
    first.f_ZreportMode = true;
    first.f_EJ = true;
    Operator last;
    last.ID = 30;
    // An empty name must export as "" and come back empty.
    last.Name = "";
    last.OldPass = "30";
    last.NewPass = "30";
    last.f_XreportMode = true;
    const std::vector<Operator> rows{first, last};

    const std::string file = operatorsCsv(rows);
    // The file starts with the UTF-8 byte-order mark.
    EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(file.substr(3, file.find("\r\n") - 3),
              "\"Operator\";\"Name\";\"Password\";\"Access Xreport mode\";"
              "\"Access Z report mode\";\"Access programming\";\"Access EJ\";");
    // Every field is quoted, flags are written as 1 or 0, and each row ends with a semicolon and
    // CRLF.
    EXPECT_NE(file.find("\"30\";\"\";\"30\";\"1\";\"0\";\"0\";\"0\";\r\n"), std::string::npos);

    const OperatorImport read = importOperators(file);
    ASSERT_TRUE(read.problems.empty()) << problemText(read.problems.front());
    std::vector<Operator> expected = rows;
    // OldPass is not exported, so the import gives none and the expected rows drop it.
    for (Operator& op : expected) op.OldPass.reset();
    EXPECT_EQ(read.rows, expected);
}

TEST(OperatorCsvTest, OlderFilesAreCleanedAndABadValueIsNamedByLineAndColumn) {
    // Unquoted, a decimal comma and a blank inside numbers, blank values,
    // a blank line, no byte-order mark.
    const OperatorImport read = importOperators(
        "Operator;Name;Password\r\n"
        "\"1 2\";\" Mika \";\"12 34\";1;;\"1\";0;\r\n"
        "   \r\n"
        "3;Pera;;\n");
    // A blank inside a quoted number is dropped ("1 2" reads 12), spaces around a name are kept,
    // an empty flag is 0, a line of blanks is skipped, a bare LF ends the last line, and an empty
    // password reads as "0".
    ASSERT_TRUE(read.problems.empty()) << problemText(read.problems.front());
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].ID, 12);
    EXPECT_EQ(read.rows[0].Name, " Mika ");
    EXPECT_EQ(read.rows[0].NewPass, "1234");
    EXPECT_TRUE(read.rows[0].f_XreportMode);
    EXPECT_FALSE(read.rows[0].f_ZreportMode);
    EXPECT_TRUE(read.rows[0].f_Programming);
    EXPECT_EQ(read.rows[1].NewPass, "0");
    EXPECT_FALSE(read.rows[1].OldPass.has_value());

    const OperatorImport bad = importOperators(
        "header\r\n\"31\";\"Zika\";\"1\";\r\n\"2\";\"Name longer than thirty "
        "characters\";\"1\";\r\n"
        "\"3\";\"Laza\";\"123456789\";\r\n;\"No number\";\r\n");
    ASSERT_EQ(bad.problems.size(), 4u);
    EXPECT_EQ(problemText(bad.problems[0]),
              "Line 2, column \"Operator\": must lie between 1 and 30");
    EXPECT_EQ(problemText(bad.problems[1]), "Line 3, column \"Name\": longer than 30 characters");
    EXPECT_EQ(problemText(bad.problems[2]),
              "Line 4, column \"Password\": longer than 8 characters");
    // An empty operator number is reported as out of range.
    EXPECT_EQ(problemText(bad.problems[3]),
              "Line 5, column \"Operator\": must lie between 1 and 30");
    EXPECT_TRUE(bad.rows.empty());
}

}  // namespace
}  // namespace tessel
