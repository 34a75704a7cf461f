// Update: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-101500, "Greška ažuriranja: nema novije verzije. Uređaj je ažuran"},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_Update() {
    return kTexts;
}

}  // namespace tessel
