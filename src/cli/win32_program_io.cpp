/*
 * Windows helpers for program input and output. Arguments are rebuilt as UTF-8 from the wide
 * command line rather than taken from the narrow argv. The standard streams are switched to binary
 * so the runtime does not translate line ends.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <cstdio>

#include "cli/program_io.h"
#include "util/utf8.h"

namespace tessel::cli {

namespace {

bool isHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c < 0xDC00;
}

bool isLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c < 0xE000;
}

std::string argumentText(const wchar_t* wide) {
    std::string text;
    for (const wchar_t* c = wide; *c != L'\0'; ++c) {
        if (isHighSurrogate(c[0]) && isLowSurrogate(c[1])) {
            // A valid surrogate pair becomes one code point, so 0xD83D 0xDE00 gives 0x1F600; the
            // low half is then skipped.
            appendUtf8(text, 0x10000 + ((char32_t(c[0]) - 0xD800) << 10) + (c[1] - 0xDC00));
            ++c;
        } else if (isHighSurrogate(*c) || isLowSurrogate(*c)) {
            // A lone surrogate is written as three bytes of its own value, so the argument keeps
            // it instead of failing.
            text += static_cast<char>(0xE0 | (*c >> 12));
            text += static_cast<char>(0x80 | ((*c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (*c & 0x3F));
        } else {
            appendUtf8(text, static_cast<char32_t>(*c));
        }
    }
    return text;
}

}  // namespace

std::vector<std::string> programArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // If the wide command line cannot be split, the narrow argv is used as given.
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(argumentText(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void useBinaryStandardStreams() {
    for (std::FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
}

}  // namespace tessel::cli
