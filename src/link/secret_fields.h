#pragma once

// Passwords, PINs and keys in a command's data, so nothing the tool shows or
// writes down (trace, sniffer views and log, the console's log, messages)
// holds them: each secret byte becomes "*" in the text and "**" in the hex,
// so the byte count stays as it was on the wire.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/bytes.h"

namespace tessel {

// Where a secret stands: the fields (counted from 0 at the TABs) of a
// command's request and of its answer. For command 255 the entry holds for
// one parameter name only.
struct SecretField {
    std::uint16_t command;
    std::string_view parameter;  // command 255 only
    int firstRequestField;
    int lastRequestField;
    int answerField;  // -1: the answer holds none
};

// Every secret of every command the tool sends.
const std::vector<SecretField>& secretFields();

// Whether a named parameter (command 255) holds a secret; an index in
// brackets ("APN_Pass[1]") and the letter case do not matter.
bool isSecretParameter(std::string_view name);

// One flag per data byte: true where a secret stands.
std::vector<bool> secretRequestBytes(std::uint16_t command, ByteView data);
std::vector<bool> secretAnswerBytes(std::uint16_t command, ByteView request, ByteView answer);

bool anySecret(const std::vector<bool>& secret);

// The data with "*" at the secret bytes.
Bytes maskedBytes(ByteView data, const std::vector<bool>& secret);

// Hex of the data ("01 2A "), the pairs of the secret bytes as "**".
std::string maskedHex(ByteView data, const std::vector<bool>& secret);

// The same for UTF-8 text (a parameter text as typed, an answer as read):
// one "*" per secret character.
std::string maskedRequestText(std::uint16_t command, std::string_view text);
std::string maskedAnswerText(std::uint16_t command, std::string_view request,
                             std::string_view answer);

}  // namespace tessel
