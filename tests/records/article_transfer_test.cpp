// The article transfers against the simulator, over loopback TCP.
#include "records/article_transfer.h"

#include <gtest/gtest.h>

#include <functional>

#include "errors/error_codes.h"
#include "records/device_module.h"
#include "sim/sim_simulator.h"
#include "temp_home.h"

namespace tessel {
namespace {

// Stops, or does anything else, after the articles it is told.
class ScriptedObserver : public TOperationObserver {
public:
    void progressStart(int maximum, int position) override {
        this->maximum = maximum;
        this->position = position;
    }
    void progressStep() override { ++position; }
    bool stopRequested() override {
        ++asked;
        if (onAsk) onAsk(asked);
        return asked == stopAt;
    }

    int maximum = -1, position = -1, asked = 0, stopAt = 0;
    std::function<void(int)> onAsk;
};

class ArticleTransferTest : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        simulator.start();
        ConnectionSpec spec;
        spec.host = "127.0.0.1";
        spec.port = simulator.tcpPort();
        ASSERT_EQ(module.openConnection(spec), 0);
        ASSERT_TRUE(module.identify().succeeded());
    }
    void TearDown() override {
        module.closeConnection();
        simulator.stop();
        TempHomeTest::TearDown();
    }

    void program(std::initializer_list<int> plus) {
        simulator.registerState().update([&](sim::RegisterState& state) {
            for (const int plu : plus) {
                sim::Article a;
                a.taxGroup = "Г";
                a.price = plu * 100;
                a.name = "Artikal " + std::to_string(plu);
                state.articles[plu] = a;
            }
        });
    }
    std::vector<int> registerPlus() {
        std::vector<int> plus;
        simulator.registerState().inspect([&](const sim::RegisterState& state) {
            for (const auto& entry : state.articles) plus.push_back(entry.first);
        });
        return plus;
    }

    ArticleSink collect() {
        return [this](Article&& a) { read.push_back(a.PLU); };
    }

    sim::Simulator simulator{sim::SimulatorOptions{}};
    DeviceModule module;
    std::vector<int> read;
};

TEST_F(ArticleTransferTest, ReadAllVisitsTheGapsUnlessAskedToSkipThem) {
    struct Case {
        std::initializer_list<int> programmed;
        bool skipGaps;
        int commands;
    };
    const Case cases[] = {
        // "F" finds nothing, PLU 1 is read all the same.
        {{}, false, 2},
        {{}, true, 2},
        // "F", "L", then 3..9 one by one, or "F" from 3, 4 and 8.
        {{3, 7, 9}, false, 9},
        {{3, 7, 9}, true, 5},
    };
    for (const Case& c : cases) {
        simulator.registerState().update([](sim::RegisterState& s) { s.articles.clear(); });
        program(c.programmed);
        read.clear();
        ScriptedObserver observer;
        const ArticleTransfer t =
            readAllArticles(module.fDevice, observer, collect(), {c.skipGaps});
        EXPECT_TRUE(t.completed()) << t.outcome.message;
        EXPECT_EQ(read, std::vector<int>(c.programmed)) << "skip " << c.skipGaps;
        EXPECT_EQ(t.done, static_cast<int>(c.programmed.size()));
        EXPECT_EQ(t.commands, c.commands) << "skip " << c.skipGaps;
        EXPECT_EQ(observer.position, observer.maximum) << "the gauge ends full";
    }
}

TEST_F(ArticleTransferTest, ReversedRangeReadsNothing) {
    program({3, 4, 5});
    ScriptedObserver observer;
    const ArticleTransfer t = readArticleRange(module.fDevice, 5, 3, observer, collect());
    EXPECT_TRUE(t.completed());
    EXPECT_EQ(t.commands, 0);
    EXPECT_TRUE(read.empty());
}

