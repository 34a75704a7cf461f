/*
 * Picks the connection a run uses and explains in its error why none could be had.
 * chooseConnection tries the --connect text first, then a non-empty TESSEL_CONNECT, passing either
 * through parseConnectionText and putting the source's name in front of any error. Only when
 * neither is given does it load the settings file from the given folder. It reads the application
 * settings from that file, and checks that each connection key for the chosen link type is in the
 * [Program] section and usable before it builds the connection from those settings.
 */
#include "cli/connection_source.h"

#include <array>

#include "records/settings_mapping.h"

namespace tessel::cli {

namespace {

// One settings key that makes up a connection, and which link type needs it.
struct ConnectionKey {
    std::string_view name;
    bool tcp;  // needed for TCP/IP, else for the serial line
};

constexpr std::string_view kProgram = "Program";
// Only the keys whose tcp flag matches CommunicationType are checked: IPAddress and Port for
// TCP/IP, COMPort and BaudRate otherwise.
constexpr std::array<ConnectionKey, 4> kConnectionKeys{{
    {"IPAddress", true},
    {"Port", true},
    {"COMPort", false},
    {"BaudRate", false},
}};

std::string keyText(std::string_view key) {
    return "[" + std::string(kProgram) + "] " + std::string(key);
}

// A connection the file does not fully give is refused rather than patched
// with built-in defaults: those would reach some other address.
std::string connectionKeyFault(const IniFile& ini, const std::vector<IniKeyRef>& unusable) {
    // An empty string means the key is usable; a missing key is reported before an unusable one.
    auto fault = [&](std::string_view key) -> std::string {
        const auto value = ini.value(kProgram, key);
        if (!value) return keyText(key) + " is missing";
        for (const IniKeyRef& ref : unusable) {
            if (ref.key == key) return keyText(key) + "=" + *value + " cannot be used";
        }
        return {};
    };
    // Checked first, so the next line only reads a CommunicationType known to be present.
    if (auto problem = fault("CommunicationType"); !problem.empty()) return problem;
    // Blanks are trimmed and the name is compared with iniNamesEqual; any value other than TCPIP
    // counts as serial, so "COM" leads to checking COMPort and BaudRate.
    const bool tcp = iniNamesEqual(trimBlanks(*ini.value(kProgram, "CommunicationType")), "TCPIP");
    for (const ConnectionKey& key : kConnectionKeys) {
        if (key.tcp != tcp) continue;
        if (auto problem = fault(key.name); !problem.empty()) return problem;
    }
    return {};
}

ConnectionParseResult fromSettingsFile(const std::filesystem::path& folder) {
    const auto file = folder / kSettingsFileName;
    const auto ini = IniFile::load(file);
    if (!ini) {
        return {std::nullopt,
                "no connection given: use --connect tcp:HOST:PORT or serial:PATH[?baud=N], set "
                "TESSEL_CONNECT, or run where " +
                    file.string() + " exists"};
    }
    AppSettings settings;
    // readAppSettings returns the keys it could not use; connectionKeyFault only names those among
    // the connection keys.
    const auto unusable = readAppSettings(*ini, settings);
    if (const auto fault = connectionKeyFault(*ini, unusable); !fault.empty()) {
        return {std::nullopt, file.string() + ": " + fault};
    }
    return {connectionFromSettings(settings), {}};
}

}  // namespace

ConnectionParseResult chooseConnection(const ConnectionSources& sources) {
    auto fromText = [](const std::string& text, const std::string& origin) {
        auto result = parseConnectionText(text);
        if (!result.spec) result.error = origin + ": " + result.error;
        return result;
    };
    if (sources.option) return fromText(*sources.option, "--connect");
    // An empty TESSEL_CONNECT counts as unset, while --connect is parsed even when empty.
    if (sources.environment && !sources.environment->empty()) {
        return fromText(*sources.environment, "TESSEL_CONNECT");
    }
    return fromSettingsFile(sources.settingsFolder);
}

}  // namespace tessel::cli
