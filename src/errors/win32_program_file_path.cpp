#include <windows.h>

#include <vector>

#include "errors/program_file.h"
#include "util/win32_text.h"

namespace tessel {

// The module file name is cut short without an error code of its own when
// the buffer is too small, so the buffer grows until the whole name fits.
std::string programFilePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return utf8FromWide(std::wstring(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace tessel
