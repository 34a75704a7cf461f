/*
 * Formats one sent or received protocol frame as a single trace line. It gives direction, id, try,
 * command, status and time, then header, data and footer with trailing blanks cut, then the
 * escaped text in quotes.
 */
#include "cli/trace.h"

#include <string_view>

#include "cli/output.h"

namespace tessel::cli {

namespace {

std::string_view withoutTrailingBlanks(std::string_view hex) {
    const auto last = hex.find_last_not_of(' ');
    // A part that is empty or all blanks becomes an empty view.
    return last == std::string_view::npos ? std::string_view{} : hex.substr(0, last + 1);
}

std::string quotedText(std::string_view text) {
    return "\"" + escapedText(text, true) + "\"";
}

}  // namespace

std::string traceLine(const TraceFrame& frame) {
    std::string line = frame.toDevice ? "TX" : "RX";
    line += " #" + std::to_string(frame.id) + " try " + frame.repeatIndex + " cmd " + frame.command;
    line += frame.success ? " ok " : " failed ";
    line += frame.dateTime;
    for (const std::string_view part : {frame.header, frame.data, frame.footer}) {
        line += " | ";
        line += withoutTrailingBlanks(part);
    }
    return line + " | " + quotedText(frame.text);
}

}  // namespace tessel::cli
