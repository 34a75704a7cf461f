#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Error;
}  // namespace CLI

namespace tessel::cli {

// The program's description, the exit statuses below the options and --version.
void describeProgram(CLI::App& app);

// The text of a parse error; a word where a subcommand belongs is named with
// the closest subcommand: "unknown command 'inf'; did you mean 'info'?".
std::string parseErrorText(const CLI::App& app, const CLI::Error& error);

// The candidate closest to the word in edits, when it is close enough to be
// a slip of the fingers; empty otherwise.
std::string closestName(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace tessel::cli
