#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/context.h"
#include "records/record_file.h"

namespace tessel::cli {

// How `check` and `write` read a record file.
struct RecordFileArguments {
    std::string file;
    std::string encoding;  // empty: UTF-8, else chosen by the file's letters
    bool noHeader = false;
};

// FILE, --encoding and --no-header.
void addRecordFileOptions(CLI::App* command, RecordFileArguments& a);

// The file's own header is required unless --no-header says it has none.
CsvReadOptions csvReadOptions(const RecordFileArguments& a);

// Before `write` uses a file: its problems and warnings on stderr, and the
// encoding when it had to be guessed; false when it has a problem.
bool fileUsable(Context& context, const CsvReadReport& report, const RecordFileArguments& a);

// `check`'s report: with --json one object (ok, encoding, guessed, the
// count under `what`, problems, warnings) merged with `json`; otherwise the
// encoding, every problem and warning, and "N what, no problems".
ExitStatus finishCheck(Context& context, const CsvReadReport& report, std::size_t rows,
                       const char* what, const RecordFileArguments& a,
                       nlohmann::ordered_json json = nlohmann::ordered_json::object());

}  // namespace tessel::cli
