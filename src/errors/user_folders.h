#pragma once

#include <string>

namespace tessel {

// Our own folder below the user's data and documents folders.
inline constexpr const char* kProductFolder = "Tessel/SRB/";

// The user's application-data folder: on POSIX $XDG_DATA_HOME, else
// ~/.local/share; on Windows %APPDATA%, else the roaming application-data
// folder the system knows. Empty when it cannot be found.
std::string userDataFolder();

// The user's configuration folder: on POSIX $XDG_CONFIG_HOME, else
// ~/.config; on Windows the application-data folder. Empty when it cannot be
// found.
std::string userConfigFolder();

// The user's home folder ($HOME; on Windows %USERPROFILE%, else the profile
// folder the system knows); empty when unknown.
std::string userHomeFolder();

// Makes sure the folder exists, creating missing parents. An empty folder
// name fails rather than meaning the working directory.
bool ensureFolder(const std::string& folder);

}  // namespace tessel
