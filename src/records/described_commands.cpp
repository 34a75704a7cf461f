#include "records/described_commands.h"

#include <string>

#include "device/fiscal_device.h"
#include "errors/err_container.h"
#include "util/message_text.h"

namespace tessel {
namespace {

struct DescribedParameter {
    const char* name;
    TParameterType type;
    const char* low;  // integers: the range; texts: no limits
    const char* upper;
    std::uint16_t maxLength;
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
    {"OperName", TParameterType::ptString, "", "", 30},
};

}  // namespace

bool add_DescribedCommands(TFiscalDevice& device) {
    const std::string group = "Params";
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
    device.setErrorInStatuses(false);
    outcome.completed = command.Execute();
    if (const TErrContainer* errors = device.errContainer()) {
        outcome.code = errors->LastErrorCode();
        outcome.message = errors->LastErrorMessage();
    }
    outcome.statusError = device.errorInStatuses();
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
    return "text";
}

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
