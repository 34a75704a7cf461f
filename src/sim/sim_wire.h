#pragma once

// The wire engine: the register's side of the packet protocol on one link.
// It parses requests, NAKs broken ones, runs commands on the register,
// sends SYN while a command works or its change is being stored, answers,
// and answers a host's retry (the same request again) from its cache without
// running the command twice.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "link/request_parser.h"
#include "sim/sim_faults.h"
#include "sim/sim_register.h"
#include "sim/sim_stream.h"

namespace tessel::sim {

struct WireOptions {
    // 0: full speed both ways; else 10 bits per byte at this rate, for the
    // answers sent and for the requests taken alike.
    int baud = 0;
    int busyMs = 0;  // every command works this long
    // Waits at most the given time for the register's changes to be stored;
    // true once they are. None: nothing is stored.
    std::function<bool(std::chrono::milliseconds)> awaitStored;
    // False while the host's line is at another speed than the register's:
    // each side then reads the other's bytes as garbage. None: always true.
    std::function<bool()> lineInTune;
};

class WireEngine {
public:
    WireEngine(SimRegister& reg, FaultPlan& faults, WireOptions options);

    // Serves one host until it goes away, stays silent for the stream's
    // idle time, a disconnect fault hits or a stop comes.
    void serve(FdStream& stream);

    // SYN while working: one every 60 ms.
    static constexpr int kSynIntervalMs = 60;
    // A frame whose next byte does not come within this time is broken.
    static constexpr int kFrameGapMs = 1000;

private:
    enum class Outcome { keep, disconnect, stopped };

    Outcome handle(FdStream& stream, const frame::Request& request);
    bool work(FdStream& stream, int ms);
    bool awaitStored(FdStream& stream);
    bool send(FdStream& stream, ByteView bytes);
    // The time the bytes of one read take on the line towards the register:
    // when each of them has arrived.
    void noteArrival(std::size_t count);
    std::chrono::steady_clock::time_point arrivalOf(std::size_t index) const;
    // Waits until byte `index` of the last read has crossed the line; false
    // when a stop came.
    bool awaitArrival(FdStream& stream, std::size_t index);
    std::chrono::microseconds byteTime(std::size_t count) const;

    SimRegister& register_;
    FaultPlan& faults_;
    WireOptions options_;
    frame::RequestParser parser_;
    // The last request and its answer, for a host that repeats it.
    Bytes lastRequest_;
    Bytes lastAnswer_;
    // With serial timing: when the bytes sent so far have left the line, and
    // how late the last slice was handed over (or the last request taken).
    std::chrono::steady_clock::time_point lineFreeAt_{};
    std::chrono::steady_clock::duration handedOverLate_{};
    // The line from the host: when the bytes of the last read began to
    // arrive, and when all of them are in.
    std::chrono::steady_clock::time_point readArrivesFrom_{};
    std::chrono::steady_clock::time_point inLineFreeAt_{};
};

}  // namespace tessel::sim
