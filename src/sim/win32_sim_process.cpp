#include <windows.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "sim/sim_program.h"

namespace tessel::sim {

// A stop request is an event named after the process: Ctrl+C sets it, and so
// does tessel-sim --stop from another process. --detach starts the program
// once more as a child that reports through a pipe whether it listens.

namespace {

constexpr DWORD kStopWaitMs = 10000;
constexpr const char* kChildMark = "TESSEL_SIM_DETACHED_CHILD";

HANDLE gStopEvent = nullptr;

std::wstring stopEventName(DWORD pid) {
    return L"Local\\tessel-sim-stop-" + std::to_wstring(pid);
}

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
        return FALSE;
    }
    ::SetEvent(gStopEvent);
    return TRUE;
}

// The child: starts, reports on its standard output (the parent's pipe),
// lets go of it, then serves.
int runAsChild(const ProgramOptions& options) {
    RunningSimulator running(options.sim);
    std::string report;
    try {
        std::ostringstream lines;
        startRunning(running, options, lines);
        report = "ok " + lines.str();
    } catch (const std::exception& e) {
        report = e.what();
    }
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    ::WriteFile(out, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
    ::CloseHandle(out);
    if (report.rfind("ok ", 0) != 0) return 1;
    return serveUntilStopped(running.sim);
}

}  // namespace

void takeStopRequests() {
    gStopEvent =
        ::CreateEventW(nullptr, TRUE, FALSE, stopEventName(::GetCurrentProcessId()).c_str());
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

int serveUntilStopped(Simulator& sim) {
    ::WaitForSingleObject(gStopEvent, INFINITE);
    sim.stop();
    return 0;
}

int stopRunning(const std::string& pidFile) {
    try {
        const auto holder = pidFileHolder(pidFile);
        if (!holder) {
            std::cerr << "tessel-sim: no simulator holds " << pidFile << ": nothing to stop\n";
            return 0;
        }
        const DWORD pid = static_cast<DWORD>(*holder);
        const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
        if (process == nullptr) return 0;  // ended meanwhile
        const HANDLE stop = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, stopEventName(pid).c_str());
        if (stop == nullptr) {
            ::CloseHandle(process);
            std::cerr << "tessel-sim: process " << pid << " is not a simulator\n";
            return 1;
        }
        ::SetEvent(stop);
        ::CloseHandle(stop);
        const DWORD ended = ::WaitForSingleObject(process, kStopWaitMs);
        ::CloseHandle(process);
        if (ended != WAIT_OBJECT_0) {
            std::cerr << "tessel-sim: process " << pid << " did not end\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tessel-sim: " << e.what() << ": nothing to stop\n";
        return 0;
    }
}

int runDetached(const ProgramOptions& options) {
    if (std::getenv(kChildMark) != nullptr) return runAsChild(options);

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return 1;
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    const HANDLE null =
        ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = null;
    startup.hStdOutput = writeEnd;
    startup.hStdError = null;
    // The child gets the two handles above and nothing else of ours: our
    // standard handles would keep our caller's pipes open as long as it runs.
    for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        ::SetHandleInformation(::GetStdHandle(which), HANDLE_FLAG_INHERIT, 0);
    }
    PROCESS_INFORMATION child{};
    ::SetEnvironmentVariableA(kChildMark, "1");
    std::wstring commandLine = ::GetCommandLineW();
    const bool started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                          DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr,
                                          nullptr, &startup, &child);
    ::SetEnvironmentVariableA(kChildMark, nullptr);
    ::CloseHandle(writeEnd);
    ::CloseHandle(null);
    if (!started) {
        ::CloseHandle(readEnd);
        std::cerr << "tessel-sim: the simulator did not start\n";
        return 1;
    }
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    // The parent returns once the child listens, with its first line.
    std::string report;
    char chunk[256];
    DWORD got = 0;
    while (::ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        report.append(chunk, got);
    }
    ::CloseHandle(readEnd);
    if (report.rfind("ok ", 0) != 0) {
        std::cerr << "tessel-sim: " << (report.empty() ? "the simulator did not start" : report)
                  << '\n';
        return 1;
    }
    std::cout << report.substr(3);
    return 0;
}

int processId() {
    return static_cast<int>(::GetCurrentProcessId());
}

}  // namespace tessel::sim
