#pragma once

// Finding the addresses of a register's host within the connect limit. The
// system's lookup has no time limit of its own, so a name is looked up on a
// helper thread that is left to finish alone when the limit passes; a
// numeric address needs no lookup at all.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "link/wait_hook.h"
#include "platform/sockets.h"

namespace tessel {

struct TResolvedAddress {
    int family = 0;
    int socketType = 0;
    int protocol = 0;
    sockaddr_storage address{};
    socklen_t length = 0;
};
using TResolvedAddresses = std::vector<TResolvedAddress>;

// A blocking lookup in getaddrinfo's terms: 0, or an EAI_ code.
using TNameLookup = std::function<int(const std::string& host, const std::string& service,
                                      TResolvedAddresses& found)>;

// getaddrinfo for TCP streams of any address family.
int systemNameLookup(const std::string& host, const std::string& service,
                     TResolvedAddresses& found);

// The addresses of host, found before deadline. true on success; otherwise
// reason says why ("no answer from the name lookup" when it ran out of time).
bool resolveBefore(const std::string& host, const std::string& service,
                   std::chrono::steady_clock::time_point deadline, const TWaitHook& hook,
                   const TNameLookup& lookup, TResolvedAddresses& found, std::string& reason);

}  // namespace tessel
