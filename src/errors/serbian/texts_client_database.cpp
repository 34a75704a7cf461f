// Client database: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-106000, "Greška baze klijenata: firma ne postoji"},
    {-106001, "Greška baze klijenata: šifra firme već postoji"},
    {-106002, "Greška baze klijenata: PIB već postoji"},
    {-106003, "Greška baze klijenata: baza firmi je puna"},
    {-106004, "Greška baze klijenata: baza firmi nije pronađena"},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_ClientDatabase() {
    return kTexts;
}

}  // namespace tessel
