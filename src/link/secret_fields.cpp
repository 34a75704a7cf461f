/*
 * Decides which bytes of a request or answer are secret and masks them for display. A table ties a
 * command, optionally narrowed by a parameter name, to a range of secret request fields and one
 * secret answer field. The name is matched case-insensitively against the request's first
 * TAB-separated field. secretRequestBytes and secretAnswerBytes turn the matching entry into one
 * flag per byte. maskedBytes, maskedHex and the text functions then hide the flagged bytes. Fields
 * count from 0, and TABs are never flagged.
 */
#include "link/secret_fields.h"

#include <algorithm>

#include "link/commands.h"
#include "util/fd_misc.h"

namespace tessel {

namespace {

constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kMask = '*';

// ASCII-only lowering, independent of the locale; every other byte, UTF-8 included, must match
// exactly.
int lowered(int c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowered(static_cast<unsigned char>(x)) ==
                      lowered(static_cast<unsigned char>(y));
           });
}

// Every byte but the TABs of fields `first` to `last`.
std::vector<bool> fieldsBetween(ByteView data, int first, int last) {
    // Fields are counted by TABs from 0: in "1\tabc\tdef" with first and last both 1, only the
    // bytes of abc are flagged.
    std::vector<bool> secret(data.size(), false);
    int field = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == kTab)
            ++field;
        else
            secret[i] = field >= first && field <= last;
    }
    return secret;
}

std::string_view firstField(ByteView data) {
    // A request without a TAB counts as one whole first field.
    const auto end = std::find(data.begin(), data.end(), kTab);
    return {reinterpret_cast<const char*>(data.data()),
            static_cast<std::size_t>(end - data.begin())};
}

// The entry that covers this request, if any.
const SecretField* secretOf(std::uint16_t command, ByteView request) {
    for (const SecretField& f : secretFields()) {
        if (f.command != command) continue;
        // The first matching entry wins; an empty parameter covers every request of its command.
        if (f.parameter.empty() || sameName(f.parameter, firstField(request))) return &f;
    }
    return nullptr;
}

ByteView bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// One "*" per secret character: the continuation bytes of a UTF-8
// character fall away.
std::string maskedUtf8(std::string_view text, const std::vector<bool>& secret) {
    // Flags are indexed by byte, so secret must cover every byte of text. A lead byte gives one
    // '*', and continuation bytes (10xxxxxx) add nothing, so a masked two-byte character shows as
    // a single '*'.
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        if (!secret[i])
            shown += text[i];
        else if ((b & 0xC0) != 0x80)
            shown += static_cast<char>(kMask);
    }
    return shown;
}

}  // namespace

const std::vector<SecretField>& secretFields() {
    // Each entry holds the command, the parameter name (empty for any), the first and last secret
    // request field, and the secret answer field or -1 for none. For kParameter the value, field
    // 2, is hidden in the request, and field 1 in a read's answer.
    static const std::vector<SecretField> table{
        {cmd::kOperatorPassword, "", 1, 2, -1},  // number, old password, new password
        {cmd::kFiscalize, "", 1, 1, -1},         // serial number, PIN of the secure element
        {cmd::kOpenSale, "", 1, 1, -1},          // operator, password, ...
        {cmd::kOpenReclamation, "", 1, 1, -1},   // operator, password, ...
        // Named parameters: name, index, value; a read answers the value.
        {cmd::kParameter, "OperPasw", 2, 2, 1},
        {cmd::kParameter, "WLAN_AP_Password", 2, 2, 1},
        {cmd::kParameter, "APN_Pass", 2, 2, 1},
        {cmd::kParameter, "BthPinCode", 2, 2, 1},
    };
    return table;
}

bool isSecretParameter(std::string_view name) {
    // An indexed name such as "APN_Pass[2]" is compared without its bracketed part.
    const std::string_view bare = name.substr(0, name.find('['));
    return std::any_of(secretFields().begin(), secretFields().end(), [&](const SecretField& f) {
        return f.command == cmd::kParameter && sameName(f.parameter, bare);
    });
}

std::vector<bool> secretRequestBytes(std::uint16_t command, ByteView data) {
    if (const SecretField* f = secretOf(command, data))
        return fieldsBetween(data, f->firstRequestField, f->lastRequestField);
    return std::vector<bool>(data.size(), false);
}

std::vector<bool> secretAnswerBytes(std::uint16_t command, ByteView request, ByteView answer) {
    const SecretField* f = secretOf(command, request);
    // An answerField of -1 marks an entry whose answers hold nothing secret.
    if (f && f->answerField >= 0) return fieldsBetween(answer, f->answerField, f->answerField);
    return std::vector<bool>(answer.size(), false);
}

bool anySecret(const std::vector<bool>& secret) {
    return std::find(secret.begin(), secret.end(), true) != secret.end();
}

Bytes maskedBytes(ByteView data, const std::vector<bool>& secret) {
    Bytes shown(data.begin(), data.end());
    // The copy keeps the data's length; positions beyond the flag vector stay shown.
    for (std::size_t i = 0; i < shown.size() && i < secret.size(); ++i)
        if (secret[i]) shown[i] = kMask;
    return shown;
}

std::string maskedHex(ByteView data, const std::vector<bool>& secret) {
    std::string hex;
    for (std::size_t i = 0; i < data.size(); ++i) {
        // A hidden byte shows as "** " in place of its hex.
        if (i < secret.size() && secret[i])
            hex += "** ";
        else
            TFDMisc::putByteToHEX(data[i], hex);
    }
    return hex;
}

std::string maskedRequestText(std::uint16_t command, std::string_view text) {
    return maskedUtf8(text, secretRequestBytes(command, bytesOf(text)));
}

std::string maskedAnswerText(std::uint16_t command, std::string_view request,
                             std::string_view answer) {
    // The request is needed to find the entry, since the parameter name is in the request and not
    // in the answer.
    return maskedUtf8(answer, secretAnswerBytes(command, bytesOf(request), bytesOf(answer)));
}

}  // namespace tessel
