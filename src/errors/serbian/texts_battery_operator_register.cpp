// Battery, operator and register: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-102000, "Greška baterije: baterija je slaba"},
    {-102001, "Greška baterije: upozorenje, baterija je slaba"},
    {-102002, "Greška operatera: pogrešna lozinka operatera"},
    {-102003, "Greška kase: identifikacioni broj je prazan"},
    {-102004, "Greška Bluetooth veze: Bluetooth nije pronađen"},
    {-102005, "Greška displeja: displej nije priključen"},
    {-102006, "Greška štampača: štampač nije priključen"},
    {-102007, "Greška SD kartice: SD kartica nije umetnuta"},
    {-102008, "Greška SD kartice: SD2 kartica nije umetnuta"},
    {-102009, "Greška kase: poreske stope nisu podešene."},
    {-102010, "Greška kase: redovi zaglavlja su prazni."},
    {-102011, "Korisnik je obveznik PDV, ali njegov broj nije unet."},
    {-102012, "Greška kase: broj fiskalne memorije je prazan"},
    {-102013, "Greška kase: ime servisera je prazno"},
    {-102014, "Greška kase: ID servisera je prazan"},
    {-102015, "Greška kase: ID poreske uprave je prazan!"},
    {-102016, "Greška kase: pogrešan format"},
    {-102017, "Greška kase: poreski broj je prazan"},
    {-102018, "Greška kase: identifikacioni broj je pogrešan"},
};
// clang-format on

}  // namespace

// Returns a span over the static array, so the table outlives every call and building it allocates
// nothing. The codes run from -102000 down to -102018 without a gap, which covers the whole range
// of the catalogue group -102018..-102000, so every code of that group has a Serbian line. The
// decreasing order is what textOf's binary search relies on.
TErrorTable serbianTexts_BatteryOperatorRegister() {
    return kTexts;
}

}  // namespace tessel
