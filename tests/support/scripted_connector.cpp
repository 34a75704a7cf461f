/*
 * Plays a register line in memory: each write records the request and schedules the next reply's
 * bytes on a virtual clock, and each read hands out one due byte, advancing the clock by what it
 * waited.
 */
#include "scripted_connector.h"

#include <algorithm>

#include "errors/error_exception.h"
#include "util/fd_misc.h"

namespace tessel {

namespace {
constexpr std::int32_t kIOError = -10;
}

ScriptedConnector& ScriptedConnector::reply(Reply chunks) {
    fReplies.push_back(std::move(chunks));
    return *this;
}

std::int32_t ScriptedConnector::openConnection() {
    ++fOpenCount;
    if (fOpenResult != 0) return fOpenResult;
    fActive = true;
    if (fOnOpen) fOnOpen();
    return 0;
}

std::int32_t ScriptedConnector::closeConnection() {
    ++fCloseCount;
    if (fOnClose) fOnClose();
    if (!fActive) return -1;
    if (fCloseResult != 0) return fCloseResult;
    fActive = false;
    // Unread reply bytes go with the line, so they never reach the next connection.
    fPending.clear();
    return 0;
}

std::int32_t ScriptedConnector::clearIOBuffers() {
    ++fClearCount;
    fPending.clear();
    if (fClearResults.empty()) return 0;
    const std::int32_t code = fClearResults.front();
    fClearResults.pop_front();
    return code;
}

std::uint32_t ScriptedConnector::writeBuffer(const std::uint8_t* buffer, std::uint32_t buffLength) {
    if (fThrowOnWrite) throw ETesselError(kIOError, "Input/Output error");
    const Bytes request(buffer, buffer + buffLength);
    fWrites.push_back(request);
    if (fSniffer && fSniffer->Active()) {
        for (std::uint8_t b : request)
            TFDMisc::putByteToHEX(b, fSniffer->values.cHEX.toDeviceValue);
    }

    Reply next;
    if (!fReplies.empty()) {
        next = std::move(fReplies.front());
        fReplies.pop_front();
    } else if (fResponder) {
        // An empty reply queued by silence() is taken as it is, so the responder answers only when
        // the queue is empty.
        next = Reply{{fResponder(request), 0}};
    }
    // Delays add up from the write: at clock 100, chunks delayed 5 and 10 arrive at 105 and 115.
    std::uint64_t at = fNow;
    for (const Chunk& chunk : next) {
        at += chunk.delayMs;
        for (std::uint8_t b : chunk.bytes) fPending.push_back({at, b});
    }
    return fShortWrite && buffLength > 0 ? buffLength - 1 : buffLength;
}

bool ScriptedConnector::readByte(std::uint8_t& b, std::uint32_t& bytesCount) {
    bytesCount = 0;
    // A read waits its time-out, or less when the exchange bounds it.
    const std::uint32_t wait = std::min(fReadTimeout, readWaitLimit());
    if (fThrowOnRead) {
        fNow += wait;
        throw ETesselError(kIOError, "Input/Output error");
    }
    // Only the front byte counts: at clock 0 with a 100 ms wait, a byte due at 150 times out and
    // moves the clock to 100, and the next read returns it at 150.
    if (fPending.empty() || fPending.front().at > fNow + wait) {
        fNow += wait;
        return false;
    }
    if (fPending.front().at > fNow) fNow = fPending.front().at;
    b = fPending.front().value;
    fPending.pop_front();
    bytesCount = 1;
    if (fSniffer && fSniffer->Active()) {
        TFDMisc::putByteToHEX(b, fSniffer->values.cHEX.fromDeviceValue);
    }
    return true;
}

}  // namespace tessel
