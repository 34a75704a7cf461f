#pragma once

// Text for the wide-character Windows calls: our UTF-8 to UTF-16 and back.

#include <string>

namespace tessel {

std::wstring wideFromUtf8(const std::string& text);
std::string utf8FromWide(const std::wstring& text);

}  // namespace tessel
