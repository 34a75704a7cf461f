/*
 * Checks the JSON state file of the simulated register. Saving and loading must round-trip every
 * part of RegisterState, missing parameters take factory values, and escapes decode to UTF-8.
 * Faulty files raise StateFileError naming the path, line and column. Simulator tests check
 * writing at start, a .bak of the file the session found, and changes surviving a restart. The
 * last test checks that StateSaver leaves the final state of a burst on disk.
 */
#include "sim/sim_state_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scratch_dir.h"
#include "sim/sim_register.h"
#include "sim/sim_simulator.h"
#include "sim/sim_state_saver.h"
#include "sim_test_client.h"

namespace tessel::sim::test {
namespace {

namespace fs = std::filesystem;

class StateFileTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        path_ = file("register.json");
    }
    void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

    std::string path_;
};

// Fills every part of the state with edge values: a negative stock, an empty barcode slot, quotes
// and non-ASCII text, 0x1D in a journal line, an open receipt, and a logo holding 0 and 255.
RegisterState everything() {
    RegisterState s = SimRegister::factoryState(kDefaultModel, makeLocalTime(2024, 7, 5, 12, 0, 0));
    Article a;
    a.taxGroup = "Ђ";
    a.stockGroup = 7;
    a.priceType = 1;
    a.price = 12345;
    a.turnover = 99;
    a.soldQty = 1500;
    a.stockQty = -250;
    a.singleSale = true;
    a.barcodes = {"1", "", "3", "4444444444444"};
    a.name = "Šećer \"fini\"";
    s.articles[24000] = a;
    s.clients[100000] = {"Đak", "101", "RS101"};
    s.parameters["APN"][1] = "internet";
    s.serialNumber = "AB1234";
    s.fiscalized = true;
    s.clockOffset = -3600;
    s.journal.back().lines.push_back(
        "\x1D"
        "a\x1D"
        "b");
    s.cashInDrawer = 1;
    s.cashInSum = 2;
    s.cashOutSum = 3;
    s.receipt.open = true;
    s.receipt.operatorNumber = 2;
    s.receipt.iosa = "12";
    s.receipt.lines.push_back({1, "x", "А", 1000, 250, 250});
    s.receipt.total = 250;
    s.logo = {'B', 'M', 0, 1, 2, 255};
    s.paperNearEnd = true;
    return s;
}

TEST_F(StateFileTest, EveryPartOfTheStateRoundTrips) {
    const RegisterState original = everything();
    saveStateFile(path_, original);
    const RegisterState loaded = loadStateFile(path_, kDefaultModel);
    // Saving what was loaded must give a byte-identical file, which catches a field lost or
    // altered in either direction.
    saveStateFile(path_ + ".again", loaded);
    EXPECT_EQ(read(path_ + ".again"), read(path_));
    EXPECT_EQ(loaded.articles.at(24000).name, "Šećer \"fini\"");
    EXPECT_EQ(loaded.articles.at(24000).stockQty, -250);
    EXPECT_EQ(loaded.receipt.lines.at(0).amount, 250);
    EXPECT_EQ(loaded.logo, original.logo);
    EXPECT_EQ(loaded.journal.size(), original.journal.size());
    EXPECT_EQ(loaded.parameters, original.parameters);
    // The save goes through a ".tmp" file that is renamed over the target.
    EXPECT_FALSE(fs::exists(path_ + ".tmp")) << "the temporary file was renamed";
}

TEST_F(StateFileTest, MissingParametersGetFactoryValues) {
    // "apn" in the file is stored under "APN", so names match regardless of case. OperName is
    // filled up to kOperatorCount entries, and PrnQuality, absent from the file, gets its factory
    // "1".
    write(R"({"parameters": {"apn": ["a", "b"], "OperName": ["Ana"]}, "nextDocument": 3})");
    const RegisterState s = loadStateFile(path_, kDefaultModel);
    EXPECT_EQ(s.parameters.at("APN"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.parameters.at("OperName").at(0), "Ana");
    EXPECT_EQ(s.parameters.at("OperName").size(), static_cast<std::size_t>(kOperatorCount));
    EXPECT_EQ(s.parameters.at("PrnQuality"), std::vector<std::string>{"1"});
    EXPECT_EQ(s.nextDocument, 3);
}

TEST_F(StateFileTest, EscapesAreDecodedToUtf8) {
    write(R"({"articles": [{"plu": 1, "taxGroup": "\u0416",
  "name": "\ud83d\ude00 \"x\" \t\/ Чај"}]})");
    const RegisterState s = loadStateFile(path_, kDefaultModel);
    EXPECT_EQ(s.articles.at(1).taxGroup, "Ж");
    EXPECT_EQ(s.articles.at(1).name, "\U0001F600 \"x\" \t/ Чај");
}

