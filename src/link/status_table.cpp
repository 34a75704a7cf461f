/*
 * Keeps the status bits of a device: for each slot and bit a record with an in-use flag, three
 * descriptions and four error-checking flags, a received state byte per slot, and for each
 * checking case a byte of error bits that mirrors those flags. Indexes are checked against the
 * full slot and bit counts, not against the number of bytes in use, so slots 6 and 7 are accepted
 * in every packet format. Setters return false for an index out of range; getters return false, 0
 * or an empty string. The packet format fixes the byte count and the width of command and length
 * fields.
 */
#include "link/status_table.h"

#include <algorithm>

namespace tessel {

namespace {

// The bounds are the full slot count, not fStatusByteCount.
bool inRange(int byteIndex, int bitIndex) {
    return byteIndex >= 0 && byteIndex < kStatusByteSlots && bitIndex >= 0 &&
           bitIndex < kStatusBitsPerByte;
}

// A value outside the four cases has no flag and counts as not an error.
bool errorFlag(const TBitStauts& b, TErrorChecking forCase) {
    switch (forCase) {
        case TErrorChecking::ccProduction:
            return b.itIsError_ForProduction;
        case TErrorChecking::ccDevelopmentAndTest:
            return b.itIsError_ForDevelopmentAndTest;
        case TErrorChecking::ccService:
            return b.itIsError_ForService;
        case TErrorChecking::ccEndUser:
            return b.itIsError_ForEndUser;
    }
    return false;
}

// A null result makes set_CheckingFor refuse the call before any mirror byte is touched.
bool* errorFlag(TBitStauts& b, TErrorChecking forCase) {
    switch (forCase) {
        case TErrorChecking::ccProduction:
            return &b.itIsError_ForProduction;
        case TErrorChecking::ccDevelopmentAndTest:
            return &b.itIsError_ForDevelopmentAndTest;
        case TErrorChecking::ccService:
            return &b.itIsError_ForService;
        case TErrorChecking::ccEndUser:
            return &b.itIsError_ForEndUser;
    }
    return nullptr;
}

}  // namespace

// The count is clamped: 4 becomes 6, 10 becomes 8, 7 stays 7; a later set_StatusPacketFormat
// replaces it with 6 or 8.
TFPStatuses::TFPStatuses(std::int32_t statusByteCount)
    : fStatusByteCount(std::clamp(statusByteCount, 6, 8)) {
    init_Statuses();
}

TBitStauts* TFPStatuses::bitAt(int byteIndex, int bitIndex) {
    return inRange(byteIndex, bitIndex) ? &statusBitSet[byteIndex][bitIndex] : nullptr;
}

const TBitStauts* TFPStatuses::bitRecord(int byteIndex, int bitIndex) const {
    return inRange(byteIndex, bitIndex) ? &statusBitSet[byteIndex][bitIndex] : nullptr;
}

// Every bit starts in use with the text "Status bit[2,5]" for slot 2, bit 5, in all three
// descriptions; the record's other members take their defaults, and all states and mirror error
// bits are cleared.
void TFPStatuses::init_Statuses() {
    for (int byteIndex = 0; byteIndex < kStatusByteSlots; ++byteIndex) {
        for (int bitIndex = 0; bitIndex < kStatusBitsPerByte; ++bitIndex) {
            const std::string text =
                "Status bit[" + std::to_string(byteIndex) + "," + std::to_string(bitIndex) + "]";
            statusBitSet[byteIndex][bitIndex] = TBitStauts{.inUse = true,
                                                           .description_00 = text,
                                                           .description_01 = text,
                                                           .description_02 = text};
        }
    }
    fStates.fill(0);
    for (auto& bits : fErrorBits) bits.fill(0);
}

// Type2 gives eight bytes with word-sized command and length fields; any other format gives six
// with byte-sized fields. It never fails.
bool TFPStatuses::set_StatusPacketFormat(TPacketFormat targetPacketFormat) {
    fPacketFormat = targetPacketFormat;
    const bool wide = targetPacketFormat == TPacketFormat::protocol_Type2;
    fStatusByteCount = wide ? 8 : 6;
    fCommandSize = wide ? TTargetSize::tsWord : TTargetSize::tsByte;
    fDataLengthSize = fCommandSize;
    return true;
}

// With state byte 0x24, bit 5 gives (0x24 >> 5) & 1 = 1 and bit 4 gives 0.
bool TFPStatuses::get_State(int byteIndex, int bitIndex) const {
    return inRange(byteIndex, bitIndex) && ((fStates[byteIndex] >> bitIndex) & 1);
}

bool TFPStatuses::set_State(int byteIndex, int bitIndex, bool toValue) {
    if (!inRange(byteIndex, bitIndex)) return false;
    const auto bit = static_cast<std::uint8_t>(1u << bitIndex);
    // Only the one bit changes; the rest of the byte keeps its value.
    fStates[byteIndex] = toValue ? fStates[byteIndex] | bit : fStates[byteIndex] & ~bit;
    return true;
}

std::uint8_t TFPStatuses::get_States(int byteIndex) const {
    return inRange(byteIndex, 0) ? fStates[byteIndex] : 0;
}

// The whole byte is replaced, as when a received status byte is stored.
bool TFPStatuses::set_States(int byteIndex, std::uint8_t bits) {
    if (!inRange(byteIndex, 0)) return false;
    fStates[byteIndex] = bits;
    return true;
}

bool TFPStatuses::get_BitInUse(int byteIndex, int bitIndex) const {
    const TBitStauts* b = bitRecord(byteIndex, bitIndex);
    return b && b->inUse;
}

bool TFPStatuses::set_BitInUse(int byteIndex, int bitIndex, bool toValue) {
    TBitStauts* b = bitAt(byteIndex, bitIndex);
    if (!b) return false;
    b->inUse = toValue;
    return true;
}

// Depends on the packet format alone, not on fStatusByteCount or any bit's in-use flag: a table
// built with a count of 7 still reports slots 6 and 7 by format.
bool TFPStatuses::get_ByteInUse(int byteIndex) const {
    if (byteIndex >= 0 && byteIndex <= 5) return true;
    if (byteIndex == 6 || byteIndex == 7) return fPacketFormat == TPacketFormat::protocol_Type2;
    return false;
}

bool TFPStatuses::get_Checking(int byteIndex, int bitIndex) const {
    return get_CheckingFor(byteIndex, bitIndex, fCurrentSBytesCase);
}

bool TFPStatuses::get_CheckingFor(int byteIndex, int bitIndex, TErrorChecking forCase) const {
    const TBitStauts* b = bitRecord(byteIndex, bitIndex);
    return b && errorFlag(*b, forCase);
}

// Reads the mirror byte, which only set_CheckingFor keeps in step with the records; the size check
// returns 0 for a case outside the array.
std::uint8_t TFPStatuses::get_CheckingBits(int byteIndex, TErrorChecking forCase) const {
    const auto c = static_cast<std::size_t>(forCase);
    return inRange(byteIndex, 0) && c < fErrorBits.size() ? fErrorBits[c][byteIndex] : 0;
}

// The record's flag and the case's mirror byte change together; setting bit 3 on a mirror byte of
// 0x01 gives 0x09.
bool TFPStatuses::set_CheckingFor(int byteIndex, int bitIndex, bool toValue,
                                  TErrorChecking forCase) {
    TBitStauts* b = bitAt(byteIndex, bitIndex);
    bool* flag = b ? errorFlag(*b, forCase) : nullptr;
    if (!flag) return false;
    *flag = toValue;
    std::uint8_t& bits = fErrorBits[static_cast<std::size_t>(forCase)][byteIndex];
    const auto bit = static_cast<std::uint8_t>(1u << bitIndex);
    bits = toValue ? bits | bit : bits & ~bit;
    return true;
}

// Without a language index the second description, description_01, is returned.
std::string TFPStatuses::get_Description(int byteIndex, int bitIndex) const {
    const TBitStauts* b = bitRecord(byteIndex, bitIndex);
    return b ? b->description_01 : std::string();
}

// Any index other than 1 or 2, negative ones included, returns description_00.
std::string TFPStatuses::get_Description(int byteIndex, int bitIndex, int languageIndex) const {
    const TBitStauts* b = bitRecord(byteIndex, bitIndex);
    if (!b) return {};
    switch (languageIndex) {
        case 1:
            return b->description_01;
        case 2:
            return b->description_02;
        default:
            return b->description_00;
    }
}

// All three descriptions receive the same text.
bool TFPStatuses::set_Description(int byteIndex, int bitIndex, const std::string& toValue) {
    TBitStauts* b = bitAt(byteIndex, bitIndex);
    if (!b) return false;
    b->description_00 = b->description_01 = b->description_02 = toValue;
    return true;
}

bool TFPStatuses::set_Description(int byteIndex, int bitIndex, int languageIndex,
                                  const std::string& toValue) {
    TBitStauts* b = bitAt(byteIndex, bitIndex);
    if (!b) return false;
    switch (languageIndex) {
        case 1:
            b->description_01 = toValue;
            break;
        case 2:
            b->description_02 = toValue;
            break;
        default:
            b->description_00 = toValue;
            break;
    }
    return true;
}

}  // namespace tessel
