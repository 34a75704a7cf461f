// Fiscal memory: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-100100, "Greška fiskalne memorije: fiskalna memorija je zauzeta"},
    {-100101, "Greška fiskalne memorije: kvar fiskalne memorije, čitanje ili upis nije moguć"},
    {-100102, "Greška fiskalne memorije: upis u fiskalnu memoriju nije dozvoljen"},
    {-100103, "Greška fiskalne memorije: pogrešna adresa u fiskalnoj memoriji"},
    {-100104, "Greška fiskalne memorije: pogrešna veličina u fiskalnoj memoriji"},
    {-100105, "Greška fiskalne memorije: fiskalna memorija nije priključena"},
    {-100106, "Greška fiskalne memorije: pogrešan kontrolni zbir u fiskalnoj memoriji (neispravni podaci)"},
    {-100107, "Greška fiskalne memorije: prazan blok u fiskalnoj memoriji"},
    {-100108, "Greška fiskalne memorije: dostignut je najveći broj blokova u fiskalnoj memoriji"},
    {-100109, "Greška fiskalne memorije: pogrešan opseg u fiskalnoj memoriji"},
    {-100110, "Greška fiskalne memorije: prazan opseg u fiskalnoj memoriji"},
    {-100111, "Greška fiskalne memorije: novi modul fiskalne memorije"},
    {-100112, "Greška fiskalne memorije: fiskalna memorija nije prazna"},
    {-100113, "Greška fiskalne memorije: fiskalna memorija se ne poklapa"},
    {-100114, "Greška fiskalne memorije: fiskalna memorija je puna"},
    {-100115, "Greška fiskalne memorije: fiskalna memorija zahteva ažuriranje"},
    {-100116, "Greška fiskalne memorije: fiskalna memorija je blokirana"},
};
// clang-format on

}  // namespace

// Returns the fiscal memory table of 17 entries, -100100 through -100116 with no gap. All 17 texts
// begin with the same prefix, so only the part after the colon and the code tell the entries
// apart.
TErrorTable serbianTexts_FiscalMemory() {
    // The static storage of kTexts keeps whatever TErrorTable refers to valid beyond this call. To
    // keep the order unbroken, a new code has to go at the end of the initializer and be one lower
    // than -100116.
    return kTexts;
}

}  // namespace tessel
