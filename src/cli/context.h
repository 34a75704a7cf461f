#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/exit_status.h"

namespace CLI {
class App;
}

namespace tessel::cli {

struct GlobalOptions {
    std::optional<std::string> connect;
    bool json = false;
    int repeatCount = 1;
    // The overall deadline of each command, in seconds.
    double timeoutSeconds = 60;
    // The limit of the whole run, in seconds (run_deadline.h).
    std::optional<double> deadlineSeconds;
    bool trace = false;
    // The per-byte time limit of answers, in milliseconds; the link's own when unset.
    std::optional<int> byteTimeoutMs;
};

class SharedConnection;

// What every subcommand runs with: the global options and the two streams.
struct Context {
    GlobalOptions options;
    std::ostream& out;
    std::ostream& err;
    // Set while `batch` runs: the one connection its lines share.
    SharedConnection* shared = nullptr;
    // Set while `batch` checks its lines before the first runs: a run makes
    // its own checks of its arguments and files, then ends where it would
    // connect or write a file.
    bool checkOnly = false;
};

// The chosen subcommand, set while the arguments are parsed.
using CommandRun = std::function<ExitStatus(Context&)>;

// One per subcommand file: registers the subcommand and its arguments.
void addPortsCommand(CLI::App& app, CommandRun& selected);
void addInfoCommand(CLI::App& app, CommandRun& selected);
void addFindCommand(CLI::App& app, CommandRun& selected);
void addCmdCommand(CLI::App& app, CommandRun& selected);
void addDescribeCommand(CLI::App& app, CommandRun& selected);
void addCallCommand(CLI::App& app, CommandRun& selected);
void addArticlesCommand(CLI::App& app, CommandRun& selected);
void addParamsCommand(CLI::App& app, CommandRun& selected);
void addCommsCommand(CLI::App& app, CommandRun& selected);
void addClockCommand(CLI::App& app, CommandRun& selected);
void addSerialCommand(CLI::App& app, CommandRun& selected);
void addFiscalizeCommand(CLI::App& app, CommandRun& selected);
void addOperatorsCommand(CLI::App& app, CommandRun& selected);
void addKeysCommand(CLI::App& app, CommandRun& selected);
void addLogoCommand(CLI::App& app, CommandRun& selected);
void addCashCommand(CLI::App& app, CommandRun& selected);
void addCorrectionsCommand(CLI::App& app, CommandRun& selected);
// diagnostic and restart
void addServiceCommands(CLI::App& app, CommandRun& selected);
void addTestReceiptCommand(CLI::App& app, CommandRun& selected);
void addBackupCommands(CLI::App& app, CommandRun& selected);
void addJournalCommand(CLI::App& app, CommandRun& selected);

// Adds every option and subcommand of the program to an app.
using CommandLineBuilder = void (*)(CLI::App& app, Context& context, CommandRun& selected);
// `batch` builds the command line afresh for each of its lines with `build`.
void addBatchCommand(CLI::App& app, CommandRun& selected, CommandLineBuilder build);
void addClientsCommand(CLI::App& app, CommandRun& selected);

}  // namespace tessel::cli
