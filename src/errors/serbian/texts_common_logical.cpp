// Common logical errors: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-101000, "Opšta logička greška: nema slobodne memorije (memorija za operaciju ne može da se zauzme)"},
    {-101001, "Opšta logička greška: greška pri radu sa datotekom"},
    {-101003, "Opšta logička greška: operacija je odbijena"},
    {-101004, "Opšta logička greška: neispravan unos. Neki podaci ili parametri nisu ispravni"},
    {-101005, "Opšta logička greška: greška u programu uređaja"},
    {-101006, "Opšta logička greška: izvršavanje operacije nije moguće"},
    {-101007, "Opšta logička greška: isteklo je vreme čekanja na izvršavanje"},
    {-101008, "Opšta logička greška: neispravno vreme"},
    {-101009, "Opšta logička greška: operacija je otkazana"},
    {-101010, "Opšta logička greška: neispravan format"},
    {-101011, "Opšta logička greška: neispravni podaci"},
    {-101012, "Opšta logička greška: greška pri raščlanjivanju podataka"},
    {-101013, "Opšta logička greška: greška konfiguracije hardvera"},
    {-101014, "Pristup odbijen (ERR_ACCESS_DENIED)"},
    {-101015, "Pogrešna dužina podataka"},
    {-101016, "Greška pri proveri Z-izveštaja"},
};
// clang-format on

}  // namespace

// Returns a span over the static array, whose codes fall in decreasing order from -101000 to
// -101016 as textOf's search requires. The group range -101016..-101000 includes -101002, but this
// table has no line for it, so textOf finds no entry for that code here.
TErrorTable serbianTexts_CommonLogical() {
    return kTexts;
}

}  // namespace tessel
