/*
 * Transliterates Serbian Latin text to Cyrillic in a single pass over its code points. At each
 * position it first asks whether a placeholder, tag, entity or technical run starts there, and
 * copies such a span untouched. Otherwise it takes the whole word and lets isSerbianWord decide: a
 * Serbian word is rewritten letter by letter through appendWord, and any other word is copied.
 * appendWord folds the word to small letters to find the split-digraph parts, then merges lj, nj
 * and dž into one letter except where a part marks the pair as split.
 */
#include "util/serbian_script.h"

#include "util/utf8.h"

#include <array>
#include <utility>
#include <vector>

namespace tessel {

namespace {

using Text = std::u32string;

// Word parts in which the two letters of lj, nj or dž meet across a prefix or
// a borrowed root and so stay two letters; the number is the offset of the
// first of the two letters within the part.
constexpr std::array<std::pair<std::u32string_view, std::size_t>, 14> kSplitDigraphs{{
    {U"nadživ", 2},
    {U"nadžnj", 2},
    {U"nadžup", 2},
    {U"podžnj", 2},
    {U"podžel", 2},
    {U"podžanr", 2},
    {U"podžup", 2},
    {U"odžal", 1},
    {U"injekc", 1},
    {U"injekt", 1},
    {U"konjug", 2},
    {U"konjunk", 2},
    {U"tanjug", 2},
    {U"vanjez", 2},
}};

// Serbian abbreviations, written in the script of the text around them.
constexpr std::array<std::u32string_view, 8> kSerbianAbbreviations{
    U"PIB", U"PDV", U"JMBG", U"MB", U"PFR", U"LPFR", U"VPFR", U"ESIR"};

// Foreign names spelt with Serbian letters only, kept as written.
constexpr std::array<std::u32string_view, 5> kForeignNames{U"Bluetooth", U"Ethernet", U"Linux",
                                                           U"Android", U"Ubuntu"};

// The Serbian letters outside ASCII, small then capital.
constexpr std::array<std::pair<char32_t, char32_t>, 5> kSerbianExtra{
    {{U'č', U'Č'}, {U'ć', U'Ć'}, {U'đ', U'Đ'}, {U'š', U'Š'}, {U'ž', U'Ž'}}};

bool isAsciiUpper(char32_t c) {
    return c >= U'A' && c <= U'Z';
}
bool isAsciiLower(char32_t c) {
    return c >= U'a' && c <= U'z';
}
bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Counts as letters ASCII, the range 0xC0..0x24F (which holds č ć đ š ž) without the
// multiplication and division signs, and Latin Extended Additional. So é or ß joins a word instead
// of ending it, and isSerbianWord then refuses that whole word.
bool isLatinLetter(char32_t c) {
    return isAsciiUpper(c) || isAsciiLower(c) ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF);
}

bool isWordChar(char32_t c) {
    return isLatinLetter(c) || isDigit(c);
}

// capital selects which column of kSerbianExtra is compared, so isSerbianExtra(U'Č', false) is
// false.
bool isSerbianExtra(char32_t c, bool capital) {
    for (const auto& [small, cap] : kSerbianExtra) {
        if (c == (capital ? cap : small)) return true;
    }
    return false;
}

// Only letters of the Serbian alphabet have a case here; a letter like é is neither upper nor
// lower, which is how isSerbianWord rejects it.
bool isUpper(char32_t c) {
    return isAsciiUpper(c) || isSerbianExtra(c, true);
}
bool isLower(char32_t c) {
    return isAsciiLower(c) || isSerbianExtra(c, false);
}

// Folds only ASCII capitals and the five extra capitals, for example Đ to đ; every other code
// point comes back unchanged.
char32_t toLower(char32_t c) {
    if (isAsciiUpper(c)) return c + (U'a' - U'A');
    for (const auto& [small, cap] : kSerbianExtra) {
        if (c == cap) return small;
    }
    return c;
}

bool contains(std::u32string_view set, char32_t c) {
    return set.find(c) != std::u32string_view::npos;
}

// Length of a %1, %L12, %n or printf specifier at text[i] ('%'), or 0.
std::size_t placeholderLength(const Text& text, std::size_t i) {
    // The printf form is tried first: flags, width, precision (either may be *), an hh, ll or
    // single length modifier, then a conversion letter. For "%5.2f" k stops on f and the result is
    // 4.
    const std::size_t n = text.size();
    std::size_t k = i + 1;
    if (k < n && (text[k] == U'%' || text[k] == U'n')) return 2;
    while (k < n && contains(U"-+ #0", text[k])) ++k;
    while (k < n && (isDigit(text[k]) || text[k] == U'*')) ++k;
    if (k < n && text[k] == U'.') {
        ++k;
        while (k < n && (isDigit(text[k]) || text[k] == U'*')) ++k;
    }
    // hh and ll are matched before the single modifiers; k + 1 < n keeps text[k + 1] in range.
    if (k + 1 < n && contains(U"hl", text[k]) && text[k + 1] == text[k]) {
        k += 2;
    } else if (k < n && contains(U"hlLzjt", text[k])) {
        ++k;
    }
    if (k < n && contains(U"diouxXeEfFgGaAcsp", text[k])) return k + 1 - i;

    // With no conversion letter, the scan restarts after '%' for an argument form: an optional L,
    // then at most two digits. "%L12" gives 4, "%123" gives 3 and leaves the 3 as text, and a bare
    // '%' gives 0, so it is copied as one character.
    k = i + 1;
    if (k < n && text[k] == U'L') ++k;
    const std::size_t digitsAt = k;
    while (k < n && k - digitsAt < 2 && isDigit(text[k])) ++k;
    return k > digitsAt ? k - i : 0;
}

// Length of an HTML tag or comment at text[i] ('<'), or 0 for a plain '<'.
std::size_t tagLength(const Text& text, std::size_t i) {
    // A tag needs a letter, '/' or '!' right after '<' and a '>' before any further '<'. So "a <
    // b", "<<" and an unclosed tag all give 0, and the text after them is still transliterated.
    if (i + 1 >= text.size()) return 0;
    const char32_t next = text[i + 1];
    if (!isAsciiLower(next) && !isAsciiUpper(next) && next != U'/' && next != U'!') return 0;
    for (std::size_t k = i + 1; k < text.size(); ++k) {
        if (text[k] == U'>') return k + 1 - i;
        if (text[k] == U'<') return 0;
    }
    return 0;
}

// Length of an entity or a doubled && at text[i] ('&'), or 0 for an
// accelerator marker.
std::size_t entityLength(const Text& text, std::size_t i) {
    // "&&" gives 2, so neither ampersand is an accelerator. A numeric entity needs at least one
    // digit (hex digits after x or X) and a closing ';'. A named entity needs at least one ASCII
    // letter or digit and ';'. "&#169;" gives 6, while "&Save" gives 0: the '&' is copied alone
    // and Save is transliterated after it.
    const std::size_t n = text.size();
    std::size_t k = i + 1;
    if (k < n && text[k] == U'&') return 2;
    if (k < n && text[k] == U'#') {
        ++k;
        const bool hex = k < n && (text[k] == U'x' || text[k] == U'X');
        if (hex) ++k;
        const std::size_t from = k;
        while (k < n && (isDigit(text[k]) || (hex && contains(U"abcdefABCDEF", text[k])))) {
            ++k;
        }
        return k > from && k < n && text[k] == U';' ? k + 1 - i : 0;
    }
    const std::size_t from = k;
    while (k < n && (isAsciiLower(text[k]) || isAsciiUpper(text[k]) || isDigit(text[k]))) ++k;
    return k > from && k < n && text[k] == U';' ? k + 1 - i : 0;
}

// Length of a file name, path, address or URL starting at text[i], or 0.
std::size_t technicalLength(const Text& text, std::size_t i) {
    std::size_t end = i;
    while (end < text.size() && (isWordChar(text[end]) || contains(U".:_@\\/-", text[end]))) {
        ++end;
    }
    while (end > i && !isWordChar(text[end - 1])) --end;
    const std::u32string_view run(text.data() + i, end - i);
    // "://", '@' or '\' anywhere makes the run technical. Otherwise the loop below needs '.', ':'
    // or '_' with a word character on each side. "test.txt" qualifies at its '.', while "a/b" or
    // "x-y" give 0 and are treated word by word.
    if (run.find(U"://") != std::u32string_view::npos ||
        run.find_first_of(U"@\\") != std::u32string_view::npos) {
        return run.size();
    }
    for (std::size_t p = 1; p + 1 < run.size(); ++p) {
        if (contains(U".:_", run[p]) && isWordChar(run[p - 1]) && isWordChar(run[p + 1])) {
            return run.size();
        }
    }
    return 0;
}

// Rejects the word at the first digit, q w x y, letter without a Serbian case, or capital right
// after a small letter, so "COM1", "IPv4" and "camelCase" stay as written. A word that passes can
// still be an abbreviation.
bool isSerbianWord(std::u32string_view word) {
    for (std::u32string_view name : kForeignNames) {
        if (word == name) return false;
    }
    bool allCapitals = true;
    bool serbianCapital = false;
    for (std::size_t p = 0; p < word.size(); ++p) {
        const char32_t c = word[p];
        if (isDigit(c) || contains(U"qwxyQWXY", c)) return false;
        if (!isUpper(c) && !isLower(c)) return false;
        if (p > 0 && isUpper(c) && isLower(word[p - 1])) return false;
        allCapitals = allCapitals && isUpper(c);
        // Only a capital J is tested: an abbreviation must be all capitals anyway, and DŽ is
        // already caught by Ž. That leaves LJ and NJ as the digraphs to mark a capital word as
        // Serbian.
        const bool digraph = p > 0 && c == U'J' && (word[p - 1] == U'L' || word[p - 1] == U'N');
        serbianCapital = serbianCapital || digraph || isSerbianExtra(c, true);
    }
    // A lone capital is a word of its own only as one of the Serbian
    // one-letter words; otherwise it names something (answer F, Z report).
    const bool abbreviation = allCapitals && !serbianCapital &&
                              (word.size() == 1 ? !contains(U"AIOUSK", word[0]) : word.size() <= 5);
    // Worked cases: "PIN" is an abbreviation outside the list and stays Latin, while "PIB" is
    // listed and is transliterated. "DOBRO" has five capitals and stays Latin, but "PROMET" has
    // six and is text.
    if (!abbreviation) return true;
    for (std::u32string_view serbian : kSerbianAbbreviations) {
        if (word == serbian) return true;
    }
    return false;
}

// Covers the 22 ASCII letters other than q w x y plus the five extras, which are exactly the
// letters a word passing isSerbianWord can hold.
char32_t cyrillicSmall(char32_t small) {
    switch (small) {
        case U'a':
            return U'а';
        case U'b':
            return U'б';
        case U'c':
            return U'ц';
        case U'č':
            return U'ч';
        case U'ć':
            return U'ћ';
        case U'd':
            return U'д';
        case U'đ':
            return U'ђ';
        case U'e':
            return U'е';
        case U'f':
            return U'ф';
        case U'g':
            return U'г';
        case U'h':
            return U'х';
        case U'i':
            return U'и';
        case U'j':
            return U'ј';
        case U'k':
            return U'к';
        case U'l':
            return U'л';
        case U'm':
            return U'м';
        case U'n':
            return U'н';
        case U'o':
            return U'о';
        case U'p':
            return U'п';
        case U'r':
            return U'р';
        case U's':
            return U'с';
        case U'š':
            return U'ш';
        case U't':
            return U'т';
        case U'u':
            return U'у';
        case U'v':
            return U'в';
        case U'z':
            return U'з';
        case U'ž':
            return U'ж';
        default:
            return small;
    }
}

// Cyrillic capitals lie a fixed distance below their small letters: а..я sit 0x20 above А..Я, and
// ѐ..џ (which holds ђ ј љ њ ћ џ) sit 0x50 above Ѐ..Џ. Anything else is returned as it is.
char32_t cyrillicCapital(char32_t small) {
    if (small >= U'а' && small <= U'я') return small - (U'а' - U'А');
    if (small >= U'ѐ' && small <= U'џ') return small - (U'ѐ' - U'Ѐ');
    return small;
}

// The single Cyrillic letter for the digraph first+second, or 0.
char32_t digraphLetter(char32_t first, char32_t second) {
    const char32_t a = toLower(first);
    const char32_t b = toLower(second);
    if (a == U'l' && b == U'j') return U'љ';
    if (a == U'n' && b == U'j') return U'њ';
    if (a == U'd' && b == U'ž') return U'џ';
    return 0;
}

// Every occurrence of every part is marked, because the search resumes one past each hit. Worked
// example: for "podželjan", the part "podžel" found at 0 with offset 2 marks the d, so d and ž are
// written apart, while lj still merges, giving поджељан.
void appendWord(Text& out, std::u32string_view word) {
    Text folded;
    for (char32_t c : word) folded.push_back(toLower(c));
    std::vector<bool> split(word.size(), false);
    for (const auto& [part, offset] : kSplitDigraphs) {
        for (std::size_t at = folded.find(part); at != Text::npos; at = folded.find(part, at + 1)) {
            split[at + offset] = true;
        }
    }
    // When a digraph is found, p is advanced once more so its second letter is consumed; the
    // capital test comes from the first letter only.
    for (std::size_t p = 0; p < word.size(); ++p) {
        const bool capital = isUpper(word[p]);
        char32_t letter =
            p + 1 < word.size() && !split[p] ? digraphLetter(word[p], word[p + 1]) : 0;
        if (letter != 0) {
            ++p;
        } else {
            letter = cyrillicSmall(toLower(word[p]));
        }
        out.push_back(capital ? cyrillicCapital(letter) : letter);
    }
}

}  // namespace

