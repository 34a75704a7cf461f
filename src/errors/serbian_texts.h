#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "errors/error_group.h"

namespace tessel {

enum class TSerbianScript : std::uint8_t { Latin, Cyrillic };

// The hand-written Serbian Latin tables, one per catalogue group that has
// them; each lists its codes strictly decreasing, like the English tables.
std::span<const TErrorTable> serbianTables();

// The Serbian text of a catalogue code, or of code 0; none when the code has
// no Serbian text (the English one stands in). The Cyrillic texts are the
// Latin ones transliterated, made once on first use.
std::optional<std::string_view> serbianText(std::int32_t code, TSerbianScript script);

// The Serbian words for a code outside every group; the caller appends the
// code.
std::string_view serbianUnknownText(TSerbianScript script);

}  // namespace tessel
