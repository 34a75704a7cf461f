// tessel clients read|write|delete|check: the register's buyers and the
// client file, through the same transfers the Clients page runs.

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
#include "records/client_csv.h"
#include "records/client_transfer.h"
#include "records/rows_in_range.h"
#include "records/save_difference.h"

namespace tessel::cli {

namespace {

// The one set of arguments for all four subcommands, since addClientsCommand makes a single
// instance. Fields a parsed subcommand has no option for keep their defaults. from and to may each
// be missing. read and write then use kFirstClient or kLastClient, and delete refuses a range
// without both. output "-" means stdout, and ids are the client numbers given to delete.
struct ClientsArguments {
    std::optional<int> from, to;
    std::string output = "-";
    RecordFileArguments in;
    bool dryRun = false;
    bool buyerCheck = false;
    bool all = false;
    std::vector<int> ids;
};

// The kind of record passed to finishRecords and deletedRange, so every subcommand's summary names
// its records the same way.
constexpr const char* kWhat = "client";

// Keys are the fields' labels: ID first as a number, then Client, BuyerTIN and BuyerVAT as the
// text clientFieldText gives. ordered_json keeps that insertion order in the output.
nlohmann::ordered_json clientJson(const ClientInfo& c) {
    nlohmann::ordered_json json;
    json[clientFieldInfo(ClientField::ID).label] = c.ID;
    for (const ClientField field :
         {ClientField::Client, ClientField::BuyerTIN, ClientField::BuyerVAT})
        json[clientFieldInfo(field).label] = clientFieldText(c, field);
    return json;
}

// One bound is enough to count as a range, so `--from 5` alone reads or writes from 5 through
// kLastClient.
bool rangeGiven(const ClientsArguments& a) {
    return a.from.has_value() || a.to.has_value();
}

// Fixes kWhat for every summary. Only delete passes a scope; the other subcommands leave it empty.
ExitStatus finish(Context& context, const RecordTransfer& t, const char* doneName,
                  nlohmann::ordered_json json, std::ostream& textOut,
                  const std::optional<DeletedScope>& scope = std::nullopt) {
    return finishRecords(context, t, doneName, kWhat, std::move(json), textOut, scope);
}

ExitStatus runRead(Context& context, const ClientsArguments& a) {
    // The output file is checked before connecting, so a bad path fails without talking to the
    // register.
    const bool toStdout = a.output == "-";
    if (!toStdout)
        if (const auto status = checkOutputFile(context, a.output)) return *status;
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    std::vector<ClientInfo> rows;
    // Every client the transfer delivers is kept in memory and written only after the transfer
    // ends, so a partial read still has its rows.
    const ClientSink sink = [&rows](ClientInfo&& c) { rows.push_back(std::move(c)); };
    RecordTransfer t;
    {
        // The braces end the observer's life before any result is written.
        TCliObserver observer(context.err, "reading");
        // A missing bound falls back to the table's end: `--to 9` alone reads from kFirstClient
        // through 9.
        t = rangeGiven(a) ? readClientRange(session.device(), a.from.value_or(kFirstClient),
                                            a.to.value_or(kLastClient), observer, sink)
                          : readAllClients(session.device(), observer, sink);
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The clients go out as a JSON array only for --json with stdout. Otherwise putCsv writes CSV
    // to the file or stdout and is told whether the transfer completed.
    if (toStdout && context.options.json) {
        json["clients"] = nlohmann::ordered_json::array();
        for (const ClientInfo& c : rows) json["clients"].push_back(clientJson(c));
    } else if (!putCsv(
                   context, a.output, t.completed(),
                   [&rows](TCsvValues how) { return clientsCsv(rows, how); }, json)) {
        return ExitStatus::usageError;
    }
    // With CSV on stdout the summary goes to stderr, so it does not mix into the CSV.
    return finish(context, t, "read", json, toStdout ? context.err : context.out);
}

// Whether the buyer check applies: asked for, or the register's option, its
// command counted in `t`; nothing, with the failure reported, when the
// option could not be read.
std::optional<bool> buyerCheckApplies(Context& context, Session& session, bool asked,
                                      RecordTransfer& t) {
    // When --buyer-check is given, the register's option is not read and no command is counted in
    // t.
    if (asked) return true;
    bool checked = false;
    // readBuyerCheck fills checked and counts its commands in t. On failure the read is reported
    // here and the caller turns the empty result into deviceError.
    if (readBuyerCheck(session.device(), checked, t)) return checked;
    finish(context, t, "read", nlohmann::ordered_json::object(), context.out);
    return std::nullopt;
}

// What a save of the rows would change, by reading each one first.
ExitStatus runDryRun(Context& context, Session& session, const std::vector<ClientInfo>& rows) {
    TCliObserver observer(context.err, "reading");
    // Each row's current record is read and compared with the file's row; nothing is written.
    const TSaveDifference d = clientSaveDifference(session.device(), rows, observer);
    // A read that did not complete is reported as a failed read, and no difference is shown.
    if (!d.read.completed())
        return finish(context, d.read, "read", nlohmann::ordered_json::object(), context.out);
    TDryRun dry(context, "client", "client");
    dry.show(d.difference);
    return dry.finish(true);
}

ExitStatus runWrite(Context& context, const ClientsArguments& a) {
    const auto text = readInputFile(context, a.in.file);
    if (!text) return ExitStatus::usageError;
    // The whole file is checked before anything is sent.
    const ClientImport read = importClients(*text, csvReadOptions(a.in));
    // A file that fileUsable rejects ends the run with deviceError before any connection.
    if (!fileUsable(context, read, a.in)) return ExitStatus::deviceError;
    std::vector<std::size_t> chosen;
    // A range picks rows by their ID, not their place in the file: `--from 3 --to 5` keeps the
    // rows numbered 3 to 5 wherever they stand. chosen holds their indexes.
    if (rangeGiven(a)) {
        chosen =
            rowsNumberedIn(std::span<const ClientInfo>(read.rows), a.from.value_or(kFirstClient),
                           a.to.value_or(kLastClient), [](const ClientInfo& c) { return c.ID; });
    } else {
        // Without a range every row is taken, in file order.
        for (std::size_t i = 0; i < read.rows.size(); ++i) chosen.push_back(i);
    }
    std::vector<ClientInfo> rows;
    // The indexes in chosen are kept as well, so buyerProblems reports against the file's own
    // rows.
    for (const std::size_t i : chosen) rows.push_back(read.rows[i]);
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    // The option read gets its own transfer, so its commands can be added to the save's count at
    // the end.
    RecordTransfer option;
    const std::optional<bool> checked = buyerCheckApplies(context, session, a.buyerCheck, option);
    if (!checked) return ExitStatus::deviceError;
    // All buyer problems are printed, and any one of them stops the run before anything is sent,
    // dry run included.
    if (*checked) {
        const std::vector<CsvProblem> problems = buyerProblems(read, chosen);
        for (const CsvProblem& p : problems) context.err << usageErrorLine(problemText(p)) << '\n';
        if (!problems.empty()) return ExitStatus::usageError;
    }
    // The dry run comes after the buyer check, so it refuses the same files a real write would.
    if (a.dryRun) return runDryRun(context, session, rows);
    RecordTransfer t;
    {
        TCliObserver observer(context.err, "saving");
        // The decision made here goes on to saveClients as always or never.
        t = saveClients(session.device(), rows, observer,
                        *checked ? BuyerCheck::always : BuyerCheck::never);
    }
    // Adds the option read's commands to the count, so the summary covers every command of the
    // run.
    t.commands += option.commands;
    return finish(context, t, "saved", nlohmann::ordered_json::object(), context.out);
}

ExitStatus runDelete(Context& context, const ClientsArguments& a) {
    // Counts the ways of choosing that were given; exactly one is allowed and a range needs both
    // bounds. `--all 5` gives ways 2 and `--from 3` alone has no --to, so both are refused.
    const int ways = (a.all ? 1 : 0) + (rangeGiven(a) ? 1 : 0) + (a.ids.empty() ? 0 : 1);
    if (ways != 1 || (rangeGiven(a) && (!a.from || !a.to))) {
        context.err << usageErrorLine("give exactly one of --all, --from N --to N, or numbers")
                    << '\n';
        return ExitStatus::usageError;
    }
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    RecordTransfer t;
    // The register does not say how many a range or the whole table held.
    std::optional<DeletedScope> scope;
    if (a.all) {
        t = deleteAllClients(session.device());
        // The scope tells the summary what was deleted when the register gives no count.
        scope = deletedAll();
    } else if (rangeGiven(a)) {
        t = deleteClientRange(session.device(), *a.from, *a.to);
        scope = deletedRange(kWhat, *a.from, *a.to);
    } else {
        // Only deletion by numbers reports progress. --all and a range are each a single call
        // without an observer.
        TCliObserver observer(context.err, "deleting");
        t = deleteClients(session.device(), a.ids, observer);
    }
    return finish(context, t, "deleted", nlohmann::ordered_json::object(), context.out, scope);
}

// The file's problems, the buyer check's among them when it applies (asked
// for, or the register's option when a connection is given).
ExitStatus runCheck(Context& context, const ClientsArguments& a) {
    const auto text = readInputFile(context, a.in.file);
    if (!text) return ExitStatus::usageError;
    // --buyer-check wins. Otherwise the register's option is asked only when --connect is given,
    // and without a connection the check stays off.
    bool checked = a.buyerCheck;
    if (!checked && context.options.connect) {
        Session session(context);
        if (const auto status = session.connect(); status != ExitStatus::success) return status;
        RecordTransfer read;
        const std::optional<bool> option = buyerCheckApplies(context, session, false, read);
        if (!option) return ExitStatus::deviceError;
        checked = *option;
    }
    // With checked true, importClients includes the buyer check's problems in the result.
    const ClientImport read = importClients(*text, csvReadOptions(a.in), checked);
    // Reports how many rows were read and whether the buyer check applied.
    return finishCheck(context, read, read.rows.size(), "clients", a.in, {{"buyerCheck", checked}});
}

void addRange(CLI::App* command, ClientsArguments& a) {
    // CLI11 refuses a bound outside kFirstClient..kLastClient before any run starts.
    command->add_option("--from", a.from, "First client number")
        ->check(CLI::Range(kFirstClient, kLastClient));
    command->add_option("--to", a.to, "Last client number")
        ->check(CLI::Range(kFirstClient, kLastClient));
}

void addBuyerCheck(CLI::App* command, ClientsArguments& a) {
    command->add_flag("--buyer-check", a.buyerCheck,
                      "Check every TIN and VAT number whatever the register's option says");
}

}  // namespace

void addClientsCommand(CLI::App& app, CommandRun& selected) {
    // A shared_ptr keeps the arguments alive after this returns, because every subcommand's
    // callback holds it.
    auto a = std::make_shared<ClientsArguments>();
    auto* clients = app.add_subcommand("clients", "Read, write, delete or check clients (buyers)");
    clients->require_subcommand(1);
    clients->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 clients read --from 1 --to 9 -o "
        "clients.csv");
    // Builds a callback that, once CLI11 has parsed that subcommand, stores in selected a run
    // bound to the parsed arguments; the run itself happens later. selected is captured by
    // reference, so it must outlive parsing.
    const auto choose = [&selected, a](ExitStatus (*run)(Context&, const ClientsArguments&)) {
        return [&selected, a, run] {
            selected = [a, run](Context& context) { return run(context, *a); };
        };
    };

