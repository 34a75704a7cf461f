// tessel backup|compare|restore: the whole register to a file, a file held
// against the register or another file, and a file written back.

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/backup_output.h"
#include "cli/context.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "cli/progress.h"
#include "cli/session.h"
#include "records/backup_file.h"

namespace tessel::cli {

namespace {

// One object serves backup, compare and restore. files holds one or two paths for compare and one
// path for restore.
struct BackupArguments {
    std::string output;
    bool withPasswords = false;
    std::vector<std::string> files;
    bool dryRun = false;
    bool forceModel = false;
    std::vector<std::string> only;
};

// The register as a backup, its progress on stderr; the exit status when
// the read did not complete.
std::optional<ExitStatus> readRegister(Context& context, Session& session, TBackup& backup) {
    // The observer's scope covers only the read, so it has ended before any summary is printed.
    TBackupOutcome run;
    {
        TCliObserver observer(context.err, "reading");
        run = readRegisterBackup(session.device(), backup, observer);
    }
    // An empty result tells the caller to go on; a status is returned only after finishBackupRun
    // has reported the failed read.
    if (run.completed()) return std::nullopt;
    return finishBackupRun(context, run, nlohmann::ordered_json::object());
}

std::optional<TBackup> readFile(Context& context, const std::string& path) {
    std::string error;
    auto backup = readBackupFile(path, error);
    // The error is printed here, and each caller turns an empty result into usageError.
    if (!backup) context.err << usageErrorLine(error) << '\n';
    return backup;
}

// One JSON line with "ok" first, or the text line.
void printSummary(Context& context, nlohmann::ordered_json json, const std::string& text) {
    if (context.options.json) {
        // "ok" is inserted first, so it stays first in the ordered output; update then adds the
        // caller's keys after it and would overwrite an "ok" among them.
        nlohmann::ordered_json summary{{"ok", true}};
        summary.update(json);
        context.out << oneLineJson(summary) << '\n';
    } else {
        context.out << text << '\n';
    }
}

ExitStatus runBackup(Context& context, const BackupArguments& a) {
    // The output file is checked before connecting, so a bad path costs no register read.
    if (const auto status = checkOutputFile(context, a.output)) return *status;
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    TBackup backup;
    if (const auto status = readRegister(context, session, backup)) return *status;
    // Set after the read and before the write, so the file records the command line's choice.
    backup.withPasswords = a.withPasswords;
    std::string error;
    if (!writeBackupFile(a.output, backup, error)) {
        context.err << usageErrorLine(error) << '\n';
        return ExitStatus::usageError;
    }
    nlohmann::ordered_json counts{{"file", a.output}};
    std::string text = "saved " + a.output + ":";
    // Each section gets a count in both JSON and text; a comma follows every section but clients,
    // which leaves no trailing comma only while clients is last in kBackupSections.
    for (const TBackupSection section : kBackupSections) {
        const std::size_t count = sectionRows(backup, section).size();
        counts[backupSectionName(section)] = count;
        text += ' ' + std::to_string(count) + ' ' + backupSectionName(section) +
                (section == TBackupSection::clients ? "" : ",");
    }
    counts["withPasswords"] = backup.withPasswords;
    printSummary(context, std::move(counts), text);
    return ExitStatus::success;
}

void printComparison(Context& context, const TBackupDifference& difference,
                     nlohmann::ordered_json json) {
    if (context.options.json) {
        // "same" is true only when the difference is empty; the empty text argument is unused in
        // JSON mode.
        json["same"] = difference.empty();
        json["sections"] = differenceJson(difference.sections);
        printSummary(context, std::move(json), "");
    } else {
        // Text mode prints only the difference, with no ok line.
        printDifference(context.out, difference.sections);
    }
}

ExitStatus runCompare(Context& context, const BackupArguments& a) {
    // files[0] always exists, because the option is required and expects one or two values.
    const auto file = readFile(context, a.files[0]);
    if (!file) return ExitStatus::usageError;
    TBackup other;
    // A second file stands in for the register, and no connection is made; compareBackups receives
    // the register or the second file first and the first file second.
    if (a.files.size() > 1) {
        const auto second = readFile(context, a.files[1]);
        if (!second) return ExitStatus::usageError;
        other = *second;
    } else {
        Session session(context);
        if (const auto status = session.connect(); status != ExitStatus::success) return status;
        if (const auto status = readRegister(context, session, other)) return *status;
    }
    printComparison(context, compareBackups(other, *file), nlohmann::ordered_json::object());
    return ExitStatus::success;
}

ExitStatus runRestore(Context& context, const BackupArguments& a) {
    TRestoreOptions options;
    options.dryRun = a.dryRun;
    options.forceModel = a.forceModel;
    // Every --only name is validated before the file is read or a session is opened, and the first
    // unknown name ends the run.
    for (const std::string& name : a.only) {
        const auto section = backupSectionOf(name);
        if (!section) {
            context.err << usageErrorLine("not a section: " + name) << '\n';
            return ExitStatus::usageError;
        }
        options.sections.insert(*section);
    }
    const auto file = readFile(context, a.files[0]);
    if (!file) return ExitStatus::usageError;
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    TBackup current;
    // The current register is read before anything is written, and the difference is computed
    // against that read.
    if (const auto status = readRegister(context, session, current)) return *status;
    const TBackupDifference difference = restoreDifference(current, *file, options);
    // Text mode shows the planned difference before writing starts, and also on dry runs.
    if (!context.options.json) printDifference(context.out, difference.sections);
    TRestoreRun run;
    {
        TCliObserver observer(context.err, "restoring");
        run = restoreBackup(session.device(), current, *file, difference, options, observer);
    }
    // The JSON is built in both modes, because finishBackupRun needs it when the run does not
    // complete.
    nlohmann::ordered_json json{{"dryRun", a.dryRun},
                                {"sections", differenceJson(difference.sections)}};
    json["written"] = nlohmann::ordered_json::array();
    for (const auto& [section, key] : run.written)
        json["written"].push_back(recordName(section, key));
    json["mismatches"] = differenceJson(run.mismatches);
    if (!context.options.json) {
        // A dry run reports difference.toWrite(); a real run reports how many records were
        // actually written.
        context.out << (a.dryRun ? "would write " : "written ")
                    << (a.dryRun ? difference.toWrite() : static_cast<int>(run.written.size()))
                    << " records\n";
        // When the run stopped partway, each record already written is listed on stderr so the
        // partial change is known.
        if (run.outcome.stopped)
            for (const auto& [section, key] : run.written)
                context.err << "written " << escapedText(recordName(section, key)) << '\n';
        if (!run.matches()) {
            context.err << "read back, not as in the file:\n";
            printDifference(context.err, run.mismatches);
        }
    }
    // A completed run whose read-back differs from the file gives "ok": false and deviceError,
    // even though every write went through.
    if (!run.outcome.completed()) return finishBackupRun(context, run.outcome, std::move(json));
    if (context.options.json) {
        nlohmann::ordered_json summary{{"ok", run.matches()}};
        summary.update(json);
        context.out << oneLineJson(summary) << '\n';
    }
    return run.matches() ? ExitStatus::success : ExitStatus::deviceError;
}

}  // namespace

void addBackupCommands(CLI::App& app, CommandRun& selected) {
    auto a = std::make_shared<BackupArguments>();
    auto* backup = app.add_subcommand(
        "backup", "Save the register's settings, keys, operators, articles and clients to a file");
    backup->add_option("-o,--output", a->output, "The backup file")->required();
    backup->add_flag("--with-passwords", a->withPasswords,
                     "Keep the operators' passwords (the file is then its owner's alone)");
    backup->footer("Example: tessel --connect tcp:127.0.0.1:3999 backup -o register.json");
    backup->callback(
        [&selected, a] { selected = [a](Context& context) { return runBackup(context, *a); }; });

    auto* compare = app.add_subcommand(
        "compare", "Compare a backup with the register, or with a second backup in its place");
    compare->add_option("FILE", a->files, "The backup file, then the one in the register's place")
        ->required()
        ->expected(1, 2);
    compare->footer("Example: tessel --connect tcp:127.0.0.1:3999 compare register.json");
    compare->callback(
        [&selected, a] { selected = [a](Context& context) { return runCompare(context, *a); }; });

    auto* restore = app.add_subcommand(
        "restore", "Write what differs from a backup to the register, then read it back");
    restore->add_option("FILE", a->files, "The backup file")->required()->expected(1);
    restore->add_flag("--dry-run", a->dryRun, "Show the comparison and write nothing");
    restore->add_option("--only", a->only,
                        "Restore these sections only: parameters keys operators articles clients");
    restore->add_flag("--force-model", a->forceModel, "Restore onto a register of another model");
    restore->footer(
        "Example: tessel --connect tcp:127.0.0.1:3999 restore register.json --only articles "
        "clients --dry-run");
    restore->callback(
        [&selected, a] { selected = [a](Context& context) { return runRestore(context, *a); }; });
}

}  // namespace tessel::cli
