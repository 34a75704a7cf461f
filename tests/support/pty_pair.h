#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "support/stream_io.h"
#include "util/bytes.h"

namespace tessel::test {

// A pseudo-terminal pair standing in for a serial line: the connector opens
// slavePath(), the test plays the register on the master side. The test's own
// slave descriptor stays open so the line never hangs up under the connector.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& slavePath() const { return fSlavePath; }
    int master() const { return fMaster; }
    // The test's descriptor of the port side, for reading the line settings.
    int slave() const { return fSlave; }

    void send(const Bytes& bytes) const;
    // The register's end goes away: the port side hangs up.
    void closeMaster();
    // Collects up to count bytes, waiting at most timeout for each burst.
    Bytes receive(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    int fMaster = -1;
    int fSlave = -1;
    std::string fSlavePath;
};

// Whether pseudo-terminals can play a serial line here (not on Windows).
#ifdef _WIN32
inline constexpr bool kHavePseudoTerminals = false;
#else
inline constexpr bool kHavePseudoTerminals = true;
#endif

}  // namespace tessel::test
