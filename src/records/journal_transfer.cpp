/*
 * Drives the register's journal commands. downloadJournal walks document numbers with command 125:
 * it selects each one ("0"), optionally has it printed ("3"), and pulls lines ("1") until "no more
 * data". findJournalPeriod asks command 124 for the first and last document of a time period. Each
 * step records its command in a JournalTransfer, so the caller gets the last or failing outcome,
 * the counts and the stop and failure flags. Lines go to the sink as they arrive, and the observer
 * is asked about stopping after each line and each document.
 */
#include "records/journal_transfer.h"

#include <algorithm>

#include "errors/error_codes.h"
#include "link/commands.h"
#include "records/answer_reading.h"
#include "records/clock_transfer.h"
#include "util/device_text.h"
#include "util/message_text.h"

namespace tessel {

namespace {

// A journal line is one line of the view and of the file, whatever the
// register put into it.
std::string oneLine(std::string line) {
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

ParamText documentText(const FieldText& option, int number) {
    return {option, number};
}

// Sends one command 125 and counts it.
CommandOutcome send(TFiscalDevice& device, JournalTransfer& transfer, const ParamText& text) {
    // Counted before sending, so a command that fails still counts in transfer.commands.
    ++transfer.commands;
    return runCommand(device, cmd::kJournal, text);
}

bool fail(JournalTransfer& transfer, CommandOutcome outcome) {
    transfer.failed = true;
    transfer.outcome = std::move(outcome);
    return false;
}

bool stop(JournalTransfer& transfer) {
    transfer.stopped = true;
    return false;
}

enum class Opened { Document, Absent, Failed };

// Selects the document and, for a print, has the register print it.
Opened openDocument(TFiscalDevice& device, JournalTransfer& transfer, int number,
                    TJournalAction action) {
    CommandOutcome outcome = send(device, transfer, documentText("0", number));
    // "No journal records" for this number means the document is skipped, not that the download
    // fails.
    const bool absent = outcome.code == err::kNoJournalRecords;
    if (!absent && !outcome.succeeded()) {
        fail(transfer, std::move(outcome));
        return Opened::Failed;
    }
    transfer.outcome = std::move(outcome);
    if (absent) return Opened::Absent;
    if (action == TJournalAction::Print) {
        outcome = send(device, transfer, documentText("3", number));
        if (!outcome.succeeded()) {
            fail(transfer, std::move(outcome));
            return Opened::Failed;
        }
        transfer.outcome = std::move(outcome);
    }
    return Opened::Document;
}

// A document that does not end: the lines read so far stay.
CommandOutcome endlessDocument(int document, int maxLines) {
    CommandOutcome outcome;
    outcome.code = err::kAnswerNotByProtocol;
    outcome.message = messageText(
        QT_TRANSLATE_NOOP("Records",
                          "Document %1 goes on past %2 lines without an end; the register does "
                          "not answer as a journal is read"),
        {std::to_string(document), std::to_string(maxLines)});
    return outcome;
}

// Reads the selected document's lines to its end: false when the download ends.
bool readLines(TFiscalDevice& device, JournalTransfer& transfer, TJournalProgress& progress,
               TOperationObserver& observer, const TJournalSink& sink, int maxLines) {
    // documentLines counts this document's lines received so far. With maxLines 2, two lines are
    // taken and a third answer with data fails as endless instead of being read.
    for (int documentLines = 0;; ++documentLines) {
        CommandOutcome outcome = send(device, transfer, {"1"});
        // kNoMoreData is the normal end of a document and counts as success here.
        if (outcome.code == err::kNoMoreData) {
            transfer.outcome = std::move(outcome);
            return true;
        }
        if (!outcome.succeeded()) return fail(transfer, std::move(outcome));
        if (documentLines == maxLines)
            return fail(transfer, endlessDocument(progress.document, maxLines));
        // Field 1 holds the line's text; an answer with fewer fields gives an empty line.
        const std::string line =
            oneLine(journalLineFromDeviceText(outcome.fields.size() > 1 ? outcome.fields[1] : ""));
        transfer.outcome = std::move(outcome);
        // progress.lines is a running total over the whole download, not per document.
        progress.lines = ++transfer.lines;
        sink(progress, line);
        if (observer.stopRequested()) return stop(transfer);
    }
}

}  // namespace

JournalTransfer downloadJournal(TFiscalDevice& device, int from, int to, TJournalAction action,
                                TOperationObserver& observer, const TJournalSink& sink,
                                int maxDocumentLines) {
    JournalTransfer transfer;
    // Computed in long long so a range spanning the whole int range cannot overflow; to < from
    // gives zero, and nothing is sent.
    const long long count = to < from ? 0 : static_cast<long long>(to) - from + 1;
    TJournalProgress progress;
    progress.count = static_cast<int>(count);
    observer.progressStart(progress.count, 0);
    for (long long i = 0; i < count; ++i) {
        const int number = static_cast<int>(from + i);
        progress.document = transfer.document = number;
        progress.position = static_cast<int>(i);
        const Opened opened = openDocument(device, transfer, number, action);
        // A failure while selecting or printing ends the whole download. An absent number goes on
        // to the stop check and then the next number.
        if (opened == Opened::Failed) break;
        if (opened == Opened::Document) {
            if (!readLines(device, transfer, progress, observer, sink, maxDocumentLines)) break;
            // Only documents read to "no more data" are counted; absent numbers are not.
            ++transfer.documents;
        }
        if (observer.stopRequested()) {
            stop(transfer);
            break;
        }
        observer.progressStep();
    }
    return transfer;
}

ParamText journalPeriodText(const TLocalDateTime& start, const TLocalDateTime& end,
                            bool autoDateTime) {
    return {FieldText::plain("Start", registerDateTimeFor(start, autoDateTime)),
            FieldText::plain("End", registerDateTimeFor(end, autoDateTime))};
}

bool journalPeriodReversed(const TLocalDateTime& start, const TLocalDateTime& end) {
    const auto key = [](const TLocalDateTime& t) {
        // Compares local seconds and then milliseconds, so equal seconds with a later start
        // millisecond count as reversed.
        return std::pair(localSeconds(t), t.millisecond);
    };
    return key(start) > key(end);
}

bool TJournalPeriod::empty() const {
    // A period is empty exactly when command 124 answered with the "no journal records" code.
    return outcome.code == err::kNoJournalRecords;
}

TJournalPeriod findJournalPeriod(TFiscalDevice& device, const TLocalDateTime& start,
                                 const TLocalDateTime& end, bool autoDateTime) {
    TJournalPeriod period;
    const ParamText text = journalPeriodText(start, end, autoDateTime);
    period.sent = text.text();
    period.outcome = runCommand(device, cmd::kJournalPeriod, text);
    if (!period.outcome.succeeded()) return period;
    // Fields 3 and 4: the first and the last document of the period.
    const auto number = [&](const char* name, std::size_t i) {
        return answerInteger(name,
                             i < period.outcome.fields.size() ? period.outcome.fields[i] : "");
    };
    const auto first = number(kPeriodFirstDocument, 3);
    const auto last = number(kPeriodLastDocument, 4);
    // If either number is missing or unreadable, the whole answer becomes a failure naming that
    // field, and neither first nor last is set.
    for (const auto* read : {&first, &last}) {
        if (!*read) {
            period.outcome = unreadableAnswer(std::move(period.outcome), read->fault());
            return period;
        }
    }
    period.first = *first;
    period.last = *last;
    return period;
}

TJournalPeriod findJournalPeriod(TFiscalDevice& device, const TLocalDateTime& start,
                                 const TLocalDateTime& end) {
    // The text is built and discarded only so that a start or end the register cannot hold throws
    // before isAutoDateTimeON sends anything.
    journalPeriodText(start, end, false);  // refuses a time the register cannot hold, first
    const TAutoDateTime autoDateTime = isAutoDateTimeON(device);
    TJournalPeriod period = findJournalPeriod(device, start, end, autoDateTime.on);
    // The period query runs even after a failed summer-time query; that query's outcome is kept
    // alongside the period.
    if (!autoDateTime.outcome.succeeded()) period.summerTimeRefusal = autoDateTime.outcome;
    return period;
}

}  // namespace tessel
