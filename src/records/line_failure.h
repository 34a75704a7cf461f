#pragma once

// Why no register was found on a line, or why a connection failed, in words
// a technician can act on: which group to join, which program holds the
// port, which setting to check.

#include <cstddef>
#include <string>

#include "link/protocol_types.h"
#include "records/line_probing.h"

namespace tessel {

// A serial port that did not open: missing, not ours to open (and which
// group would let us), held by a program (named when the system says),
// not a serial port, or the system's own words. Like every text here it
// goes after the line's name and a colon.
std::string serialOpenFailure(const std::string& path, int error);

// A serial port that opened but gave no answer at the speeds tried
// (speedCount of them).
std::string serialNoAnswer(const TLineFindings& findings, std::size_t speedCount);

// A TCP address that did not take the connection.
std::string tcpConnectFailure(int error);

// A TCP address that took the connection but gave no answer.
std::string tcpNoAnswer(const TLineFindings& findings);

// The register answered, but in the other frame variant than the one set.
std::string otherVariantAnswer(TPacketFormat answered);

}  // namespace tessel
