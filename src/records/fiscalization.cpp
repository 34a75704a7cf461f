/*
 * Checks, sends and reads back the register's serial number and fiscalization. fiscalFieldRefusal
 * checks entry texts for length and encoding, both for the window's questions and again inside
 * setSerialNumber and fiscalize, which throw before sending anything. readFiscalState reads the
 * parameters IDnumber and Fiscalized with command 255. The two status bits come either from a
 * command's status bytes or from the device's last answer.
 */
#include "records/fiscalization.h"

#include <algorithm>
#include <stdexcept>

#include "device/fiscal_device.h"
#include "link/commands.h"
#include "util/answer_field.h"
#include "util/message_text.h"

namespace tessel {

namespace {

bool bitSet(const Bytes& status, std::size_t byteIndex, int bitIndex) {
    // A status too short for the byte reads as the bit clear: with five bytes, byte index 5 gives
    // false.
    return byteIndex < status.size() && (status[byteIndex] >> bitIndex & 1u) != 0;
}

// The window's names of the two entries, in its language in a refusal.
constexpr const char* kSerialNumberCaption = QT_TRANSLATE_NOOP("Records", "Serial number");
constexpr const char* kSamPinCaption = QT_TRANSLATE_NOOP("Records", "SAM pin");

void refuseUnsendable(const std::optional<std::string>& refusal) {
    // Turning a refusal into an exception means no command is built from a text the checks refuse.
    if (refusal) throw std::invalid_argument(*refusal);
}

// A read of command 255: the name, an empty index and an empty value.
CommandOutcome readParameter(TFiscalDevice& device, std::string_view name) {
    return runCommand(device, cmd::kParameter, {FieldText::plain("", name), "", ""});
}

}  // namespace

bool serialNumberComplete(std::string_view serial) {
    // Empty or all-blank text is never complete. Otherwise the span from the first to the last
    // non-blank counts, inner blanks included: " 12345 " is not complete, while "123456" and "1 2
    // 3 4" are.
    const std::size_t first = serial.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const std::size_t last = serial.find_last_not_of(' ');
    return last - first + 1 >= kSerialNumberLength;
}

std::optional<std::string> fiscalFieldRefusal(std::string_view caption, std::string_view text,
                                              std::size_t maxLength, FieldEncoding encoding) {
    // Counted in characters: the register takes code page 1251, one byte each.
    const auto characters =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
            // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), that is one per
            // code point, so a two-byte letter counts once.
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    // Length is checked before fieldTextRefusal, so an overlong text gets the length message
    // whatever else is wrong with it.
    if (characters > maxLength)
        return messageText(QT_TRANSLATE_NOOP("Records", "%1 is longer than %2 characters"),
                           {caption, std::to_string(maxLength)});
    if (const auto refusal = fieldTextRefusal(caption, text, encoding))
        return fieldTextRefusalText(*refusal);
    return std::nullopt;
}

std::optional<std::string> serialNumberRefusal(std::string_view serial) {
    return fiscalFieldRefusal(messageText(kSerialNumberCaption), serial, kSerialNumberLength);
}

std::optional<std::string> fiscalizationRefusal(std::string_view serial, std::string_view samPin) {
    // The serial's refusal comes first; the PIN is checked only once the serial passes, and as a
    // secret.
    if (auto refusal = serialNumberRefusal(serial)) return refusal;
    return fiscalFieldRefusal(messageText(kSamPinCaption), samPin, kSamPinLength,
                              FieldEncoding::Secret);
}

CommandOutcome setSerialNumber(TFiscalDevice& device, std::string_view serial) {
    refuseUnsendable(serialNumberRefusal(serial));
    return runCommand(device, cmd::kSerialNumber, {FieldText::plain(kSerialNumberCaption, serial)});
}

CommandOutcome fiscalize(TFiscalDevice& device, std::string_view serial, std::string_view samPin) {
    refuseUnsendable(fiscalizationRefusal(serial, samPin));
    return runCommand(device, cmd::kFiscalize,
                      {FieldText::plain(kSerialNumberCaption, serial),
                       FieldText::secret(kSamPinCaption, samPin)});
}

namespace {

struct StatusBit {
    int byte, bit;
};
constexpr StatusBit kSerialNumberSet{4, 2};
constexpr StatusBit kFiscalized{5, 3};

}  // namespace

bool serialNumberSetBit(const Bytes& status) {
    return bitSet(status, kSerialNumberSet.byte, kSerialNumberSet.bit);
}

bool fiscalizedBit(const Bytes& status) {
    return bitSet(status, kFiscalized.byte, kFiscalized.bit);
}

TFiscalBits lastAnswerFiscalBits(const TFiscalDevice& device) {
    const TLowLevel& status = device.dd().LowLevel();
    return {status.get_sBytesState(kSerialNumberSet.byte, kSerialNumberSet.bit),
            status.get_sBytesState(kFiscalized.byte, kFiscalized.bit)};
}

TFiscalState readFiscalState(TFiscalDevice& device) {
    TFiscalState state;
    state.outcome = readParameter(device, "IDnumber");
    // When the IDnumber read fails, serial stays empty and outcome holds that failure, so
    // serialSet() and fiscalized() are both false.
    if (!state.outcome.succeeded()) {
        state.failed = true;
        return state;
    }
    // The serial is taken as TAB-separated field 1 of the IDnumber answer, before outcome is
    // overwritten by the Fiscalized read.
    state.serial = get_AnswerField(u'\t', 1, state.outcome.answer);
    state.outcome = readParameter(device, "Fiscalized");
    // Only the Fiscalized answer's status bytes feed serialSet() and fiscalized().
    state.failed = !state.outcome.succeeded();
    return state;
}

std::string registerStandingText(std::string_view model, const TFiscalState& state) {
    const std::string serial = state.serial.value_or("");
    // A serial that is missing, empty or all blanks reads as "no serial number".
    const std::string serialText =
        serial.find_first_not_of(' ') == std::string::npos
            ? messageText(QT_TRANSLATE_NOOP("Records", "no serial number"))
            : messageText(QT_TRANSLATE_NOOP("Records", "serial number %1"), {serial});
    return std::string(model) + ", " + serialText + ", " +
           messageText(state.fiscalized() ? QT_TRANSLATE_NOOP("Records", "fiscalized")
                                          : QT_TRANSLATE_NOOP("Records", "not fiscalized"));
}

}  // namespace tessel
