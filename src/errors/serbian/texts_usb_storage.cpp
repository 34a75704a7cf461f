// USB storage: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-170000, "USB greška: greška inicijalizacije USB kontrolera"},
    {-170001, "USB greška: nema uređaja"},
    {-170002, "USB greška: nema sistema datoteka"},
    {-170003, "USB greška: greška pri otvaranju datoteke"},
    {-170004, "USB greška: greška pri kopiranju datoteke"},
    {-170005, "USB greška: greška pri raspakivanju datoteke"},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_UsbStorage() {
    return kTexts;
}

}  // namespace tessel
