#pragma once

// The system's part of the folder checks.

#include <string>

namespace tessel {

// Writes a fresh, uniquely named test file into the folder and removes it
// again, so that a file of the user's own that happens to be called like the
// test file is never overwritten or removed. True when both worked.
bool writeAndRemoveTestFile(const std::string& folder);

// An existing folder this user may write into; nothing is created.
bool isWritableFolder(const std::string& folder);

}  // namespace tessel
