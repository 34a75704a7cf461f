// Parameter validation and answer parsing: Serbian Latin texts,
// one line per code of the English table.
#include "errors/serbian/serbian_tables.h"

namespace tessel {

namespace {

// clang-format off
constexpr TErrorText kTexts[] = {
    {-10500, "Nedostaje ulazni parametar. [ulaz]"},
    {-10502, "Provera gornje granice parametra (dužina). [ulaz]"},
    {-10503, "Provera donje granice parametra (dužina). [ulaz]"},
    {-10504, "Provera da li je vrednost na listi dozvoljenih vrednosti. [ulaz]"},
    {-10505, "Provera da li je parametar realan broj. [ulaz]"},
    {-10506, "Provera gornje granice parametra (novčani iznos). [ulaz]"},
    {-10507, "Provera donje granice parametra (novčani iznos). [ulaz]"},
    {-10508, "Provera gornje granice parametra (količina). [ulaz]"},
    {-10509, "Provera donje granice parametra (količina). [ulaz]"},
    {-10510, "Provera da li je parametar ceo broj. [ulaz]"},
    {-10511, "Provera gornje granice parametra (ceo broj). [ulaz]"},
    {-10512, "Provera donje granice parametra (ceo broj). [ulaz]"},
    {-10513, "Provera gornje granice parametra (dužina). [izlaz]"},
    {-10514, "Provera donje granice parametra (dužina). [izlaz]"},
    {-10515, "Provera da li je vrednost na listi dozvoljenih vrednosti. [izlaz]"},
    {-10516, "Provera da li je parametar realan broj. [izlaz]"},
    {-10517, "Provera gornje granice parametra (novčani iznos). [izlaz]"},
    {-10518, "Provera donje granice parametra (novčani iznos). [izlaz]"},
    {-10519, "Provera gornje granice parametra (količina). [izlaz]"},
    {-10520, "Provera donje granice parametra (količina). [izlaz]"},
    {-10521, "Provera da li je parametar ceo broj. [izlaz]"},
    {-10522, "Provera gornje granice parametra (ceo broj). [izlaz]"},
    {-10523, "Provera donje granice parametra (ceo broj). [izlaz]"},
    {-10524, "Nedostaje izlazni parametar. [izlaz]"},
    {-10525, "Isteklo je vreme čekanja."},
    {-10526, "Komanda nije pronađena (po nazivu)."},
    {-10527, "Komanda nije pronađena (po vrednostima)."},
    {-10528, "Transakcija na PinPad uređaju je uspešno otkazana (automatski, prema podešavanjima)."},
    {-10529, "CSV datoteka nije u formatu (\"\";\"\";\"\";)"},
    {-10530, "Ovo je red zaglavlja."},
};
// clang-format on

}  // namespace

// Returns the parameter-check table of 30 entries. The codes run from -10500 to -10530 but skip
// -10501, which has no text in this table. Codes -10500 to -10512 carry the tag [ulaz], -10513 to
// -10524 carry the tag [izlaz], and -10525 to -10530 carry no tag.
TErrorTable serbianTexts_ParameterChecks() {
    // The check texts come in mirrored pairs: each bound or type check from -10502 to -10512 has a
    // counterpart eleven codes lower with the same wording. For example, -10506 and -10517 share
    // their text apart from the tag. The returned table refers to static data and stays valid
    // after the call.
    return kTexts;
}

}  // namespace tessel
