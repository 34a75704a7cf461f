// Certificates: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-107001, "Neispravan sertifikat."},
    {-107002, "Sertifikat već postoji."},
    {-107003, "Raspakivanje sertifikata nije uspelo."},
    {-107004, "Pogrešna lozinka sertifikata."},
    {-107005, "Greška pri upisu u datoteku."},
    {-107006, "Greška pri čitanju datoteke."},
    {-107007, "Sertifikat nije pronađen."},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_Certificates() {
    return kTexts;
}

}  // namespace tessel
