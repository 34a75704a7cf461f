/*
 * Turns operators and department keys into named register parameters and back. A parameter name is
 * a base name followed by a zero-based index in brackets, so operator 3's name is "OperName[2]".
 * Reads ask for the name, password and four rights. Saves write the name and rights by name, and
 * the password goes only through the command 101 text built by operatorPasswordText.
 */
#include "records/operator_command.h"

#include "util/device_text.h"

namespace tessel {

namespace {

// Paired by position with kRightFields: kRightNames[i] is the parameter of the right
// kRightFields[i].
constexpr const char* kRightNames[] = {"OperXreportMode", "OperZreportMode", "OperProgramming",
                                       "OperEJ"};
constexpr OperatorField kRightFields[] = {OperatorField::XreportMode, OperatorField::ZreportMode,
                                          OperatorField::Programming, OperatorField::EJ};

std::string indexed(std::string_view name, int index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

// A text value leaves the checked flag false; a check value leaves the text empty.
TControlValue text(std::string value) {
    return {false, -1, std::move(value)};
}

TControlValue check(bool checked) {
    return {checked, -1, {}};
}

}  // namespace

std::string operatorParamId(std::string_view name, int id) {
    return indexed(name, id - 1);
}

std::vector<TParamStep> operatorNameStep(int id) {
    return {{operatorParamId("OperName", id)}};
}

std::vector<TParamStep> operatorPasswordStep(int id) {
    return {{operatorParamId("OperPasw", id)}};
}

std::vector<TParamStep> operatorRightsSteps(int id) {
    std::vector<TParamStep> steps;
    for (const char* name : kRightNames) steps.push_back({operatorParamId(name, id)});
    return steps;
}

std::vector<TParamStep> operatorReadSteps(int id) {
    std::vector<TParamStep> steps = operatorNameStep(id);
    // The password step holds one parameter, so its front is all of it.
    steps.push_back(operatorPasswordStep(id).front());
    for (TParamStep& step : operatorRightsSteps(id)) steps.push_back(std::move(step));
    return steps;
}

TParamValues operatorValues(const Operator& op) {
    TParamValues values;
    values[operatorParamId("OperName", op.ID)] = text(op.Name);
    for (std::size_t i = 0; i < std::size(kRightNames); ++i)
        values[operatorParamId(kRightNames[i], op.ID)] = check(*operatorRight(op, kRightFields[i]));
    return values;
}

Operator operatorFromValues(int id, const TParamValues& values) {
    // A read fills every parameter; one missing reads as empty.
    static const TControlValue kNone;
    const auto value = [&](std::string_view name) -> const TControlValue& {
        const auto found = values.find(operatorParamId(name, id));
        return found == values.end() ? kNone : found->second;
    };
    Operator op;
    op.ID = id;
    op.Name = nameFromDeviceText(value("OperName").text);
    op.NewPass = value("OperPasw").text;
    // The read password becomes the known old one, so a later save sends command 101 only when
    // NewPass differs.
    op.OldPass = op.NewPass;
    for (std::size_t i = 0; i < std::size(kRightNames); ++i)
        *operatorRight(op, kRightFields[i]) = value(kRightNames[i]).checked;
    return op;
}

ParamText operatorPasswordText(int id, std::string_view oldPass, std::string_view newPass) {
    const auto label = operatorFieldInfo(OperatorField::NewPass).label;
    // Both passwords go as secrets under the Password label.
    return {id, FieldText::secret(label, oldPass), FieldText::secret(label, newPass)};
}

std::string keyParamId(int keyId) {
    return indexed("DPxx_PluCode", keyId - 1);
}

TParamValues keyValues(const DepartmentKey& key) {
    // A key without a PLU writes an empty text, which keyFromValues reads back as no PLU.
    return {{keyParamId(key.KeyID), text(key.PLU ? std::to_string(*key.PLU) : std::string())}};
}

TAnswerRead<DepartmentKey> keyFromValues(int keyId, const TParamValues& values) {
    DepartmentKey key;
    key.KeyID = keyId;
    const std::string id = keyParamId(keyId);
    const auto value = values.find(id);
    // An empty PLU is a key without an article, as the grid's empty cell.
    if (value == values.end() || value->second.text.empty()) return key;
    // A text that is not a number becomes a fault naming the parameter, for example
    // "DPxx_PluCode[0]" for key 1.
    const auto plu = answerInteger(id, value->second.text);
    if (!plu) return plu.fault();
    key.PLU = *plu;
    return key;
}

}  // namespace tessel
