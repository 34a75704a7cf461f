#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/context.h"
#include "records/record_transfer.h"

namespace tessel::cli {

// The end of a transfer of operators or keys: with --json one summary object
// (ok, code, message, the count under `doneName`, commands, stopped, and
// what failed or was refused) merged with `json`; otherwise one count line
// on `textOut`. A failure also goes to stderr. `what` names the record
// ("operator", "key"). A refused row is a usage error.
ExitStatus finishRecords(Context& context, const RecordTransfer& t, const char* doneName,
                         const std::string& what, nlohmann::ordered_json json,
                         std::ostream& textOut);

}  // namespace tessel::cli
