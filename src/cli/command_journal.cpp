// tessel journal: documents of the electronic journal by number or period,
// through the same download the EJournal page runs. Lines go to stdout as
// they arrive, so a pipe sees them at once; a file is put in place whole,
// once the download has succeeded.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/context.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "cli/progress.h"
#include "cli/record_output.h"
#include "cli/session.h"
#include "records/clock_transfer.h"
#include "records/journal_file.h"
#include "records/journal_transfer.h"
#include "util/int_text.h"

namespace tessel::cli {

namespace {

// `from` and `to` are only read when `docs` is absent; an `output` of "-" means standard output.
struct JournalArguments {
    std::optional<std::string> docs, from, to;
    std::string output = "-";
    bool print = false;
};

struct DocumentRange {
    int from = 0, to = 0;
};

// "N" or "N-M", document numbers from 1.
std::optional<DocumentRange> parseDocs(const std::string& text) {
    // Accepts decimal digits only, so "", "+5" and " 5" are refused, as is 0 or any number
    // textToInt32 does not return.
    const auto number = [](const std::string& digits) -> std::optional<int> {
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const auto n = textToInt32(digits);
        if (!n || *n < 1) return std::nullopt;
        return n;
    };
    // Splits at the first dash: "7" gives {7, 7} and "3-9" gives {3, 9}; "3-", "-3" and "3-4-5"
    // fail because one side is empty or still holds a dash.
    const std::size_t dash = text.find('-');
    const auto first = number(text.substr(0, dash));
    // The order of the two numbers is not checked here; run refuses a range whose end is below its
    // start.
    const auto last = dash == std::string::npos ? first : number(text.substr(dash + 1));
    if (!first || !last) return std::nullopt;
    return DocumentRange{*first, *last};
}

// "YYYY-MM-DD HH:MM", exactly, of a time the register can hold.
std::optional<TLocalDateTime> parseMinute(const std::string& text) {
    TLocalDateTime t;
    char end = 0;
    // The length check and the required count of exactly 5 conversions refuse trailing text, and
    // `end` only gets a character when something follows the minutes.
    if (text.size() != 16 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%c", &t.year, &t.month,
                                         &t.day, &t.hour, &t.minute, &end) != 5)
        return std::nullopt;
    // Formatting the parsed time back and comparing it refuses what sscanf accepts loosely: "2024-
    // 7-01 00:00" is 16 characters and scans as July, but formats as "2024-07-01 00:00" and so is
    // refused.
    if (formatDateTime("yyyy-mm-dd hh:nn", t) != text || !isValidDateTime(t) ||
        t.year < kFirstRegisterYear || t.year > kLastRegisterYear)
        return std::nullopt;
    return t;
}

// Prints the message as a usage error line on stderr and gives the usage error status, so callers
// can return it directly.
ExitStatus usage(Context& context, const std::string& message) {
    context.err << usageErrorLine(message) << '\n';
    return ExitStatus::usageError;
}

// Where the lines go as they arrive: stdout (plain text, or with --json one
// object per document) or the file.
class LineOutput {
public:
    LineOutput(Context& context, std::optional<TJournalFileWriter>& file)
        : fContext(context), fFile(file) {}

