// General results of the component, the transports and the application: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-1, "Opšta greška / nepoznata greška."},
    {-2, "Greška pri kreiranju."},
    {-3, "Greška pri otvaranju"},
    {-4, "Greška pri zatvaranju"},
    {-5, "Uređaj ili resurs je zauzet."},
    {-6, "Isteklo je vreme čekanja."},
    {-7, "Operacija nije podržana."},
    {-8, "Greška pri zauzimanju memorije."},
    {-9, "Neispravan parametar."},
    {-10, "Greška ulaza/izlaza"},
    {-11, "Greška kontrolnog zbira (CRC)."},
    {-12, "Greška fleš memorije."},
    {-13, "Greška EEPROM memorije"},
    {-14, "Greška uređaja."},
    {-15, "Operacija nije implementirana."},
    {-16, "Uređaj ili resurs ne postoji."},
    {-17, "Neispravna komanda."},
    {-18, "Objekat ne postoji."},
    {-19, "Nema više stavki ili operacija"},
    {-20, "Komanda nije uspela"},
    {-21, "Neispravna komanda"},
    {-23, "Greška dobijena metodom GetStatus: postavljeni su neki bitovi u statusnim bajtovima fiskalnog uređaja."},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_General() {
    return kTexts;
}

}  // namespace tessel
