// Fiscal printer parameter values: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-112201, "Neispravna vrednost parametra 1."},
    {-112202, "Neispravna vrednost parametra 2."},
    {-112203, "Neispravna vrednost parametra 3."},
    {-112204, "Neispravna vrednost parametra 4."},
    {-112205, "Neispravna vrednost parametra 5."},
    {-112206, "Neispravna vrednost parametra 6."},
    {-112207, "Neispravna vrednost parametra 7."},
    {-112208, "Neispravna vrednost parametra 8."},
    {-112209, "Neispravna vrednost parametra 9."},
    {-112210, "Neispravna vrednost parametra 10."},
    {-112211, "Neispravna vrednost parametra 11."},
    {-112212, "Neispravna vrednost parametra 12."},
    {-112213, "Neispravna vrednost parametra 13."},
    {-112214, "Neispravna vrednost parametra 14."},
    {-112215, "Neispravna vrednost parametra 15."},
    {-112216, "Neispravna vrednost parametra 16."},
};
// clang-format on

}  // namespace

TErrorTable serbianTexts_PrinterParameterValues() {
    return kTexts;
}

}  // namespace tessel
