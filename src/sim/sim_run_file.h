#pragma once

// Files a running simulator leaves for scripts: its process id and its TCP
// port. The pid file is locked for as long as the simulator runs, so that
// --stop signals only the process that holds it, never whatever process
// got a stale number. Both are removed at exit while they are still the
// files this simulator wrote.

#include <sys/types.h>

#include <optional>
#include <string>

namespace tessel::sim {

class RunFile {
public:
    // Writes text to path. With lock, the file stays locked while this
    // object lives, and a file another process holds is refused. Throws
    // std::runtime_error.
    RunFile(const std::string& path, const std::string& text, bool lock);
    ~RunFile();
    RunFile(const RunFile&) = delete;
    RunFile& operator=(const RunFile&) = delete;

private:
    std::string path_;
    int fd_ = -1;
};

// The process that holds the lock of a pid file; nullopt when none does
// (the simulator ended, or the file is not a simulator's). Throws
// std::runtime_error when the file cannot be read.
std::optional<pid_t> pidFileHolder(const std::string& path);

}  // namespace tessel::sim
