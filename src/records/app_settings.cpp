/*
 * Reads and writes the program's settings through one table, kKeys, which pairs each INI key with
 * a reader lambda and a writer lambda. readAppSettings walks the table in order and gives each key
 * a Reader over its value. The reader fills AppSettings, falling back to defaults, and marks any
 * value it could not use; the keys of those values are returned. writeAppSettings walks the same
 * table and passes its key order to every setValue. The file lives in the portable folder when
 * that folder holds it, and in the user's configuration folder otherwise.
 */
#include "records/app_settings.h"

#include <array>
#include <optional>
#include <string_view>
#include <system_error>

#include "errors/user_folders.h"
#include "util/code_page.h"
#include "util/com_ports_usage.h"
#include "util/int_text.h"

namespace tessel {

namespace {

constexpr std::string_view kDevice = "DeviceDepended";
constexpr std::string_view kProgram = "Program";
constexpr std::string_view kTabName = "[TAB]";
constexpr std::int32_t kHighestPort = 65535;

using Value = std::optional<std::string>;

// Reading one value. A present value that cannot be used is noted as
// unusable; what it gives follows the reading rules of its key.
struct Reader {
    // Absent means the key is not in the file; every reader then gives its fallback.
    const Value& value;
    bool usable = true;

    // Decimal, optionally signed, blanks around it allowed; anything else is
    // unreadable and gives the default.
    std::int32_t integer(std::int32_t fallback) {
        if (!value) return fallback;
        // For example, " 42 " reads as 42, while "4x2" is unreadable and gives the fallback with
        // usable false.
        const auto number = textToInt32(trimBlanks(*value));
        if (!number) usable = false;
        return number.value_or(fallback);
    }
    // Stored as 1 or 0; any readable non-zero number is true.
    bool boolean(bool fallback) { return integer(fallback ? 1 : 0) != 0; }
    std::string text(std::string_view fallback) const {
        return std::string(value ? trimBlanks(*value) : fallback);
    }
    // One of two names (case-insensitive); anything else means the first.
    bool isSecondOf(std::string_view first, std::string_view second) {
        // The text is trimmed first, so " TCPIP " matches, while "serial" marks the value unusable
        // and means the first name.
        const std::string given = text(first);
        if (!iniNamesEqual(given, first) && !iniNamesEqual(given, second)) usable = false;
        return iniNamesEqual(given, second);
    }
    // "[TAB]" and an empty text stand for the TAB character; the text is
    // taken verbatim otherwise, so a blank stays a blank.
    std::string delimiter(std::string_view fallback) const {
        if (!value) return std::string(fallback);
        // The match is exact and case-sensitive, so "[tab]" is taken as five characters.
        if (value->empty() || *value == kTabName) return "\t";
        return *value;
    }
    // This only ever lowers usable, so later steps cannot undo a failed range check.
    void check(bool inRange) { usable = usable && inRange; }
};

std::string delimiterText(const std::string& delimiter) {
    // TAB is written back as "[TAB]", so the saved file reads back the same delimiter.
    return delimiter == "\t" ? std::string(kTabName) : delimiter;
}

std::string flag(bool value) {
    return value ? "1" : "0";
}

struct SettingsKey {
    IniKeyRef ref;
    void (*read)(Reader& r, AppSettings& s);
    std::string (*write)(const AppSettings& s);
};

// This order is both the reading order and the key order that keyOrder hands to the INI file.
const std::array<SettingsKey, 18> kKeys{{
    {{kDevice, "ProtocolType"},
     [](Reader& r, AppSettings& s) {
         // Without a usable value the model's own protocol stays: type 1 on a
         // type 2 register fails every command.
         s.protocolType =
             r.integer(2) == 1 ? TPacketFormat::protocol_Type1 : TPacketFormat::protocol_Type2;
     },
     [](const AppSettings& s) {
         // Any read other than 1 has already become type 2, including 3 or 0, without being marked
         // unusable; type 2 is written as "2".
         return std::string(s.protocolType == TPacketFormat::protocol_Type2 ? "2" : "1");
     }},
    {{kDevice, "CodePage"},
     [](Reader& r, AppSettings& s) {
         const std::int32_t codePage = r.integer(kCodePage1251);
         // A page we cannot convert to would send the parameters as nothing.
         r.check(isSupportedCodePage(codePage));
         // An unsupported page is replaced by 1251 and marked unusable.
         s.codePage = isSupportedCodePage(codePage) ? codePage : kCodePage1251;
     },
     [](const AppSettings& s) { return std::to_string(s.codePage); }},
    {{kDevice, "SendDelimiter"},
     [](Reader& r, AppSettings& s) { s.sendDelimiter = r.delimiter(","); },
     [](const AppSettings& s) { return delimiterText(s.sendDelimiter); }},
    {{kDevice, "RecieveDelimiter"},
     [](Reader& r, AppSettings& s) { s.recieveDelimiter = r.delimiter("\t"); },
     [](const AppSettings& s) { return delimiterText(s.recieveDelimiter); }},
    {{kDevice, "ErrorStyle"},
     [](Reader& r, AppSettings& s) {
         s.errorStyle =
             r.isSecondOf("errorCode", "pfStyle") ? TErrorStyle::pfStyle : TErrorStyle::errorCode;
     },
     [](const AppSettings& s) {
         return std::string(s.errorStyle == TErrorStyle::pfStyle ? "pfStyle" : "errorCode");
     }},
    {{kDevice, "UploadCommand"},
     [](Reader& r, AppSettings& s) { s.uploadCommand = r.integer(cmd::kFileUpload); },
     [](const AppSettings& s) { return std::to_string(s.uploadCommand); }},
    {{kDevice, "DownloadCommand"},
     [](Reader& r, AppSettings& s) { s.downloadCommand = r.integer(cmd::kLogoDownload); },
     [](const AppSettings& s) { return std::to_string(s.downloadCommand); }},
    {{kProgram, "CommunicationType"},
     [](Reader& r, AppSettings& s) {
         s.communicationType = r.isSecondOf("RS232", "TCPIP") ? TCommunicationType::ct_TCPIP
                                                              : TCommunicationType::ct_RS232;
     },
     [](const AppSettings& s) {
         return std::string(s.communicationType == TCommunicationType::ct_TCPIP ? "TCPIP"
                                                                                : "RS232");
     }},
    {{kProgram, "COMPort"},
     [](Reader& r, AppSettings& s) {
         // An absent key reads as "COM 1"; the raw value, blanks included, goes to
         // calculate_FromText.
         const std::string text = r.value.value_or("COM 1");
         s.comPort = TComPortsUsage::calculate_FromText(text);
         // A value that starts with '/' after trimming is kept as a device path, such as
         // "/dev/ttyUSB0"; any other form keeps only the number.
         s.comPortName = trimBlanks(text).starts_with('/') ? std::string(trimBlanks(text)) : "";
         // The value is usable with a device path or with a port number of at least 1.
         r.check(!s.comPortName.empty() || s.comPort >= 1);
     },
     [](const AppSettings& s) {
         // A device path is written back as given; otherwise the number is written as "COM n",
         // such as "COM 3".
         return s.comPortName.empty() ? "COM " + std::to_string(s.comPort) : s.comPortName;
     }},
    {{kProgram, "BaudRate"},
     [](Reader& r, AppSettings& s) {
         s.baudRate = r.integer(115200);
         r.check(s.baudRate > 0);
     },
     [](const AppSettings& s) { return std::to_string(s.baudRate); }},
    {{kProgram, "Port"},
     [](Reader& r, AppSettings& s) {
         s.port = r.integer(3999);
         r.check(s.port >= 1);
     },
     [](const AppSettings& s) { return std::to_string(s.port); }},
    {{kProgram, "IPAddress"},
     [](Reader& r, AppSettings& s) {
         s.ipAddress = r.text("192.168.0.1");
         // A value of blanks only trims to empty and is unusable, but it is still stored.
         r.check(!s.ipAddress.empty());
     },
     [](const AppSettings& s) { return s.ipAddress; }},
    {{kProgram, "defaultLoadFolder"},
     [](Reader& r, AppSettings& s) { s.defaultLoadFolder = r.text("./NewLogo"); },
     [](const AppSettings& s) { return s.defaultLoadFolder; }},
    {{kProgram, "defaultSaveFolder"},
     [](Reader& r, AppSettings& s) { s.defaultSaveFolder = r.text("./DeviceLogo"); },
     [](const AppSettings& s) { return s.defaultSaveFolder; }},
    {{kProgram, "EventsSettings.ActiveSniffer"},
     [](Reader& r, AppSettings& s) { s.activeSniffer = r.boolean(true); },
     [](const AppSettings& s) { return flag(s.activeSniffer); }},
    {{kProgram, "EventsSettings.ActivePorgress"},
     [](Reader& r, AppSettings& s) { s.activeProgress = r.boolean(true); },
     [](const AppSettings& s) { return flag(s.activeProgress); }},
    {{kProgram, "EventsSettings.ActiveProcessMessages"},
     [](Reader& r, AppSettings& s) { s.activeProcessMessages = r.boolean(true); },
     [](const AppSettings& s) { return flag(s.activeProcessMessages); }},
    {{kProgram, "EventsSettings.PorgressStep"},
     [](Reader& r, AppSettings& s) { s.progressStep = r.integer(100); },
     [](const AppSettings& s) { return std::to_string(s.progressStep); }},
}};

std::array<IniKeyRef, kKeys.size()> keyOrder() {
    std::array<IniKeyRef, kKeys.size()> order{};
    for (std::size_t i = 0; i < kKeys.size(); ++i) order[i] = kKeys[i].ref;
    return order;
}

bool ensureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code overloads do not throw; a failure leaves ec set.
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    // create_directories answers false for a folder that already existed, so the folder is tested
    // again instead.
    return !ec && std::filesystem::is_directory(folder, ec);
}

}  // namespace

