// The settings file must survive a power cut: the new content is on the disk
// before the rename, and the rename before the save reports success. The
// test binary stands in front of the C library's fsync and rename to see the
// order of the calls.
#include "util/durable_file.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "util/ini_file.h"

namespace {

// Points at the running fixture's call list while one exists. Null outside a test, so interposed
// calls then record nothing.
std::vector<std::string>* gCalls = nullptr;

// Names the file behind a descriptor by reading its /proc/self/fd link. readlink adds no
// terminator, so the length n is used; "?" is returned if the link can't be read.
std::string pathOf(int fd) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?";
}

}  // namespace

// Defined in the test binary, this fsync is used in place of the C library's. dlsym with RTLD_NEXT
// finds the next definition once, and each call is recorded and then forwarded to it.
extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (gCalls != nullptr) gCalls->push_back("fsync " + pathOf(fd));
    return real(fd);
}

// The same interposition for rename, recording the source and target paths.
extern "C" int rename(const char* from, const char* to) {
    static const auto real =
        reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    if (gCalls != nullptr) gCalls->push_back(std::string("rename ") + from + " " + to);
    return real(from, to);
}

namespace tessel {
namespace {

namespace fs = std::filesystem;

class DurableFile : public ::testing::Test {
protected:
    DurableFile() {
        char pattern[] = "/tmp/tessel-durable-XXXXXX";
        // canonical resolves symbolic links in the folder path, so it compares equal to the paths
        // /proc reports for open descriptors.
        folder = fs::canonical(::mkdtemp(pattern));
        gCalls = &calls;
    }
    ~DurableFile() override {
        // Cleared first, so calls after the test can't write into the vector being destroyed.
        gCalls = nullptr;
        fs::remove_all(folder);
    }
    std::string content(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
    std::vector<std::string> calls;
};

TEST_F(DurableFile, FlushesTheFileBeforeTheRenameAndTheFolderAfterIt) {
    const fs::path file = folder / "settings.ini";
    const std::string temporary = file.string() + ".tmp";
    ASSERT_TRUE(IniFile::parse("[Program]\nPort=3999\n").save(file));
    // The temporary file, named after the target plus ".tmp", is flushed before the rename. The
    // folder is flushed after it, so the new name is on disk too.
    EXPECT_EQ(calls, (std::vector<std::string>{"fsync " + temporary,
                                               "rename " + temporary + " " + file.string(),
                                               "fsync " + folder.string()}));
    EXPECT_EQ(content(file), "[Program]\nPort=3999\n");
    EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(DurableFile, AFailedWriteKeepsTheEarlierFileAndLeavesNoTemporary) {
    const fs::path file = folder / "settings.ini";
    ASSERT_TRUE(replaceFileDurably(file, "old\n"));
    // A folder where the temporary file should go makes the open fail.
    fs::create_directory(file.string() + ".tmp");
    EXPECT_FALSE(replaceFileDurably(file, "new\n"));
    EXPECT_EQ(content(file), "old\n");
    // A missing parent folder fails the write and is not created.
    EXPECT_FALSE(replaceFileDurably(folder / "missing" / "settings.ini", "x"));
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(DurableFile, APathThatCannotBeWrittenIsNamedWithTheSystemsReasonAndLeavesNothing) {
    const fs::path kept = folder / "kept.txt";
    ASSERT_TRUE(replaceFileDurably(kept, "kept\n"));
    fs::create_directory(folder / "sub");
    struct Case {
        fs::path target;
        const char* reason;
    } const cases[] = {
        {folder / "missing" / "x.csv", "No such file or directory"},
        {folder / "sub", "Is a directory"},
        {kept / "x.csv", "Not a directory"},
    };
    for (const Case& c : cases) {
        // The reason is the system's error text: no such file for a missing parent, is a directory
        // for a folder target, not a directory for a path below a regular file.
        EXPECT_EQ(fileWriteProblem(c.target), c.reason) << c.target;
        std::string why;
        EXPECT_FALSE(replaceFileDurably(c.target, "new\n", &why)) << c.target;
        EXPECT_EQ(why, c.reason) << c.target;
    }
    // The failed replace must leave a folder standing at the target.
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
    EXPECT_EQ(content(kept), "kept\n");

    // A path that can be written: the probe leaves neither the file nor its temporary.
    EXPECT_EQ(fileWriteProblem(folder / "new.csv"), std::nullopt);
    // Probing an existing file must not change its content.
    EXPECT_EQ(fileWriteProblem(kept), std::nullopt);
    EXPECT_EQ(content(kept), "kept\n");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // Only the two entries made by the test remain, so neither probe nor failed writes left files
    // or temporaries behind.
    EXPECT_EQ(left, (std::vector<std::string>{"kept.txt", "sub"}));
}

}  // namespace
}  // namespace tessel
