// System: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-100500, "Sistemska greška: greška strukture memorije"},
    {-100501, "Sistemska greška: greška u RAM memoriji"},
    {-100502, "Sistemska greška: greška fleš memorije"},
    {-100503, "Sistemska greška: greška SD kartice"},
    {-100504, "Sistemska greška: neispravna datoteka poruka"},
    {-100505, "Sistemska greška: greška fiskalne memorije (čitanje ili upis nije moguć)"},
    {-100506, "Sistemska greška: nema baterije RAM memorije"},
    {-100507, "Sistemska greška: greška SAM modula"},
    {-100508, "Sistemska greška: greška sata realnog vremena"},
    {-100509, "Sistemska greška: greška memorije"},
    {-100510, "Sistemska greška: pogrešna veličina SD kartice."},
    {-100511, "Sistemska greška: greška TPM modula"},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_System() {
    return kTexts;
}

}  // namespace tessel