std::vector<IniKeyRef> readAppSettings(const IniFile& ini, AppSettings& settings) {
    std::vector<IniKeyRef> unusable;
    for (const auto& key : kKeys) {
        const Value value = ini.value(key.ref.section, key.ref.key);
        Reader reader{value};
        // A port the connector cannot hold ends the reading, as it always has.
        if (key.ref.key == "Port" && reader.integer(0) > kHighestPort) {
            unusable.push_back(key.ref);
            return unusable;
        }
        key.read(reader, settings);
        if (!reader.usable) unusable.push_back(key.ref);
    }
    return unusable;
}

void writeAppSettings(const AppSettings& settings, IniFile& ini) {
    // The order is built once from the table and reused for every save.
    static const auto order = keyOrder();
    for (const auto& key : kKeys) {
        ini.setValue(key.ref.section, key.ref.key, key.write(settings), order);
    }
}

std::filesystem::path settingsFolderInUse() {
    const std::filesystem::path portable{kSettingsFolder};
    std::error_code ec;
    // A settings file in the portable folder wins; otherwise the user's configuration folder is
    // used, or the portable folder when userConfigFolder gives an empty path.
    if (std::filesystem::exists(portable / kSettingsFileName, ec)) return portable;
    const std::string config = userConfigFolder();
    return config.empty() ? portable : std::filesystem::path(config) / "tessel";
}

bool settings_Load_FromFile(const std::filesystem::path& folder, AppSettings& settings,
                            std::vector<IniKeyRef>* unusable) {
    const auto ini = IniFile::load(folder / kSettingsFileName);
    // A file that cannot be loaded leaves settings as they were.
    if (!ini) return false;
    auto keys = readAppSettings(*ini, settings);
    // unusable may be null when the caller does not want the list.
    if (unusable != nullptr) *unusable = std::move(keys);
    return true;
}

bool settings_Save_ToFile(const std::filesystem::path& folder, const AppSettings& settings) {
    if (!ensureFolder(folder)) return false;
    const auto file = folder / kSettingsFileName;
    std::error_code ec;
    // A file that exists but cannot be read is not replaced: its keys would be lost.
    auto ini = std::filesystem::exists(file, ec) ? IniFile::load(file) : IniFile{};
    // An error from exists also refuses the save.
    if (!ini || ec) return false;
    writeAppSettings(settings, *ini);
    return ini->save(file);
}

}  // namespace tessel
