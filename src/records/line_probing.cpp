/*
 * Tries the identification probe on an open line, first in the chosen frame variant and then in
 * the other. Whatever the failed probes saw is recorded in TLineFindings, so the caller can
 * explain a silent line afterwards.
 */
#include "records/line_probing.h"

namespace tessel {

void TLineFindings::note(const TProbeResult& result, std::uint32_t speed) {
    // One entry per speed, whichever variant saw it.
    const auto add = [speed](std::vector<std::uint32_t>& list) {
        // Only the last entry is compared, so noise in both variants at 9600 stores 9600 once.
        if (list.empty() || list.back() != speed) list.push_back(speed);
    };
    if (result.reply == TProbeReply::noise) add(noiseAt);
    if (result.reply == TProbeReply::nak) add(refusedAt);
    if (result.reply == TProbeReply::closed) closed = true;
}

std::optional<TPacketFormat> probeVariants(TProbeLine& line, TPacketFormat first,
                                           const TProbeWaits& waits, std::uint32_t speed,
                                           TLineFindings& findings,
                                           const std::function<bool()>& beforeProbe) {
    const TPacketFormat second = first == TPacketFormat::protocol_Type2
                                     ? TPacketFormat::protocol_Type1
                                     : TPacketFormat::protocol_Type2;
    for (const TPacketFormat format : {first, second}) {
        if (!beforeProbe()) return std::nullopt;
        const TProbeResult result = probeIdentification(line, format, waits);
        // An answer returns before note, so findings only ever hold failed probes.
        if (result.reply == TProbeReply::answer) return result.answerFormat;
        findings.note(result, speed);
        if (result.reply == TProbeReply::closed) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace tessel
