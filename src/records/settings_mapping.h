#pragma once

#include "device/fiscal_device.h"
#include "records/app_settings.h"
#include "records/connection_text.h"

namespace tessel {

// The one mapping between the settings file and the device component, shared
// by the window's data module and the command-line tool.

// The values the settings file would be written with now: the device
// component's protocol, code page, error style and connection, and the logo
// loader's own keys from `loader`.
AppSettings settingsOfDevice(TFiscalDevice& device, const AppSettings& loader);

// Puts the file's values into the device component. The protocol type changes
// the frame alone: the model's status-bit table (texts, bits in use, the bits
// switched off as errors) stays as it is.
void applySettingsToDevice(const AppSettings& settings, TFiscalDevice& device);

// The connection the application would open from the settings.
ConnectionSpec connectionFromSettings(const AppSettings& settings);

}  // namespace tessel
