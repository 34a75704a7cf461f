#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "records/app_settings.h"
#include "records/connection_text.h"

namespace tessel::cli {

// Where the connection comes from, first found wins: the --connect option,
// the TESSEL_CONNECT environment variable, the application's settings file.
struct ConnectionSources {
    std::optional<std::string> option;
    std::optional<std::string> environment;
    std::filesystem::path settingsFolder{settingsFolderInUse()};
};

// A usage error (spec empty, error set) when the chosen text is malformed,
// no source gives a connection, or the settings file lacks a connection key
// or holds one that cannot be used (the error names the key).
ConnectionParseResult chooseConnection(const ConnectionSources& sources);

}  // namespace tessel::cli
