/*
 * Declares one accessor for the Serbian Latin texts of each catalogue group that carries English
 * texts, using the same suffix; groups without texts have no accessor. Each accessor returns a
 * TErrorTable, which textOf searches on the assumption that its codes strictly decrease.
 */
#pragma once

#include "errors/error_group.h"

namespace tessel {

// Serbian Latin texts of the catalogue groups, one hand-written source file
// each, with the codes of the English tables.
TErrorTable serbianTexts_General();
TErrorTable serbianTexts_ParameterChecks();
TErrorTable serbianTexts_TcpClient();
TErrorTable serbianTexts_Communication();
TErrorTable serbianTexts_LogoTransfer();
TErrorTable serbianTexts_DeviceGeneral();
TErrorTable serbianTexts_FiscalMemory();
TErrorTable serbianTexts_PrinterMechanism();
TErrorTable serbianTexts_System();
TErrorTable serbianTexts_CommonLogical();
// Its group spans the single code -101500.
TErrorTable serbianTexts_Update();
TErrorTable serbianTexts_BatteryOperatorRegister();
TErrorTable serbianTexts_PluDatabase();
TErrorTable serbianTexts_ServiceOperations();
TErrorTable serbianTexts_ElectronicJournal();
TErrorTable serbianTexts_ClientDatabase();
TErrorTable serbianTexts_Certificates();
TErrorTable serbianTexts_SecureAccessModule();
TErrorTable serbianTexts_DeviceState();
TErrorTable serbianTexts_WorkingFiles();
TErrorTable serbianTexts_Modem();
TErrorTable serbianTexts_ModemAccessPoint();
// Its group spans the single code -110601.
TErrorTable serbianTexts_Network();
TErrorTable serbianTexts_RegistrationMode();
TErrorTable serbianTexts_PrinterCommands();
TErrorTable serbianTexts_PrinterParameterSyntax();
TErrorTable serbianTexts_PrinterParameterValues();
TErrorTable serbianTexts_FlashMemory();
TErrorTable serbianTexts_ServerConnection();
TErrorTable serbianTexts_Programming();
TErrorTable serbianTexts_LegacyDevice();
TErrorTable serbianTexts_UsbStorage();

}  // namespace tessel
