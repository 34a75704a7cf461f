// Device state: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-110100, "Greška uređaja: greška u komunikaciji"},
    {-110101, "Greška uređaja: pogrešan format strukture"},
    {-110102, "Greška uređaja: aktivna je oznaka ST"},
    {-110103, "Greška uređaja: neispravni podaci"},
    {-110104, "Greška uređaja: uređaj nije fiskalizovan"},
    {-110105, "Greška uređaja: uređaj je već fiskalizovan"},
    {-110106, "Greška uređaja: uređaj je u servisnom režimu"},
    {-110107, "Greška uređaja: istekao je datum servisa"},
    {-110108, "Greška uređaja: dan (smena) je otvoren"},
    {-110109, "Greška uređaja: dan (smena) je zatvoren"},
    {-110110, "Greška uređaja: broj Z-izveštaja i broj smene nisu jednaki"},
    {-110111, "Greška uređaja: dozvolu ima samo administrator"},
    {-110112, "Greška uređaja: fiskalna memorija je zatvorena"},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_DeviceState() {
    return kTexts;
}

}  // namespace tessel
