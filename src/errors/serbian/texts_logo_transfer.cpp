// Logo file transfer: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-42000, "getLogoFromPrinterToFile: greška izuzetka"},
    {-42001, "getLogoFromPrinterToFile: ciljna fascikla ne može da se napravi."},
    {-42002, "getLogoFromPrinterToFile: logo ne može da se sačuva u datoteku;"},
    {-42003, "getLogoFromPrinterToFile: pogrešan naziv datoteke."},
    {-42004, "saveLogoFromFileToPrinter: datoteka ne postoji."},
    {-42005, "saveLogoFromFileToPrinter: pogrešna vrsta datoteke."},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_LogoTransfer() {
    return kTexts;
}

}  // namespace tessel
