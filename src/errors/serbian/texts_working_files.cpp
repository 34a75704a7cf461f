// Working files: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-110300, "Greška radnih datoteka: neispravna datoteka"},
    {-110301, "Greška radnih datoteka: neispravni parametri"},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_WorkingFiles() {
    return kTexts;
}

}  // namespace tessel
