// tessel operators read|write: the register's 30 operators and the operator
// file, through the same transfers the Operators page runs. Passwords are
// shown only when asked for; the file written with -o holds them.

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
#include "records/operator_command.h"
#include "records/operator_csv.h"
#include "records/operator_transfer.h"

namespace tessel::cli {

namespace {

// What stands for a password that is not shown; a file row holding it keeps
// the register's password.
constexpr std::string_view kHiddenPassword = "********";

// An `output` of "-" means stdout; `in` holds the options of the CSV file read by write and check.
struct OperatorsArguments {
    std::string output = "-";
    RecordFileArguments in;
    bool dryRun = false;
    bool showPasswords = false;
};

// Hidden passwords all become the same text, so their length is not shown either.
std::string shownPassword(const std::string& password, bool show) {
    return show ? password : std::string(kHiddenPassword);
}

// Walks every field by number: the ID as a number, the password masked unless asked for, a right
// as a boolean when operatorRight gives one, and every other field as text.
nlohmann::ordered_json operatorJson(const Operator& op, bool showPasswords) {
    nlohmann::ordered_json json;
    for (int c = 0; c < kOperatorFieldCount; ++c) {
        const auto field = static_cast<OperatorField>(c);
        const char* label = operatorFieldInfo(field).label;
        if (field == OperatorField::ID)
            json[label] = op.ID;
        else if (field == OperatorField::NewPass)
            json[label] = shownPassword(op.NewPass, showPasswords);
        else if (const bool* right = operatorRight(op, field))
            json[label] = *right;
        else
            json[label] = operatorFieldText(op, field);
    }
    return json;
}

// The output file is checked before connecting, so a bad path fails without any traffic to the
// register.
ExitStatus runRead(Context& context, const OperatorsArguments& a) {
    const bool toStdout = a.output == "-";
    if (!toStdout)
        if (const auto status = checkOutputFile(context, a.output)) return *status;
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    std::vector<Operator> rows;
    RecordTransfer t;
    {
        TCliObserver observer(context.err, "reading");
        t = readOperators(session.device(), observer,
                          [&rows](Operator&& op) { rows.push_back(std::move(op)); });
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The file keeps the passwords; the terminal shows them only when asked.
    const auto csv = [&](TCsvValues how) {
        if (how == TCsvValues::exact) return operatorsCsv(rows);
        std::vector<Operator> shown = rows;
        for (Operator& op : shown) op.NewPass = shownPassword(op.NewPass, a.showPasswords);
        return operatorsCsv(shown, how);
    };
    // JSON objects are only used on stdout; with a file the CSV is written even under --json.
    if (toStdout && context.options.json) {
        json["operators"] = nlohmann::ordered_json::array();
        for (const Operator& op : rows)
            json["operators"].push_back(operatorJson(op, a.showPasswords));
    } else if (!putCsv(context, a.output, t.completed(), csv, json)) {
        return ExitStatus::usageError;
    }
    // The summary goes to stderr when stdout carries the operators, and to stdout when they went
    // to a file.
    return finishRecords(context, t, "read", "operator", json,
                         toStdout ? context.err : context.out);
}

// The register's operator `id`, read whole; nothing when a command failed
// (the failure is then in `t`).
std::optional<Operator> currentOperator(Session& session, int id, RecordTransfer& t) {
    TParamValues values;
    if (!readRecordSteps(session.device(), operatorReadSteps(id), values, id, t))
        return std::nullopt;
    return operatorFromValues(id, values);
}

// What a save of the rows would change, by reading each operator first.
ExitStatus runDryRun(Context& context, Session& session, const std::vector<Operator>& rows,
                     bool showPasswords) {
    // All operators share one RecordTransfer, so a failed read reports the commands of every read
    // before it.
    TDryRun dry(context, "operator", "operator");
    RecordTransfer t;
    for (const Operator& wanted : rows) {
        const std::optional<Operator> current = currentOperator(session, wanted.ID, t);
        if (!current)
            return finishRecords(context, t, "read", "operator", nlohmann::ordered_json::object(),
                                 context.out);
        dry.begin(wanted.ID);
        // Field 0 is not compared; for the rest only differing fields are listed.
        for (int c = 1; c < kOperatorFieldCount; ++c) {
            const auto field = static_cast<OperatorField>(c);
            std::string before = operatorFieldText(*current, field);
            std::string after = operatorFieldText(wanted, field);
            if (before == after) continue;
            // A hidden password in the file means keep, so it is never a change; any other change
            // is listed masked unless --show-passwords was given.
            if (field == OperatorField::NewPass) {
                if (after == kHiddenPassword) continue;
                before = shownPassword(before, showPasswords);
                after = shownPassword(after, showPasswords);
            }
            dry.change(operatorFieldInfo(field).label, before, after);
        }
        dry.end();
    }
    // Passes false to finish once every operator has been compared.
    return dry.finish(false);
}

// Order: read and import the whole file, refuse it when unusable, connect, then either the dry run
// or the save; nothing is sent before the file is accepted.
ExitStatus runWrite(Context& context, const OperatorsArguments& a) {
    const auto text = readInputFile(context, a.in.file);
    if (!text) return ExitStatus::usageError;
    // The whole file is checked before anything is sent.
    OperatorImport read = importOperators(*text, csvReadOptions(a.in));
    if (!fileUsable(context, read, a.in)) return ExitStatus::deviceError;
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    if (a.dryRun) return runDryRun(context, session, read.rows, a.showPasswords);
    RecordTransfer t;
    // A hidden password, as `read` prints it, keeps the register's one.
    for (Operator& op : read.rows) {
        // Each hidden password is read from the register first; a failed read ends the command
        // before any operator is saved.
        if (op.NewPass != kHiddenPassword) continue;
        TParamValues values;
        if (!readRecordSteps(session.device(), operatorPasswordStep(op.ID), values, op.ID, t))
            return finishRecords(context, t, "saved", "operator", nlohmann::ordered_json::object(),
                                 context.out);
        // The old and the new password both become the register's one.
        op.OldPass = op.NewPass = values.at(operatorParamId("OperPasw", op.ID)).text;
    }
    // saveOperators replaces `t`, so the commands of the password reads are added back: if the
    // reads took 2 commands and the save 30, the summary counts 32.
    const int reads = t.commands;
    {
        TCliObserver observer(context.err, "saving");
        t = saveOperators(session.device(), read.rows, observer);
    }
    t.commands += reads;
    return finishRecords(context, t, "saved", "operator", nlohmann::ordered_json::object(),
                         context.out);
}

// Needs no register: the file is only imported and every problem reported with the row count.
ExitStatus runCheck(Context& context, const OperatorsArguments& a) {
    const auto text = readInputFile(context, a.in.file);
    if (!text) return ExitStatus::usageError;
    const OperatorImport read = importOperators(*text, csvReadOptions(a.in));
    return finishCheck(context, read, read.rows.size(), "operators", a.in);
}

}  // namespace

void addOperatorsCommand(CLI::App& app, CommandRun& selected) {
    auto a = std::make_shared<OperatorsArguments>();
    auto* operators =
        app.add_subcommand("operators", "Read, write or check the register's operators");
    operators->require_subcommand(1);
    operators->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 operators read -o operators.csv");
    // Each callback stores a run bound to the shared arguments; the shared_ptr keeps them alive
    // after this function returns.
    const auto choose = [&selected, a](ExitStatus (*run)(Context&, const OperatorsArguments&)) {
        return [&selected, a, run] {
            selected = [a, run](Context& context) { return run(context, *a); };
        };
    };
    // read and write both get the flag, and both set the same field.
    const auto showPasswords = [a](CLI::App* command) {
        command->add_flag("--show-passwords", a->showPasswords,
                          "Show passwords instead of " + std::string(kHiddenPassword));
    };

    auto* read = operators->add_subcommand("read", "Read the 30 operators to CSV");
    read->add_option("-o,--output", a->output, "CSV file (it holds the passwords), - for stdout")
        ->type_name("FILE")
        ->capture_default_str();
    read->footer("Example: tessel --connect tcp:127.0.0.1:3999 operators read -o operators.csv");
    showPasswords(read);
    read->callback(choose(runRead));

    auto* write = operators->add_subcommand(
        "write", "Program the operators of a CSV file; a password " + std::string(kHiddenPassword) +
                     " keeps the register's one");
    addRecordFileOptions(write, a->in);
    write->add_flag("--dry-run", a->dryRun, "Show what would change, write nothing");
    write->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 operators write operators.csv --dry-run");
    showPasswords(write);
    write->callback(choose(runWrite));

    auto* check = operators->add_subcommand("check", "Print every problem of a CSV file");
    // check and write fill the same `in`; only one subcommand runs, since exactly one is required.
    addRecordFileOptions(check, a->in);
    check->footer("Example: tessel operators check operators.csv");
    check->callback(choose(runCheck));
}

}  // namespace tessel::cli
