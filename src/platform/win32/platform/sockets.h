#pragma once

// The socket and name-lookup declarations of this system (Winsock 2).

#include <winsock2.h>
#include <ws2tcpip.h>
