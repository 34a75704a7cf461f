/*
 * Provides helpers for naming things after the running program: its file name, its extension and a
 * case-insensitive replace-all.
 */
#include "errors/program_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tessel {

std::string programFileName() {
    return std::filesystem::path(programFilePath()).filename().string();
}

std::string programFileExtension(const std::string& fileName) {
    // The last dot wins: "a.tar.gz" gives ".gz", and a name without a dot gives an empty string.
    auto dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot);
}

namespace {

bool sameNoCase(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

std::string replaceAllNoCase(const std::string& text, const std::string& from,
                             const std::string& to) {
    if (from.empty()) return text;
    std::string result;
    auto pos = text.begin();
    while (true) {
        auto hit = std::search(pos, text.end(), from.begin(), from.end(), sameNoCase);
        result.append(pos, hit);
        if (hit == text.end()) break;
        result += to;
        // The search resumes after the match, so inserted text is never scanned again; e.g. "aXa"
        // with "a" replaced by "aa" gives "aaXaa".
        pos = hit + static_cast<std::ptrdiff_t>(from.size());
    }
    return result;
}

}  // namespace tessel
