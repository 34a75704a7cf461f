/*
 * Holds a profile file as a list of lines, each with its raw text and, for section headers and
 * entries, a parsed name and value. parse() splits the text and records the BOM, the line-break
 * style and whether there is a final break. text() rebuilds the file from the raw lines using
 * those settings. Lookups go from findSection to sectionEnd to findKey, and the first
 * case-insensitive match wins. setValue edits a line in place, or inserts new lines at the
 * positions that newSectionPosition and newKeyPosition pick from the optional order table.
 */
#include "util/ini_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "util/durable_file.h"

namespace tessel {

namespace {

// A leading UTF-8 BOM is removed before parsing and written back by text().
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::size_t npos = std::string::npos;

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Index of the section-and-key pair in the order table, or npos when the table does not list it.
std::size_t orderIndex(std::span<const IniKeyRef> order, std::string_view section,
                       std::string_view key) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (iniNamesEqual(order[i].section, section) && iniNamesEqual(order[i].key, key)) return i;
    }
    return npos;
}

// Index of the first table row for the section, so a section ranks by its earliest key.
std::size_t sectionOrderIndex(std::span<const IniKeyRef> order, std::string_view section) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (iniNamesEqual(order[i].section, section)) return i;
    }
    return npos;
}

}  // namespace

bool iniNamesEqual(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return upper(x) == upper(y); });
}

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    if (text.starts_with(kBom)) {
        ini.fBom = true;
        text.remove_prefix(kBom.size());
    }
    const auto firstBreak = text.find('\n');
    // Only the first line decides the style: "a\r\nb\nc" is saved with CR LF after every line.
    ini.fCrLf = firstBreak != npos && firstBreak > 0 && text[firstBreak - 1] == '\r';
    // Text ending in "\n" yields no empty last line, because start then equals the size and the
    // loop stops; the flag puts that break back on save.
    ini.fFinalBreak = text.empty() || text.back() == '\n';

    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        // Stray CRs before the break belong to it: kept in the line, a rewrite
        // in the file's own break style would shed them one save at a time.
        while (raw.ends_with('\r')) raw.remove_suffix(1);
        start = end + 1;

        Line line;
        line.raw = std::string(raw);
        const std::string_view t = trimBlanks(raw);
        // The name runs to the first ']', or to the end of the line when there is none; "[ Main
        // ]x" gives "Main".
        if (t.starts_with('[')) {
            const auto close = t.find(']');
            line.kind = LineKind::Section;
            line.name = std::string(trimBlanks(t.substr(1, close == npos ? npos : close - 1)));
        } else if (!t.starts_with(';') && !t.starts_with('#')) {
            const auto eq = raw.find('=');
            if (eq != npos && !trimBlanks(raw.substr(0, eq)).empty()) {
                line.kind = LineKind::Entry;
                line.name = std::string(trimBlanks(raw.substr(0, eq)));
                // The value is everything after the first '=', untrimmed: "Key = v " gives the
                // name "Key" and the value " v ".
                line.value = std::string(raw.substr(eq + 1));
            }
        }
        ini.fLines.push_back(std::move(line));
    }
    return ini;
}

std::string IniFile::text() const {
    const std::string_view eol = fCrLf ? "\r\n" : "\n";
    std::string out;
    if (fBom) out += kBom;
    for (std::size_t i = 0; i < fLines.size(); ++i) {
        out += fLines[i].raw;
        // The last line gets a break only if the file had one, so "a" round-trips to "a" and "a\n"
        // to "a\n".
        if (i + 1 < fLines.size() || fFinalBreak) out += eol;
    }
    return out;
}

std::optional<IniFile> IniFile::load(const std::filesystem::path& file) {
    std::error_code ec;
    // Folders, missing paths and stat errors all give nullopt; the error code keeps
    // is_regular_file from throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return parse(content.str());
}

