// General device errors: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-100001, "Opšta greška fiskalnog uređaja: greška ulaza/izlaza (ne može da čita ili piše)"},
    {-100002, "Opšta greška fiskalnog uređaja: pogrešan kontrolni zbir"},
    {-100003, "Opšta greška fiskalnog uređaja: nema više podataka"},
    {-100004, "Opšta greška fiskalnog uređaja: element nije pronađen"},
    {-100005, "Opšta greška fiskalnog uređaja: nije pronađen nijedan zapis"},
    {-100006, "Opšta greška fiskalnog uređaja: operacija je prekinuta"},
    {-100007, "Izabran je pogrešan režim (standardni, obuka...)."},
    {-100008, "Opšta greška fiskalnog uređaja: uređaj nije spreman"},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_DeviceGeneral() {
    return kTexts;
}

}  // namespace tessel
