// Printer mechanism: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-100400, "Greška termalnog mehanizma štampača: greška napajanja (3,3 V)"},
    {-100401, "Greška termalnog mehanizma štampača: greška napajanja (24V ili 8V)"},
    {-100402, "Greška termalnog mehanizma štampača: pregrevanje glave"},
    {-100403, "Greška termalnog mehanizma štampača: nema papira"},
    {-100404, "Greška termalnog mehanizma štampača: poklopac je otvoren"},
    {-100405, "Greška termalnog mehanizma štampača: papir je pri kraju"},
    {-100406, "Greška termalnog mehanizma štampača: senzor oznake - ne koristi se"},
    {-100407, "Greška termalnog mehanizma štampača: greška sekača papira"},
    {-100408, "Greška termalnog mehanizma štampača: ne koristi se"},
    {-100409, "Greška termalnog mehanizma štampača: ne koristi se"},
    {-100410, "Greška termalnog mehanizma štampača: ne koristi se"},
    {-100411, "Greška termalnog mehanizma štampača: ne koristi se"},
    {-100412, "Greška termalnog mehanizma štampača: ne koristi se"},
    {-100413, "Greška termalnog mehanizma štampača: ne koristi se"},
    {-100414, "Prekoračeno je vreme neprekidnog rada štampača."},
};
// clang-format on

}  // namespace

// Returns the printer mechanism table of 15 entries, -100400 through -100414 with no gap. Codes
// -100408 to -100413 share one identical text, so a text from this table does not identify a
// single code. Only -100414 lacks the common prefix that the other entries have.
TErrorTable serbianTexts_PrinterMechanism() {
    // kTexts is constexpr with static storage, so the table stays valid after this function
    // returns.
    return kTexts;
}

}  // namespace tessel
