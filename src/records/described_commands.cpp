/*
 * Registers a fixed table of device parameters as command descriptions, fills in and runs them,
 * and describes their inputs in words. add_DescribedCommands adds one read and one write for each
 * entry of kParameters. assignDescribedInput checks a value with the encoding the table gives the
 * command, then stores it. runDescribed executes a description and collects the error code,
 * message, status flag and answer fields into a CommandOutcome. parameterTypeName and
 * parameterRules render a parameter's type and check options as translatable text.
 */
#include "records/described_commands.h"

#include <string>

#include "device/fiscal_device.h"
#include "errors/err_container.h"
#include "records/param_text.h"
#include "util/fd_misc.h"
#include "util/message_text.h"

namespace tessel {
namespace {

// low and upper are texts because the add_ calls take them as texts; they are empty for texts.
// maxLength becomes the write's maximum length.
struct DescribedParameter {
    const char* name;
    TParameterType type;
    const char* low;  // integers: the range; texts: no limits
    const char* upper;
    std::uint16_t maxLength;
    FieldEncoding encoding = FieldEncoding::Plain;
};

constexpr TCheckOptions kIntegerChecks{15};  // present, an integer, in range
constexpr TCheckOptions kTextChecks{49};     // present, within the lengths

constexpr DescribedParameter kParameters[] = {
    {"PrintColumns", TParameterType::ptInteger, "32", "64", 2},
    {"DaylightSavingMinutes", TParameterType::ptInteger, "0", "120", 3},
    {"PrintOperatorName", TParameterType::ptInteger, "0", "1", 1},
    {"EcrNumberBarcode", TParameterType::ptInteger, "1", "4", 1},
    {"EcrLogNumber", TParameterType::ptInteger, "0", "9999", 4},
    {"AutoPowerOff", TParameterType::ptInteger, "0", "15", 2},
    {"BkLight_AutoOff", TParameterType::ptInteger, "0", "5", 1},
    {"OperName", TParameterType::ptString, "", "", 30, FieldEncoding::Name},
};

// How the values of a command reach the register: names in the register's
// own letters, everything else in code page 1251.
FieldEncoding encodingOf(const TCommandsItem& command) {
    // Only "Set_OperName" matches an entry that differs from Plain; every Get_ name and any other
    // name falls through to Plain.
    for (const DescribedParameter& p : kParameters)
        if (command.HumanName3() == std::string("Set_") + p.name) return p.encoding;
    return FieldEncoding::Plain;
}

}  // namespace

std::optional<std::string> assignDescribedInput(TCommandsItem& command, std::string_view name,
                                                std::string_view value) {
    // find gives null for an unknown name. The error then lists every input name, each preceded by
    // a space.
    TIOItem* input = command.iParams().find(std::string(name));
    if (!input) {
        std::string names;
        for (const TIOItem& item : command.iParams()) names += " " + item.Name;
        return messageText(QT_TRANSLATE_NOOP("Records", "%1 has no input %2; its inputs:%3"),
                           {command.HumanName3(), name, names});
    }
    // A refused value is reported before anything is stored, so the input keeps its old Value.
    const FieldText field = FieldText::checked(name, value, encodingOf(command));
    if (field.refusal()) return fieldTextRefusalText(*field.refusal());
    // The command layer replaces bracketed names such as [TAB] after the
    // check; a value that holds one would be split.
    if (TFDMisc::prepare_InputForSpecialSymbols(field.text()) != field.text())
        return messageText(
            QT_TRANSLATE_NOOP("Records", "Field \"%1\": bracketed names cannot be sent."), {name});
    input->Value = field.text();
    return std::nullopt;
}

bool add_DescribedCommands(TFiscalDevice& device) {
    const std::string group = "Params";
    // The loop stops at the first read or write that cannot be added and returns false. Commands
    // already added for earlier entries are not removed here.
    for (const DescribedParameter& p : kParameters) {
        const bool integer = p.type == TParameterType::ptInteger;
        // Reads leave the index empty (the unindexed value); writes start at
        // index 0, which every parameter has.
        if (!device.add_Read_255_ErrCode_ex01(true, group, p.name, -1, p.type, p.low, p.upper) ||
            !device.add_Write_255_ErrCode_ex01(true, group, p.name, 0, {}, p.type, p.low, p.upper,
                                               1, p.maxLength,
                                               integer ? kIntegerChecks : kTextChecks)) {
            return false;
        }
    }
    return true;
}

CommandOutcome runDescribed(TFiscalDevice& device, TCommandsItem& command) {
    CommandOutcome outcome;
    // The flag is cleared before executing, so errorInStatuses afterwards reflects this command
    // alone.
    device.setErrorInStatuses(false);
    outcome.completed = command.Execute();
    // Without an error container, code and message keep CommandOutcome's defaults.
    if (const TErrContainer* errors = device.errContainer()) {
        outcome.code = errors->LastErrorCode();
        outcome.message = errors->LastErrorMessage();
    }
    outcome.statusError = device.errorInStatuses();
    // Answer fields are copied only when the command answered, so a failed command carries none.
    if (outcome.answered()) outcome.fields = device.answerFieldsList;
    return outcome;
}

const char* parameterTypeName(TParameterType type) {
    switch (type) {
        case TParameterType::ptInteger:
            return QT_TRANSLATE_NOOP("Records", "integer");
        case TParameterType::ptString:
            return QT_TRANSLATE_NOOP("Records", "text");
        case TParameterType::ptRealForCurrency:
            return QT_TRANSLATE_NOOP("Records", "currency");
        case TParameterType::ptRealForQuantity:
            return QT_TRANSLATE_NOOP("Records", "quantity");
        case TParameterType::ptRealForExchange:
            return QT_TRANSLATE_NOOP("Records", "exchange");
    }
    // Reached only for a value outside the listed enumerators.
    return "text";
}

// The wrappers apply in order: required, then the range, then the lengths. An integer with
// Presence and limits "32".."64" gives "integer, required, 32..64". A text with Presence and
// lengths 1..30 gives "text, required, 1..30 characters".
std::string parameterRules(const TIOItem& item) {
    const TParamAttribute& p = item.Properties;
    const TCheckOptions o = p.CheckOptions;
    std::string text = messageText(parameterTypeName(p.ValueType));
    if (o.has(TCheckParamOption::Presence))
        text = messageText(QT_TRANSLATE_NOOP("Records", "%1, required"), {text});
    if (o.has(TCheckParamOption::LowLimit) || o.has(TCheckParamOption::UpperLimit))
        text += ", " + p.LowLimitValue + ".." + p.UpperLimitValue;
    if (o.has(TCheckParamOption::MinLength) || o.has(TCheckParamOption::MaxLength)) {
        text =
            messageText(QT_TRANSLATE_NOOP("Records", "%1, %2..%3 characters"),
                        {text, std::to_string(p.MinLengthValue), std::to_string(p.MaxLengthValue)});
    }
    return text;
}

}  // namespace tessel
