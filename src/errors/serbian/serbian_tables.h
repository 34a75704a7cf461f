#pragma once

#include "errors/error_group.h"

namespace tessel {

// Serbian Latin texts of the catalogue groups, one hand-written source file
// each, with the codes of the English tables.
TErrorTable serbianTexts_General();
TErrorTable serbianTexts_ParameterChecks();
TErrorTable serbianTexts_TcpClient();
TErrorTable serbianTexts_Communication();
TErrorTable serbianTexts_DeviceGeneral();
TErrorTable serbianTexts_FiscalMemory();
TErrorTable serbianTexts_PrinterMechanism();
TErrorTable serbianTexts_PluDatabase();
TErrorTable serbianTexts_ElectronicJournal();
TErrorTable serbianTexts_ClientDatabase();
TErrorTable serbianTexts_DeviceState();

}  // namespace tessel
