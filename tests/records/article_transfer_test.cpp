// The article transfers against the simulator, over loopback TCP.
#include "records/article_transfer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "errors/error_codes.h"
#include "link/frame.h"
#include "sim_device_test.h"
#include "support/loopback_listener.h"

namespace tessel {
namespace {

// Stops, or does anything else, after the articles it is told.
class ScriptedObserver : public TOperationObserver {
public:
    // Keeps the gauge's range and start so a test can check that position reached maximum.
    void progressStart(int maximum, int position) override {
        this->maximum = maximum;
        this->position = position;
    }
    void progressStep() override { ++position; }
    // Counts each poll and lets onAsk act first, for example to queue a fault. It answers stop
    // only on exactly the stopAt-th poll; with stopAt 0 it never stops, since the first poll
    // already makes asked 1.
    bool stopRequested() override {
        ++asked;
        if (onAsk) onAsk(asked);
        return asked == stopAt;
    }

    // -1 marks a gauge that was never started.
    int maximum = -1, position = -1, asked = 0, stopAt = 0;
    std::function<void(int)> onAsk;
};

// A register whose "F" ignores where to start: a loopback proxy in front of
// the simulator that turns every "F" request into "F" from 1.
class FirstFromOneProxy {
public:
    // The serving thread starts inside the initializer list. It is safe to run only because fServe
    // is declared after fListener, fTarget and fStop, so those exist before serve() runs.
    explicit FirstFromOneProxy(std::uint16_t target)
        : fTarget(target), fServe([this] { serve(); }) {
        port = fListener.port();
    }
    // fStop ends both the 20 ms accept loop and the relay loop. The join must finish before the
    // members serve() uses are destroyed.
    ~FirstFromOneProxy() {
        fStop = true;
        fServe.join();
    }

    std::uint16_t port = 0;

private:
    // One connection, relayed both ways until either side closes or the
    // proxy goes; requests are rewritten frame by frame.
    void serve() {
        using namespace std::chrono_literals;
        int client = -1;
        // Waits for one client in 20 ms slices so a stop request is seen even if no one connects.
        while (!fStop && (client = fListener.accept(20ms)) < 0) {
        }
        // Stopped before any client came, so there is nothing to relay or close.
        if (client < 0) return;
        const int server = test::connectLoopback(fTarget);
        Bytes frame;
        std::uint8_t buffer[4096];
        // If the target refused the connection (server < 0), the loop is skipped and only the
        // client is closed.
        while (!fStop && server >= 0) {
            // Answers are forwarded unchanged without waiting, and then the client is waited on
            // for at most 5 ms. Neither direction can block the other for long.
            if (test::waitReadable(server, 0ms)) {
                const long n = test::readSome(server, buffer, sizeof buffer);
                if (n <= 0 || !test::writeAll(client, buffer, static_cast<std::size_t>(n))) break;
            }
            if (!test::waitReadable(client, 5ms)) continue;
            const long n = test::readSome(client, buffer, sizeof buffer);
            if (n <= 0) break;
            // Client bytes are gathered up to the frame terminator. A request split over two
            // reads, or several requests in one read, are then each rewritten whole.
            for (const std::uint8_t byte : ByteView(buffer, static_cast<std::size_t>(n))) {
                frame.push_back(byte);
                if (byte != frame::kTerminator) continue;
                const Bytes sent = rewritten(frame);
                test::writeAll(server, sent.data(), sent.size());
                frame.clear();
            }
        }
        if (server >= 0) test::closeStream(server);
        test::closeStream(client);
    }
    // A request frame, with "F" from anything made "F" from 1.
    static Bytes rewritten(const Bytes& request) {
        // The layout of an empty request gives the header and footer sizes, which are cut off to
        // leave just the data text.
        constexpr auto format = TPacketFormat::protocol_Type2;
        const frame::RequestLayout empty = frame::requestLayout(format, 0);
        const std::string data(request.begin() + static_cast<long>(empty.header),
                               request.end() - static_cast<long>(empty.footer));
        // Anything but an "F" request goes through byte for byte.
        if (!data.starts_with("F\t")) return request;
        const std::string first = "F\t1\t";
        // The frame is sized for the new data, since "F\t1\t" may be shorter or longer than the
        // original.
        Bytes out(frame::requestLayout(format, first.size()).total());
        // The sequence number and command are copied from the original frame at fixed offsets, so
        // the answer still pairs with the request that was sent.
        const std::uint8_t seq = request[1 + frame::kWordSize];
        const std::uint16_t command = frame::decodeWord(&request[2 + frame::kWordSize]);
        frame::buildRequest(format, seq, command, Bytes(first.begin(), first.end()), out);
        return out;
    }

