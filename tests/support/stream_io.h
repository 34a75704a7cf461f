#pragma once

// The descriptor calls the scripted registers make: on loopback sockets on
// every platform, and on pseudo-terminal masters on POSIX.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "util/bytes.h"

namespace tessel::test {

// readSome's answer on a pseudo-terminal master while nobody holds the port
// side; it has waited a moment, and the line may be opened again.
inline constexpr long kNobodyOnLine = -2;

// Waits until fd has input or the other side has gone (at most timeout);
// true when a read would not block.
bool waitReadable(int fd, std::chrono::milliseconds timeout);

// Reads what has come, up to size bytes: the count, 0 when the other side
// has closed, kNobodyOnLine, or -1 on failure.
long readSome(int fd, std::uint8_t* buffer, std::size_t size);

// Writes every byte; false when the other side has gone (which never raises
// a signal).
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count);

void closeStream(int fd);

// Makes the socket's close a reset: the other side's next sends fail.
void resetOnClose(int fd);

// A connection to the port on 127.0.0.1; -1 when it is refused.
int connectLoopback(std::uint16_t port);

// Writes every byte; throws when that fails.
void sendAll(int fd, const Bytes& bytes);

// Collects up to count bytes, waiting at most timeout for each burst.
Bytes receiveSome(int fd, std::size_t count, std::chrono::milliseconds timeout);

}  // namespace tessel::test
