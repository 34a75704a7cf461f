/*
 * Turns a host and service into a list of TCP stream addresses of any family, copied into owned
 * records so nothing of getaddrinfo's list outlives the call. resolveBefore first tries the text
 * as a numeric address. Otherwise it runs the given lookup on a detached thread. The caller waits
 * on a condition variable in slices through the wait hook until the deadline. Both sides hold the
 * shared PendingLookup, so a caller that gives up early leaves the thread writing into memory that
 * is still alive.
 */
#include "link/name_lookup.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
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
    // On failure found is left as it was, because the return comes before clear.
    if (const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list); rc != 0) {
        return rc;
    }
    found.clear();
    for (const addrinfo* a = list; a != nullptr; a = a->ai_next) {
        TResolvedAddress r;
        r.family = a->ai_family;
        r.socketType = a->ai_socktype;
        r.protocol = a->ai_protocol;
        // The copy is capped at the size of sockaddr_storage, so a longer ai_addrlen cannot
        // overrun the record.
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
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    int result = 0;
    TResolvedAddresses found;
};

// A passed deadline gives 0. A span beyond the int range gives INT_MAX.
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
    // AI_NUMERICHOST makes getaddrinfo parse only, so a literal address returns at once without
    // starting a thread.
    if (lookup(host, service, AI_NUMERICHOST, found) == 0) return true;

    auto pending = std::make_shared<PendingLookup>();
    // Host, service and lookupName are captured by value because this function may return before
    // the thread ends.
    std::thread([pending, host, service, lookupName] {
        TResolvedAddresses addresses;
        const int result = lookupName(host, service, addresses);
        {
            std::lock_guard lock(pending->mutex);
            pending->result = result;
            pending->found = std::move(addresses);
            pending->done = true;
        }
        pending->finished.notify_all();
    }).detach();

    // Each step waits at most stepMs and reports 1 once the thread has set done.
    const int waited = waitInSlices(remainingMs(deadline), hook, [&](int stepMs) {
        std::unique_lock lock(pending->mutex);
        return pending->finished.wait_for(lock, std::chrono::milliseconds(stepMs),
                                          [&] { return pending->done; })
                   ? 1
                   : 0;
    });
    // A negative result with errno ECANCELED is reported as cancelled; any other unfinished end is
    // reported as time running out.
    const bool givenUp = waited < 0 && errno == ECANCELED;
    // The lock makes done, result and found read as the thread left them.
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
