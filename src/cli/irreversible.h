#pragma once

// What `tessel serial set` and `tessel fiscalize` share: both change the
// register for good, so neither runs unless the serial number is repeated
// with --confirm, and both say what they are about to do first.

#include <optional>
#include <string>

#include "cli/context.h"
#include "cli/session.h"

namespace tessel::cli {

// Refuses, before connecting, a serial number the register cannot take as
// it is, or a --confirm that does not repeat it exactly. The usage error is
// printed and returned; nothing when the run may go on.
std::optional<ExitStatus> refuseSerialNumber(Context& context, const std::string& serial,
                                             const std::optional<std::string>& confirm);

// Reads what the register holds now and prints "About to ACTION on MODEL,
// STANDING." (to stderr with --json, keeping stdout one object). A failed
// read is reported and its status returned; nothing when the run may go on.
std::optional<ExitStatus> announce(Context& context, Session& session, const std::string& action);

}  // namespace tessel::cli
