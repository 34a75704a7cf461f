#include <windows.h>

#include <cstdint>
#include <stdexcept>

#include "sim/sim_run_file.h"
#include "util/win32_text.h"

namespace tessel::sim {

// The file is held open while the simulator runs. A locked file is shared
// for reading only, so a second simulator's open fails, and whether a file
// is held can be asked by trying to open it for writing. Handles keep to 32
// bits, so one fits where POSIX keeps its descriptor.

namespace {

HANDLE asHandle(int fd) {
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd));
}

// Volume and file number: which file a handle is open on.
bool sameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION x{};
    BY_HANDLE_FILE_INFORMATION y{};
    return ::GetFileInformationByHandle(a, &x) && ::GetFileInformationByHandle(b, &y) &&
           x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
           x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

HANDLE openFile(const std::string& path, DWORD access, DWORD sharing, DWORD disposition) {
    return ::CreateFileW(wideFromUtf8(path).c_str(), access, sharing, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string readAll(HANDLE h) {
    std::string text;
    char chunk[256];
    DWORD got = 0;
    while (::ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got > 0) text.append(chunk, got);
    return text;
}

std::string contentOf(const std::string& path) {
    const HANDLE h =
        openFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string text = readAll(h);
    ::CloseHandle(h);
    return text;
}

[[noreturn]] void fail(const std::string& what, const std::string& path) {
    throw std::runtime_error("cannot " + what + " " + path + ": Windows error " +
                             std::to_string(::GetLastError()));
}

}  // namespace

RunFile::RunFile(const std::string& path, const std::string& text, bool lock) : path_(path) {
    const DWORD sharing = lock ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    const HANDLE h = openFile(path, GENERIC_READ | GENERIC_WRITE, sharing, OPEN_ALWAYS);
    if (h == INVALID_HANDLE_VALUE) {
        if (lock && ::GetLastError() == ERROR_SHARING_VIOLATION) {
            const std::string holder = contentOf(path);
            throw std::runtime_error(
                path + " belongs to the running simulator " +
                (holder.empty() ? std::string("?") : holder.substr(0, holder.find('\n'))));
        }
        fail("open", path);
    }
    const std::string line = text + '\n';
    DWORD written = 0;
    if (!::SetEndOfFile(h) ||
        !::WriteFile(h, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) ||
        written != line.size() || !::FlushFileBuffers(h)) {
        ::CloseHandle(h);
        fail("write", path);
    }
    fd_ = static_cast<int>(reinterpret_cast<std::intptr_t>(h));
}

RunFile::~RunFile() {
    if (fd_ < 0) return;
    // Removed only while it is still the file this simulator wrote.
    const HANDLE now =
        openFile(path_, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    const bool ours = now != INVALID_HANDLE_VALUE && sameFile(asHandle(fd_), now);
    if (now != INVALID_HANDLE_VALUE) ::CloseHandle(now);
    ::CloseHandle(asHandle(fd_));
    if (ours) ::DeleteFileW(wideFromUtf8(path_).c_str());
}

std::optional<pid_t> pidFileHolder(const std::string& path) {
    const HANDLE h =
        openFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) fail("read", path);
    const std::string text = readAll(h);
    ::CloseHandle(h);
    // Held when it cannot be opened for writing.
    const HANDLE probe =
        openFile(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        return std::nullopt;
    }
    try {
        return static_cast<pid_t>(std::stol(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace tessel::sim
