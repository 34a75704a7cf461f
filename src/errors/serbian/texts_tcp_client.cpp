// TCP/IP client connection: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-23000, "Nema internet veze."},
    {-23001, "Klijent ne može da se poveže sa serverom."},
    {-23002, "Klijent ne može da registruje povratni poziv."},
    {-23003, "Klijent ne može ispravno da prekine vezu sa serverom."},
    {-23004, "Klijent ne može da preuzme tabelu korisnika sa servera."},
    {-23005, "Klijent ne može da obriše stare transakcije sa servera."},
    {-23006, "Klijent ne može da razašalje poruku."},
    {-23007, "Klijent ne može da izvrši metodu ažuriranja (2)."},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_TcpClient() {
    return kTexts;
}

}  // namespace tessel
