#pragma once

#include "errors/error_group.h"

namespace tessel {

// Serbian Latin texts of the catalogue groups, one hand-written source file
// each, with the codes of the English tables.
TErrorTable serbianTexts_General();
TErrorTable serbianTexts_ParameterChecks();
TErrorTable serbianTexts_TcpClient();

}  // namespace tessel
