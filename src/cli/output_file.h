#pragma once

// Files a command writes from what it reads off the register. The path is
// checked before the register is asked anything, and the file is put in
// place only when the run succeeded: a wrong path costs no work, and a
// failed or stopped run leaves an earlier file as it was.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/context.h"
#include "records/csv.h"

namespace tessel::cli {

// "error 2: PATH: REASON" on stderr, and the usage error to return.
ExitStatus outputFileError(Context& context, const std::string& path, const std::string& reason);

// Nothing when a file can be written at `path`; otherwise the usage error,
// reported.
std::optional<ExitStatus> checkOutputFile(Context& context, const std::string& path);

// Writes the whole file durably; false, reported, when it could not be. In a
// batch's check the path is only checked.
bool writeOutputFile(Context& context, const std::string& path, std::string_view content);

// Says on stderr (not with --json, whose summary then has no "file") that a
// run which did not succeed wrote nothing to `path`.
void noteNothingWritten(Context& context, const std::string& path);

// The rows of a read as CSV: on stdout ("-") with their values escaped, or
// to the file, written only when the read completed, and then named in
// `json`. False, reported, when the file could not be written.
bool putCsv(Context& context, const std::string& output, bool completed,
            const std::function<std::string(TCsvValues)>& csv, nlohmann::ordered_json& json);

}  // namespace tessel::cli
