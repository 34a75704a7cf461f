#pragma once

// What the system hands the program: its command line and its standard
// streams.

#include <string>
#include <vector>

namespace tessel::cli {

// The command line as UTF-8 texts, the program's name first. Windows keeps
// it in UTF-16 and is asked for that, not for the ANSI code page's copy in
// argv, which loses every letter outside that code page. A lone surrogate
// there, which no UTF-8 can express, becomes its three-byte form, which the
// checks of the parameters refuse as invalid UTF-8 instead of replacing.
std::vector<std::string> programArguments(int argc, char** argv);

// Standard input, output and error pass bytes as they are: on Windows the C
// runtime's text mode would write "\r\n" for "\n" (and "\r\r\n" for a CSV
// file's own line ends) and end input at a Ctrl+Z byte. Scripts get the
// same bytes from both builds.
void useBinaryStandardStreams();

}  // namespace tessel::cli
