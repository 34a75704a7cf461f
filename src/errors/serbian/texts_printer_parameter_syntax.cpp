// Fiscal printer parameter syntax: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-112101, "Neispravna sintaksa parametra 1."},
    {-112102, "Neispravna sintaksa parametra 2."},
    {-112103, "Neispravna sintaksa parametra 3."},
    {-112104, "Neispravna sintaksa parametra 4."},
    {-112105, "Neispravna sintaksa parametra 5."},
    {-112106, "Neispravna sintaksa parametra 6."},
    {-112107, "Neispravna sintaksa parametra 7."},
    {-112108, "Neispravna sintaksa parametra 8."},
    {-112109, "Neispravna sintaksa parametra 9."},
    {-112110, "Neispravna sintaksa parametra 10."},
    {-112111, "Neispravna sintaksa parametra 11."},
    {-112112, "Neispravna sintaksa parametra 12."},
    {-112113, "Neispravna sintaksa parametra 13."},
    {-112114, "Neispravna sintaksa parametra 14."},
    {-112115, "Neispravna sintaksa parametra 15."},
    {-112116, "Neispravna sintaksa parametra 16."},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_PrinterParameterSyntax() {
    return kTexts;
}

}  // namespace tessel