    test::LoopbackListener fListener;
    std::uint16_t fTarget;
    std::atomic<bool> fStop{false};
    std::thread fServe;
};

class ArticleTransferTest : public SimDeviceTest {
protected:
    // Each PLU gets tax letter "Г" and a price of plu*100 in the simulator's units, for example
    // 300 for PLU 3.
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

    // Records only the PLU of each article, in the order the transfer delivers them.
    ArticleSink collect() {
        return [this](Article&& a) { read.push_back(a.PLU); };
    }

    std::vector<int> read;
};

TEST_F(ArticleTransferTest, ReadAllVisitsTheGapsUnlessAskedToSkipThem) {
    struct Case {
        std::initializer_list<int> programmed;
        bool skipGaps;
        int commands;
    };
    // With 3, 7 and 9 programmed, the two bounding commands plus the seven reads from 3 to 9 make
    // 9. Skipping, the same two plus three "F" requests make 5.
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
        // {c.skipGaps} builds the transfer options with only the gap-skipping choice set.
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
    // A first PLU above the last sends no command at all, and it still counts as completed.
    const ArticleTransfer t = readArticleRange(module.fDevice, 5, 3, observer, collect());
    EXPECT_TRUE(t.completed());
    EXPECT_EQ(t.commands, 0);
    EXPECT_TRUE(read.empty());
}

TEST_F(ArticleTransferTest, StopKeepsWhatWasReadAndADeviceErrorEndsWithItsCode) {
    program({1, 2, 3, 4, 5});
    ScriptedObserver stopping;
    // The observer is polled after each article. Stopping on the second poll keeps articles 1 and
    // 2, as the read list confirms.
    stopping.stopAt = 2;
    const ArticleTransfer stopped = readArticleRange(module.fDevice, 1, 5, stopping, collect());
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.failed);
    EXPECT_EQ(read, (std::vector<int>{1, 2}));

