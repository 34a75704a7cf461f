#pragma once

// What a host reads from a register whose line is at another speed: every
// byte comes out as garbage, framing errors mostly.

#include "util/bytes.h"

namespace tessel::sim {

// One byte of garbage for each byte heard, none of them SOH, SYN or NAK, so
// that a host cannot mistake it for the start of an answer or a busy register.
Bytes garbledBytes(ByteView heard);

}  // namespace tessel::sim
