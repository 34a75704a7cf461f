#include "link/secret_fields.h"

#include <algorithm>

#include "link/commands.h"
#include "util/fd_misc.h"

namespace tessel {

namespace {

constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kMask = '*';

// Every byte but the TABs from field `first` on.
std::vector<bool> fieldsFrom(ByteView data, int first) {
    std::vector<bool> secret(data.size(), false);
    int field = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == kTab)
            ++field;
        else
            secret[i] = field >= first;
    }
    return secret;
}

bool namesPassword(ByteView request) {
    constexpr std::string_view kName = "OperPasw";
    const auto end = std::find(request.begin(), request.end(), kTab);
    if (static_cast<std::size_t>(end - request.begin()) != kName.size()) return false;
    return std::equal(request.begin(), end, kName.begin(), [](std::uint8_t b, char c) {
        const auto lower = [](int x) { return x >= 'A' && x <= 'Z' ? x + 32 : x; };
        return lower(b) == lower(static_cast<unsigned char>(c));
    });
}

}  // namespace

std::vector<bool> secretRequestBytes(std::uint16_t command, ByteView data) {
    if (command == cmd::kOperatorPassword) return fieldsFrom(data, 1);
    if (command == cmd::kParameter && namesPassword(data)) return fieldsFrom(data, 2);
    return std::vector<bool>(data.size(), false);
}

std::vector<bool> secretAnswerBytes(std::uint16_t command, ByteView request, ByteView answer) {
    if (command == cmd::kParameter && namesPassword(request)) return fieldsFrom(answer, 1);
    return std::vector<bool>(answer.size(), false);
}

bool anySecret(const std::vector<bool>& secret) {
    return std::find(secret.begin(), secret.end(), true) != secret.end();
}

Bytes maskedBytes(ByteView data, const std::vector<bool>& secret) {
    Bytes shown(data.begin(), data.end());
    for (std::size_t i = 0; i < shown.size() && i < secret.size(); ++i)
        if (secret[i]) shown[i] = kMask;
    return shown;
}

std::string maskedHex(ByteView data, const std::vector<bool>& secret) {
    std::string hex;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i < secret.size() && secret[i])
            hex += "** ";
        else
            TFDMisc::putByteToHEX(data[i], hex);
    }
    return hex;
}

}  // namespace tessel
