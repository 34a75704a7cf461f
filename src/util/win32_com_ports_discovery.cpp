/*
 * Lists the serial ports Windows knows for TComPortsUsage::fill_List. It first reads the
 * registry's SERIALCOMM device map, whose value data are port names passed through serialMapName
 * and sorted ignoring case. When that key cannot be opened or holds none, it falls back to the DOS
 * device names COM1 to COM255 from QueryDosDeviceW, written as "COM n".
 */
#include <windows.h>

#include <algorithm>
#include <set>
#include <vector>

#include "util/com_ports_usage.h"
#include "util/win32_text.h"

namespace tessel {

namespace {

// The serial map's values: their data as names, sorted ignoring case. False
// when the key cannot be opened.
bool fromSerialMap(StringList& target) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ,
                        &key) != ERROR_SUCCESS) {
        return false;
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256;
        wchar_t data[256];
        // One wchar_t is held back so that a terminator fits after data the registry stored
        // without one.
        DWORD dataBytes = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        const LONG rc = ::RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                                        reinterpret_cast<BYTE*>(data), &dataBytes);
        // A value whose name or data overflows its buffer is skipped, and enumeration goes on at
        // the next index.
        if (rc == ERROR_MORE_DATA) continue;  // not a port name
        if (rc != ERROR_SUCCESS) break;
        if (type != REG_SZ) continue;
        data[dataBytes / sizeof(wchar_t)] = L'\0';
        target.push_back(serialMapName(utf8FromWide(data)));
    }
    ::RegCloseKey(key);
    std::sort(target.begin(), target.end(),
              [](const std::string& a, const std::string& b) { return caseInsensitiveLess(a, b); });
    return true;
}

// "COM n" for every device COM1 to COM255 the system defines.
void fromDeviceNames(StringList& target) {
    std::vector<wchar_t> buffer(65535);
    // Doubles the buffer until the whole list fits; any other error returns with target unchanged.
    while (::QueryDosDeviceW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size())) == 0) {
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) return;
        buffer.resize(buffer.size() * 2);
    }
    std::set<std::wstring> names;
    // The list is a sequence of null-terminated names ending with an empty one, which stops the
    // loop.
    for (const wchar_t* p = buffer.data(); *p != L'\0'; p += wcslen(p) + 1) names.insert(p);
    for (int n = 1; n <= 255; ++n) {
        if (names.count(L"COM" + std::to_wstring(n)) != 0) {
            target.push_back("COM " + std::to_string(n));
        }
    }
}

}  // namespace

bool TComPortsUsage::fill_List(StringList& target) const {
    target.clear();
    if (!fromSerialMap(target) || target.empty()) fromDeviceNames(target);
    return !target.empty();
}

}  // namespace tessel
