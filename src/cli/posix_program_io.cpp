/*
 * On POSIX argv is copied as it is, and the standard streams need no change of mode.
 */
#include "cli/program_io.h"

namespace tessel::cli {

std::vector<std::string> programArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

void useBinaryStandardStreams() {}

}  // namespace tessel::cli
