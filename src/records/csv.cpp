#include "records/csv.h"

#include <optional>

namespace tessel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class Quoted { Closed, LoneQuote, Unclosed };

// A value in quotes starting at line[pos]: Closed, with the unquoted value
// and pos at the ";" or end after it, when a quote closes it right before
// one; otherwise why not.
Quoted quotedValue(std::string_view line, std::size_t& pos, std::string& value) {
    std::string out;
    for (std::size_t i = pos + 1; i < line.size(); ++i) {
        if (line[i] != '"') {
            out += line[i];
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] == '"') {
            out += '"';
            ++i;
            continue;
        }
        if (i + 1 == line.size() || line[i + 1] == ';') {
            pos = i + 1;
            value = std::move(out);
            return Quoted::Closed;
        }
        return Quoted::LoneQuote;  // not written by us
    }
    return Quoted::Unclosed;
}

// The text up to the next ";" with one leading and one trailing quote removed.
std::string plainValue(std::string_view line, std::size_t& pos) {
    const std::size_t end = std::min(line.find(';', pos), line.size());
    std::string_view value = line.substr(pos, end - pos);
    if (value.starts_with('"')) value.remove_prefix(1);
    if (value.ends_with('"')) value.remove_suffix(1);
    pos = end;
    return std::string(value);
}

}  // namespace

TCsvWriter::TCsvWriter() : fText(kByteOrderMark) {}

void TCsvWriter::addLine(const std::vector<std::string>& values) {
    for (const std::string& value : values) {
        fText += '"';
        for (const char c : value) {
            if (c == '"') fText += '"';
            fText += c;
        }
        fText += "\";";
    }
    fText += "\r\n";
}

std::vector<std::string> splitCsvLine(std::string_view line) {
    std::vector<std::string> values;
    std::size_t pos = 0;
    // A quote that runs unclosed to the end marks a line of an older writer:
    // the rest of it is read the older way, which also scans it only once.
    bool quotesMayClose = true;
    while (pos < line.size()) {
        std::string value;
        std::optional<Quoted> quoted;
        if (line[pos] == '"' && quotesMayClose) quoted = quotedValue(line, pos, value);
        if (quoted == Quoted::Unclosed) quotesMayClose = false;
        if (quoted != Quoted::Closed) value = plainValue(line, pos);
        values.push_back(std::move(value));
        ++pos;  // past the ";"
    }
    return values;
}

std::vector<TCsvLine> readCsv(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<TCsvLine> lines;
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        TCsvLine parsed{++number, splitCsvLine(line), true};
        parsed.blank = line.find_first_not_of(" \t") == std::string_view::npos;
        lines.push_back(std::move(parsed));
    }
    return lines;
}

std::string cleanedNumber(std::string value) {
    if (const auto comma = value.find(','); comma != std::string::npos) value[comma] = '.';
    if (const auto space = value.find(' '); space != std::string::npos) value.erase(space, 1);
    return value.find_first_not_of(" \t") == std::string::npos ? "0" : value;
}

}  // namespace tessel
