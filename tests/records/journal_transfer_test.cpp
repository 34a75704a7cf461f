// Downloading the electronic journal by number and by period, over loopback
// TCP, with the exact texts the register gets.
#include "records/journal_transfer.h"

#include <gtest/gtest.h>

#include "errors/error_codes.h"
#include "link/commands.h"
#include "recording_register.h"
#include "records/article_transfer.h"

namespace tessel {
namespace {

// Stops the download once it has seen `after` lines.
class StopAfter : public TQuietObserver {
public:
    // stopRequested returns true from the `after`-th call onward, because each poll is counted
    // before the comparison.
    explicit StopAfter(int after) : fAfter(after) {}
    bool stopRequested() override { return ++fPolls >= fAfter; }

private:
    int fAfter;
    int fPolls = 0;
};

// One delivered line together with the document number the progress gave it.
struct Received {
    int document;
    std::string line;
    bool operator==(const Received&) const = default;
};

class JournalTransferTest : public RecordingRegisterTest {
protected:
    // Documents 1, 2, 4 and 5 (3 is missing), each "N/1", "N/2", "N/3".
    void SetUp() override {
        RecordingRegisterTest::SetUp();
        // Document N is dated 1 to 5 July 2024 at 10:00 by its number. The period test depends on
        // these dates.
        simulated.update([](sim::RegisterState& s) {
            s.journal.clear();
            for (const int number : {1, 2, 4, 5}) {
                sim::JournalDocument d{number, sim::makeLocalTime(2024, 7, number, 10, 0, 0), {}};
                for (int line = 1; line <= 3; ++line)
                    d.lines.push_back(std::to_string(number) + "/" + std::to_string(line));
                s.journal.push_back(d);
            }
        });
    }

    // Clears what earlier downloads collected, then records every delivered line in order.
    JournalTransfer download(int from, int to, TOperationObserver& observer,
                             TJournalAction action = TJournalAction::Read) {
        received.clear();
        return downloadJournal(module.fDevice, from, to, action, observer,
                               [this](const TJournalProgress& p, std::string_view line) {
                                   received.push_back({p.document, std::string(line)});
                               });
    }
    JournalTransfer download(int from, int to) {
        TQuietObserver quiet;
        return download(from, to, quiet);
    }
    // The lines the fixture put into the given documents, in the same order.
    std::vector<Received> lines(std::initializer_list<int> documents) const {
        std::vector<Received> all;
        for (const int d : documents)
            for (int line = 1; line <= 3; ++line)
                all.push_back({d, std::to_string(d) + "/" + std::to_string(line)});
        return all;
    }

