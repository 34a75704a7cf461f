#pragma once

// Bytes as the pseudo-terminal peer's control lines carry them: two
// hexadecimal digits each.

#include <string>
#include <string_view>

#include "util/bytes.h"
#include "util/fd_misc.h"

namespace tessel::test {

inline std::string hexText(const Bytes& bytes) {
    std::string text;
    for (const std::uint8_t b : bytes) text += TFDMisc::byteToHex(b);
    return text;
}

inline Bytes bytesFromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(TFDMisc::hexToByte(hex.substr(i, 2)));
    }
    return bytes;
}

}  // namespace tessel::test
