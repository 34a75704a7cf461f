#pragma once

// Windows error numbers (GetLastError, WSAGetLastError) as the errno values
// the transports answer with, so the connectors word them alike everywhere.

#include <windows.h>

namespace tessel {

int errnoFromWin32(DWORD error);

}  // namespace tessel
