// Fiscal printer commands: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-112000, "Greška fiskalnog štampača: neispravna komanda fiskalnog štampača"},
    {-112001, "Greška fiskalnog štampača: neispravna sintaksa komande fiskalnog štampača"},
    {-112002, "Greška fiskalnog štampača: komanda nije dozvoljena"},
    {-112003, "Greška fiskalnog štampača: prekoračenje registra"},
    {-112004, "Greška fiskalnog štampača: pogrešan datum/vreme"},
    {-112005, "Greška fiskalnog štampača: potreban je PC režim"},
    {-112006, "Greška fiskalnog štampača: nema papira"},
    {-112007, "Greška fiskalnog štampača: poklopac je otvoren"},
    {-112008, "Greška fiskalnog štampača: greška mehanizma za štampu"},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_PrinterCommands() {
    return kTexts;
}

}  // namespace tessel
