// The command descriptions of the fiscal device component: lookups,
// execution by name or number, and the builders.

#include <limits>

#include "device/fiscal_device.h"
#include "errors/err_container.h"
#include "errors/error_codes.h"
#include "link/commands.h"

namespace tessel {
namespace {

// Two characters, a backslash and a "t", kept as the delimiter text of every parameter that
// addTabParam builds.
constexpr const char* kTab = "\\t";
constexpr std::uint16_t kReadVersion = 0;
constexpr std::uint16_t kWriteVersion = 1;
constexpr TCheckOptions kNoChecks{0};
constexpr TCheckOptions kPresenceAndType{3};
constexpr TCheckOptions kTypeAndLimits{14};
constexpr TCheckOptions kAllOfTheValue{15};
constexpr TCheckOptions kPresenceAndMinLength{33};
constexpr TCheckOptions kPresenceAndLengths{49};
constexpr TCheckOptions kPresence{1};
// The full signed 32-bit range as text, "-2147483648" and "2147483647"; the first is 11 characters
// long, which is why the integer parameters below allow lengths up to 11.
const std::string kInt32Low = std::to_string(std::numeric_limits<std::int32_t>::min());
const std::string kInt32High = std::to_string(std::numeric_limits<std::int32_t>::max());

// Every parameter of a parameter read or write: TAB after it.
TIOItem& addTabParam(TIOParameters& params, const std::string& name, TParameterType type,
                     TCheckOptions options, std::uint16_t minLength, std::uint16_t maxLength,
                     const std::string& low, const std::string& upper, const std::string& value) {
    // Add appends a new item to the list and returns it. Every field below is then set, so the
    // caller gets a finished parameter with the TAB delimiter at position 1. Callers may still
    // change it through the returned reference, as add_DDParam does.
    TIOItem& item = params.Add();
    item.Name = name;
    item.Value = value;
    item.Properties.ValueType = type;
    item.Properties.CheckOptions = options;
    item.Properties.MinLengthValue = minLength;
    item.Properties.MaxLengthValue = maxLength;
    item.Properties.LowLimitValue = low;
    item.Properties.UpperLimitValue = upper;
    item.Delimiter.Value = kTab;
    item.Delimiter.Position = 1;
    return item;
}

// For example, group "Cfg" and name "Header" give "Cfg_Header". An empty group still yields the
// underscore: "_Header".
std::string groupedName(const std::string& group, const std::string& name) {
    return group + "_" + name;
}

}  // namespace

// A linear scan in list order: the first description for which any of the given name getters
// equals name exactly wins. So an earlier description matching by its third name beats a later one
// matching by its first. If the component check fails, it returns at once without setting the
// not-found code.
TCommandsItem* TFiscalDevice::findByName(const std::string& name,
                                         std::initializer_list<TNameOf> names) {
    if (check_Components() != 0) return nullptr;
    try {
        const TCustomCommands& cmds = fDD.cmds();
        for (int i = 0; i < cmds.Count(); ++i) {
            TCommandsItem& item = cmds.GetItem(i);
            // The getters are tried in the order the caller lists them, but that order only
            // matters within one description.
            for (TNameOf nameOf : names) {
                if ((item.*nameOf)() == name) return &item;
            }
        }
    } catch (...) {
    }
    // Reached both when nothing matched and when the scan threw, so a failed scan reports the same
    // code as a miss.
    setCode(err::kCommandNotFoundByName);
    return nullptr;
}

// Each description is tested against HumanName, then HumanName2, then HumanName3 before the scan
// moves on to the next description.
TCommandsItem* TFiscalDevice::find(const std::string& command_Name) {
    return findByName(command_Name, {&TCommandsItem::HumanName, &TCommandsItem::HumanName2,
                                     &TCommandsItem::HumanName3});
}

TCommandsItem* TFiscalDevice::findBy_HumanName_1(const std::string& command_Name) {
    return findByName(command_Name, {&TCommandsItem::HumanName});
}

TCommandsItem* TFiscalDevice::findBy_HumanName_2(const std::string& command_Name) {
    return findByName(command_Name, {&TCommandsItem::HumanName2});
}

TCommandsItem* TFiscalDevice::findBy_HumanName_3(const std::string& command_Name) {
    return findByName(command_Name, {&TCommandsItem::HumanName3});
}

// All three numbers must match. When several descriptions share a triple, only the first one in
// the list can ever be found.
TCommandsItem* TFiscalDevice::find(std::int32_t command_Value, std::uint16_t command_Variant,
                                   std::uint16_t command_Version) {
    if (check_Components() != 0) return nullptr;
    try {
        const TCustomCommands& cmds = fDD.cmds();
        for (int i = 0; i < cmds.Count(); ++i) {
            TCommandsItem& item = cmds.GetItem(i);
            if (item.Value() == command_Value && item.Variant() == command_Variant &&
                item.Version() == command_Version) {
                return &item;
            }
        }
    } catch (...) {
    }
    setCode(err::kCommandNotFoundByValues);
    return nullptr;
}

bool TFiscalDevice::findAndExecute(const std::string& command_Name) {
    if (check_Components() != 0) return false;
    // The code is preset before the lookup. On a miss, find replaces it with its own not-found
    // code, so the caller can tell a missing command from a failed one.
    setCode(err::kGeneralError);
    return executeFound(find(command_Name));
}

bool TFiscalDevice::findAndExecute(std::int32_t command_Value, std::uint16_t command_Variant,
                                   std::uint16_t command_Version) {
    if (check_Components() != 0) return false;
    setCode(err::kGeneralError);
    return executeFound(find(command_Value, command_Variant, command_Version));
}

// A null item means the lookup already failed and set its code. An exception from Execute becomes
// False with the general error code.
bool TFiscalDevice::executeFound(TCommandsItem* item) {
    if (!item) return false;
    try {
        return item->Execute();
    } catch (...) {
        setCode(err::kGeneralError);
        return false;
    }
}

// Resetting both counters makes the next parameter read and the next write take variant 1 again,
// matching a fresh list.
void TFiscalDevice::clear_DDCommands() {
    fDD.cmds().Clear();
    fIndex_Read255 = 0;
    fIndex_Write255 = 0;
}

// Add appends the new description to dd.cmds. target is written only on success, so after False it
// keeps whatever it held before.
bool TFiscalDevice::add_DDCommand(TCommandsItem*& target, std::int32_t tempCmd,
                                  std::uint16_t tempVariant, std::uint16_t tempVersion) {
    try {
        TCommandsItem& item = fDD.cmds().Add();
        item.setValue(tempCmd);
        item.setVariant(tempVariant);
        item.setVersion(tempVersion);
        target = &item;
        return true;
    } catch (...) {
        return false;
    }
}

bool TFiscalDevice::add_DDCommand(TCommandsItem*& target, std::int32_t tempCmd,
                                  std::uint16_t tempVariant, std::uint16_t tempVersion,
                                  const std::string& HumanName_2) {
    // The second name is set only when the description was really added. Otherwise target may not
    // point at a new item.
    if (!add_DDCommand(target, tempCmd, tempVariant, tempVersion)) return false;
    target->setHumanName2(HumanName_2);
    return true;
}

bool TFiscalDevice::add_DDCommand(TCommandsItem*& target, std::int32_t tempCmd,
                                  std::uint16_t tempVariant, std::uint16_t tempVersion,
                                  const std::string& group_Name, const std::string& HumanName_3,
                                  bool VisibleForExport) {
    if (!add_DDCommand(target, tempCmd, tempVariant, tempVersion)) return false;
    const std::string grouped = groupedName(group_Name, HumanName_3);
    // Example: tempCmd 42, group "Fiscal", HumanName_3 "Open" give "042_Fiscal_Open". tempCmd 5
    // gives "05_Fiscal_Open", since only one "0" is prepended below 100. From 100 upward, nothing
    // is prepended.
    target->setHumanName((tempCmd < 100 ? "0" : "") + std::to_string(tempCmd) + "_" + grouped);
    target->setHumanName2(grouped);
    // "Open" has no underscore, so it becomes "Fiscal_Open". "Open_Day" is kept as it stands.
    target->setHumanName3(HumanName_3.find('_') != std::string::npos ? HumanName_3 : grouped);
    target->setGroupName(group_Name);
    target->setVisibleForExport(VisibleForExport);
    return true;
}

bool TFiscalDevice::add_DDCommand(TCommandsItem*& target, std::int32_t tempCmd,
                                  const std::string& group_Name, const std::string& HumanName_3,
                                  bool VisibleForExport) {
    // Variant and version are both 0 for commands that need no variant.
    return add_DDCommand(target, tempCmd, 0, 0, group_Name, HumanName_3, VisibleForExport);
}

bool TFiscalDevice::add_DDParam(
    TCommandsItem& targetCommand, TParamCase parameter_Type, const std::string& parameter_Value,
    const std::string& parameter_Name, TParameterType properties_ValueType,
    const std::string& properties_LowLimitValue, const std::string& properties_UpperLimitValue,
    std::uint16_t properties_MinLengthValue, std::uint16_t properties_MaxLengthValue,
    TCheckOptions properties_CheckOptions, TDelimiterPositionStyle delimiter_RelativePosition,
    TDelimiterType delimiter_DelimiterType, const std::string& delimiter_Value,
    std::int32_t delimiter_Position, std::int32_t delimiter_Length, std::int32_t value_Length) {
    try {
        const bool input = parameter_Type == TParamCase::inputParam;
        // inputParam goes to the inputs. Every other case, including outputParam and both pedal
        // cases, goes to the outputs.
        TIOItem& item =
            addTabParam(input ? targetCommand.iParams() : targetCommand.oParams(), parameter_Name,
                        properties_ValueType, properties_CheckOptions, properties_MinLengthValue,
                        properties_MaxLengthValue, properties_LowLimitValue,
                        properties_UpperLimitValue, parameter_Value);
        // Only the two pedal cases set PedalData. The other cases keep the value the new item was
        // created with.
        if (parameter_Type == TParamCase::pedalOutput_FirstSymbol) {
            item.Properties.PedalData = TPedalOutputCase::pedalDataAsFirstSymbol;
        }
        if (parameter_Type == TParamCase::pedalOutput_RestData) {
            item.Properties.PedalData = TPedalOutputCase::pedalDataAsRestData;
        }
        // These lines overwrite the TAB delimiter and position 1 that addTabParam put in, so a
        // parameter made here ends up with exactly the caller's delimiter.
        item.Delimiter.RelativePosition = delimiter_RelativePosition;
        item.Delimiter.DelimiterType = delimiter_DelimiterType;
        item.Delimiter.Value = delimiter_Value;
        item.Delimiter.Position = delimiter_Position;
        item.Delimiter.Length = delimiter_Length;
        item.Length = value_Length;
        return true;
    } catch (...) {
        return false;
    }
}

bool TFiscalDevice::add_DDP_FirstR(
    TCommandsItem& targetCommand, TParamCase parameter_Type, const std::string& parameter_Value,
    const std::string& parameter_Name, TParameterType properties_ValueType,
    const std::string& properties_LowLimitValue, const std::string& properties_UpperLimitValue,
    std::uint16_t properties_MinLengthValue, std::uint16_t properties_MaxLengthValue,
    TCheckOptions properties_CheckOptions, TDelimiterType delimiter_DelimiterType,
    const std::string& delimiter_Value, std::int32_t delimiter_Position,
    std::int32_t delimiter_Length, std::int32_t value_Length) {
    // Identical to add_DDParam except that the relative position is fixed to BeforeParameter.
    return add_DDParam(targetCommand, parameter_Type, parameter_Value, parameter_Name,
                       properties_ValueType, properties_LowLimitValue, properties_UpperLimitValue,
                       properties_MinLengthValue, properties_MaxLengthValue,
                       properties_CheckOptions, TDelimiterPositionStyle::BeforeParameter,
                       delimiter_DelimiterType, delimiter_Value, delimiter_Position,
                       delimiter_Length, value_Length);
}

bool TFiscalDevice::add_EnumValue(TCommandsItem& targetCommand, TParamCase parameter_Type,
                                  const std::string& parameterName, const std::string& enumValue) {
    // The pedal cases are refused, even though add_DDParam stores them among the outputs.
    if (parameter_Type != TParamCase::inputParam && parameter_Type != TParamCase::outputParam) {
        return false;
    }
    TIOParameters& params = parameter_Type == TParamCase::inputParam ? targetCommand.iParams()
                                                                     : targetCommand.oParams();
    if (params.empty()) return false;
    // Only the most recently added parameter of that kind can take enum values. The values must
    // therefore be added right after the parameter and before the next one, and the name must
    // match it exactly.
    TIOItem& last = params.GetItem(params.Count() - 1);
    if (last.Name != parameterName) return false;
    last.Properties.EnumeratedValues.push_back(enumValue);
    return true;
}

bool TFiscalDevice::add_ErrorCode(TCommandsItem& myCmd) {
    try {
        // The length of 1 to 11 fits every 32-bit integer, from "0" up to the 11-character
        // "-2147483648".
        addTabParam(myCmd.oParams(), "ErrorCode", TParameterType::ptInteger, kAllOfTheValue, 1, 11,
                    kInt32Low, kInt32High, {});
        return true;
    } catch (...) {
        return false;
    }
}

bool TFiscalDevice::add_AdditionalDelimiter(TCommandsItem& myCmd, const std::string& Value) {
    try {
        // The value is appended as given, so adding the same delimiter twice lists it twice.
        myCmd.AdditionalDelimiters().push_back(Value);
        return true;
    } catch (...) {
        return false;
    }
}

// One parameter read or write: the name, the index (empty when negative),
// the value or the empty value field, then the error code or status and,
// for a read, the value read.
bool TFiscalDevice::add255(const T255Names& names, bool write, std::uint16_t variant,
                           const std::array<std::string, 3>& inputNames,
                           const std::string& variable_Name, std::int32_t index,
                           const T255Value& last, T255Answer answer) {
    try {
        TCommandsItem* item = nullptr;
        // The version tells a read (0) from a write (1). The variant comes from the caller's
        // counter, so each parameter read or write gets its own number triple for find.
        if (!add_DDCommand(item, cmd::kParameter, variant, write ? kWriteVersion : kReadVersion)) {
            return false;
        }
        // An empty first name leaves the new description's HumanName as Add created it. The other
        // names, the group and the visibility are always overwritten, even with empty text.
        if (!names.human.empty()) item->setHumanName(names.human);
        item->setHumanName2(names.human2);
        item->setHumanName3(names.human3);
        item->setGroupName(names.group);
        item->setVisibleForExport(names.visible);
        TIOParameters& in = item->iParams();
        // The variable name input: a string of 1 to 255 characters that carries variable_Name as
        // its value.
        addTabParam(in, inputNames[0], TParameterType::ptString, kPresenceAndMinLength, 1, 255, {},
                    {}, variable_Name);
        // The index input. A negative index sends an empty field: -1 gives "" and 3 gives "3". Its
        // limits run from "0" to the 32-bit maximum.
        addTabParam(in, inputNames[1], TParameterType::ptInteger, kTypeAndLimits, 1, 11, "0",
                    kInt32High, index < 0 ? std::string() : std::to_string(index));
        // A read gets an empty string value field of up to 11 characters, named inputNames[2]. A
        // write uses the caller's value description, with its type, limits, lengths, checks and
        // value.
        const T255Value& value =
            write ? last
                  : T255Value{inputNames[2], TParameterType::ptString, {}, {}, 0, 11, {}, {}};
        // For a write the field is named inputNames[2], not last.name. Every write builder here
        // passes "Value" for both.
        addTabParam(in, write ? inputNames[2] : value.name, value.type, value.options,
                    value.minLength, value.maxLength, value.low, value.upper, value.value);
        TIOParameters& out = item->oParams();
        if (answer == T255Answer::ErrorCode) {
            // The error code output here has limits from the 32-bit minimum up to "0". This
            // differs from add_ErrorCode, which allows the full range.
            addTabParam(out, "ErrorCode", TParameterType::ptInteger, kPresenceAndType, 1, 11,
                        kInt32Low, "0", {});
        } else {
            // The status output is exactly one character, with the limit texts "P" and "F".
            addTabParam(out, "ErrorStatus", TParameterType::ptString, kPresenceAndLengths, 1, 1,
                        "P", "F", {});
        }
        if (!write) {
            // Only a read gets the second output, the value read. last describes it, with lengths
            // fixed at 0 to 65535 whatever last says.
            addTabParam(out, last.name, last.type, last.options, 0, 65535, last.low, last.upper,
                        {});
        }
        return true;
    } catch (...) {
        // Any exception gives False. A description already appended by add_DDCommand stays in
        // dd.cmds with the parameters added so far.
        return false;
    }
}

bool TFiscalDevice::addRead255(const T255Names& names, const std::array<std::string, 3>& inputNames,
                               const std::string& variable_Name, std::int32_t index,
                               T255Answer answer, const T255Value& output) {
    // The counter is pre-incremented, so the first read after clear_DDCommands gets variant 1 and
    // the second gets variant 2. The counter advances even when add255 then fails.
    return add255(names, false, ++fIndex_Read255, inputNames, variable_Name, index, output, answer);
}

bool TFiscalDevice::addWrite255(const T255Names& names, const std::string& variable_Name,
                                std::int32_t variable_Index, T255Answer answer,
                                const T255Value& value) {
    // The check comes before the counter is incremented, so a refused write uses up no variant
    // number.
    if (variable_Index < 0) return false;
    return add255(names, true, ++fIndex_Write255, {"Name", "Index", "Value"}, variable_Name,
                  variable_Index, value, answer);
}

namespace {

// The value a read answers: a text is checked for presence at most, a
// number for its type and limits.
TCheckOptions readOptions(TParameterType type, bool presence) {
    // Example: a string with presence checking gets kPresence, a string without it gets kNoChecks,
    // and an integer with it gets kAllOfTheValue.
    if (type == TParameterType::ptString) return presence ? kPresence : kNoChecks;
    return presence ? kAllOfTheValue : kTypeAndLimits;
}

}  // namespace

bool TFiscalDevice::addPlainRead255(const std::string& variable_Name, std::int32_t index,
                                    TParameterType output_Type, const std::string& output_LowLimit,
                                    const std::string& output_UpperLimit,
                                    bool check_OutputForPresence, T255Answer answer) {
    // Limits only make sense for numbers, so for a string both limit texts are dropped.
    const bool text = output_Type == TParameterType::ptString;
    // Only HumanName2 is set here, for example "read_Header" for variable "Header". HumanName
    // stays as Add made it, and HumanName3 and the group are empty. The output is named
    // "VarValue".
    return addRead255({{}, "read_" + variable_Name, {}, {}, true}, {"Name", "Index", "Value"},
                      variable_Name, index, answer,
                      {"VarValue",
                       output_Type,
                       text ? "" : output_LowLimit,
                       text ? "" : output_UpperLimit,
                       0,
                       65535,
                       readOptions(output_Type, check_OutputForPresence),
                       {}});
}

bool TFiscalDevice::add_Read_255_ErrCode(const std::string& variable_Name, std::int32_t index,
                                         TParameterType output_Type,
                                         const std::string& output_LowLimit,
                                         const std::string& output_UpperLimit,
                                         bool check_OutputForPresence) {
    return addPlainRead255(variable_Name, index, output_Type, output_LowLimit, output_UpperLimit,
                           check_OutputForPresence, T255Answer::ErrorCode);
}

bool TFiscalDevice::add_Read_255_ErrStatus(const std::string& variable_Name, std::int32_t index,
                                           TParameterType output_Type,
                                           const std::string& output_LowLimit,
                                           const std::string& output_UpperLimit,
                                           bool check_OutputForPresence) {
    return addPlainRead255(variable_Name, index, output_Type, output_LowLimit, output_UpperLimit,
                           check_OutputForPresence, T255Answer::ErrorStatus);
}

bool TFiscalDevice::add_Read_255_ErrCode_ex01(bool VisibleForExport, const std::string& group_Name,
                                              const std::string& variable_Name, std::int32_t index,
                                              TParameterType output_Type,
                                              const std::string& output_LowLimit,
                                              const std::string& output_UpperLimit) {
    // Unlike the plain reads, this one has no presence option. A string output is unchecked and
    // any other type is checked for type and limits.
    const bool text = output_Type == TParameterType::ptString;
    const std::string getter = "Get_" + variable_Name;
    // Example: group "Cfg" and variable "Header" give the names "255_Cfg_Get_Header",
    // "Cfg_Get_Header" and "Get_Header". The inputs are named "variable_Name", "Index" and
    // "input_Value".
    return addRead255({"255_" + groupedName(group_Name, getter), groupedName(group_Name, getter),
                       getter, group_Name, VisibleForExport},
                      {"variable_Name", "Index", "input_Value"}, variable_Name, index,
                      T255Answer::ErrorCode,
                      {"output_Value",
                       output_Type,
                       text ? "" : output_LowLimit,
                       text ? "" : output_UpperLimit,
                       0,
                       65535,
                       text ? kNoChecks : kTypeAndLimits,
                       {}});
}

bool TFiscalDevice::add_Write_255(const std::string& variable_Name, std::int32_t variable_Index,
                                  const std::string& variable_Value, TParameterType variable_Type,
                                  const std::string& low_LimitValue,
                                  const std::string& upp_LimitValue, std::uint16_t min_StringLength,
                                  std::uint16_t max_StringLength, TCheckOptions check_ValueFor) {
    // The write carries variable_Value in its "Value" input with the caller's checks, and answers
    // an error code. HumanName2 is "write_" plus the variable name.
    return addWrite255({{}, "write_" + variable_Name, {}, {}, true}, variable_Name, variable_Index,
                       T255Answer::ErrorCode,
                       {"Value", variable_Type, low_LimitValue, upp_LimitValue, min_StringLength,
                        max_StringLength, check_ValueFor, variable_Value});
}

bool TFiscalDevice::add_Write_255_ErrStatus(
    const std::string& variable_Name, std::int32_t variable_Index,
    const std::string& variable_Value, TParameterType variable_Type,
    const std::string& low_LimitValue, const std::string& upp_LimitValue,
    std::uint16_t min_StringLength, std::uint16_t max_StringLength, TCheckOptions check_ValueFor) {
    // The same as add_Write_255, except that the register's answer is read as the one-character
    // ErrorStatus.
    return addWrite255({{}, "write_" + variable_Name, {}, {}, true}, variable_Name, variable_Index,
                       T255Answer::ErrorStatus,
                       {"Value", variable_Type, low_LimitValue, upp_LimitValue, min_StringLength,
                        max_StringLength, check_ValueFor, variable_Value});
}

bool TFiscalDevice::add_Write_255_ErrCode_ex01(
    bool VisibleForExport, const std::string& group_Name, const std::string& variable_Name,
    std::int32_t variable_Index, const std::string& variable_Value, TParameterType variable_Type,
    const std::string& low_LimitValue, const std::string& upp_LimitValue,
    std::uint16_t min_StringLength, std::uint16_t max_StringLength, TCheckOptions check_ValueFor) {
    const std::string setter = "Set_" + variable_Name;
    // Example: group "Cfg" and variable "Header" give "255_Cfg_Set_Header", "Cfg_Set_Header" and
    // "Set_Header".
    return addWrite255({"255_" + groupedName(group_Name, setter), groupedName(group_Name, setter),
                        setter, group_Name, VisibleForExport},
                       variable_Name, variable_Index, T255Answer::ErrorCode,
                       {"Value", variable_Type, low_LimitValue, upp_LimitValue, min_StringLength,
                        max_StringLength, check_ValueFor, variable_Value});
}

}  // namespace tessel
