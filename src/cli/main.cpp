// tessel: the register from the command line, for dealers and scripts.

#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/context.h"
#include "cli/output.h"
#include "cli/program_io.h"
#include "cli/run_deadline.h"
#include "cli/seconds_option.h"
#include "cli/usage.h"

using tessel::cli::CommandRun;
using tessel::cli::Context;
using tessel::cli::ExitStatus;

namespace {

// Every option and subcommand; batch builds them afresh for each of its lines.
void addCommandLine(CLI::App& app, Context& context, CommandRun& selected) {
    auto& options = context.options;
    app.add_option("--connect", options.connect, "Where the register is")->type_name("CONN");
    app.add_flag("--json", options.json, "Print one JSON object");
    app.add_option("--repeat-count", options.repeatCount, "Attempts per command")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    app.add_option("--timeout", options.timeoutSeconds,
                   "Seconds a command may take, its attempts and the register's waits included")
        ->check(tessel::cli::finiteSeconds(0.1, 3600.0))
        ->capture_default_str();
    app.add_option("--deadline", options.deadlineSeconds,
                   "Seconds the whole run may take, every command of it included; a transfer "
                   "stops with its report when they have passed")
        ->check(tessel::cli::finiteSeconds(0.1, 604800.0));
    app.add_option("--byte-timeout", options.byteTimeoutMs,
                   "Milliseconds to wait for each byte of an answer (the link's own limit "
                   "otherwise)")
        ->type_name("MS")
        ->check(CLI::Range(1, 3600000));
    app.add_flag("--trace", options.trace, "Print every request and answer frame to stderr");
    app.require_subcommand(1);

    tessel::cli::addBatchCommand(app, selected, addCommandLine);
    tessel::cli::addPortsCommand(app, selected);
    tessel::cli::addInfoCommand(app, selected);
    tessel::cli::addFindCommand(app, selected);
    tessel::cli::addCmdCommand(app, selected);
    tessel::cli::addDescribeCommand(app, selected);
    tessel::cli::addCallCommand(app, selected);
    tessel::cli::addArticlesCommand(app, selected);
    tessel::cli::addParamsCommand(app, selected);
    tessel::cli::addCommsCommand(app, selected);
    tessel::cli::addClockCommand(app, selected);
    tessel::cli::addSerialCommand(app, selected);
    tessel::cli::addFiscalizeCommand(app, selected);
    tessel::cli::addOperatorsCommand(app, selected);
    tessel::cli::addKeysCommand(app, selected);
    tessel::cli::addLogoCommand(app, selected);
    tessel::cli::addCashCommand(app, selected);
    tessel::cli::addCorrectionsCommand(app, selected);
    tessel::cli::addServiceCommands(app, selected);
    tessel::cli::addTestReceiptCommand(app, selected);
    tessel::cli::addJournalCommand(app, selected);
    tessel::cli::addClientsCommand(app, selected);
    tessel::cli::addBackupCommands(app, selected);

    tessel::cli::describeProgram(app);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"", "tessel"};
    Context context{{}, std::cout, std::cerr};
    CommandRun selected;
    addCommandLine(app, context, selected);
    tessel::cli::useBinaryStandardStreams();
    std::vector<std::string> arguments = tessel::cli::programArguments(argc, argv);
    std::vector<char*> texts;
    for (std::string& argument : arguments) texts.push_back(argument.data());
    try {
        app.parse(static_cast<int>(texts.size()), texts.data());
    } catch (const CLI::Success& shown) {  // --help, --version
        return app.exit(shown);
    } catch (const CLI::ParseError& error) {
        std::cerr << tessel::cli::usageErrorLine(tessel::cli::parseErrorText(app, error))
                  << "\nRun 'tessel --help' for usage.\n";
        return static_cast<int>(ExitStatus::usageError);
    }
    if (context.options.deadlineSeconds)
        tessel::cli::startRunDeadline(*context.options.deadlineSeconds);
    return static_cast<int>(selected(context));
}
