#include <windows.h>

#include <cwctype>
#include <stdexcept>
#include <thread>

#include "run_tessel.h"
#include "util/win32_text.h"

namespace tessel::cli::test {

namespace {

HANDLE handle(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}

std::intptr_t value(HANDLE h) {
    return reinterpret_cast<std::intptr_t>(h);
}

// One argument as the C runtime of the program splits its command line:
// quoted when it holds blanks or quotes, backslashes doubled before a quote.
std::wstring quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text.push_back(c);
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

// The argument in UTF-16. The three bytes that would encode a surrogate,
// which are no UTF-8, give that lone surrogate: text a Windows command line
// can hold and no UTF-8 can express.
std::wstring wideArgument(const std::string& text) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    std::wstring wide;
    std::size_t done = 0;
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (byte(i) != 0xED || byte(i + 1) < 0xA0 || byte(i + 1) > 0xBF) continue;
        wide += wideFromUtf8(text.substr(done, i - done));
        wide += static_cast<wchar_t>(0xD000 | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F));
        done = i + 3;
        i += 2;
    }
    return wide + wideFromUtf8(text.substr(done));
}

std::wstring commandLine(const std::vector<std::string>& arguments) {
    std::wstring line = quoted(wideFromUtf8(TESSEL_CLI_PATH));
    for (const auto& argument : arguments) line += L" " + quoted(wideArgument(argument));
    return line;
}

std::wstring upper(std::wstring name) {
    for (auto& c : name) c = static_cast<wchar_t>(std::towupper(c));
    return name;
}

// Our environment with the user's folders moved into the working folder,
// TESSEL_CONNECT removed and the test's variables added, as the block
// CreateProcessW takes: NAME=value strings, each ended by a null, and a
// null after the last. Names are compared as the system does, ignoring case.
std::wstring environmentBlock(const std::filesystem::path& folder,
                              const std::map<std::string, std::string>& added) {
    std::map<std::wstring, std::wstring> variables;  // by upper-case name: NAME=value
    wchar_t* inherited = ::GetEnvironmentStringsW();
    for (const wchar_t* entry = inherited; *entry != L'\0'; entry += wcslen(entry) + 1) {
        const std::wstring text = entry;
        // "=C:=C:\..." entries keep the drives' current folders.
        variables[upper(text.substr(0, text.find(L'=', 1)))] = text;
    }
    ::FreeEnvironmentStringsW(inherited);
    variables.erase(L"TESSEL_CONNECT");
    const auto set = [&](const std::string& name, const std::string& value) {
        variables[upper(wideFromUtf8(name))] = wideFromUtf8(name + "=" + value);
    };
    for (const auto& [name, text] : userFoldersIn(folder)) set(name, text);
    for (const auto& [name, text] : added) set(name, text);
    std::wstring block;
    for (const auto& [name, entry] : variables) block += entry + L'\0';
    return block + L'\0';
}

// A pipe whose one end the program inherits.
void makePipe(HANDLE& ours, HANDLE& theirs, bool theyWrite) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!::CreatePipe(&read, &write, &inherit, 0)) throw std::runtime_error("CreatePipe failed");
    ours = theyWrite ? read : write;
    theirs = theyWrite ? write : read;
    ::SetHandleInformation(ours, HANDLE_FLAG_INHERIT, 0);
}

void readAll(HANDLE from, std::string& into) {
    char buffer[4096];
    DWORD n = 0;
    while (::ReadFile(from, buffer, sizeof buffer, &n, nullptr) && n > 0) into.append(buffer, n);
    ::CloseHandle(from);
}

}  // namespace

const char* const kNotUnicodeParameters = "R\t\xED\xA0\x80(\t";

// COM42 is absent from the prefix; the fixture maps the other port onto the
// null device.
std::vector<SerialOpenFailure> serialOpenFailures() {
    const std::string notSerial = TESSEL_NOT_SERIAL_PORT;
    return {{"serial:COM42", "\\\\.\\COM42: no such device"},
            {"serial:" + notSerial, "\\\\.\\" + notSerial + " is not a serial port"}};
}

RunningTessel startTessel(const std::vector<std::string>& arguments,
                          const std::filesystem::path& workingFolder,
                          const std::map<std::string, std::string>& environment,
                          const std::optional<std::string>& input) {
    HANDLE out = nullptr, err = nullptr, in = nullptr;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // A console of its own, hidden, for interruptTessel to reach.
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    makePipe(out, startup.hStdOutput, true);
    makePipe(err, startup.hStdError, true);
    if (input) {
        makePipe(in, startup.hStdInput, false);
    } else {
        startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    }
    std::wstring line = commandLine(arguments);
    std::wstring block = environmentBlock(workingFolder, environment);
    PROCESS_INFORMATION process{};
    const BOOL started =
        ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                         CREATE_UNICODE_ENVIRONMENT | CREATE_NEW_CONSOLE, block.data(),
                         workingFolder.wstring().c_str(), &startup, &process);
    ::CloseHandle(startup.hStdOutput);
    ::CloseHandle(startup.hStdError);
    if (input) ::CloseHandle(startup.hStdInput);
    if (!started) throw std::runtime_error("CreateProcessW failed");
    ::CloseHandle(process.hThread);
    if (input) {
        // Small inputs only: written whole before the outputs are read.
        DWORD written = 0;
        ::WriteFile(in, input->data(), static_cast<DWORD>(input->size()), &written, nullptr);
        ::CloseHandle(in);
    }
    return {value(process.hProcess), value(out), value(err)};
}

std::string readFirstLine(const RunningTessel& running, std::chrono::milliseconds limit) {
    // Anonymous pipes have no waits with a limit: look, then read what is there.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string out;
    while (out.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        DWORD available = 0;
        if (!::PeekNamedPipe(handle(running.out), nullptr, 0, nullptr, &available, nullptr)) break;
        if (available == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        std::string buffer(available, '\0');
        DWORD n = 0;
        if (!::ReadFile(handle(running.out), buffer.data(), available, &n, nullptr)) break;
        out.append(buffer, 0, n);
    }
    return out;
}

bool stillRunning(const RunningTessel& running) {
    return ::WaitForSingleObject(handle(running.process), 0) == WAIT_TIMEOUT;
}

void interruptTessel(const RunningTessel& running) {
    // Ctrl+C goes to every program of a console: we join the program's own
    // and ignore it ourselves, for the rest of the run, as it arrives later.
    ::FreeConsole();
    if (!::AttachConsole(::GetProcessId(handle(running.process))))
        throw std::runtime_error("AttachConsole failed");
    ::SetConsoleCtrlHandler(nullptr, TRUE);
    const BOOL sent = ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    ::FreeConsole();
    ::AttachConsole(ATTACH_PARENT_PROCESS);
    if (!sent) throw std::runtime_error("GenerateConsoleCtrlEvent failed");
}

RunResult finishTessel(const RunningTessel& running) {
    RunResult result;
    std::thread errors([&] { readAll(handle(running.err), result.err); });
    readAll(handle(running.out), result.out);
    errors.join();
    ::WaitForSingleObject(handle(running.process), INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(handle(running.process), &status);
    ::CloseHandle(handle(running.process));
    result.exitStatus = static_cast<int>(status);
    return result;
}

}  // namespace tessel::cli::test
