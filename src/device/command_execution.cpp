// Running a command description: validation, the parameter text, the
// exchange and the answer cut into the outputs.

#include <algorithm>
#include <limits>

#include "device/command_answer.h"
#include "device/command_checks.h"
#include "device/custom_commands.h"
#include "device/fiscal_device.h"
#include "errors/err_container.h"
#include "errors/error_codes.h"

namespace tessel {
namespace {

bool isReal(TParameterType type) {
    return type == TParameterType::ptRealForCurrency || type == TParameterType::ptRealForQuantity ||
           type == TParameterType::ptRealForExchange;
}

// The register always reads "." as the decimal separator.
std::string wireValue(const TIOItem& item) {
    // Every comma in a real value becomes ".", so "12,50" is sent as "12.50".
    std::string value = item.Value;
    if (isReal(item.Properties.ValueType)) std::replace(value.begin(), value.end(), ',', '.');
    return value;
}

}  // namespace

bool TCommandsItem::Prepare() {
    // Both texts and the prepared flag are reset first, so a refused input leaves no stale
    // parameter text behind.
    fIString.clear();
    fOString.clear();
    fPrepared = false;
    if (!fOwner || fOwner->check_Components() != err::kSuccess) return false;
    TErrContainer& errors = *fOwner->errContainer();
    if (fCheckInput) {
        // LastErrorCode reads as a general error until the check has returned its own code.
        errors.setLastErrorCode(err::kGeneralError);
        const std::int32_t code =
            check_InputParameters(fInputParams, fOwner->Misc()->FormatSettings());
        errors.setLastErrorCode(code);
        if (code != err::kSuccess) return false;
    }
    std::string text;
    // The delimiter's readable name is turned into characters, then put before or after the value.
    // For example, values "A" and "B" with the after-style "\t" give "A\tB\t", with a delimiter
    // after the last value too.
    for (const TIOItem& item : fInputParams) {
        const std::string delimiter = TFDMisc::prepare_SpecialSymbol(item.Delimiter.Value);
        if (item.Delimiter.RelativePosition == TDelimiterPositionStyle::BeforeParameter) {
            text += delimiter + wireValue(item);
        } else {
            text += wireValue(item) + delimiter;
        }
    }
    fIString = TFDMisc::prepare_InputForSpecialSymbols(text);
    fPrepared = true;
    return true;
}

bool TCommandsItem::Execute() {
    // This also checks the components, since add_DefaultDelimiters refuses when they fail.
    if (!fOwner || !fOwner->add_DefaultDelimiters()) return false;
    TFiscalDevice& device = *fOwner;
    bool result = false;
    try {
        device.delimitersList.clear();
        // The device's delimiter list is replaced by the outputs' own delimiters, skipping empty
        // ones and duplicates. Old output values are cleared so none survives a failed exchange.
        for (TIOItem& item : fOutputParams) {
            item.Value.clear();
            const std::string d = TFDMisc::prepare_SpecialSymbol(item.Delimiter.Value);
            auto& list = device.delimitersList;
            if (!d.empty() && std::find(list.begin(), list.end(), d) == list.end()) {
                list.push_back(d);
            }
        }
        // Prepare runs only when the description has not been prepared already. Any exception
        // turns into a false result.
        result = (fPrepared || Prepare()) && sendAndParse();
    } catch (...) {
        result = false;
    }
    // The component's own delimiter is back for the next raw command.
    device.delimitersList.clear();
    device.add_DefaultDelimiters();
    fPrepared = false;
    return result;
}

bool TCommandsItem::sendAndParse() {
    TFiscalDevice& device = *fOwner;
    TErrContainer& errors = *device.errContainer();
    // The command number must fit 16 bits: 70000 or -1 is refused with kInvalidParameter before
    // anything is sent.
    if (fCommandValue < 0 || fCommandValue > std::numeric_limits<std::uint16_t>::max()) {
        errors.setLastErrorCode(err::kInvalidParameter);
        return false;
    }
    const bool result =
        device.customCommand(static_cast<std::uint16_t>(fCommandValue), fIString, fOString);
    const std::int32_t code = errors.LastErrorCode();
    // With protocol_Type2, the register's non-zero code is also copied as text into the first
    // output. The answer is not cut in that case.
    if (code != err::kSuccess) {
        if (device.dd().LowLevel().ProtocolType() == TPacketFormat::protocol_Type2 &&
            !fOutputParams.empty()) {
            fOutputParams.GetItem(0).Value = std::to_string(code);
        }
        return result;
    }
    if (!parseAnswer()) return false;
    // Without output checks, the result is whatever customCommand returned.
    if (!fCheckOutput) return result;
    errors.setLastErrorCode(err::kGeneralError);
    const std::int32_t checked =
        check_OutputParameters(fOutputParams, device.Misc()->FormatSettings());
    errors.setLastErrorCode(checked);
    return checked == err::kSuccess;
}

// A journal answer that breaks its form has filled nothing usable, so it
// fails the command instead of leaving a half-cut answer behind a success.
bool TCommandsItem::parseAnswer() {
    TFiscalDevice& device = *fOwner;
    switch (fParsingCase) {
        case TParsingCaseType::pct_WithoutParsing:
            if (!fOutputParams.empty()) {
                // The whole answer becomes the first output and the device's only answer field.
                device.answerFieldsList = {fOString};
                fOutputParams.GetItem(0).Value = fOString;
            }
            return true;
        case TParsingCaseType::pct_StandartDelimiters: {
            const auto has = [this](auto predicate) {
                return std::any_of(fOutputParams.begin(), fOutputParams.end(), predicate);
            };
            // A Position delimiter on any output cuts the raw answer text. Otherwise pedal data on
            // any output picks the pedal cut, and otherwise fields map one to one. Both of those
            // use the answer fields runCommand filled.
            if (has([](const TIOItem& p) {
                    return p.Delimiter.DelimiterType == TDelimiterType::Position;
                })) {
                cut_ByDelimiters(fOString, fOutputParams);
            } else if (has([](const TIOItem& p) {
                           return p.Properties.PedalData != TPedalOutputCase::noIndirectPedalData;
                       })) {
                cut_PedalData(device.answerFieldsList, fOutputParams);
            } else {
                cut_ByFields(device.answerFieldsList, fOutputParams);
            }
            return true;
        }
        case TParsingCaseType::pct_BGKLEN_02:
        case TParsingCaseType::pct_BGKLEN_03: {
            // The journal cut's code becomes the device's last error code.
            const std::int32_t code = cut_JournalLine(
                fOString, fParsingCase == TParsingCaseType::pct_BGKLEN_03, fOutputParams);
            device.errContainer()->setLastErrorCode(code);
            return code == err::kSuccess;
        }
    }
    return true;
}

}  // namespace tessel
