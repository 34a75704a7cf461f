#pragma once

// The socket and name-lookup declarations of this system.

#include <netdb.h>
#include <sys/socket.h>