    for (const bool skipGaps : {false, true}) {
        read.clear();
        ScriptedObserver failing;
        // Queuing the fault on the second poll makes the request for PLU 3 fail. That PLU is named
        // in failedNumber, and in both modes the articles read before it are kept.
        failing.onAsk = [this](int asked) {
            if (asked == 2)
                simulator.faults().queue({sim::FaultKind::deviceError, err::kOperationRejected});
        };
        const ArticleTransfer t =
            readArticleRange(module.fDevice, 1, 5, failing, collect(), {skipGaps});
        EXPECT_TRUE(t.failed);
        EXPECT_EQ(t.failedNumber, 3);
        EXPECT_EQ(t.outcome.code, err::kOperationRejected);
        EXPECT_FALSE(t.outcome.message.empty());
        EXPECT_EQ(read, (std::vector<int>{1, 2}));
    }
}

TEST_F(ArticleTransferTest, SkippingFallsBackWhenTheRegisterDoesNotMoveForward) {
    program({2, 4, 6});
    // The proxy sits between the module and the simulator, so every "F" request starts from 1
    // whatever it asked for.
    FirstFromOneProxy proxy(simulator.tcpPort());
    connectTo(proxy.port);
    ScriptedObserver observer;
    const ArticleTransfer t = readArticleRange(module.fDevice, 1, 7, observer, collect(), {true});
    EXPECT_TRUE(t.completed()) << t.outcome.message;
    EXPECT_EQ(read, (std::vector<int>{2, 4, 6}));
    // "F" from 1 finds 2; "F" from 3 answers 2 again: 3..7 are read one by one.
    EXPECT_EQ(t.commands, 2 + 5);
    // Closes the module's side while the proxy still exists; the proxy's destructor then only has
    // to stop and join.
    module.closeConnection();
}

TEST_F(ArticleTransferTest, SavedArticlesReadBackThroughTheDeviceEncoding) {
    struct Case {
        const char* name;
        const char* readBack;
    };
    // Names the device code page can carry come back unchanged; the first letter of "Йогурт" comes
    // back as "J".
    const Case cases[] = {
        {"Šećer", "Šećer"}, {"Đak žuti", "Đak žuti"}, {"Йогурт", "Jогурт"}, {"Ćevap", "Ćevap"}};
    std::vector<Article> rows;
    for (const Case& c : cases) {
        Article a;
        // PLUs 10 to 13 with VAT groups 2 to 5, so the article with group 3 reads back as group 1.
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

// The register would take the first 49 and refuse the last; none goes.
TEST_F(ArticleTransferTest, ARowTheRegisterWouldRefuseLateInTheRowsSendsNothing) {
    std::vector<Article> rows(50);
    for (int i = 0; i < 50; ++i) rows[i].PLU = i + 1;
    rows.back().Price = -1;
    ScriptedObserver observer;
    // Every row is checked before the first command. A refusal in row 50 costs no command, and the
    // register stays empty.
    const ArticleTransfer t = saveArticles(module.fDevice, rows, observer);
    ASSERT_TRUE(t.refused);
    // The row number counts from 1 and is followed by the value of the named key column.
    EXPECT_EQ(rowRefusalText(*t.refused, "PLU"),
              "Row 50: PLU 50, column \"Price\": must not be negative");
    EXPECT_EQ(t.commands, 0);
    EXPECT_TRUE(registerPlus().empty());
}

TEST_F(ArticleTransferTest, DeletesUseTheirBoundsAndStopAtTheFirstFailure) {
    program({1, 2, 3, 150, 160, 200, 201});
    // Both bounds are inclusive: 150, 160 and 200 go, while 201 stays.
    ASSERT_TRUE(deleteArticleRange(module.fDevice, 150, 200).completed());
    EXPECT_EQ(registerPlus(), (std::vector<int>{1, 2, 3, 201}));
    // A reversed range deletes nothing and still counts as completed.
    ASSERT_TRUE(deleteArticleRange(module.fDevice, 3, 1).completed());
    EXPECT_EQ(registerPlus(), (std::vector<int>{1, 2, 3, 201})) << "a reversed range";

    ScriptedObserver observer;
    std::vector<int> deleted;
    const std::vector<int> plus = {1, 99, 2};
    // Deletes go in the given order and stop at the first failure. PLU 1 goes, 99 is not
    // programmed and fails with kPluNotFound, and 2 is never tried.
    const ArticleTransfer t =
        deleteArticles(module.fDevice, plus, observer, [&](int plu) { deleted.push_back(plu); });
    EXPECT_TRUE(t.failed);
    EXPECT_EQ(t.failedNumber, 99);
    EXPECT_EQ(t.outcome.code, err::kPluNotFound);
    EXPECT_EQ(deleted, std::vector<int>{1});
    EXPECT_EQ(registerPlus(), (std::vector<int>{2, 3, 201}));

    ASSERT_TRUE(deleteAllArticles(module.fDevice).completed());
    EXPECT_TRUE(registerPlus().empty());
}

}  // namespace
}  // namespace tessel
