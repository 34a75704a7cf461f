/*
 * Holds a status table (TFPStatuses) together with a mirror of eight byte objects of eight bit
 * views each, so status can be read as properties. The TStatusBytes constructor points every bit
 * view at its byte's state in the table with a one-bit mask, so CurrentState always reads the live
 * table, while descriptions, in-use and error flags are plain copies that only the friend classes
 * can write. Because of those pointers the holder cannot be copied; Assign carries the language
 * alone. The table starts in the end-user checking case and the Type1 packet format.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "errors/error_languages.h"
#include "link/status_table.h"

namespace tessel {

class TLowLevel;

// Read-only view of one status bit, refreshed from the table by TLowLevel so
// the state can be inspected as properties.
class TStatusBit {
public:
    const std::string& TextDescription() const { return fTextDescription; }
    bool InUse() const { return fInUse; }
    // Read from the table's state byte when asked: the exchange stores a
    // received byte whole.
    bool CurrentState() const { return fStates != nullptr && (*fStates & fMask) != 0; }
    bool Error_ForProduction() const { return fError_ForProduction; }
    bool Error_ForDevelopmentAndTest() const { return fError_ForDevelopmentAndTest; }
    bool Error_ForService() const { return fError_ForService; }
    bool Error_ForEndUser() const { return fError_ForEndUser; }

private:
    friend class TLowLevel;
    friend class TStatusBytes;

    std::string fTextDescription;
    bool fError_ForService = false;
    bool fError_ForDevelopmentAndTest = false;
    bool fInUse = false;
    bool fError_ForEndUser = false;
    // Null until the holder's constructor sets it; CurrentState is false until then.
    const std::uint8_t* fStates = nullptr;
    // A single bit; bit 3 gives 0x08.
    std::uint8_t fMask = 0;
    bool fError_ForProduction = false;
};

// One status byte as last received, with its eight bits.
class TStatusByte {
public:
    // at() throws std::out_of_range outside 0 to 7; the Bit_0 to Bit_7 accessors index without a
    // check.
    const TStatusBit& Bit(int bitIndex) const {
        return fBits.at(static_cast<std::size_t>(bitIndex));
    }
    const TStatusBit& Bit_0() const { return fBits[0]; }
    const TStatusBit& Bit_1() const { return fBits[1]; }
    const TStatusBit& Bit_2() const { return fBits[2]; }
    const TStatusBit& Bit_3() const { return fBits[3]; }
    const TStatusBit& Bit_4() const { return fBits[4]; }
    const TStatusBit& Bit_5() const { return fBits[5]; }
    const TStatusBit& Bit_6() const { return fBits[6]; }
    const TStatusBit& Bit_7() const { return fBits[7]; }
    bool InUse() const { return fInUse; }
    std::uint8_t Value() const { return fValue; }

    // fValue is separate from the table's state byte, so setting it changes neither the table nor
    // any bit's CurrentState, and the two can disagree.
    void set_Value(std::uint8_t toValue) { fValue = toValue; }

private:
    friend class TLowLevel;
    friend class TStatusBytes;

    std::array<TStatusBit, kStatusBitsPerByte> fBits;
    bool fInUse = false;
    std::uint8_t fValue = 0;
};

// The status table together with its mirror of eight status byte objects.
class TStatusBytes {
public:
    // Setting the Type1 format makes the table count six bytes in use; the mirror is still built
    // for all kStatusByteSlots bytes, with each bit's pointer taken from the table's state byte
    // for its slot.
    TStatusBytes() {
        sBytes.setCurrentSBytesCase(TErrorChecking::ccEndUser);
        sBytes.set_StatusPacketFormat(TPacketFormat::protocol_Type1);
        for (int byteIndex = 0; byteIndex < kStatusByteSlots; ++byteIndex) {
            for (int bitIndex = 0; bitIndex < kStatusBitsPerByte; ++bitIndex) {
                TStatusBit& bit = fBytes[byteIndex].fBits[bitIndex];
                bit.fStates = sBytes.stateByte(byteIndex);
                bit.fMask = static_cast<std::uint8_t>(1u << bitIndex);
            }
        }
    }
    // The mirror bits point into this object's own table.
    TStatusBytes(const TStatusBytes&) = delete;
    TStatusBytes& operator=(const TStatusBytes&) = delete;

    std::int32_t ByteCountInUse() const { return sBytes.statusByteCount(); }
    TErrorLanguages Language() const { return fLanguage; }
    void setLanguage(TErrorLanguages language) { fLanguage = language; }

    const TStatusByte& Byte(int byteIndex) const {
        return fBytes.at(static_cast<std::size_t>(byteIndex));
    }
    // The writable form lets callers reach set_Value on a mirror byte.
    TStatusByte& Byte(int byteIndex) { return fBytes.at(static_cast<std::size_t>(byteIndex)); }
    const TStatusByte& Byte_0() const { return fBytes[0]; }
    const TStatusByte& Byte_1() const { return fBytes[1]; }
    const TStatusByte& Byte_2() const { return fBytes[2]; }
    const TStatusByte& Byte_3() const { return fBytes[3]; }
    const TStatusByte& Byte_4() const { return fBytes[4]; }
    const TStatusByte& Byte_5() const { return fBytes[5]; }
    const TStatusByte& Byte_6() const { return fBytes[6]; }
    const TStatusByte& Byte_7() const { return fBytes[7]; }

    TFPStatuses& table() { return sBytes; }
    const TFPStatuses& table() const { return sBytes; }

    // Copies Language only.
    void Assign(const TStatusBytes& source) { fLanguage = source.fLanguage; }

private:
    friend class TLowLevel;

    TErrorLanguages fLanguage = TErrorLanguages::English;
    TFPStatuses sBytes;
    std::array<TStatusByte, kStatusByteSlots> fBytes;
};

}  // namespace tessel
