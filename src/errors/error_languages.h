#pragma once

#include <cstdint>

namespace tessel {

// Language of every error text. The values are stored in settings: new
// languages are appended, none is ever renumbered.
enum class TErrorLanguages : std::uint8_t {
    Bulgarian = 0,
    English = 1,
    Russian = 2,
    Romanian = 3,
    Poland = 4,
    SerbianLatin = 5,
    SerbianCyrillic = 6,
};

}  // namespace tessel
