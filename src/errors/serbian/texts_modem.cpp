// Modem: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-110500, "Greška modema: greška u komunikaciji između uređaja i modema"},
    {-110501, "Greška modema: nema SIM kartice"},
    {-110502, "Greška modema: pogrešan PIN SIM kartice"},
    {-110503, "Greška modema: registracija na mobilnu mrežu nije moguća"},
    {-110504, "Greška modema: nema PPP veze (povezivanje nije moguće)"},
    {-110505, "Greška modema: pogrešna konfiguracija modema (na primer, nije programiran APN)"},
    {-110506, "Greška modema: inicijalizacija modema u toku"},
    {-110507, "Greška modema: modem nije spreman"},
    {-110508, "Greška modema: izvadite SIM karticu"},
    {-110509, "Greška modema: modem je pronašao baznu stanicu"},
    {-110510, "Greška modema: modem ne nalazi baznu stanicu"},
    {-110511, "Greška modema: veza ne uspeva više dana"},
};
// clang-format on

}  // namespace

// Returns the modem table: 12 entries, -110500 through -110511 with no gap.
TErrorTable serbianTexts_Modem() {
    // kTexts has static storage and internal linkage, so this table outlives any caller and no
    // other file sees its name.
    return kTexts;
}

}  // namespace tessel
