#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "device/fd_common.h"
#include "link/commands.h"
#include "link/protocol_types.h"
#include "util/ini_file.h"

namespace tessel {

// The settings file "settings.ini" (see settingsFolderInUse): the connection and the
// logo loader's settings, remembered between runs. A fresh object holds the
// values a file without any key gives.
struct AppSettings {
    // [DeviceDepended]
    TPacketFormat protocolType = TPacketFormat::protocol_Type2;  // the model's
    std::int32_t codePage = 1251;
    std::string sendDelimiter = ",";
    std::string recieveDelimiter = "\t";
    TErrorStyle errorStyle = TErrorStyle::errorCode;
    std::int32_t uploadCommand = cmd::kFileUpload;
    std::int32_t downloadCommand = cmd::kLogoDownload;
    // [Program]
    TCommunicationType communicationType = TCommunicationType::ct_RS232;
    std::int32_t comPort = 1;
    std::string comPortName;  // a device path when the file names one, else empty
    std::int32_t baudRate = 115200;
    std::int32_t port = 3999;
    std::string ipAddress = "192.168.0.1";
    std::string defaultLoadFolder = "./NewLogo";
    std::string defaultSaveFolder = "./DeviceLogo";
    bool activeSniffer = true;
    bool activeProgress = true;
    bool activeProcessMessages = true;
    std::int32_t progressStep = 100;

    bool operator==(const AppSettings&) const = default;
};

inline constexpr std::string_view kSettingsFolder = "./Settings";
inline constexpr std::string_view kSettingsFileName = "settings.ini";

// Where the settings file lives: "./Settings" when a settings file is already
// there (the tool carried from machine to machine in one folder), else
// "tessel" in the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config); "./Settings" too when the user has no home folder at all.
std::filesystem::path settingsFolderInUse();

// Reads every key into settings, key by key: a missing or unreadable value
// gives that key's default and leaves the other keys alone; a code page we
// cannot convert to counts as unreadable. A TCP port above 65535 ends the
// reading there; the keys after it keep their values. Answers the keys whose
// value is present but unreadable or out of range, in table order.
std::vector<IniKeyRef> readAppSettings(const IniFile& ini, AppSettings& settings);
// Writes every key, each in place or, when new, in the order of the table.
void writeAppSettings(const AppSettings& settings, IniFile& ini);

// The file operations of the application. Loading reads the file and creates
// nothing: a missing folder or file is a failure; the keys it could not use
// go to `unusable` when given. Saving creates the folder
// when missing and rewrites the file, keeping the keys and sections it does
// not know. False on any failure.
bool settings_Load_FromFile(const std::filesystem::path& folder, AppSettings& settings,
                            std::vector<IniKeyRef>* unusable = nullptr);
bool settings_Save_ToFile(const std::filesystem::path& folder, const AppSettings& settings);

}  // namespace tessel
