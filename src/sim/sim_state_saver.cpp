/*
 * Keeps the state file in step with the register from a background thread: changed() counts a
 * version and marks it due at once unless a quiet period is running, run() wakes on each new
 * version and waits out the quiet period for changes not due, and write() copies the state and
 * saves it. The counters and quiet time are shared under mutex_, and awaitWritten() waits on
 * writtenWake_ until the written version reaches the due one.
 */
#include "sim/sim_state_saver.h"

#include "sim/sim_state_file.h"

namespace tessel::sim {

StateSaver::StateSaver(std::string path, const SimRegister& reg,
                       std::function<void(const std::string&)> onError)
    : path_(std::move(path)),
      register_(reg),
      onError_(std::move(onError)),
      thread_([this] { run(); }) {}

StateSaver::~StateSaver() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void StateSaver::changed() {
    {
        std::lock_guard lock(mutex_);
        ++version_;
        // Inside a quiet period due_ stays behind, so awaitWritten returns without waiting for
        // this change.
        if (std::chrono::steady_clock::now() >= quietUntil_) due_ = version_;
    }
    wake_.notify_one();
}

bool StateSaver::awaitWritten(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return writtenWake_.wait_for(lock, limit, [this] { return written_ >= due_; });
}

void StateSaver::write() {
    RegisterState copy;
    std::uint64_t version = 0;
    register_.inspect([&](const RegisterState& s) {
        copy = s;
        std::lock_guard lock(mutex_);
        // Read during the register's inspection, so the version matches the copied state exactly.
        version = version_;
    });
    const auto start = std::chrono::steady_clock::now();
    try {
        // The file as the session found it survives the session's first write.
        if (!backedUp_) backUpStateFile(path_);
        backedUp_ = true;
        saveStateFile(path_, copy);
    } catch (const StateFileError& e) {
        if (onError_) onError_(e.what());
    }
    const auto end = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(mutex_);
        written_ = version;
        // A write that took 50 ms gives 450 ms of quiet, keeping saving to a tenth of the time.
        quietUntil_ = end + (end - start) * kQuietFactor;
    }
    writtenWake_.notify_all();
}

void StateSaver::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return version_ > written_ || stopping_; });
        // Reached only when stopping with nothing pending.
        if (version_ == written_) return;
        // A burst of changes to a slow state waits for a pause.
        while (!stopping_ && due_ <= written_ && std::chrono::steady_clock::now() < quietUntil_) {
            wake_.wait_until(lock, quietUntil_);
        }
        lock.unlock();
        write();
        lock.lock();
    }
}

}  // namespace tessel::sim
