#pragma once

// Why a connection failed, in words a technician can act on: the line of the
// connection is tried once more, at its own speed, in both frame variants.

#include <string>

#include "link/line_probe.h"
#include "link/protocol_types.h"
#include "records/connection_text.h"

namespace tessel {

// The reason, or empty when there is nothing to add: the line now answers
// in the variant set (the failure has passed), or the opening's own words
// say it all (no such device, not a serial port). The connection must be
// closed: the port is opened again here.
std::string diagnoseConnection(const ConnectionSpec& spec, TPacketFormat format,
                               const TProbeWaits& waits = {});

}  // namespace tessel
