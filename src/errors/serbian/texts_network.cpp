// Network: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-110700, "Mrežna greška: adresa ne može da se razreši"},
    {-110701, "Mrežna greška: soket za komunikaciju sa serverom ne može da se otvori"},
    {-110702, "Mrežna greška: greška veze (povezivanje sa serverom nije moguće)"},
    {-110703, "Mrežna greška: greška podešavanja (na primer: nema adrese servera)"},
    {-110704, "Mrežna greška: soket veze je već otvoren"},
    {-110705, "Mrežna greška: greška SSL komunikacije (nešto nije u redu u kriptografskom protokolu)"},
    {-110706, "Mrežna greška: greška HTTP komunikacije (nešto nije u redu u HTTP protokolu)"},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_Network() {
    return kTexts;
}

}  // namespace tessel
