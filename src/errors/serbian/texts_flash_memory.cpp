// Flash memory: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-113000, "Greška fleš memorije: greška pri čitanju ID"},
    {-113001, "Greška fleš memorije: greška veličine sektora"},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_FlashMemory() {
    return kTexts;
}

}  // namespace tessel
