#pragma once

#include <array>
#include <string_view>

namespace tessel {

class TFiscalDevice;

// The register models the tool knows; the number is the model's position in
// kKnownEcrModels, the way the window and the JSON output count them.
enum class EcrModel : int { Unknown = -1, TK81R = 0, LS37 = 1, LS90 = 2, QN12 = 3 };

// The models as their identification names them, in EcrModel order.
inline constexpr std::array<std::string_view, 4> kKnownEcrModels{"TK-81 R", "LS 37", "LS 90",
                                                                 "QN 12"};

// The identification's model name as a model, letter case ignored;
// EcrModel::Unknown when it is none of them.
EcrModel ecrModelOf(std::string_view modelName);
// The model of the connected register, from its last identification.
EcrModel connectedEcrModel(const TFiscalDevice& device);
// The identification's name of a known model; "unknown" otherwise.
std::string_view ecrModelName(EcrModel model);
// The model's number (-1 for an unknown one).
constexpr int ecrModelNumber(EcrModel model) {
    return static_cast<int>(model);
}

// What an identified model changes in the tool.
struct TEcrModelLook {
    std::string_view caption;  // the window caption; empty: left as it is
    int maxProgrammableKeys;   // department keys the model has
    bool withoutTables;        // no articles, keys or clients to program
    bool withPaperSize;        // the paper size (PrintColumns) can be set
};

const TEcrModelLook& ecrModelLook(EcrModel model);

}  // namespace tessel
