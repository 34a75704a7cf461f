#pragma once

// Writes the state file after every change of the register, on a thread of
// its own so that a slow disk never holds the register's lock. A small state
// is written at once, and the wire waits for it before it answers; when
// writing takes long (tens of thousands of articles), a burst of changes is
// written once it pauses, so that saving never takes more than a tenth of
// the time, and nobody waits for it. Whatever is pending is written when the
// saver ends. The first write keeps the file it replaces as path + ".bak".

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "sim/sim_register.h"

namespace tessel::sim {

class StateSaver {
public:
    StateSaver(std::string path, const SimRegister& reg,
               std::function<void(const std::string&)> onError);
    ~StateSaver();
    StateSaver(const StateSaver&) = delete;
    StateSaver& operator=(const StateSaver&) = delete;

    // Called under the register's lock after every change.
    void changed();
    // Waits at most limit for every change due to be written at once; true
    // when they are written (or their writing failed and was reported).
    bool awaitWritten(std::chrono::milliseconds limit);

private:
    void run();
    void write();

    // Quiet time after a write, as a multiple of the time the write took.
    static constexpr int kQuietFactor = 9;

    std::string path_;
    const SimRegister& register_;
    std::function<void(const std::string&)> onError_;
    bool backedUp_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable writtenWake_;
    // Changes counted, the newest written, the newest due to be written at once.
    std::uint64_t version_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t due_ = 0;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point quietUntil_{};
    std::thread thread_;
};

}  // namespace tessel::sim
