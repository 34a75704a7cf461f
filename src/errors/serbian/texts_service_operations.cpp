// Service operations: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-104000, "Greška servisne operacije: za ovu operaciju potreban je Z-izveštaj"},
    {-104001, "Greška servisne operacije: za ovu operaciju potreban je servisni kratkospojnik"},
    {-104002, "Greška servisne operacije: za ovu operaciju potrebna je servisna lozinka"},
    {-104003, "Greška servisne operacije: operacija je zabranjena"},
    {-104004, "Greška servisne operacije: potrebna je servisna intervencija"},
    {-104005, "Greška servisne operacije: potreban je izveštaj o poništavanju svih registara."},
    {-104006, "Greška servisne operacije: Z-izveštaj je zatvoren."},
    {-104007, "Greška servisne operacije: potreban je mesečni izveštaj."},
    {-104008, "Greška servisne operacije: potreban je godišnji izveštaj."},
    {-104009, "Greška servisne operacije: potrebna je rezervna kopija."},
    {-104010, "Potrebno je izneti svu gotovinu (ERR_NEED_ALL_PAIDOUT)"},
    {-104011, "Potreban je izveštaj o poništavanju registara operatera."},
    {-104012, "Potreban je izveštaj o poništavanju registara grupe artikala."},
};
// clang-format on

}  // namespace

// Returns the service operation table of 13 entries, -104000 through -104012 with no gap. Only
// -104000 to -104009 share the common prefix. The texts for -104010 to -104012 stand alone, and
// -104010 quotes a symbol name in parentheses.
TErrorTable serbianTexts_ServiceOperations() {
    // The array has static storage, so the returned table remains valid after the call.
    return kTexts;
}

}  // namespace tessel
