// tessel articles read|write|delete|check: the article table, through the
// same transfers the Items page runs.

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/context.h"
#include "cli/input_file.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "cli/progress.h"
#include "cli/record_file.h"
#include "cli/record_output.h"
#include "cli/session.h"
#include "records/article_csv.h"
#include "records/article_diff.h"
#include "records/article_transfer.h"
#include "records/save_difference.h"

namespace tessel::cli {

namespace {

// One object serves all four subcommands, and each run reads only the fields its own subcommand
// registered. Empty from and to mean no range was given, and an output of "-" means stdout.
struct ArticlesArguments {
    std::optional<int> from, to;
    bool skipGaps = false;
    std::string output = "-";
    RecordFileArguments in;
    bool dryRun = false;
    bool all = false;
    std::vector<int> plus;
};

// One JSON object per article, keyed by each field's label in field-index order, which
// ordered_json keeps in the output; every value is the field's text.
nlohmann::ordered_json articleJson(const Article& a) {
    nlohmann::ordered_json json;
    for (int i = 0; i < kArticleFieldCount; ++i) {
        const auto field = static_cast<ArticleField>(i);
        json[articleFieldInfo(field).label] = articleFieldText(a, field);
    }
    return json;
}

// The outcome of a transfer: the JSON summary or a line, and the exit status.
ExitStatus finish(Context& context, const ArticleTransfer& t, const char* doneName,
                  nlohmann::ordered_json json, std::ostream& textOut,
                  const std::optional<DeletedScope>& scope = std::nullopt) {
    // The two literal texts name this table's row kind for the shared report; the refusal slot
    // starts empty and is filled only when the transfer carries a refused row.
    TransferReport report{t.outcome,      t.done,      t.commands, t.stopped,   t.failed,
                          t.failedNumber, "failedPlu", "PLU",      std::nullopt};
    if (t.refused) report.refusal = rowRefusalText(*t.refused, "PLU");
    return finishTransfer(context, report, doneName, std::move(json), textOut, scope);
}

// Either bound alone counts as a range. Read and write fill the missing end with kFirstPlu or
// kLastPlu, but delete refuses it.
bool rangeGiven(const ArticlesArguments& a) {
    return a.from.has_value() || a.to.has_value();
}

ExitStatus runRead(Context& context, const ArticlesArguments& a) {
    // A refusal from checkOutputFile ends the run before any connection is made.
    const bool toStdout = a.output == "-";
    if (!toStdout)
        if (const auto status = checkOutputFile(context, a.output)) return *status;
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    std::vector<Article> rows;
    // Rows collect in memory as the transfer delivers them; nothing is printed or written until
    // the transfer has returned.
    const ArticleSink sink = [&rows](Article&& article) { rows.push_back(std::move(article)); };
    ArticleTransfer t;
    {
        TCliObserver observer(context.err, "reading");
        // For example, --to 9 alone reads from kFirstPlu to 9; with neither bound, readAllArticles
        // covers the whole table.
        t = rangeGiven(a) ? readArticleRange(session.device(), a.from.value_or(kFirstPlu),
                                             a.to.value_or(kLastPlu), observer, sink, {a.skipGaps})
                          : readAllArticles(session.device(), observer, sink, {a.skipGaps});
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Rows go inline into the JSON summary only for --json to stdout; otherwise putCsv writes the
    // CSV, and its failure becomes a usage error.
    if (toStdout && context.options.json) {
        json["articles"] = nlohmann::ordered_json::array();
        for (const Article& article : rows) json["articles"].push_back(articleJson(article));
    } else if (!putCsv(
                   context, a.output, t.completed(),
                   [&rows](TCsvValues how) { return articlesCsv(rows, how); }, json)) {
        return ExitStatus::usageError;
    }
    // When the CSV went to stdout, the summary goes to stderr so that it never mixes into the CSV
    // data.
    return finish(context, t, "read", json, toStdout ? context.err : context.out);
}

// What a save of the rows would change, by reading each one first.
ExitStatus runDryRun(Context& context, Session& session, const std::vector<Article>& rows) {
    TCliObserver observer(context.err, "reading");
    // A read that does not complete is reported as the outcome under "read"; nothing is written in
    // either case.
    const TSaveDifference d = articleSaveDifference(session.device(), rows, observer);
    if (!d.read.completed())
        return finish(context, d.read, "read", nlohmann::ordered_json::object(), context.out);
    TDryRun dry(context, "PLU", "plu");
    dry.show(d.difference);
    return dry.finish(true);
}

ExitStatus runWrite(Context& context, const ArticlesArguments& a) {
    const auto text = readInputFile(context, a.in.file);
    if (!text) return ExitStatus::usageError;
    // The whole file is checked before anything is sent.
    ArticleImport read = importArticles(*text, csvReadOptions(a.in));
    // An unusable file gives deviceError, not usageError, and the session is never opened.
    if (!fileUsable(context, read, a.in)) return ExitStatus::deviceError;
    std::vector<Article> rows = std::move(read.rows);
    // Kept rows stay in file order; with --from 5 alone, only PLUs 5 to kLastPlu remain.
    if (rangeGiven(a)) {
        std::vector<Article> inRange;
        for (const std::size_t i :
             rowsInRange(rows, a.from.value_or(kFirstPlu), a.to.value_or(kLastPlu)))
            inRange.push_back(rows[i]);
        rows = std::move(inRange);
    }
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    // A dry run still connects, because the difference comes from reading the current rows.
    if (a.dryRun) return runDryRun(context, session, rows);
    ArticleTransfer t;
    {
        TCliObserver observer(context.err, "saving");
        t = saveArticles(session.device(), rows, observer);
    }
    return finish(context, t, "saved", nlohmann::ordered_json::object(), context.out);
}

ExitStatus runDelete(Context& context, const ArticlesArguments& a) {
    // ways counts the selections given, and exactly one is allowed. For example, --all with 5 6
    // counts 2 and is refused; --from 3 alone counts 1 but fails the second test, since delete
    // needs both bounds.
    const int ways = (a.all ? 1 : 0) + (rangeGiven(a) ? 1 : 0) + (a.plus.empty() ? 0 : 1);
    if (ways != 1 || (rangeGiven(a) && (!a.from || !a.to))) {
        context.err << usageErrorLine("give exactly one of --all, --from N --to N, or PLUs")
                    << '\n';
        return ExitStatus::usageError;
    }
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    ArticleTransfer t;
    // The register does not say how many a range or the whole table held.
    std::optional<DeletedScope> scope;
    if (a.all) {
        t = deleteAllArticles(session.device());
        scope = deletedAll();
    } else if (rangeGiven(a)) {
        t = deleteArticleRange(session.device(), *a.from, *a.to);
        scope = deletedRange("PLU", *a.from, *a.to);
    } else {
        // Only the per-PLU delete reports progress; the whole-table and range deletes take no
        // observer.
        TCliObserver observer(context.err, "deleting");
        t = deleteArticles(session.device(), a.plus, observer);
    }
    return finish(context, t, "deleted", nlohmann::ordered_json::object(), context.out, scope);
}

ExitStatus runCheck(Context& context, const ArticlesArguments& a) {
    const auto text = readInputFile(context, a.in.file);
    if (!text) return ExitStatus::usageError;
    const ArticleImport read = importArticles(*text, csvReadOptions(a.in));
    // Checking never opens a session; it only reports the import's problems against its row count.
    return finishCheck(context, read, read.rows.size(), "articles", a.in);
}

void addRange(CLI::App* command, ArticlesArguments& a) {
    // The read, write and delete subcommands all bind these options to the same two fields; CLI11
    // rejects a value outside kFirstPlu..kLastPlu while parsing.
    command->add_option("--from", a.from, "First PLU")->check(CLI::Range(kFirstPlu, kLastPlu));
    command->add_option("--to", a.to, "Last PLU")->check(CLI::Range(kFirstPlu, kLastPlu));
}

}  // namespace

void addArticlesCommand(CLI::App& app, CommandRun& selected) {
    // The shared pointer keeps the arguments alive after this function returns. CLI11 fills them
    // during the parse, and the stored run reads them later.
    auto a = std::make_shared<ArticlesArguments>();
    auto* articles = app.add_subcommand("articles", "Read, write, delete or check articles (PLU)");
    // Exactly one of read, write, delete or check must follow.
    articles->require_subcommand(1);
    articles->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 articles read --from 1 --to 9 -o "
        "articles.csv");
    // Each callback runs after CLI11 has parsed its subcommand and only stores the run in
    // selected; selected is captured by reference, so it must outlive the parse.
    const auto choose = [&selected, a](ExitStatus (*run)(Context&, const ArticlesArguments&)) {
        return [&selected, a, run] {
            selected = [a, run](Context& context) { return run(context, *a); };
        };
    };

