// Command 202: logo upload (a BMP file in Base64 pieces) and restart.

#include <cstdio>

#include "sim/sim_commands.h"
#include "sim/sim_errors.h"
#include "util/base64.h"

namespace tessel::sim {

namespace {

// Limits the assembled file, not a single piece.
constexpr std::size_t kMaxLogoBytes = 256 * 1024;
// A file passes as BMP when it is at least this long and starts with "BM". Nothing else in it is
// checked.
constexpr std::size_t kBmpHeaderBytes = 54;

// Uppercase hex with no leading zeros, so 255 becomes "FF".
std::string hexSum(std::uint32_t sum) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", sum);
    return text;
}

bool isBmp(const Bytes& file) {
    return file.size() >= kBmpHeaderBytes && file[0] == 'B' && file[1] == 'M';
}

// Each piece is Base64. The reply carries the running sum of all decoded bytes so far, so the host
// can compare it with its own.
Reply uploadPiece(CommandContext& ctx, const std::string& piece) {
    SessionState& s = ctx.session;
    if (!s.logoUploading) return Reply::error(err::kOperationRejected);
    const auto bytes = decodeBase64(piece);
    if (!bytes || bytes->empty()) return Reply::error(err::kInvalidFormat);
    // A piece that would go past the limit is refused whole, and none of it is added.
    if (s.logoUpload.size() + bytes->size() > kMaxLogoBytes)
        return Reply::error(err::kWrongDataLength);
    for (std::uint8_t b : *bytes) s.logoSum += b;
    s.logoUpload.insert(s.logoUpload.end(), bytes->begin(), bytes->end());
    return {0, {hexSum(s.logoSum)}, std::nullopt};
}

}  // namespace

// The expected order is START, then pieces, then STOPP, then UPDATE. Any other word is taken as a
// piece, so a misspelt keyword fails as bad Base64 or as a rejected operation.
Reply cmdLogo(CommandContext& ctx, const Fields& f) {
    SessionState& s = ctx.session;
    const std::string& word = fieldAt(f, 0);
    if (word.empty()) return Reply::error(err::syntaxOfField(0));
    if (word == "START") {
        s.logoUploading = true;
        s.logoReady = false;
        s.logoUpload.clear();
        s.logoSum = 0;
        return {};
    }
    if (word == "STOPP") {
        if (!s.logoUploading) return Reply::error(err::kOperationRejected);
        s.logoUploading = false;
        s.logoReady = true;
        return {0, {hexSum(s.logoSum)}, std::nullopt};
    }
    if (word == "UPDATE") {
        // A single UPDATE is allowed per STOPP. logoReady is cleared even when the format check
        // fails, so a new upload must start again with START.
        if (!s.logoReady) return Reply::error(err::kOperationRejected);
        s.logoReady = false;
        if (!isBmp(s.logoUpload)) return Reply::error(err::kInvalidFormat);
        ctx.state.logo = std::move(s.logoUpload);
        s.logoUpload.clear();
        ctx.changed = true;
        return {};
    }
    if (word == "RESTART") {
        // A restart forgets the working state; what is stored stays.
        s = SessionState{};
        return {};
    }
    return uploadPiece(ctx, word);
}

}  // namespace tessel::sim
