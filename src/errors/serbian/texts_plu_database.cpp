// Article (PLU) database: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-103000, "Greška baze artikala (PLU): baza artikala nije pronađena"},
    {-103001, "Greška baze artikala (PLU): šifra artikla već postoji"},
    {-103002, "Greška baze artikala (PLU): bar-kod već postoji"},
    {-103003, "Greška baze artikala (PLU): baza artikala je puna"},
    {-103004, "Greška baze artikala (PLU): artikal ima promet"},
    {-103005, "Greška baze artikala (PLU): u bazi već postoji artikal sa istim nazivom."},
    {-103006, "Greška baze artikala (PLU): naziv artikla nije jedinstven."},
    {-103007, "Greška baze artikala (PLU): format baze nije kompatibilan."},
    {-103008, "Datoteka baze artikala (PLU) ne može da se otvori"},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_PluDatabase() {
    return kTexts;
}

}  // namespace tessel
