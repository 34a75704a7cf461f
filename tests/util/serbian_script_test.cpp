/*
 * Tests serbianLatinToCyrillic against tables of Latin input and expected Cyrillic output. The
 * digraphs lj, nj and dž become single letters, except where a prefix splits them. Placeholders,
 * markup, accelerators and entities stay as written, as do abbreviations, foreign words, file
 * names and addresses. Malformed UTF-8 is returned unchanged. expectAll checks each case and names
 * the input when it fails.
 */
#include "util/serbian_script.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

struct Case {
    const char* latin;
    const char* cyrillic;
};

void expectAll(std::initializer_list<Case> cases) {
    // The Latin input is printed with a failure so the failing case can be found.
    for (const Case& c : cases) EXPECT_EQ(serbianLatinToCyrillic(c.latin), c.cyrillic) << c.latin;
}

TEST(SerbianScript, WritesDigraphsAsSingleLetters) {
    expectAll({
        {"Ljubljana", "Љубљана"},
        {"njiva", "њива"},
        {"džep", "џеп"},
        {"LJUBAV NJIVA DŽEPOVI", "ЉУБАВ ЊИВА ЏЕПОВИ"},
        {"Njegoš, Džon", "Његош, Џон"},
        {"čćđšž ČĆĐŠŽ", "чћђшж ЧЋЂШЖ"},
        {"abcdefghijklmnoprstuvz", "абцдефгхијклмнопрстувз"},
        {"Greška: nema papira.", "Грешка: нема папира."},
    });
}

TEST(SerbianScript, KeepsTwoLettersWhereTheDigraphCrossesAPrefix) {
    // The prefixes nad-, pod- and od- before ž, and in-, kon- and Tan- before j, keep two Cyrillic
    // letters.
    expectAll({
        {"nadživeti", "надживети"},
        {"Podželjan", "Поджељан"},
        {"odžaliti", "оджалити"},
        {"injekcija", "инјекција"},
        {"konjugacija i konjunktura", "конјугација и конјунктура"},
        {"agencija Tanjug", "агенција Танјуг"},
        {"INJEKCIJA", "ИНЈЕКЦИЈА"},
        // A prefix split leaves a real digraph after it alone.
        {"nadžnjeti", "наджњети"},
    });
}

TEST(SerbianScript, LeavesMarkupPlaceholdersAndAcceleratorsAlone) {
    // Covers positional placeholders like %1, %L1 and %99, printf-style specifiers and %%, HTML
    // tags and attributes, & accelerators and entities.
    expectAll({
        {"Greška %1 u redu %2", "Грешка %1 у реду %2"},
        {"%L1 dana, %n artikala, %99ljudi", "%L1 дана, %n артикала, %99људи"},
        {"Stanje: %d od %5.2f (%s) 100%%", "Стање: %d од %5.2f (%s) 100%%"},
        {"<b>Pažnja</b><br/><a href=\"link\">veza</a>",
         "<b>Пажња</b><br/><a href=\"link\">веза</a>"},
        {"&Datoteka", "&Датотека"},
        {"&Njiva && polje &amp; &#169; &#x20AC;", "&Њива && поље &amp; &#169; &#x20AC;"},
        {"a < b", "а < б"},
    });
}

TEST(SerbianScript, LeavesAbbreviationsAndForeignWordsAlone) {
    // The expectations separate capitals by word. Abbreviations such as PIB, PDV, JMBG, ESIR and
    // PFR convert, while PLU, USB, PIN, CSV and similar stay Latin. Single capitals I, U and A
    // convert, while B, F, Z and V stay.
    expectAll({
        {"PLU", "PLU"},
        {"Broj PLU artikla", "Број PLU артикла"},
        {"TCP/IP veza preko USB, PIN, IOSA, BMP, CSV, OK, SAM, DST",
         "TCP/IP веза преко USB, PIN, IOSA, BMP, CSV, OK, SAM, DST"},
        {"GREŠKA UPOZORENJE", "ГРЕШКА УПОЗОРЕЊЕ"},
        {"PIB kupca, PDV, JMBG, ESIR i PFR", "ПИБ купца, ПДВ, ЈМБГ, ЕСИР и ПФР"},
        {"U redu. I dalje, A ili B, odgovor F, Z-izveštaj, 3,3 V",
         "У реду. И даље, А или B, одговор F, Z-извештај, 3,3 V"},
        {"Windows, proxy, Qt, tesselConfig", "Windows, proxy, Qt, tesselConfig"},
        {"port COM1, IPv4", "порт COM1, IPv4"},
        {"Fajl logo.bmp u C:\\temp, adresa 127.0.0.1:3999",
         "Фајл logo.bmp у C:\\temp, адреса 127.0.0.1:3999"},
        {"vidi https://primer.rs/uputstvo. servis@primer.rs",
         "види https://primer.rs/uputstvo. servis@primer.rs"},
        {"café Müller", "café Müller"},
        {"Bluetooth i Ethernet veza", "Bluetooth и Ethernet веза"},
        {"već ćirilica Љубљана", "већ ћирилица Љубљана"},
    });
}

TEST(SerbianScript, ReturnsMalformedTextUnchanged) {
    // A lone 0xC3 lead byte makes the whole text come back unchanged, including the valid "njiva"
    // before it.
    const std::string bad = "njiva \xC3 polje";
    EXPECT_EQ(serbianLatinToCyrillic(bad), bad);
    EXPECT_EQ(serbianLatinToCyrillic(""), "");
}

}  // namespace
}  // namespace tessel
