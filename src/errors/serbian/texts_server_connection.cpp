// Register server connection: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-118000, "Greška servera kase: soket veze nije otvoren"},
    {-118001, "Greška servera kase: skup za ovu komandu nije otvoren"},
    {-118002, "Greška servera kase: pogrešan parametar"},
    {-118003, "Greška servera kase: greška slanja preko soketa. Podaci ne mogu da se pošalju serveru"},
    {-118004, "Greška servera kase: isteklo je vreme prijema. Podaci nisu primljeni na vreme"},
    {-118005, "Greška servera kase: soket je zatvoren"},
    {-118006, "Greška servera kase: nepoznato stanje"},
    {-118007, "Greška servera kase: zabranjena operacija"},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_ServerConnection() {
    return kTexts;
}

}  // namespace tessel
