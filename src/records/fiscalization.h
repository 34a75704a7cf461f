#pragma once

// The serial number (command 91) and fiscalization (command 72): both change
// the register for good. Also the read of what the register holds of them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "records/command_outcome.h"
#include "records/param_text.h"

namespace tessel {

class TFiscalDevice;

inline constexpr std::size_t kSerialNumberLength = 6;
inline constexpr std::size_t kSamPinLength = 16;

// The serial edit's text may be sent once it holds six characters without
// the blanks at either end.
bool serialNumberComplete(std::string_view serial);

// Why a serial number or SAM PIN cannot go to the register as it is
// ("CAPTION is longer than N characters", a control character that would
// split the command's fields, a letter outside code page 1251), or nothing.
// A secret (the PIN) is refused without repeating any of its characters.
std::optional<std::string> fiscalFieldRefusal(std::string_view caption, std::string_view text,
                                              std::size_t maxLength,
                                              FieldEncoding encoding = FieldEncoding::Plain);
// The same for the entries of command 91 and of command 72, named as the
// window names them: asked before the irreversible question.
std::optional<std::string> serialNumberRefusal(std::string_view serial);
std::optional<std::string> fiscalizationRefusal(std::string_view serial, std::string_view samPin);

// Command 91, "SERIAL\t". Throws std::invalid_argument, before anything is
// sent, for a text fiscalFieldRefusal refuses.
CommandOutcome setSerialNumber(TFiscalDevice& device, std::string_view serial);
// Command 72, "SERIAL\tPIN\t"; an empty PIN is an empty field. Throws as above.
CommandOutcome fiscalize(TFiscalDevice& device, std::string_view serial, std::string_view samPin);

// The two status bits the fiscalization page goes by, in a command's
// status bytes (false when the bytes are missing).
bool serialNumberSetBit(const Bytes& status);  // byte 4 bit 2
bool fiscalizedBit(const Bytes& status);       // byte 5 bit 3
// The same two bits as the register's last answer left them, whatever it answered.
struct TFiscalBits {
    bool serialSet = false;
    bool fiscalized = false;
};
TFiscalBits lastAnswerFiscalBits(const TFiscalDevice& device);

// readFiscTab: the parameter IDnumber, then Fiscalized, whose answer
// brings the status bits up to date. Stops at the first failure.
struct TFiscalState {
    CommandOutcome outcome;  // the failed command, else the Fiscalized read
    bool failed = false;
    std::optional<std::string> serial;  // IDnumber, when it was read

    bool serialSet() const { return !failed && serialNumberSetBit(outcome.status); }
    bool fiscalized() const { return !failed && fiscalizedBit(outcome.status); }
};
TFiscalState readFiscalState(TFiscalDevice& device);

// "MODEL, serial number SERIAL|no serial number, fiscalized|not fiscalized",
// for the questions before an operation that cannot be undone.
std::string registerStandingText(std::string_view model, const TFiscalState& state);

}  // namespace tessel
