#pragma once

#include <string>
#include <string_view>

namespace tessel {

// Serbian Latin text written in Serbian Cyrillic (UTF-8 in and out).
//
// lj, nj and dž become the single letters љ, њ and џ, except inside the few
// words where the two letters belong to different parts of the word
// (nadživeti, podželjan, odžaliti, injekcija, konjugacija, konjunktura,
// Tanjug, vanjezički, ...), which keep two letters: наджив-, инјекц-.
// A capital digraph (Lj or LJ) gives the capital letter.
//
// Left exactly as written:
//  - placeholders %1..%99 (also %L1 and %n) and printf specifiers (%d, %5.2f, %s, %%);
//  - HTML tags (<b>, </a>, <br/>, <!-- -->) and entities (&amp;, &#169;, &#x20AC;);
//  - the accelerator marker & (the letter after it is transliterated, so the
//    Cyrillic caption has a Cyrillic shortcut) and a doubled && ;
//  - file names, paths, addresses and URLs: a run of letters, digits and
//    . : _ @ \ / - that has . : or _ between two letters or digits, or has @, \ or "://";
//  - a word with a digit in it (COM1, IPv4, RS232);
//  - a word that is not Serbian: one with q, w, x or y, with a Latin letter
//    outside the Serbian alphabet (é, ü, ß), or with a capital after a small
//    letter (camelCase names), and the names Bluetooth, Ethernet, Linux,
//    Android and Ubuntu;
//  - an abbreviation: a word of two to five capitals with none of Č Ć Đ Š Ž
//    and no LJ or NJ (PLU, PIN, TCP/IP, IOSA, BMP, CSV, OK, USB, SAM, DST,
//    GPRS, HTTPS), and a lone capital other than the one-letter words
//    A I O U S K (answer F, Z report, 3,3 V). Longer capital words, capital
//    words with Serbian letters and the Serbian abbreviations PIB, PDV, JMBG,
//    MB, PFR, LPFR, VPFR and ESIR are text (GREŠKA → ГРЕШКА, NJIVA → ЊИВА,
//    UPOZORENJE → УПОЗОРЕЊЕ, PIB → ПИБ).
// Input that is not valid UTF-8 is returned unchanged.
std::string serbianLatinToCyrillic(std::string_view latin);

}  // namespace tessel
