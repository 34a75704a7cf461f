/*
 * Reads a named file whole, in binary mode so that no line ends are changed, and returns its
 * bytes; when the file cannot be opened it prints a usage error and returns nothing.
 */
#include "cli/input_file.h"

#include <fstream>
#include <sstream>

#include "cli/output.h"

namespace tessel::cli {

std::optional<std::string> readInputFile(Context& context, const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        context.err << usageErrorLine("cannot read " + name) << '\n';
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace tessel::cli