    std::vector<Received> received;
};

// "0\tN\t" selects document N. Every number in the range is selected, including the missing 3,
// which delivers no lines and is not counted among the documents. A range that runs backwards,
// like 7 to 5, sends no command. t.commands counts every journal request of the run.
TEST_F(JournalTransferTest, ARangeReadsItsDocumentsAndSkipsMissingNumbersSilently) {
    struct Case {
        int from, to;
        std::initializer_list<int> documents;
        std::vector<std::string> selected;
    } const cases[] = {
        {5, 5, {5}, {"0\t5\t"}},
        {2, 5, {2, 4, 5}, {"0\t2\t", "0\t3\t", "0\t4\t", "0\t5\t"}},
        {3, 3, {}, {"0\t3\t"}},
        {7, 5, {}, {}},
    };
    for (const Case& c : cases) {
        const std::size_t before = sent(cmd::kJournal).size();
        const JournalTransfer t = download(c.from, c.to);
        EXPECT_TRUE(t.completed()) << c.from << "-" << c.to << ": " << t.outcome.message;
        EXPECT_EQ(received, lines(c.documents)) << c.from << "-" << c.to;
        EXPECT_EQ(t.documents, static_cast<int>(c.documents.size()));
        EXPECT_EQ(t.lines, static_cast<int>(received.size()));
        std::vector<std::string> selected;
        // Only this case's requests are examined, starting at the count taken before the download.
        for (std::size_t i = before; i < sent(cmd::kJournal).size(); ++i)
            if (sent(cmd::kJournal)[i].starts_with("0\t"))
                selected.push_back(sent(cmd::kJournal)[i]);
        EXPECT_EQ(selected, c.selected) << c.from << "-" << c.to;
        EXPECT_EQ(t.commands, static_cast<int>(sent(cmd::kJournal).size() - before));
    }
}

// The download delivers the columns with tabs and Ю as Š. The carets stay in the line;
// journalFileText removes them later.
TEST_F(JournalTransferTest, LinesArriveWithTabColumnsAndSerbianLetters) {
    // The register keeps columns after 0x1D and Š as the byte of Ю.
    simulated.update([](sim::RegisterState& s) {
        s.journal[0].lines = {sim::columnsLine({"\xD0\xAE"
                                                "ECER",
                                                "1.000"}),
                              "^T^O^T^A^L  5"};
    });
    download(1, 1);
    EXPECT_EQ(received, (std::vector<Received>{{1, "\tŠECER\t1.000"}, {1, "^T^O^T^A^L  5"}}));
}

// t.document names the document where the stop came, while t.documents counts only the document
// that finished.
TEST_F(JournalTransferTest, AStopKeepsTheLinesAndNamesTheDocument) {
    // Seven polls: three lines and the end of document 1, three lines of 2.
    StopAfter stop(7);
    const JournalTransfer t = download(1, 5, stop);
    EXPECT_TRUE(t.stopped);
    EXPECT_FALSE(t.failed);
    EXPECT_EQ(t.document, 2);
    EXPECT_EQ(received, lines({1, 2}));
    // Nothing is asked after the line that saw the stop.
    EXPECT_EQ(sent(cmd::kJournal).back(), "1\t");
    EXPECT_EQ(t.documents, 1);
}

// The first case refuses the second line request, so only one line of document 1 arrives. The
// second case refuses the selection of document 2, after all three lines of document 1 have
// arrived. `seen` counts the matching requests, so the first one is answered normally.
TEST_F(JournalTransferTest, ADeviceErrorEndsTheDownloadKeepingWhatArrived) {
    struct Case {
        const char* refused;  // the request the register refuses the second time it comes
        int document;
        std::size_t lines;
    } const cases[] = {{"1\t", 1, 1}, {"0\t", 2, 3}};
    for (const Case& c : cases) {
        int seen = 0;
        answerInstead = [&](std::uint16_t command, const std::string& parameters) {
            if (command != cmd::kJournal || !parameters.starts_with(c.refused) || ++seen < 2)
                return std::optional<std::string>();
            return std::optional(std::to_string(err::kNoPaper) + '\t');
        };
        const std::size_t before = sent(cmd::kJournal).size();
        const JournalTransfer t = download(1, 5);
        EXPECT_TRUE(t.failed) << c.refused;
        EXPECT_EQ(t.outcome.code, err::kNoPaper);
        EXPECT_EQ(t.document, c.document) << c.refused;
        EXPECT_EQ(received.size(), c.lines) << c.refused;
        // The refused command was the last one sent.
        EXPECT_TRUE(sent(cmd::kJournal).back().starts_with(c.refused));
        EXPECT_EQ(t.commands, static_cast<int>(sent(cmd::kJournal).size() - before));
    }
}

// The last argument is the line bound. The 41st line request is answered too, but that answer ends
// the download as a protocol error and is not delivered, so 40 lines are kept after 1 selection
// and 41 line requests.
TEST_F(JournalTransferTest, ADocumentWithoutEndEndsTheDownloadAtTheBoundKeepingItsLines) {
    // A register that answers every line request with another line.
    answerInstead = [](std::uint16_t command, const std::string& parameters) {
        return command == cmd::kJournal && parameters == "1\t"
                   ? std::optional<std::string>("0\tagain\t")
                   : std::nullopt;
    };
    TQuietObserver quiet;
    received.clear();
    const JournalTransfer t = downloadJournal(
        module.fDevice, 1, 5, TJournalAction::Read, quiet,
        [this](const TJournalProgress& p, std::string_view line) {
            received.push_back({p.document, std::string(line)});
        },
        40);
    EXPECT_TRUE(t.failed);
    EXPECT_FALSE(t.completed());
    EXPECT_EQ(t.outcome.code, err::kAnswerNotByProtocol);
    EXPECT_NE(t.outcome.message.find("Document 1 goes on past 40 lines"), std::string::npos)
        << t.outcome.message;
    EXPECT_EQ(t.document, 1);
    EXPECT_EQ(t.lines, 40);
    EXPECT_EQ(received, std::vector<Received>(40, {1, "again"})) << "the lines read stay";
    EXPECT_EQ(sent(cmd::kJournal).size(), 1u + 41u) << "nothing after the bound";
}

// Each existing document is selected, printed with "3\tN\t", and then read: three line requests
// plus one more that ends the document. Document 3 is missing, so it is selected but never
// printed. Without paper, the print of document 1 is the last request sent and no lines are read.
TEST_F(JournalTransferTest, PrintingHasEachDocumentPrintedAfterSelectingIt) {
    TQuietObserver quiet;
    const JournalTransfer t = download(2, 3, quiet, TJournalAction::Print);
    EXPECT_TRUE(t.completed()) << t.outcome.message;
    EXPECT_EQ(received, lines({2}));
    EXPECT_EQ(sent(cmd::kJournal),
              (std::vector<std::string>{"0\t2\t", "3\t2\t", "1\t", "1\t", "1\t", "1\t", "0\t3\t"}));
    // Out of paper: the print fails and nothing more is asked.
    simulated.update([](sim::RegisterState& s) { s.paperEnd = true; });
    const JournalTransfer failed = download(1, 5, quiet, TJournalAction::Print);
    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(failed.document, 1);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(sent(cmd::kJournal).back(), "3\t1\t");
}

// Times are sent as DD-MM-YY HH:MM:SS. With autoDateTime, each time that falls in summer time gets
// " DST". In the spring gap, 01:30 on 26 March 2023 is still winter time and 03:00 is summer time.
// August holds no documents, so the period is empty with no first or last document. A period is
// reversed only when the start is later, down to the seventh field, and equal times are not
// reversed.
TEST_F(JournalTransferTest, APeriodFindsItsFirstAndLastDocument) {
    struct Case {
        TLocalDateTime start, end;
        bool autoDateTime;
        const char* sent;
        std::optional<int> first, last;
    } const cases[] = {
        {{2024, 7, 2, 0, 0, 0},
         {2024, 7, 4, 23, 59, 0},
         false,
         "02-07-24 00:00:00\t04-07-24 23:59:00\t",
         2,
         4},
        {{2024, 7, 2, 0, 0, 0},
         {2024, 7, 4, 23, 59, 0},
         true,
         "02-07-24 00:00:00 DST\t04-07-24 23:59:00 DST\t",
         2,
         4},
        // The spring gap: only the end is in summer time.
        {{2023, 3, 26, 1, 30, 0},
         {2023, 3, 26, 3, 0, 0},
         true,
         "26-03-23 01:30:00\t26-03-23 03:00:00 DST\t",
         std::nullopt,
         std::nullopt},
        {{2024, 8, 1, 0, 0, 0},
         {2024, 8, 31, 0, 0, 0},
         true,
         "01-08-24 00:00:00 DST\t31-08-24 00:00:00 DST\t",
         std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        const TJournalPeriod p = findJournalPeriod(module.fDevice, c.start, c.end, c.autoDateTime);
        EXPECT_EQ(p.sent, c.sent);
        EXPECT_EQ(sent(cmd::kJournalPeriod).back(), c.sent);
        EXPECT_EQ(p.first, c.first) << c.sent;
        EXPECT_EQ(p.last, c.last) << c.sent;
        EXPECT_EQ(p.found(), c.first.has_value());
        EXPECT_EQ(p.empty(), !c.first.has_value()) << p.outcome.message;
    }
    EXPECT_TRUE(journalPeriodReversed({2024, 7, 2, 0, 0, 1}, {2024, 7, 2, 0, 0, 0}));
    EXPECT_TRUE(journalPeriodReversed({2024, 7, 2, 0, 0, 0, 1}, {2024, 7, 2, 0, 0, 0}));
    EXPECT_FALSE(journalPeriodReversed({2024, 7, 2, 0, 0, 0}, {2024, 7, 2, 0, 0, 0}));
}

// The last field of the answer, "x", is the first document number. An unreadable number is a
// failure that names the parameter and its text, which differs from an empty period.
TEST_F(JournalTransferTest, APeriodAnswerWithoutDocumentNumbersIsAFailure) {
    answerInstead = [](std::uint16_t command, const std::string&) {
        return command == cmd::kJournalPeriod
                   ? std::optional<std::string>("0\t02-07-24 10:00:00\t04-07-24 10:00:00\tx\t")
                   : std::nullopt;
    };
    const TJournalPeriod p =
        findJournalPeriod(module.fDevice, {2024, 7, 1, 0, 0, 0}, {2024, 7, 9, 0, 0, 0}, false);
    EXPECT_FALSE(p.found());
    EXPECT_FALSE(p.empty());
    EXPECT_FALSE(p.outcome.completed) << "no valid answer";
    EXPECT_EQ(p.outcome.code, err::kOutputNotInteger);
    ASSERT_TRUE(p.outcome.unreadable);
    EXPECT_EQ(p.outcome.unreadable->parameter, kPeriodFirstDocument);
    EXPECT_EQ(p.outcome.unreadable->text, "x");
}

}  // namespace
}  // namespace tessel
