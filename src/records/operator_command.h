#pragma once

// Operators and department keys as named register parameters (command 255,
// through the parameter table) and the password change (command 101).

#include <string>
#include <string_view>
#include <vector>

#include "records/department_key.h"
#include "records/operator.h"
#include "records/param_transfer.h"

namespace tessel {

// Operator n (1..30) is index n - 1 of "OperName", "OperPasw" and the four
// rights "OperXreportMode", "OperZreportMode", "OperProgramming", "OperEJ".
std::string operatorParamId(std::string_view name, int id);
std::vector<TParamStep> operatorReadSteps(int id);  // name, password, rights
std::vector<TParamStep> operatorNameStep(int id);
std::vector<TParamStep> operatorPasswordStep(int id);
std::vector<TParamStep> operatorRightsSteps(int id);

// What a save writes: the name in the device encoding, the rights as "1" or
// "0". The password is never written by name.
TParamValues operatorValues(const Operator& op);
// The operator `id` from the values a read gave; the name decoded from the
// device encoding, OldPass and NewPass the password read.
Operator operatorFromValues(int id, const TParamValues& values);

// Command 101: the operator's number (not the index), the old and the new
// password.
ParamText operatorPasswordText(int id, std::string_view oldPass, std::string_view newPass);

// Key k (1..8) is index k - 1 of "DPxx_PluCode".
std::string keyParamId(int keyId);
TParamValues keyValues(const DepartmentKey& key);  // a key with a PLU
// The key from the values a read gave: no PLU for an empty one, the fault
// naming the parameter for one that is not a number.
TAnswerRead<DepartmentKey> keyFromValues(int keyId, const TParamValues& values);

}  // namespace tessel
