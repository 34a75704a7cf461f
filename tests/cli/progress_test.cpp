/*
 * TCliObserver takes over SIGINT for as long as it lives. A Ctrl-C in that time sets its stop flag
 * instead of running the earlier handler, and destroying the observer puts that handler back. When
 * its display flag is set, it writes carriage-return progress lines of the form "label done/total"
 * to the given stream. These lines are thinned out over time, and the final count always ends with
 * a newline.
 */
#include "cli/progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sstream>

namespace tessel::cli {
namespace {

// volatile sig_atomic_t is the object type a signal handler may portably write.
volatile std::sig_atomic_t gOwnHandlerRan = 0;
extern "C" void ownHandler(int) {
    gOwnHandlerRan = 1;
}

TEST(CliObserver, CtrlCIsAStopWhileTheObserverLivesAndNotAfter) {
    // A handler of the test's own is installed first so that its restoration can be observed.
    std::signal(SIGINT, ownHandler);
    std::ostringstream err;
    {
        TCliObserver observer(err, "reading", false);
        observer.progressStart(3, 0);
        observer.progressStep();
        EXPECT_FALSE(observer.stopRequested());
        std::raise(SIGINT);
        EXPECT_TRUE(observer.stopRequested());
        EXPECT_FALSE(gOwnHandlerRan) << "the transfer takes the signal";
    }
    // With no observer alive, the signal must reach ownHandler again.
    std::raise(SIGINT);
    EXPECT_TRUE(gOwnHandlerRan) << "the earlier handler is back";
    EXPECT_EQ(err.str(), "") << "no progress shown";
    {
        TCliObserver next(err, "reading", false);
        EXPECT_FALSE(next.stopRequested()) << "a new transfer starts unstopped";
    }
    // Put the default action back so that later tests in the process are not affected.
    std::signal(SIGINT, SIG_DFL);
}

TEST(CliObserver, ProgressLinesAreThrottledButTheLastIsShown) {
    std::ostringstream err;
    {
        TCliObserver observer(err, "reading", true);
        observer.progressStart(1000, 0);
        for (int i = 0; i < 1000; ++i) observer.progressStep();
    }
    const std::string shown = err.str();
    EXPECT_TRUE(shown.starts_with("\rreading 0/1000")) << shown;
    EXPECT_TRUE(shown.ends_with("\rreading 1000/1000\n")) << shown;
    // A thousand steps within far less than a second: a handful of lines.
    EXPECT_LT(std::count(shown.begin(), shown.end(), '\r'), 100);
}

}  // namespace
}  // namespace tessel::cli
