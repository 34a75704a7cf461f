#pragma once

// The lines a search probes: a serial port at one speed after another, and
// a TCP connection. Both answer errno values (0 for success).

#include <chrono>
#include <cstdint>
#include <string>

#include "link/line_probe.h"
#include "platform/transports.h"

namespace tessel {

class TSerialProbeLine : public TProbeLine {
public:
    // Opens the port as the serial connector does, locked against every
    // other opener; on failure reason names the path and the cause.
    int open(const std::string& path, std::string& reason);
    // Raw 8-bit, no parity, one stop bit at this speed, modem lines low.
    int setSpeed(std::uint32_t bitsPerSecond, std::string& reason);

    bool send(ByteView bytes) override;
    Receive receiveByte(std::uint8_t& byte, std::chrono::milliseconds wait) override;

private:
    TSerialPort fPort;
};

class TTcpProbeLine : public TProbeLine {
public:
    int connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds limit,
                std::string& reason);

    bool send(ByteView bytes) override;
    Receive receiveByte(std::uint8_t& byte, std::chrono::milliseconds wait) override;

private:
    TTcpClient fClient;
};

}  // namespace tessel
