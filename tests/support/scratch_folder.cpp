/*
 * Makes and removes a temporary folder for each test, with two helpers for checking what a test
 * wrote.
 */
#include "scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_environment.h"

namespace tessel::test {

ScratchFolder::ScratchFolder() {
    fPath = makeTempFolder("tessel-").string() + "/";
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(fPath, ec);
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Searching on past each match counts without overlap: "aaaa" holds "aa" twice, at 0 and at 2.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

}  // namespace tessel::test