TEST_F(ArticleTransferTest, StopKeepsWhatWasReadAndADeviceErrorEndsWithItsCode) {
    program({1, 2, 3, 4, 5});
    ScriptedObserver stopping;
    stopping.stopAt = 2;
    const ArticleTransfer stopped = readArticleRange(module.fDevice, 1, 5, stopping, collect());
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.failed);
    EXPECT_EQ(read, (std::vector<int>{1, 2}));

    for (const bool skipGaps : {false, true}) {
        read.clear();
        ScriptedObserver failing;
        failing.onAsk = [this](int asked) {
            if (asked == 2)
                simulator.faults().queue({sim::FaultKind::deviceError, err::kOperationRejected});
        };
        const ArticleTransfer t =
            readArticleRange(module.fDevice, 1, 5, failing, collect(), {skipGaps});
        EXPECT_TRUE(t.failed);
        EXPECT_EQ(t.failedPlu, 3);
        EXPECT_EQ(t.outcome.code, err::kOperationRejected);
        EXPECT_FALSE(t.outcome.message.empty());
        EXPECT_EQ(read, (std::vector<int>{1, 2}));
    }
}

TEST_F(ArticleTransferTest, SavedArticlesReadBackThroughTheDeviceEncoding) {
    struct Case {
        const char* name;
        const char* readBack;
    };
    const Case cases[] = {
        {"Šećer", "Šećer"}, {"Đak žuti", "Đak žuti"}, {"Йогурт", "Jогурт"}, {"Ябука", " бука"}};
    std::vector<Article> rows;
    for (const Case& c : cases) {
        Article a;
        a.PLU = static_cast<int>(rows.size()) + 10;
        a.VAT = static_cast<int>(rows.size()) + 2;
        a.Name = c.name;
        a.Price = 12.5;
        a.StockQty = 2;
        a.SingleSale = true;
        a.Barcode[1] = "860";
        rows.push_back(a);
    }
    ScriptedObserver observer;
    const ArticleTransfer saved = saveArticles(module.fDevice, rows, observer);
    ASSERT_TRUE(saved.completed()) << saved.outcome.message;
    EXPECT_EQ(saved.done, 4);

    std::vector<Article> back;
    readArticleRange(module.fDevice, 10, 13, observer,
                     [&](Article&& a) { back.push_back(std::move(a)); });
    ASSERT_EQ(back.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Article expected = rows[i];
        expected.Name = cases[i].readBack;
        expected.VAT = expected.VAT == 3 ? 1 : expected.VAT;  // no letter of its own
        EXPECT_EQ(back[i], expected) << cases[i].name;
    }
}

TEST_F(ArticleTransferTest, DeletesUseTheirBoundsAndStopAtTheFirstFailure) {
    program({1, 2, 3, 150, 160, 200, 201});
    ASSERT_TRUE(deleteArticleRange(module.fDevice, 150, 200).completed());
    EXPECT_EQ(registerPlus(), (std::vector<int>{1, 2, 3, 201}));
    ASSERT_TRUE(deleteArticleRange(module.fDevice, 3, 1).completed());
    EXPECT_EQ(registerPlus(), (std::vector<int>{1, 2, 3, 201})) << "a reversed range";

    ScriptedObserver observer;
    std::vector<int> deleted;
    const std::vector<int> plus = {1, 99, 2};
    const ArticleTransfer t =
        deleteArticles(module.fDevice, plus, observer, [&](int plu) { deleted.push_back(plu); });
    EXPECT_TRUE(t.failed);
    EXPECT_EQ(t.failedPlu, 99);
    EXPECT_EQ(t.outcome.code, err::kPluNotFound);
    EXPECT_EQ(deleted, std::vector<int>{1});
    EXPECT_EQ(registerPlus(), (std::vector<int>{2, 3, 201}));

    ASSERT_TRUE(deleteAllArticles(module.fDevice).completed());
    EXPECT_TRUE(registerPlus().empty());
}

}  // namespace
}  // namespace tessel
