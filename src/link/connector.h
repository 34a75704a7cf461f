#pragma once

#include <cstdint>
#include <limits>

namespace tessel {

class TErrContainer;
class TFDMisc;
class TSniffer;

// The byte transport the packet exchange runs over: the serial and TCP/IP
// connectors, and scripted streams in tests. Every operation reports its
// outcome through the error container; in RaiseMode a failing operation
// raises ETesselError, which the exchange treats as "no byte yet" unless the
// code is err::kConnectionLost: a read found the link gone (the peer closed
// it, the line hung up, a hard input/output error), and waiting longer
// cannot bring the answer.
class TConnector {
public:
    static constexpr std::uint32_t kNoReadWaitLimit = std::numeric_limits<std::uint32_t>::max();

    virtual ~TConnector() = default;

    virtual bool Active() const = 0;
    // 0 or an error code.
    virtual std::int32_t openConnection() = 0;
    // 0 closed, -1 not open or failed.
    virtual std::int32_t closeConnection() = 0;
    // 0 or an error code.
    virtual std::int32_t clearIOBuffers() = 0;
    // Number of bytes written.
    virtual std::uint32_t writeBuffer(const std::uint8_t* buffer, std::uint32_t buffLength) = 0;
    // True when one byte was read; waits at most the transport's read time-out.
    virtual bool readByte(std::uint8_t& b, std::uint32_t& bytesCount) = 0;
    // Reads what has come, at least one byte and at most capacity, waiting
    // like readByte for the first; the same codes as readByte. The exchange
    // reads answers this way, never asking for more than the answer still
    // needs. A transport without a buffer of its own serves one byte.
    virtual bool readAvailable(std::uint8_t* buffer, std::uint32_t capacity,
                               std::uint32_t& bytesCount) {
        bytesCount = 0;
        return capacity > 0 && readByte(*buffer, bytesCount);
    }

    // A bound on the wait of every read from now on, in milliseconds, below
    // the transport's own read time-out: the exchange sets what is left of
    // its command's deadline, so that no read outlasts it.
    std::uint32_t readWaitLimit() const { return fReadWaitLimit; }
    void setReadWaitLimit(std::uint32_t ms) { fReadWaitLimit = ms; }

    // Per-byte deadline the exchange applies on top of the transport's own
    // read time-out.
    bool exitByTime() const { return fExitByTimeIsOn; }
    void setExitByTime(bool on) { fExitByTimeIsOn = on; }
    std::uint32_t exitByTimeValue() const { return fExitByTimeValue; }
    void setExitByTimeValue(std::uint32_t ms) { fExitByTimeValue = ms; }

    // The traffic recorder; may be null, and steps for it are skipped while it
    // is null or inactive. Not owned here: each connector owns its own.
    virtual TSniffer* Sniffer() const = 0;

    // Siblings the connector reports through (not owned; may be cleared).
    TErrContainer* errContainer() const { return fErrContainer; }
    void setErrContainer(TErrContainer* c) { fErrContainer = c; }
    TFDMisc* Misc() const { return fMisc; }
    void setMisc(TFDMisc* m) { fMisc = m; }

protected:
    bool fExitByTimeIsOn = true;
    std::uint32_t fExitByTimeValue = 1000;
    std::uint32_t fReadWaitLimit = kNoReadWaitLimit;
    TErrContainer* fErrContainer = nullptr;
    TFDMisc* fMisc = nullptr;
};

}  // namespace tessel
