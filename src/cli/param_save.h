#pragma once

// What `tessel params` and `tessel comms` share: the reading and saving of
// parameter steps with their reports.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/context.h"
#include "cli/session.h"
#include "records/param_transfer.h"

namespace tessel::cli {

// The parameter text of every value, by id.
nlohmann::ordered_json parameterTexts(const std::vector<TParamStep>& steps,
                                      const TParamValues& values);

// Prints settings read: with --json {"ok": true, MEMBER: {NAME: VALUE, ...}},
// otherwise one NAME=VALUE line each, escaped.
void printSettings(Context& context, const std::string& member,
                   const nlohmann::ordered_json& texts);

// Reads the steps; on failure the error is reported and the status returned.
ExitStatus readSteps(Context& context, Session& session, const std::vector<TParamStep>& steps,
                     TParamValues& values);

// Saves the values. A change of the link in use is refused unless `confirmed`;
// when confirmed it is written last and the need to reconnect is reported.
// Settings the register refused without ending the save are named at the end.
ExitStatus saveSteps(Context& context, Session& session, const std::vector<TParamStep>& steps,
                     const TParamValues& values, bool confirmed, int repeatCount);

}  // namespace tessel::cli
