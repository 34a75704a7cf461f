#pragma once

// The transports of this system behind the connectors.

#include <cstdint>
#include <string>

#include "link/win32_serial_port.h"
#include "link/win32_tcp_client.h"

namespace tessel {

using TSerialPort = TWin32SerialPort;
using TTcpClient = TWin32TcpClient;

// The device of port n of COM n; the "\\.\" form opens COM10 and above too.
inline std::string comPortDevice(std::int32_t port) {
    return "\\\\.\\COM" + std::to_string(port);
}

}  // namespace tessel
