// The article transfers against the simulator, over loopback TCP.
#include "records/article_transfer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include "errors/error_codes.h"
#include "link/frame.h"
#include "sim_device_test.h"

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

// A register whose "F" ignores where to start: a loopback proxy in front of
// the simulator that turns every "F" request into "F" from 1.
class FirstFromOneProxy {
public:
    explicit FirstFromOneProxy(std::uint16_t target) : fTarget(target) {
        fListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = loopback(0);
        ::bind(fListener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fListener, 1);
        socklen_t length = sizeof a;
        ::getsockname(fListener, reinterpret_cast<sockaddr*>(&a), &length);
        port = ntohs(a.sin_port);
        fServe = std::thread([this] { serve(); });
    }
    ~FirstFromOneProxy() {
        // Unblocks accept or the request reader, then the answer forwarder.
        ::shutdown(fListener, SHUT_RDWR);
        if (fClient >= 0) ::shutdown(fClient, SHUT_RDWR);
        fServe.join();
        if (fServer >= 0) ::shutdown(fServer, SHUT_RDWR);
        if (fAnswers.joinable()) fAnswers.join();
        for (const int fd : {fListener, fClient.load(), fServer.load()})
            if (fd >= 0) ::close(fd);
    }

    std::uint16_t port = 0;

private:
    static sockaddr_in loopback(std::uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    void serve() {
        fClient = ::accept(fListener, nullptr, nullptr);
        if (fClient < 0) return;
        fServer = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = loopback(fTarget);
        if (::connect(fServer, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
        fAnswers = std::thread([this] {
            std::uint8_t buffer[4096];
            for (ssize_t n; (n = ::recv(fServer, buffer, sizeof buffer, 0)) > 0;)
                ::send(fClient, buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL);
        });
        Bytes frame;
        std::uint8_t byte = 0;
        while (::recv(fClient, &byte, 1, 0) == 1) {
            frame.push_back(byte);
            if (byte != frame::kTerminator) continue;
            const Bytes sent = rewritten(frame);
            ::send(fServer, sent.data(), sent.size(), MSG_NOSIGNAL);
            frame.clear();
        }
    }
    // A request frame, with "F" from anything made "F" from 1.
    static Bytes rewritten(const Bytes& request) {
        constexpr auto format = TPacketFormat::protocol_Type2;
        const frame::RequestLayout empty = frame::requestLayout(format, 0);
        const std::string data(request.begin() + static_cast<long>(empty.header),
                               request.end() - static_cast<long>(empty.footer));
        if (!data.starts_with("F\t")) return request;
        const std::string first = "F\t1\t";
        Bytes out(frame::requestLayout(format, first.size()).total());
        const std::uint8_t seq = request[1 + frame::kWordSize];
        const std::uint16_t command = frame::decodeWord(&request[2 + frame::kWordSize]);
        frame::buildRequest(format, seq, command, Bytes(first.begin(), first.end()), out);
        return out;
    }

    std::uint16_t fTarget;
    int fListener = -1;
    std::atomic<int> fClient = -1, fServer = -1;
    std::thread fServe, fAnswers;
};

class ArticleTransferTest : public SimDeviceTest {
protected:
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
        EXPECT_EQ(t.failedNumber, 3);
        EXPECT_EQ(t.outcome.code, err::kOperationRejected);
        EXPECT_FALSE(t.outcome.message.empty());
        EXPECT_EQ(read, (std::vector<int>{1, 2}));
    }
}

TEST_F(ArticleTransferTest, SkippingFallsBackWhenTheRegisterDoesNotMoveForward) {
    program({2, 4, 6});
    FirstFromOneProxy proxy(simulator.tcpPort());
    connectTo(proxy.port);
    ScriptedObserver observer;
    const ArticleTransfer t = readArticleRange(module.fDevice, 1, 7, observer, collect(), {true});
    EXPECT_TRUE(t.completed()) << t.outcome.message;
    EXPECT_EQ(read, (std::vector<int>{2, 4, 6}));
    // "F" from 1 finds 2; "F" from 3 answers 2 again: 3..7 are read one by one.
    EXPECT_EQ(t.commands, 2 + 5);
    module.closeConnection();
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
    EXPECT_EQ(t.failedNumber, 99);
    EXPECT_EQ(t.outcome.code, err::kPluNotFound);
    EXPECT_EQ(deleted, std::vector<int>{1});
    EXPECT_EQ(registerPlus(), (std::vector<int>{2, 3, 201}));

    ASSERT_TRUE(deleteAllArticles(module.fDevice).completed());
    EXPECT_TRUE(registerPlus().empty());
}

}  // namespace
}  // namespace tessel
