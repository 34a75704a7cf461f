/*
 * Sets the program's help texts and turns CLI11 parse errors about an unknown subcommand into a
 * suggestion. parseErrorText finds the deepest subcommand chosen and the first word left unparsed
 * there. closestName ranks that level's subcommands by editDistance; a close one is suggested,
 * otherwise all of them are listed.
 */
#include "cli/usage.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "util/version.h"

namespace tessel::cli {

namespace {

// Edits from a to b: insertions, deletions, replacements and swaps of two
// neighbours ("ifno" is one edit from "info").
std::size_t editDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i characters of a and the first j of b. Row and
    // column zero are the cost of deleting or inserting everything.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] != b[j - 1] ? 1 : 0)});
            // Adjacent swap: turning "ifno" into "info" costs 1 here instead of 2 replacements.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The subcommand chosen last: the level whose subcommand is missing or unknown.
const CLI::App* deepestChosen(const CLI::App& app) {
    const CLI::App* level = &app;
    // Each step descends into the last subcommand parsed at the current level, and stops where
    // none was chosen.
    for (auto chosen = level->get_subcommands(); !chosen.empty();
         chosen = level->get_subcommands()) {
        level = chosen.back();
    }
    return level;
}

}  // namespace

void describeProgram(CLI::App& app) {
    app.description(
        "Reads and programs a Tessel SRB cash register.\n"
        "CONN is tcp:HOST:PORT or serial:PATH[?baud=N] (speed 115200 when not given); "
        "without --connect it comes from $TESSEL_CONNECT or the window's settings file "
        "(./Settings/settings.ini when it exists, else "
        "$XDG_CONFIG_HOME/tessel/settings.ini).");
    app.footer(
        "Exit status: 0 done, 1 the register refused, 2 usage error, "
        "3 connection or protocol failure.\n"
        "'tessel COMMAND --help' shows a command's options and an example.");
    app.set_version_flag("--version", std::string("tessel ") + versionText());
}

std::string closestName(std::string_view word, const std::vector<std::string>& candidates) {
    std::string best;
    std::size_t bestDistance = 0;
    for (const std::string& name : candidates) {
        const std::size_t distance = editDistance(word, name);
        // Only a strictly smaller distance replaces the best, so a tie keeps the earlier
        // candidate.
        if (best.empty() || distance < bestDistance) {
            best = name;
            bestDistance = distance;
        }
    }
    // At most a third of the longer word may differ: "inf" is info, "xyz" is nothing.
    const std::size_t allowed = std::max<std::size_t>(1, std::max(word.size(), best.size()) / 3);
    return !best.empty() && bestDistance <= allowed ? best : std::string();
}

std::string parseErrorText(const CLI::App& app, const CLI::Error& error) {
    const CLI::App* level = deepestChosen(app);
    // An empty filter lists every subcommand this level defines, not only the chosen ones.
    const auto subcommands = level->get_subcommands({});
    const auto left = level->remaining();
    // Falls back to CLI11's own message when the level has no subcommands, nothing is left over,
    // or the leftover is an option.
    if (subcommands.empty() || left.empty() || left.front().starts_with("-")) return error.what();
    std::vector<std::string> names;
    for (const CLI::App* subcommand : subcommands) names.push_back(subcommand->get_name());
    const std::string& word = left.front();
    const std::string closest = closestName(word, names);
    if (!closest.empty()) return "unknown command '" + word + "'; did you mean '" + closest + "'?";
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return "unknown command '" + word + "'; the commands are " + list;
}

}  // namespace tessel::cli
