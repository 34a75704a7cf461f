#pragma once

// The register state as a JSON file: read at start, written after every
// change by writing a temporary file and renaming it over the old one, so a
// crash never leaves half a file behind.

#include <stdexcept>
#include <string>
#include <string_view>

#include "sim/sim_state.h"

namespace tessel::sim {

class StateFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws StateFileError naming the file, and the line and column of the
// fault. Parameters the file does not name get their factory values for the
// model.
RegisterState loadStateFile(const std::string& path, const std::string& model);
// The same for text already read; path only names it in errors.
RegisterState parseStateText(std::string_view text, const std::string& model,
                             const std::string& path);
// The file's content for a state.
std::string stateText(const RegisterState& state);
// Throws StateFileError when the file cannot be written.
void saveStateFile(const std::string& path, const RegisterState& state);
// Copies the file, when there is one, to path + ".bak". Throws StateFileError.
void backUpStateFile(const std::string& path);

}  // namespace tessel::sim
