#pragma once

namespace tessel {

// The release the programs report with --version ("0.1.0").
const char* versionText();

}  // namespace tessel
