#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// How the values go in: exact, for a file; or with their control
// characters escaped (\r, \n, \x1b, ...), for a terminal, where a name from
// the register must not steer it.
enum class TCsvValues { exact, escaped };

// Semicolon-separated files of the record grids: UTF-8 with a byte-order
// mark, CR LF after every line. Every value is written in double quotes and
// followed by ";", a double quote inside doubled, so a value with ";", a
// quote or a line break comes back whole (here and in any CSV reader); any
// other value comes out as older files have it.
class TCsvWriter {
public:
    explicit TCsvWriter(TCsvValues values = TCsvValues::exact);
    void addLine(const std::vector<std::string>& values);
    const std::string& text() const { return fText; }

private:
    std::string fText;
    TCsvValues fValues;
};

// One line of a file: its number from 1 and its values.
struct TCsvLine {
    int number = 0;
    std::vector<std::string> values;
    bool blank = false;  // nothing but blanks
};

// The lines of a file (a byte-order mark skipped, CR LF or LF ends a line;
// a last line without an end counts too). A value that opens with a double
// quote runs to the quote that closes it, "" standing for one quote, over
// the line breaks it holds (the line then goes on to the end of the line
// where it closes; its number is that of its first); when no quote closes
// it before ";" or the end of a line, the value is the text up to the next
// ";" with a leading and a trailing quote removed, as older files need, and
// the rest of the file is read line by line. A ";" at the end of a line ends
// the last value.
std::vector<TCsvLine> readCsv(std::string_view text);

// A number column of the operator and client files as older files have it:
// the first "," becomes "." and the first blank goes; a blank value is "0".
std::string cleanedNumber(std::string value);

// The values of one line, as readCsv splits them (a quoted value ends with
// the line).
std::vector<std::string> splitCsvLine(std::string_view line);

}  // namespace tessel
