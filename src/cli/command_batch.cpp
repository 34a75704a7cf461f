// tessel batch [FILE|-]: subcommand lines one after another over one
// connection, so that a script pays the connect once.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/batch_line.h"
#include "cli/context.h"
#include "cli/output.h"
#include "cli/session.h"
#include "cli/usage.h"

namespace tessel::cli {

namespace {

// The default "-" reads the lines from stdin.
struct BatchArguments {
    std::string file = "-";
    bool keepGoing = false;
};

// Holds the line's 1-based number for messages, its own Context, and the run its parse selected.
struct BatchLine {
    std::size_t number;
    Context context;
    CommandRun run;
};

// Parses the words as the program's own arguments, with the batch's global
// options as the defaults. The reason when the line cannot run.
std::optional<std::string> parseLine(const std::vector<std::string>& words,
                                     CommandLineBuilder build, Context& line, CommandRun& run) {
    // Saved before the parse so that a --connect on the line can be detected afterwards.
    const std::optional<std::string> connection = line.options.connect;
    CLI::App app{"", "tessel"};
    build(app, line, run);
    // CLI11's vector overload of parse takes the arguments in reverse order, consuming them from
    // the back.
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::Success& shown) {  // --help, --version: shown when the line runs
        // The text is shared with the stored run, so it outlives this function until the line
        // runs.
        auto text = std::make_shared<std::ostringstream>();
        app.exit(shown, *text, *text);
        run = [text](Context& context) {
            context.out << text->str();
            return ExitStatus::success;
        };
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        return parseErrorText(app, error);
    }
    // Nesting is refused, so a batch never recurses into another file.
    if (app.got_subcommand("batch")) return "a batch cannot run a batch";
    if (line.options.connect != connection) return "a line cannot change --connect";
    return std::nullopt;
}

std::optional<std::string> readLines(const std::string& file, std::vector<std::string>& lines) {
    std::ifstream stream;
    if (file != "-") {
        stream.open(file, std::ios::binary);
        if (!stream) return "cannot read " + file;
    }
    std::istream& in = file == "-" ? std::cin : stream;
    // getline drops only the '\n'; a CRLF line keeps its '\r', which splitBatchLine treats as a
    // blank.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // An editor's byte-order mark is no part of the first command.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (!lines.empty() && lines.front().starts_with(kBom)) lines.front().erase(0, kBom.size());
    return std::nullopt;
}

// Runs the line up to where it would connect or write, so that its own
// checks (amounts, ranges, files) refuse it before any line runs. The
// reason when they do.
std::optional<std::string> checkedLine(const BatchLine& line) {
    std::ostringstream shown;
    std::ostringstream said;
    // The trial run writes into string streams, so it prints nothing; checkOnly makes the run stop
    // where it would connect or write.
    Context check{line.context.options, shown, said};
    check.checkOnly = true;
    // Only usageError counts as a refusal; any other status lets the line through.
    if (line.run(check) != ExitStatus::usageError) return std::nullopt;
    // The stderr text is preferred; the usageErrorLine prefix and trailing newlines are removed so
    // the reason fits after "line N: ".
    std::string reason = said.str().empty() ? shown.str() : said.str();
    const std::string prefix = usageErrorLine("");
    if (reason.starts_with(prefix)) reason.erase(0, prefix.size());
    while (!reason.empty() && reason.back() == '\n') reason.pop_back();
    return reason;
}

ExitStatus runBatch(Context& context, const BatchArguments& a, CommandLineBuilder build) {
    std::vector<std::string> texts;
    if (const auto error = readLines(a.file, texts)) {
        context.err << usageErrorLine(*error) << '\n';
        return ExitStatus::usageError;
    }
    // Every line is checked before the first one runs.
    std::vector<BatchLine> lines;
    bool refused = false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const BatchLineWords split = splitBatchLine(texts[i]);
        BatchLine line{i + 1, Context{context.options, context.out, context.err}, {}};
        std::optional<std::string> error =
            split.error.empty() ? std::nullopt : std::optional<std::string>(split.error);
        // Blank and comment-only lines are dropped, but their numbers still count.
        if (!error && split.words.empty()) continue;
        if (!error) error = parseLine(split.words, build, line.context, line.run);
        if (!error) error = checkedLine(line);
        if (error) {
            context.err << usageErrorLine("line " + std::to_string(line.number) + ": " + *error)
                        << '\n';
            refused = true;
            // Checking continues past a bad line, so every refused line is reported in one pass.
            continue;
        }
        lines.push_back(std::move(line));
    }
    if (refused) return ExitStatus::usageError;

    // Every line's context points at this one SharedConnection, so later lines reuse the
    // connection the first one opens.
    SharedConnection connection;
    ExitStatus worst = ExitStatus::success;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        BatchLine& line = lines[i];
        line.context.shared = &connection;
        const ExitStatus status = line.run(line.context);
        // std::max keeps the largest enumerator value seen, which serves as the worst status.
        worst = std::max(worst, status);
        // The stop message appears only when lines remain; a failing last line just ends the loop.
        if (status != ExitStatus::success && !a.keepGoing && i + 1 < lines.size()) {
            context.err << "batch: line " << line.number << " failed; " << lines.size() - i - 1
                        << " line(s) after it not run (--keep-going runs them)\n";
            break;
        }
    }
    return worst;
}

}  // namespace

void addBatchCommand(CLI::App& app, CommandRun& selected, CommandLineBuilder build) {
    auto a = std::make_shared<BatchArguments>();
    auto* batch =
        app.add_subcommand("batch", "Run subcommand lines one after another over one connection");
    batch->add_option("FILE", a->file, "File of subcommand lines, - for stdin")
        ->capture_default_str();
    batch->add_flag("--keep-going", a->keepGoing,
                    "Run every line even after one failed (the first failure stops otherwise)");
    batch->footer(
        "A line is what follows 'tessel' on the command line, quoted as in the shell; blank\n"
        "lines and lines starting with # are skipped. Every line, its amounts, ranges and\n"
        "files included, is checked before the first runs. The exit status is the worst of\n"
        "the lines'.\n"
        "Example: tessel --connect tcp:127.0.0.1:3999 batch commands.txt\n"
        "with lines such as: cmd 107 'R[TAB]5[TAB]' or: articles read --from 1 --to 9");
    // build is captured by value, so the run keeps it after this function returns.
    batch->callback([&selected, a, build] {
        selected = [a, build](Context& context) { return runBatch(context, *a, build); };
    });
}

}  // namespace tessel::cli
