#pragma once

// Waiting for the register without freezing its caller: a transport that has
// a wait hook cuts every wait into short slices and calls the hook between
// them (a window pumps its paint events there). Without a hook a wait simply
// blocks. The hook must not start another command on the same transport.
// The hook answers whether to go on waiting: false gives the wait up at once
// (a Cancel button), and the operation fails as cancelled (ECANCELED).

#include <chrono>
#include <functional>

namespace tessel {

using TWaitHook = std::function<bool()>;

// The longest stretch a wait blocks before the hook is called again.
inline constexpr std::chrono::milliseconds kWaitSlice{20};

// Waits through waitOnce(stepMs), a wait of at most stepMs (0: just look)
// that answers 0 when nothing came: in one call without a hook, else in
// slices with the hook called between them. waitMs -1 waits without limit.
// The answer is the last waitOnce's.
int waitInSlices(int waitMs, const TWaitHook& hook, const std::function<int(int)>& waitOnce);

// poll() for events on one descriptor, retried after interruptions; waitMs
// -1 waits without limit. The answer is poll's; a wait the hook gave up
// answers -1 with errno ECANCELED.
int pollWaiting(int fd, short events, int waitMs, const TWaitHook& hook);

// False when the hook gave the sleep up before its end.
bool sleepWaiting(std::chrono::milliseconds duration, const TWaitHook& hook);

}  // namespace tessel
