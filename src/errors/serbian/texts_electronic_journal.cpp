// Electronic journal: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-105000, "Greška elektronskog žurnala: u žurnalu nema zapisa"},
    {-105001, "Greška elektronskog žurnala: upis u žurnal nije moguć"},
    {-105002, "Greška elektronskog žurnala: greška potpisa SAM modula"},
    {-105003, "Greška elektronskog žurnala: promenjena je verzija ključa za potpis -> provera nije moguća"},
    {-105004, "Greška elektronskog žurnala: neispravan zapis u žurnalu"},
    {-105005, "Greška elektronskog žurnala: greška pri generisanju potpisa (potpis ne može da se generiše)"},
    {-105006, "Greška elektronskog žurnala: pogrešna vrsta dokumenta za potpisivanje"},
    {-105007, "Greška elektronskog žurnala: dokument je već potpisan"},
    {-105008, "Greška elektronskog žurnala: žurnal nije sa ovog uređaja"},
    {-105009, "Greška elektronskog žurnala: žurnal je skoro pun"},
    {-105010, "Greška elektronskog žurnala: žurnal je pun"},
    {-105011, "Greška elektronskog žurnala: pogrešan format žurnala"},
    {-105012, "Elektronski žurnal nije spreman."},
    {-105013, "Greška u strukturi elektronskog žurnala. Napravite novi."},
};
// clang-format on

}  // namespace

// Returns the electronic journal table: 14 entries, codes -105000 to -105013 in steps of one, each
// code appearing once.
TErrorTable serbianTexts_ElectronicJournal() {
    // The array is constexpr with static storage, so a TErrorTable built from it stays valid after
    // the return. The unnamed namespace makes this function the only way to reach it.
    return kTexts;
}

}  // namespace tessel