    // Returns false only when a file append fails; stdout output always reports true. With --json,
    // lines are gathered per document instead of printed at once.
    bool take(int document, std::string_view line) {
        if (fFile) return fFile->append(line);
        if (!fContext.options.json) {
            fContext.out << escapedJournalLine(journalPlainLine(line)) << '\n' << std::flush;
            return true;
        }
        // A new document number emits the previous document first; on the first call fLines is
        // empty, so nothing is printed for document 0.
        if (document != fDocument) flushDocument();
        fDocument = document;
        fLines.push_back(journalPlainLine(line));
        return true;
    }
    // The caller has to call this once more after the last line, or the last document's JSON
    // object is never written.
    void flushDocument() {
        if (fLines.empty()) return;
        nlohmann::ordered_json json;
        json["number"] = fDocument;
        json["lines"] = fLines;
        fContext.out << oneLineJson(json) << '\n' << std::flush;
        fLines.clear();
    }

private:
    Context& fContext;
    // Refers to the optional owned by run, so a file opened there is what take appends to.
    std::optional<TJournalFileWriter>& fFile;
    int fDocument = 0;
    std::vector<std::string> fLines;
};

// The period's documents, or the exit status when there are none to read.
std::optional<DocumentRange> periodDocuments(Context& context, Session& session,
                                             const TLocalDateTime& start, const TLocalDateTime& end,
                                             ExitStatus& status) {
    // The search ends one of three ways: documents found, an empty period, or a failed command,
    // which is reported through its outcome.
    const TJournalPeriod period = findJournalPeriod(session.device(), start, end);
    reportSummerTimeRefusal(context, period.summerTimeRefusal, "period");
    // On success `status` is left as the caller set it.
    if (period.found()) return DocumentRange{*period.first, *period.last};
    // An empty period counts as success: with --json a line with zero documents and lines goes to
    // stdout, and the note always goes to stderr.
    if (period.empty()) {
        if (context.options.json)
            context.out << oneLineJson({{"ok", true}, {"documents", 0}, {"lines", 0}}) << '\n';
        context.err << "No documents in the period\n";
        status = ExitStatus::success;
    } else {
        status = printOutcome(context, period.outcome, commandText(period.outcome),
                              commandJson(period.outcome));
    }
    return std::nullopt;
}

// Arguments are checked and the output file opened before connecting, so a bad range or an
// unwritable path fails without any traffic to the register.
ExitStatus run(Context& context, const JournalArguments& a) {
    std::optional<DocumentRange> range;
    std::optional<TLocalDateTime> start, end;
    if (a.docs) {
        range = parseDocs(*a.docs);
        if (!range) return usage(context, "not a document number or range N-M: " + *a.docs);
        if (range->to < range->from)
            return usage(context, "\"From number\" cannot be bigger than \"To number\"");
    } else {
        // Without --docs both --from and --to are present: the callback demands --from, and the
        // options' needs() ties --to to it.
        start = parseMinute(*a.from);
        end = parseMinute(*a.to);
        // The message quotes --from when it is the one that failed to parse, otherwise --to.
        if (!start || !end)
            return usage(context, "not a time from 2000 to 2099 as YYYY-MM-DD HH:MM: " +
                                      (start ? *a.to : *a.from));
        if (journalPeriodReversed(*start, *end))
            return usage(context, "End date cannot be smaller than start date!");
    }
    const bool toFile = a.output != "-";
    std::optional<TJournalFileWriter> file;
    if (toFile) {
        file.emplace(a.output);
        if (!file->good()) return outputFileError(context, a.output, file->failure());
    }
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    // Only a period needs the register to turn the times into document numbers; with --docs the
    // range is already known.
    if (!range) {
        ExitStatus status = ExitStatus::success;
        range = periodDocuments(context, session, *start, *end, status);
        if (!range) {
            if (toFile) noteNothingWritten(context, a.output);
            return status;
        }
    }
    LineOutput output(context, file);
    // take is evaluated before `&& written`, so every line still reaches the output after a failed
    // append, and `written` stays false once any append fails.
    bool written = true;
    JournalTransfer t;
    {
        // The observer lives only for the download; it ends before the last document is flushed
        // and the summary is printed.
        TCliObserver observer(context.err, "document");
        t = downloadJournal(session.device(), range->from, range->to,
                            a.print ? TJournalAction::Print : TJournalAction::Read, observer,
                            [&](const TJournalProgress& progress, std::string_view line) {
                                written = output.take(progress.document, line) && written;
                                observer.setDetail(std::to_string(progress.lines) + " lines");
                            });
    }
    output.flushDocument();
    // Only a whole download with lines replaces the file: a refusal, a stop or
    // a range without documents leaves an earlier file as it was.
    const bool commit = file && t.completed() && t.lines > 0;
    // A committed file needs every append to have succeeded and commit() to succeed; either
    // failure gives the output file error.
    if (commit && !(written && file->commit()))
        return outputFileError(context, a.output, file->failure());
    nlohmann::ordered_json json;
    json["lines"] = t.lines;
    if (commit) json["file"] = a.output;
    if (toFile && !commit) noteNothingWritten(context, a.output);
    // A document number is reported only when the download stopped or failed; a complete one
    // reports 0.
    const bool ended = t.stopped || t.failed;
    const TransferReport report{t.outcome,  t.documents, t.commands,
                                t.stopped,  t.failed,    ended ? t.document : 0,
                                "document", "document",  std::nullopt};
    // When the lines went to stdout, the summary goes to stderr so stdout carries only journal
    // lines; with a file it goes to stdout.
    return finishTransfer(context, report, "documents", std::move(json),
                          toFile ? context.out : context.err);
}

}  // namespace

void addJournalCommand(CLI::App& app, CommandRun& selected) {
    auto a = std::make_shared<JournalArguments>();
    auto* journal = app.add_subcommand("journal", "Download electronic journal documents");
    auto* docs =
        journal->add_option("--docs", a->docs, "Document N, or documents N-M")->type_name("N[-M]");
    auto* from = journal->add_option("--from", a->from, "Period start, YYYY-MM-DD HH:MM");
    auto* to = journal->add_option("--to", a->to, "Period end, YYYY-MM-DD HH:MM");
    // --docs cannot be combined with a period, and --from and --to can only be given together.
    docs->excludes(from)->excludes(to);
    from->needs(to);
    to->needs(from);
    journal->add_option("-o,--output", a->output, "Text file (UTF-8), - for stdout")
        ->type_name("FILE")
        ->capture_default_str();
    journal->add_flag("--print", a->print, "Have the register print the documents too");
    journal->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 journal --from \"2024-07-01 00:00\" --to "
        "\"2024-07-31 23:59\" -o july.txt");
    journal->callback([&selected, a] {
        // Neither --docs nor --from is rejected here as a missing option, before anything is
        // stored in `selected`.
        if (!a->docs && !a->from) throw CLI::RequiredError("--docs or --from and --to");
        selected = [a](Context& context) { return run(context, *a); };
    });
}

}  // namespace tessel::cli
