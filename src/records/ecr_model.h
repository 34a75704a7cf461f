#pragma once

#include <array>
#include <string_view>

namespace tessel {

// The register models the tool knows, as their identification names them;
// the position in this list is the model number (ecrModel).
inline constexpr std::array<std::string_view, 4> kKnownEcrModels{"TK-81 R", "LS 37", "LS 90",
                                                                 "QN 12"};
inline constexpr int kUnknownEcrModel = -1;

// Position of the identification's model name in the list, letter case
// ignored; kUnknownEcrModel when it is none of them.
int ecrModelOf(std::string_view modelName);

// What an identified model changes in the tool.
struct TEcrModelLook {
    std::string_view caption;  // the window caption; empty: left as it is
    int maxProgrammableKeys;   // department keys the model has
    bool withoutTables;        // no articles, keys or clients to program
};

// The look of model number ecrModel; an unknown number gives the unknown
// model's look.
const TEcrModelLook& ecrModelLook(int ecrModel);

}  // namespace tessel
