#pragma once

// The transports of this system behind the connectors.

#include <cstdint>
#include <string>

#include "link/posix_serial_port.h"
#include "link/posix_tcp_client.h"

namespace tessel {

using TSerialPort = TPosixSerialPort;
using TTcpClient = TPosixTcpClient;

// The device of port n of COM n: the usual mapping onto the first UARTs.
inline std::string comPortDevice(std::int32_t port) {
    return "/dev/ttyS" + std::to_string(port - 1);
}

}  // namespace tessel