std::string serbianLatinToCyrillic(std::string_view latin) {
    // Malformed input is returned byte for byte, since toCodePoints would otherwise turn each bad
    // byte into U+FFFD.
    if (firstInvalidUtf8(latin)) return std::string(latin);
    const Text text = toCodePoints(latin);
    Text out;
    out.reserve(text.size());
    std::size_t i = 0;
    bool afterWordChar = false;  // a word starts only after a non-word character
    while (i < text.size()) {
        const char32_t c = text[i];
        std::size_t keep = 0;
        // Each test looks for a different character, so at most one of these three sets keep; 0
        // means the character is ordinary.
        if (c == U'%') keep = placeholderLength(text, i);
        if (c == U'<') keep = tagLength(text, i);
        if (c == U'&') keep = entityLength(text, i);
        const bool wordStart = keep == 0 && isWordChar(c) && !afterWordChar;
        // Technical runs are tried only where a word starts. "Fajl test.txt" gives "Фајл
        // test.txt": the run "Fajl" has no '.', so it is treated as a word.
        if (wordStart) keep = technicalLength(text, i);
        if (keep == 0 && wordStart) {
            std::size_t end = i;
            while (end < text.size() && isWordChar(text[end])) ++end;
            const std::u32string_view word(text.data() + i, end - i);
            if (isSerbianWord(word)) {
                appendWord(out, word);
            } else {
                out.append(word);
            }
            i = end;
            afterWordChar = true;
            continue;
        }
        afterWordChar = keep == 0 && isWordChar(c);
        if (keep == 0) keep = 1;
        // Copies keep code points from i unchanged; an ordinary character is a span of one.
        out.append(text, i, keep);
        i += keep;
    }
    return toUtf8(out);
}

}  // namespace tessel
