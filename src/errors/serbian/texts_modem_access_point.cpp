// Modem access point: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-110601, "Greška modema: uređaj nije povezan na pristupnu tačku (AP)"},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_ModemAccessPoint() {
    return kTexts;
}

}  // namespace tessel
