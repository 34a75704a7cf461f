// --pty-link: the link path may hold someone's file or another simulator's
// link; only what is ours is replaced or removed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "scratch_dir.h"
#include "sim/sim_simulator.h"
#include "sim_test_client.h"

namespace tessel::sim::test {
namespace {

namespace fs = std::filesystem;

// Points the simulator's pty link at "serial" in the scratch directory with TCP turned off, so the
// pseudo-terminal is the only way in.
class PtyLinkTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        link_ = file("serial");
    }

    SimulatorOptions options() const {
        SimulatorOptions o;
        o.tcpPort = std::nullopt;
        o.pty = true;
        o.ptyLink = link_;
        return o;
    }

    std::string link_;
};

// symlink_status looks at the path itself and not at a link's target, so the type recorded before
// start shows whether start touched the path.
TEST_F(PtyLinkTest, SomebodysFileOrLinkAtThePathIsLeftAlone) {
    std::ofstream(dir_ / "data.txt") << "keep me";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a folder", [&] { fs::create_directory(link_); }},
        {"a link to a file", [&] { fs::create_symlink(dir_ / "data.txt", link_); }},
        {"a regular file", [&] { std::ofstream(link_) << "keep me"; }},
    };
    for (const auto& [what, make] : cases) {
        // remove_all clears the previous case's item, including the folder.
        fs::remove_all(link_);
        make();
        const auto before = fs::symlink_status(link_).type();
        Simulator sim(options());
        EXPECT_THROW(sim.start(), std::runtime_error) << what;
        EXPECT_EQ(fs::symlink_status(link_).type(), before) << what;
    }
    EXPECT_EQ(read(file("data.txt")), "keep me");
    EXPECT_EQ(read(link_), "keep me") << "the last one, a regular file";
}

// An existing link to another pty path is replaced by one to this simulator's pty. It serves
// command 74 through the link and is removed when sim leaves its scope.
TEST_F(PtyLinkTest, LinkLeftByACrashedSimulatorIsTakenOver) {
    fs::create_symlink("/dev/pts/999999", link_);
    {
        Simulator sim(options());
        sim.start();
        EXPECT_EQ(fs::read_symlink(link_).string(), sim.ptyPath());
        TestClient serial = TestClient::terminal(link_);
        EXPECT_EQ(serial.exchange(74, "").code(), 0);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(link_))) << "removed at exit";
}

TEST_F(PtyLinkTest, SecondSimulatorCannotStealTheLinkAndTheFirstRemovesOnlyItsOwn) {
    // optional lets the test destroy the first simulator at a chosen point with reset.
    std::optional<Simulator> first(std::in_place, options());
    first->start();
    {
        Simulator second(options());
        // The second start throws, and destroying that simulator must not remove the first one's
        // link.
        EXPECT_THROW(second.start(), std::runtime_error);
    }
    ASSERT_EQ(fs::read_symlink(link_).string(), first->ptyPath()) << "still the first's";
    TestClient serial = TestClient::terminal(link_);
    EXPECT_EQ(serial.exchange(74, "").code(), 0);

    // Somebody points the link elsewhere meanwhile: it is theirs now.
    fs::remove(link_);
    fs::create_symlink(dir_ / "elsewhere", link_);
    first.reset();
    // The first simulator removes the link only while it still points at its own pty.
    EXPECT_EQ(fs::read_symlink(link_), dir_ / "elsewhere");
}

}  // namespace
}  // namespace tessel::sim::test
