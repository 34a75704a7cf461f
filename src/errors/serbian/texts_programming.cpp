// Programming: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-120000, "Programiranje: naziv nije jedinstven!"},
    {-120001, "Programiranje: lozinka operatera nije jedinstvena!"},
    {-120002, "Programiranje: datum i vreme su ispod dozvoljenog opsega."},
    {-120003, "Programiranje: datum i vreme su ispod dozvoljenog opsega."},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_Programming() {
    return kTexts;
}

}  // namespace tessel
