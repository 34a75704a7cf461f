#pragma once

#include <string>

namespace tessel {

// The application's two working folders, each ending in "Tessel/SRB/": in the
// user's application-data folder and in the user's documents folder.
struct TAppFolders {
    std::string appData;
    std::string log;
};

// Finds both folders; they are created only by whoever first writes into
// them. Raises std::runtime_error with "getFolders:" in front of the cause
// when a base folder cannot be found.
TAppFolders getFolders();

}  // namespace tessel
