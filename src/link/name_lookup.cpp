#include "link/name_lookup.h"

#include <errno.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "link/errno_text.h"

namespace tessel {
namespace {

using Clock = std::chrono::steady_clock;

int lookup(const std::string& host, const std::string& service, int flags,
           TResolvedAddresses& found) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    addrinfo* list = nullptr;
    if (const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list); rc != 0) {
        return rc;
    }
    found.clear();
    for (const addrinfo* a = list; a != nullptr; a = a->ai_next) {
        TResolvedAddress r;
        r.family = a->ai_family;
        r.socketType = a->ai_socktype;
        r.protocol = a->ai_protocol;
        r.length = std::min<socklen_t>(a->ai_addrlen, sizeof r.address);
        std::memcpy(&r.address, a->ai_addr, r.length);
        found.push_back(r);
    }
    ::freeaddrinfo(list);
    return 0;
}

// What the helper thread and the waiting caller share; whoever lets go last
// frees it, so a caller that gave up leaves nothing behind.
struct PendingLookup {
    PendingLookup() : signal(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~PendingLookup() {
        if (signal >= 0) ::close(signal);
    }
    PendingLookup(const PendingLookup&) = delete;
    PendingLookup& operator=(const PendingLookup&) = delete;

    const int signal;
    std::mutex mutex;
    bool done = false;
    int result = 0;
    TResolvedAddresses found;
};

int remainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
}

}  // namespace

int systemNameLookup(const std::string& host, const std::string& service,
                     TResolvedAddresses& found) {
    return lookup(host, service, 0, found);
}

bool resolveBefore(const std::string& host, const std::string& service, Clock::time_point deadline,
                   const TWaitHook& hook, const TNameLookup& lookupName, TResolvedAddresses& found,
                   std::string& reason) {
    if (lookup(host, service, AI_NUMERICHOST, found) == 0) return true;

    auto pending = std::make_shared<PendingLookup>();
    if (pending->signal < 0) {
        reason = host + ": the name lookup cannot start";
        return false;
    }
    std::thread([pending, host, service, lookupName] {
        TResolvedAddresses addresses;
        const int result = lookupName(host, service, addresses);
        {
            std::lock_guard lock(pending->mutex);
            pending->result = result;
            pending->found = std::move(addresses);
            pending->done = true;
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(pending->signal, &one, sizeof one);
    }).detach();

    const bool givenUp =
        pollWaiting(pending->signal, POLLIN, remainingMs(deadline), hook) < 0 && errno == ECANCELED;
    std::lock_guard lock(pending->mutex);
    if (!pending->done) {
        reason = host + (givenUp ? ": " + errnoText(ECANCELED)
                                 : std::string(": no answer from the name lookup in time"));
        return false;
    }
    if (pending->result != 0) {
        reason = host + ": unknown host (" + ::gai_strerror(pending->result) + ")";
        return false;
    }
    found = std::move(pending->found);
    return true;
}

}  // namespace tessel
