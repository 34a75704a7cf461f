#include "records/csv.h"

#include <algorithm>
#include <optional>

#include "util/escaped_text.h"

namespace tessel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class Quoted { Closed, LoneQuote, Unclosed };

// Whether a line ends at text[pos]: LF, CR LF, a CR that ends the text, or the end.
bool atLineEnd(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || text[pos] == '\n') return true;
    return text[pos] == '\r' && (pos + 1 == text.size() || text[pos + 1] == '\n');
}

// Where the line that starts at text[from] ends, its CR LF or LF not included.
std::size_t lineEndFrom(std::string_view text, std::size_t from) {
    std::size_t pos = from;
    while (!atLineEnd(text, pos)) ++pos;
    return pos;
}

// A value in quotes starting at text[pos]: Closed, with the unquoted value
// and pos at the ";" or line end after it, when a quote closes it right
// before one; otherwise why not. With `runOn`, a value that is still open
// at `lineEnd` takes the line break into its text and goes on, as our own
// files write a value with a line break; `lineEnd` then moves to the end
// of the line where it closes. One that closes nowhere is Unclosed.
Quoted quotedValue(std::string_view text, std::size_t& pos, std::size_t& lineEnd, bool runOn,
                   std::string& value) {
    std::string out;
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (i == lineEnd && !runOn) return Quoted::Unclosed;
        if (text[i] != '"') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '"') {
            out += '"';
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] != ';' && !atLineEnd(text, i + 1))
            return i < lineEnd ? Quoted::LoneQuote : Quoted::Unclosed;  // not written by us
        if (i > lineEnd) lineEnd = lineEndFrom(text, i + 1);
        pos = i + 1;
        value = std::move(out);
        return Quoted::Closed;
    }
    return Quoted::Unclosed;
}

// The text up to the next ";" of the line with one leading and one trailing
// quote removed.
std::string plainValue(std::string_view text, std::size_t& pos, std::size_t lineEnd) {
    const std::size_t end = std::min(text.substr(0, lineEnd).find(';', pos), lineEnd);
    std::string_view value = text.substr(pos, end - pos);
    if (value.starts_with('"')) value.remove_prefix(1);
    if (value.ends_with('"')) value.remove_suffix(1);
    pos = end;
    return std::string(value);
}

// The values of the record at the start of `text`, which ends at `lineEnd`
// unless a quoted value runs on over a line break (only while `runOn`; a
// value that never closes clears it: the file is an older writer's, whose
// lines are read one by one).
std::vector<std::string> splitRecord(std::string_view text, std::size_t& lineEnd, bool& runOn) {
    std::vector<std::string> values;
    std::size_t pos = 0;
    // A quote that runs unclosed to the end marks a line of an older writer:
    // the rest of it is read the older way, which also scans it only once.
    bool quotesMayClose = true;
    while (pos < lineEnd) {
        std::string value;
        std::optional<Quoted> quoted;
        if (text[pos] == '"' && quotesMayClose)
            quoted = quotedValue(text, pos, lineEnd, runOn, value);
        if (quoted == Quoted::Unclosed) quotesMayClose = runOn = false;
        if (quoted != Quoted::Closed) value = plainValue(text, pos, lineEnd);
        values.push_back(std::move(value));
        ++pos;  // past the ";"
    }
    return values;
}

}  // namespace

TCsvWriter::TCsvWriter(TCsvValues values) : fText(kByteOrderMark), fValues(values) {}

void TCsvWriter::addLine(const std::vector<std::string>& values) {
    for (const std::string& value : values) {
        fText += '"';
        for (const char c : fValues == TCsvValues::escaped ? escapedText(value) : value) {
            if (c == '"') fText += '"';
            fText += c;
        }
        fText += "\";";
    }
    fText += "\r\n";
}

std::vector<std::string> splitCsvLine(std::string_view line) {
    std::size_t lineEnd = line.size();
    bool runOn = false;
    return splitRecord(line, lineEnd, runOn);
}

std::vector<TCsvLine> readCsv(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<TCsvLine> lines;
    int number = 1;
    bool runOn = true;
    while (!text.empty()) {
        std::size_t end = lineEndFrom(text, 0);
        TCsvLine parsed{number, splitRecord(text, end, runOn), true};
        const std::string_view record = text.substr(0, end);
        parsed.blank = record.find_first_not_of(" \t") == std::string_view::npos;
        lines.push_back(std::move(parsed));
        number += 1 + static_cast<int>(std::count(record.begin(), record.end(), '\n'));
        const std::size_t next = text.find('\n', end);
        text.remove_prefix(next == std::string_view::npos ? text.size() : next + 1);
    }
    return lines;
}

std::string cleanedNumber(std::string value) {
    if (const auto comma = value.find(','); comma != std::string::npos) value[comma] = '.';
    if (const auto space = value.find(' '); space != std::string::npos) value.erase(space, 1);
    return value.find_first_not_of(" \t") == std::string::npos ? "0" : value;
}

}  // namespace tessel