    auto* read = clients->add_subcommand("read", "Read all clients or a range to CSV");
    addRange(read, *a);
    read->add_option("-o,--output", a->output, "CSV file, - for stdout")
        ->type_name("FILE")
        ->capture_default_str();
    read->footer("Example: tessel --connect tcp:127.0.0.1:3999 clients read -o clients.csv");
    read->callback(choose(runRead));

    auto* write = clients->add_subcommand(
        "write",
        "Program the clients of a CSV file; with the buyer check on, every TIN and "
        "VAT number must pass it before anything is sent");
    addRecordFileOptions(write, a->in);
    addRange(write, *a);
    write->add_flag("--dry-run", a->dryRun, "Show what would change, write nothing");
    addBuyerCheck(write, *a);
    write->footer("Example: tessel --connect tcp:127.0.0.1:3999 clients write clients.csv");
    write->callback(choose(runWrite));

    auto* remove = clients->add_subcommand("delete", "Delete all clients, a range or some");
    remove->add_flag("--all", a->all, "Every client of the register");
    addRange(remove, *a);
    // The positional option takes any count of numbers, and each one is range-checked.
    remove->add_option("NUMBER", a->ids, "Clients to delete")
        ->check(CLI::Range(kFirstClient, kLastClient));
    remove->footer("Example: tessel --connect tcp:127.0.0.1:3999 clients delete 5 6 7");
    remove->callback(choose(runDelete));

    auto* check = clients->add_subcommand(
        "check",
        "Print every problem of a CSV file; the buyer check too with --buyer-check "
        "or, given --connect, when the register's option is on");
    addRecordFileOptions(check, a->in);
    addBuyerCheck(check, *a);
    check->footer("Example: tessel clients check --buyer-check clients.csv");
    check->callback(choose(runCheck));
}

}  // namespace tessel::cli