    auto* read = articles->add_subcommand("read", "Read all articles or a range to CSV");
    addRange(read, *a);
    read->add_flag("--skip-gaps", a->skipGaps,
                   "Ask for the next programmed article instead of reading every number");
    // capture_default_str makes the help show "-" as the default.
    read->add_option("-o,--output", a->output, "CSV file, - for stdout")
        ->type_name("FILE")
        ->capture_default_str();
    read->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 articles read --from 1 --to 9 -o "
        "articles.csv");
    read->callback(choose(runRead));

    auto* write = articles->add_subcommand("write", "Program the articles of a CSV file");
    addRecordFileOptions(write, a->in);
    addRange(write, *a);
    write->add_flag("--dry-run", a->dryRun, "Show what would change, write nothing");
    write->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 articles write --dry-run articles.csv");
    write->callback(choose(runWrite));

    auto* remove = articles->add_subcommand("delete", "Delete all articles, a range or some");
    remove->add_flag("--all", a->all, "Every article of the register");
    addRange(remove, *a);
    // Every positional PLU is range-checked by the parser, and any number of them may be given.
    remove->add_option("PLU", a->plus, "Articles to delete")
        ->check(CLI::Range(kFirstPlu, kLastPlu));
    remove->footer("Example: tessel --connect tcp:127.0.0.1:3999 articles delete 5 6 7");
    remove->callback(choose(runDelete));

    auto* check = articles->add_subcommand("check", "Print every problem of a CSV file");
    addRecordFileOptions(check, a->in);
    check->footer("Example: tessel articles check --encoding cp1250 articles.csv");
    check->callback(choose(runCheck));
}

}  // namespace tessel::cli
