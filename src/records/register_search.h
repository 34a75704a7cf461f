#pragma once

// Looks for registers: every serial port named, at every speed of the
// connection page's list, in both frame variants, and every TCP address
// named; nothing else. A line is left at its first answer, and the register
// found there is identified. Where nothing answers, the search says why in
// words a technician can act on.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/line_probe.h"
#include "link/protocol_types.h"
#include "records/connection_text.h"
#include "records/long_operation.h"

namespace tessel {

// The speeds of the connection page, in its order.
inline constexpr std::uint32_t kLineSpeeds[] = {1200,  2400,  4800,  9600,  14400,
                                                19200, 38400, 56000, 57600, 115200};

struct TRegisterSearchPlan {
    std::vector<std::string> serialPorts;  // device paths, in the order tried
    std::vector<std::uint32_t> speeds;     // in the order tried
    std::vector<ConnectionSpec> tcp;
    TProbeWaits serialWaits;
    // A register on the network may take longer than one on a cable.
    TProbeWaits tcpWaits{std::chrono::milliseconds(1500), std::chrono::milliseconds(500),
                         std::chrono::milliseconds(3000)};

    // One probe per variant at each speed of each port, and per address.
    int probeCount() const;
};

struct TSearchPlanResult {
    std::optional<TRegisterSearchPlan> plan;
    std::string error;  // names the text that is refused when plan is empty
};

// The ports found and then the paths given, each once; every speed of the
// list, the last used (when it is one of them) and 115,200 first; the TCP
// targets as HOST:PORT (or [IPv6]:PORT).
TSearchPlanResult planRegisterSearch(const std::vector<std::string>& portsFound,
                                     const std::vector<std::string>& portsGiven,
                                     const std::vector<std::string>& tcpTargets,
                                     std::optional<int> lastSpeed);

struct TFoundRegister {
    ConnectionSpec connection;
    TPacketFormat protocol = TPacketFormat::protocol_Type2;
    std::string model;
    std::string serial;
    bool fiscalized = false;
};

// A line that was tried: found, or why not.
struct TTriedLine {
    std::string target;  // the device path, or HOST:PORT
    bool found = false;
    std::string reason;
};

struct TRegisterSearchOutcome {
    std::vector<TFoundRegister> registers;
    std::vector<TTriedLine> tried;
    bool stopped = false;  // by the observer, before every line was done
};

// One progress step per probe; the observer's stop is asked before each.
TRegisterSearchOutcome runRegisterSearch(const TRegisterSearchPlan& plan,
                                         TOperationObserver& observer);

// "1" or "2", as the settings file and the output name the variants.
std::string protocolNumber(TPacketFormat format);

class TFiscalDevice;
// Makes the device speak the found register's frame variant, which no
// connection text carries; the connection itself is the caller's to open.
void useFrameVariantOf(TFiscalDevice& device, const TFoundRegister& found);

}  // namespace tessel
