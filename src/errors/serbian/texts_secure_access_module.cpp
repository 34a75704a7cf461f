// Secure access module: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-110000, "Greška SAM modula: greška inicijalizacije SAM modula"},
    {-110001, "Greška SAM modula: greška pri otvaranju SAM modula sa programiranim serijskim brojem"},
    {-110002, "Greška SAM modula: otvaranje SAM modula sa praznim ID"},
    {-110003, "Greška SAM modula: greška pri izboru datoteke u SAM modulu"},
    {-110004, "Greška SAM modula: greška inicijalizacionog telegrama SAM modula"},
    {-110005, "Greška SAM modula: SAM modul je već otvoren"},
    {-110006, "Greška SAM modula: greška u komunikaciji sa SAM modulom"},
    {-110010, "Greška SAM modula: izvršavanje operacije u SAM modulu nije uspelo"},
    {-110011, "Greška SAM modula: poslednja transakcija ne može da se preuzme iz SAM modula"},
    {-110012, "Greška SAM modula: tekuća transakcija ne može da se registruje u SAM modulu"},
    {-110013, "Greška SAM modula: Z-izveštaj ne može da se preuzme iz SAM modula"},
    {-110014, "Greška SAM modula: Z-izveštaj ne može da se registruje u SAM modulu"},
    {-110021, "Greška SAM modula: transakcija je zatvorena u SAM modulu -> \"potrebno zatvaranje\""},
    {-110022, "Greška SAM modula: Z-izveštaj je već zatvoren u SAM modulu -> \"potreban Z-izveštaj\""},
    {-110023, "Greška SAM modula: ima neposlatih Z-izveštaja -> \"potrebna komunikacija\""},
    {-110024, "Greška SAM modula: prekoračenje registra -> \"potreban Z-izveštaj\""},
    {-110025, "Greška SAM modula: Z-izveštaj nije otvoren (prazan) -> \"Z-izveštaj nije moguć\""},
};
// clang-format on

}  // namespace

// Returns the secure access module table of 17 entries in three runs: -110000 to -110006, -110010
// to -110014, and -110021 to -110025. Codes between the runs, such as -110008 or -110017, have no
// text in this table.
TErrorTable serbianTexts_SecureAccessModule() {
    // Each of the last five texts ends with an arrow and a quoted follow-up state. The quotes are
    // escaped inside the literals, so they form part of the text. Static storage keeps the table
    // valid after the return.
    return kTexts;
}

}  // namespace tessel