bool IniFile::save(const std::filesystem::path& file) const {
    // The reason for a failure is dropped here; callers see only false.
    return replaceFileDurably(file, text());
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    for (const auto& line : fLines) {
        if (line.kind == LineKind::Section) names.push_back(line.name);
    }
    return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    // When two sections have equal names, only the keys of the first one are listed.
    const auto header = findSection(section);
    if (header == npos) return names;
    for (auto i = header + 1; i < sectionEnd(header); ++i) {
        if (fLines[i].kind == LineKind::Entry) names.push_back(fLines[i].name);
    }
    return names;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const auto header = findSection(section);
    if (header == npos) return std::nullopt;
    const auto at = findKey(header, key);
    if (at == npos) return std::nullopt;
    return fLines[at].value;
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value,
                       std::span<const IniKeyRef> order) {
    const auto header = findSection(section);
    if (header == npos) {
        const auto at = newSectionPosition(section, order);
        std::vector<Line> block{sectionLine(section), entryLine(key, value)};
        // A section inserted before another gets a trailing blank line; one appended at the end
        // gets a leading blank line, unless the file's last line is already blank.
        if (at < fLines.size()) {
            block.push_back(Line{});  // keeps a blank line before the following section
        } else if (!fLines.empty() && !trimBlanks(fLines.back().raw).empty()) {
            block.insert(block.begin(), Line{});
        }
        fLines.insert(fLines.begin() + static_cast<std::ptrdiff_t>(at), block.begin(), block.end());
        return;
    }
    const auto existing = findKey(header, key);
    if (existing != npos) {
        Line& line = fLines[existing];
        line.value = std::string(value);
        // The raw line is rebuilt as name=value, so blanks around the '=' are lost, while the key
        // keeps the spelling it has in the file.
        line.raw = line.name + "=" + line.value;
        return;
    }
    const auto at = newKeyPosition(header, section, key, order);
    fLines.insert(fLines.begin() + static_cast<std::ptrdiff_t>(at), entryLine(key, value));
}

IniFile::Line IniFile::entryLine(std::string_view key, std::string_view value) {
    Line line{LineKind::Entry, std::string(key) + "=" + std::string(value), std::string(key),
              std::string(value)};
    return line;
}

IniFile::Line IniFile::sectionLine(std::string_view section) {
    return Line{LineKind::Section, "[" + std::string(section) + "]", std::string(section), {}};
}

std::size_t IniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < fLines.size(); ++i) {
        if (fLines[i].kind == LineKind::Section && iniNamesEqual(fLines[i].name, section)) return i;
    }
    return npos;
}

std::size_t IniFile::sectionEnd(std::size_t header) const {
    // A header index at the last line gives fLines.size(), which leaves the section empty.
    auto i = header + 1;
    while (i < fLines.size() && fLines[i].kind != LineKind::Section) ++i;
    return i;
}

std::size_t IniFile::findKey(std::size_t header, std::string_view key) const {
    const auto end = sectionEnd(header);
    for (auto i = header + 1; i < end; ++i) {
        if (fLines[i].kind == LineKind::Entry && iniNamesEqual(fLines[i].name, key)) return i;
    }
    return npos;
}

std::size_t IniFile::newSectionPosition(std::string_view section,
                                        std::span<const IniKeyRef> order) const {
    const auto wanted = sectionOrderIndex(order, section);
    // A section the table does not list is always appended at the end.
    if (wanted == npos) return fLines.size();
    for (std::size_t i = 0; i < fLines.size(); ++i) {
        if (fLines[i].kind != LineKind::Section) continue;
        const auto other = sectionOrderIndex(order, fLines[i].name);
        // Sections missing from the table are skipped; the first listed one that ranks later takes
        // the new section's place before it.
        if (other != npos && other > wanted) return i;
    }
    return fLines.size();
}

std::size_t IniFile::newKeyPosition(std::size_t header, std::string_view section,
                                    std::string_view key, std::span<const IniKeyRef> order) const {
    // For example, with the order A, B, C and a section holding A and C, adding B returns C's
    // index. Without a rank, the new key goes right after the last entry line, ahead of any
    // trailing comments or blank lines, or right after the header when the section has no entries.
    const auto wanted = orderIndex(order, section, key);
    const auto end = sectionEnd(header);
    auto afterLast = header + 1;
    for (auto i = header + 1; i < end; ++i) {
        if (fLines[i].kind != LineKind::Entry) continue;
        const auto other = orderIndex(order, section, fLines[i].name);
        if (wanted != npos && other != npos && other > wanted) return i;
        afterLast = i + 1;
    }
    return afterLast;
}

// Only spaces and tabs count as blanks; text made only of them gives an empty view.
std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace tessel
