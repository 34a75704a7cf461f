/*
 * Checks pollWaiting and sleepWaiting on a connected AF_UNIX socket pair. The hook is called while
 * a wait lasts, input ends even an unlimited wait, and a false answer from the hook ends a wait as
 * cancelled.
 */
#include "link/wait_hook.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tessel {
namespace {

class WaitHookTest : public ::testing::Test {
protected:
    // fds[1] is written and fds[0] is polled. SetUp fails the test if the pair cannot be made.
    void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
    void TearDown() override {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    int fds[2] = {-1, -1};
};

TEST_F(WaitHookTest, HookRunsWhileNothingArrivesAndTheWaitStillEnds) {
    int calls = 0;
    // With nothing written, the 100 ms wait returns 0 as poll does on timeout. A hook that keeps
    // answering true lets the wait run its course.
    EXPECT_EQ(pollWaiting(fds[0], POLLIN, 100, [&] { return ++calls > 0; }), 0);
    EXPECT_GT(calls, 0);
}

TEST_F(WaitHookTest, InputThatArrivesBetweenSlicesEndsTheWait) {
    int calls = 0;
    // The "window" answers on its second turn; an unlimited wait then ends.
    const auto hook = [&] {
        if (++calls == 2) {
            EXPECT_EQ(::write(fds[1], "x", 1), 1);
        }
        return true;
    };
    // -1 means no time limit, so only the write made in the hook's second call can end this wait.
    // It returns 1, one ready descriptor.
    EXPECT_EQ(pollWaiting(fds[0], POLLIN, -1, hook), 1);
    EXPECT_EQ(calls, 2);
}

TEST_F(WaitHookTest, WithoutAHookOrWithNoWaitNothingIsCalled) {
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    EXPECT_EQ(pollWaiting(fds[0], POLLIN, 100, {}), 1);
    int calls = 0;
    // A zero timeout returns at once with the input already waiting and calls no hook. The call
    // before it shows that an empty hook is accepted.
    EXPECT_EQ(pollWaiting(fds[0], POLLIN, 0, [&] { return ++calls > 0; }), 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(WaitHookTest, AHookThatAnswersFalseGivesAnEndlessWaitUp) {
    int calls = 0;
    errno = 0;
    // A wait that is given up returns -1 and sets errno to ECANCELED, right after the third call.
    EXPECT_EQ(pollWaiting(fds[0], POLLIN, -1, [&] { return ++calls < 3; }), -1);
    EXPECT_EQ(errno, ECANCELED);
    EXPECT_EQ(calls, 3);
}

TEST(WaitHookSleep, HookRunsDuringTheSleepAndCanEndIt) {
    int calls = 0;
    EXPECT_TRUE(sleepWaiting(std::chrono::milliseconds(60), [&] { return ++calls > 0; }));
    EXPECT_GT(calls, 0);
    calls = 0;
    // sleepWaiting returns true when the full time passes and false when the hook ends it. A
    // one-hour sleep ending after two calls shows the hook's answer is acted on.
    EXPECT_FALSE(sleepWaiting(std::chrono::hours(1), [&] { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace tessel
