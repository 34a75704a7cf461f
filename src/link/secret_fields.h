#pragma once

// Passwords in a command's data, so the traffic recorder (trace, sniffer
// views and log) never shows them: each secret byte becomes "*" in the text
// and "**" in the hex, so the byte count stays as it was on the wire.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/bytes.h"

namespace tessel {

// One flag per data byte: true where a password stands. Command 101 carries
// the old and the new password after the operator's number; command 255
// carries one as the value of "OperPasw", and its answer as the value read.
std::vector<bool> secretRequestBytes(std::uint16_t command, ByteView data);
std::vector<bool> secretAnswerBytes(std::uint16_t command, ByteView request, ByteView answer);

bool anySecret(const std::vector<bool>& secret);

// The data with "*" at the secret bytes.
Bytes maskedBytes(ByteView data, const std::vector<bool>& secret);

// Hex of the data ("01 2A "), the pairs of the secret bytes as "**".
std::string maskedHex(ByteView data, const std::vector<bool>& secret);

}  // namespace tessel
