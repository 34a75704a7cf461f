#pragma once

// The register's electronic journal: documents by number (command 125), the
// documents of a period (command 124), and having the register print them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "records/command_outcome.h"
#include "records/long_operation.h"
#include "records/register_time.h"

namespace tessel {

class TFiscalDevice;

// Read: the lines come to the host. Print: the register prints each
// document too ("3"), and its lines still come to the host.
enum class TJournalAction { Read, Print };

// Where a download is when a line arrives.
struct TJournalProgress {
    int document = 0;  // the document the line belongs to
    int position = 0;  // numbers done before this document
    int count = 0;     // numbers in the range
    int lines = 0;     // lines received so far, this one included
};

// Receives each line as it arrives: the register's text with its columns
// as TABs, the Serbian letters decoded and any line break as a blank; the
// bold carets are still in it.
using TJournalSink = std::function<void(const TJournalProgress&, std::string_view line)>;

struct JournalTransfer {
    // The command that ended the download when one failed, else the last one.
    CommandOutcome outcome;
    int documents = 0;  // documents read to their end
    int lines = 0;
    int commands = 0;
    bool stopped = false;  // the observer asked to stop
    bool failed = false;   // a command failed: outcome says which
    // The document being read when the download stopped or failed.
    int document = 0;

    bool completed() const { return !stopped && !failed; }
};

// Far more lines than any real document has (a long Z report has a few
// thousand): a register that never says "no more data" would otherwise be
// read for ever.
inline constexpr int kMaxJournalDocumentLines = 100000;

// Every number of from..to in turn (nothing is sent when to < from): a
// number the register does not have is skipped; each other document is read
// line by line up to the register's "no more data". Any other failure ends
// the download, keeping the lines received; so does a document that goes on
// past `maxDocumentLines` (-33028, the answer is not by the protocol). The
// observer counts documents and is asked to stop after every line and every
// document.
JournalTransfer downloadJournal(TFiscalDevice& device, int from, int to, TJournalAction action,
                                TOperationObserver& observer, const TJournalSink& sink,
                                int maxDocumentLines = kMaxJournalDocumentLines);

// The parameter text of command 124: each end as the register's date-time
// text, marked " DST" when the register switches summer time itself and the
// instant is in summer time, each followed by a TAB. Throws
// std::invalid_argument for a time the register cannot hold.
ParamText journalPeriodText(const TLocalDateTime& start, const TLocalDateTime& end,
                            bool autoDateTime);

// The start later than the end.
bool journalPeriodReversed(const TLocalDateTime& start, const TLocalDateTime& end);

// What command 124 answered: the first and last document of the period, or
// nothing with the register's refusal in `outcome` (`empty()` for a period
// without documents). An answer without two document numbers is a failure
// whose outcome.unreadable names the field.
inline constexpr const char* kPeriodFirstDocument = "FirstDocument";
inline constexpr const char* kPeriodLastDocument = "LastDocument";
struct TJournalPeriod {
    CommandOutcome outcome;
    std::string sent;
    std::optional<int> first, last;
    // The register's refusal when asked whether it switches summer time
    // itself: the period then went without " DST".
    std::optional<CommandOutcome> summerTimeRefusal;

    bool found() const { return first.has_value(); }
    bool empty() const;
};
TJournalPeriod findJournalPeriod(TFiscalDevice& device, const TLocalDateTime& start,
                                 const TLocalDateTime& end, bool autoDateTime);
// The same, asking the register first whether it switches summer time itself
// (isAutoDateTimeON). Throws as journalPeriodText, before anything is sent.
TJournalPeriod findJournalPeriod(TFiscalDevice& device, const TLocalDateTime& start,
                                 const TLocalDateTime& end);

}  // namespace tessel
