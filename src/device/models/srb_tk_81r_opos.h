#pragma once

#include <span>
#include <string_view>

#include "device/fd_common.h"

namespace tessel {

struct TOPOSCatalogueEntry {
    std::string_view name;
    std::string_view value;  // the value text; its form picks the collection
    std::string_view version;
    TMayUseAfter useAfter;
    TRWType mutability;
};

// The OPOS properties of the TK-81R in the order they are added: 78 Booleans
// from AutoDisable on, then 44 integers from DataCount on.
std::span<const TOPOSCatalogueEntry> srb_TK_81R_OPOSCatalogue();

}  // namespace tessel