TEST_F(StateFileTest, BrokenFileNamesItsLineAndTheSimulatorRefusesToStart) {
    const std::string broken = "{\n  \"serialNumber\": \"AB1234\",\n  \"fiscalized\": tru\n}\n";
    write(broken);
    try {
        loadStateFile(path_, kDefaultModel);
        FAIL() << "a broken file was accepted";
    } catch (const StateFileError& e) {
        EXPECT_NE(std::string(e.what()).find("line 3, column 17"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(path_), std::string::npos) << e.what();
    }
    SimulatorOptions options;
    options.stateFile = path_;
    Simulator sim(options);
    // The simulator refuses to start on a broken file and leaves the file as it was.
    EXPECT_THROW(sim.start(), StateFileError);
    EXPECT_EQ(read(path_), broken) << "the file is left as it was";
}

// Each refused file with where its fault stands and a word of the message.
TEST_F(StateFileTest, ValuesTheRegisterCannotHoldAreRefusedWhereTheyStand) {
    // Columns count from 1: in {"articles": [{"plu": 0}]} the 0 stands in column 23. A duplicate
    // plu points at column 27, the second object. Twenty nines are reported at column 44, just
    // past the number, while the largest int64 is reported at its start, column 24. The 80000
    // brackets stop at column 77, the 64th '['.
    const std::string time = R"("time": "01-01-24 10:00:00")";
    struct Case {
        std::string text;
        const char* where;
        const char* says;
    };
    const Case cases[] = {
        {R"([1, 2])", "line 1, column 1", "object"},
        {R"({"articles": [{"plu": 4294967301}]})", "line 1, column 23", "out of range"},
        {R"({"articles": [{"plu": 0}]})", "line 1, column 23", "out of range"},
        {R"({"articles": [{"plu": 5}, {"plu": 5}]})", "line 1, column 27", "twice"},
        {R"({"articles": [{"plu": 5, "stockGroup": 100}]})", "line 1, column 40", "out of range"},
        {R"({"articles": [{"plu": 5, "price": "-1.00"}]})", "line 1, column 35", "amount"},
        {R"({"articles": [{"plu": 5, "name": "12345678901234567890123456789012345678901"}]})",
         "line 1, column 34", "40"},
        {R"({"articles": [{"taxGroup": "A"}]})", "line 1, column 15", "plu"},
        {R"({"clockOffsetSeconds": 1e20})", "line 1, column 25", "whole numbers"},
        {R"({"clockOffsetSeconds": 1e300})", "line 1, column 25", "whole numbers"},
        {R"({"clockOffsetSeconds": 1e400})", "line 1, column 25", "whole numbers"},
        {R"({"clockOffsetSeconds": 9223372036854775807})", "line 1, column 24", "out of range"},
        {R"({"clockOffsetSeconds": 99999999999999999999})", "line 1, column 44", "out of range"},
        {R"({"nextDocument": 2.5})", "line 1, column 19", "whole numbers"},
        {R"({"journal": [{"number": 2147483647, )" + time + "}]}", "line 1, column 25",
         "out of range"},
        {R"({"journal": [{"number": 3, "time": "31-02-24 10:00:00"}]})", "line 1, column 36",
         "date"},
        {R"({"cashInSum": "1,5"})", "line 1, column 15", "amount"},
        {R"({"cashInSum": "9999999999999.00"})", "line 1, column 15", "amount"},
        {R"({"serialNumber": 5})", "line 1, column 18", "text"},
        {R"({"logo": "***"})", "line 1, column 10", "Base64"},
        {R"({"receipt": {"open": true}})", "line 1, column 13", "operator"},
        {R"({"receipt": {"lines": [{"plu": 1, "quantity": "1e3"}]}})", "line 1, column 47",
         "amount"},
        {R"({"receipt": {"lines": [{"plu": 1}]}})", "line 1, column 24", "quantity"},
        {R"({"parameters": {"Gone": ["1"]}})", "line 1, column 17", "Gone"},
        {R"({"parameters": {"APN": ["a", "b", "c"]}})", "line 1, column 24", "values"},
        {R"({"parameters": {"PrnQuality": ["21"]}})", "line 1, column 32", "refused"},
        {"{\n  \"Articles\": [{\"plu\": 1}]}", "line 2, column 3", "\"Articles\""},
        {R"({"articles": [{"plu": 1, "Name": "x"}]})", "line 1, column 26", "\"Name\""},
        {R"({"fiscalized": true, "fiscalized": false})", "line 1, column 22", "twice"},
        {"{\"serialNumber\": \"A\xff\"}", "line 1, column 20", "UTF-8"},
        {R"({"serialNumber": "\ud800"})", "line 1, column 25", "surrogate"},
        {"{\"articles\": " + std::string(80000, '[') + std::string(80000, ']') + "}",
         "line 1, column 77", "nested"},
    };
    // ADD_FAILURE keeps the loop going, so one accepted case does not hide the rest. Each message
    // must carry the path, the position and the case's word.
    for (const Case& c : cases) {
        write(c.text);
        try {
            loadStateFile(path_, kDefaultModel);
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
        } catch (const StateFileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path_), std::string::npos) << message;
            EXPECT_NE(message.find(c.where), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

// A read-only command leaves the file and makes no backup. The first change copies the file found
// at start to .bak, and the second change in the same session keeps that copy. Article 7 from the
// file plus 8 and 9 makes 3.
TEST_F(StateFileTest, FileIsRewrittenOnlyOnChangeAndTheFirstRewriteKeepsTheOriginal) {
    // One line, unlike the saver's layout: any rewrite would show.
    const std::string original = R"({"articles": [{"plu": 7, "taxGroup": "A", "name": "Hleb"}]})";
    write(original);
    SimulatorOptions options;
    options.stateFile = path_;
    {
        Simulator sim(options);
        sim.start();
        TestClient client = TestClient::tcp(sim.tcpPort());
        ASSERT_EQ(client.exchange(107, "R\t7\t").fields().at(14), "Hleb");
        EXPECT_EQ(read(path_), original) << "reading changes nothing";
        EXPECT_FALSE(fs::exists(path_ + ".bak"));
        ASSERT_EQ(client.exchange(107, "P\t8\tА\t1\t0\t1.00\t\t0\t0\t\t\t\t\tMleko\t").code(), 0);
        ASSERT_EQ(client.exchange(107, "P\t9\tА\t1\t0\t1.00\t\t0\t0\t\t\t\t\tSir\t").code(), 0);
    }
    EXPECT_EQ(read(path_ + ".bak"), original) << "the backup is the file the session found";
    EXPECT_EQ(loadStateFile(path_, kDefaultModel).articles.size(), 3u);

    // The next session's backup replaces the older one, and its changes are kept.
    const std::string found = read(path_);
    {
        Simulator sim(options);
        sim.start();
        TestClient client = TestClient::tcp(sim.tcpPort());
        ASSERT_EQ(client.exchange(107, "P\t10\tА\t1\t0\t1.00\t\t0\t0\t\t\t\t\tJaja\t").code(), 0);
    }
    // The second session backs up the file the first session left, not the one-line original.
    EXPECT_EQ(read(path_ + ".bak"), found);
    EXPECT_EQ(loadStateFile(path_, kDefaultModel).articles.size(), 4u);
}

// Article 42 and the first cash-in survive a restart: the second 5.00 cash-in reports 10.00.
TEST_F(StateFileTest, SimulatorSavesEveryChangeAndComesBackWithIt) {
    SimulatorOptions options;
    options.stateFile = path_;
    {
        Simulator sim(options);
        sim.start();
        EXPECT_TRUE(fs::exists(path_)) << "written at start";
        TestClient client = TestClient::tcp(sim.tcpPort());
        ASSERT_EQ(client.exchange(107, "P\t42\tА\t1\t0\t9.99\t\t0\t0\t\t\t\t\tЧај\t").code(), 0);
        ASSERT_EQ(client.exchange(70, "0\t5.00\t").code(), 0);
    }
    Simulator again(options);
    again.start();
    TestClient client = TestClient::tcp(again.tcpPort());
    EXPECT_EQ(client.exchange(107, "R\t42\t").fields().at(14), "Чај");
    EXPECT_EQ(client.exchange(70, "0\t5.00\t").fields().at(2), "10.00");
}

TEST_F(StateFileTest, SaverLeavesTheLastOfABurstOfChangesOnDisk) {
    // The register is driven directly, without a simulator, starting from factory state at the
    // host's current time.
    SimRegister reg({}, SimRegister::factoryState(kDefaultModel, hostLocalNow()));
    {
        StateSaver saver(path_, reg, nullptr);
        reg.setOnChange([&saver](const RegisterState&) { saver.changed(); });
        for (int plu = 1; plu <= 500; ++plu) {
            reg.update(
                [plu](RegisterState& s) { s.articles[plu].name = "A" + std::to_string(plu); });
        }
        // The callback holds saver by reference, so it is cleared before saver is destroyed at the
        // closing brace.
        reg.setOnChange(nullptr);
    }
    // After the saver is gone, the file must hold all 500 articles, including the last name
    // written.
    const RegisterState saved = loadStateFile(path_, kDefaultModel);
    EXPECT_EQ(saved.articles.size(), 500u);
    EXPECT_EQ(saved.articles.at(500).name, "A500");
}

}  // namespace
}  // namespace tessel::sim::test
