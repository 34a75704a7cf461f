/*
 * Writes a one-line file, such as a pid or a port. On request it holds an fcntl write lock over
 * the whole file for as long as the object lives. When another process already holds that lock,
 * the constructor fails and names the holder's pid. The destructor removes the path only while it
 * still names the very file this descriptor has open, so a file that a later simulator wrote in
 * its place is kept. pidFileHolder only queries the lock and never takes it.
 */
#include "sim/sim_run_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tessel::sim {

namespace {

// A record lock rather than flock(): F_GETLK tells which process holds it.
struct flock wholeFile(short type) {
    // l_start and l_len stay zero, and a zero length covers the whole file, including any bytes
    // past its current end.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

std::optional<pid_t> holderOf(int fd) {
    struct flock lock = wholeFile(F_WRLCK);
    // F_GETLK reports only a lock that would conflict, and this process's own lock never conflicts
    // with itself, so a file this process locks reads as nullopt here.
    if (fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK) return std::nullopt;
    return lock.l_pid;
}

[[noreturn]] void fail(const std::string& what, const std::string& path) {
    throw std::runtime_error("cannot " + what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

RunFile::RunFile(const std::string& path, const std::string& text, bool lock) : path_(path) {
    // Not truncated before the lock is ours: the file may be another's.
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) fail("open", path);
    if (lock) {
        struct flock mine = wholeFile(F_WRLCK);
        // F_SETLK does not wait: a lock held elsewhere makes it fail at once.
        if (fcntl(fd_, F_SETLK, &mine) != 0) {
            // The holder may let go between the two calls, and then the message shows "?".
            const auto holder = holderOf(fd_);
            close(fd_);
            fd_ = -1;
            throw std::runtime_error(path + " belongs to the running simulator " +
                                     (holder ? std::to_string(*holder) : std::string("?")));
        }
    }
    const std::string line = text + '\n';
    if (ftruncate(fd_, 0) != 0 ||
        write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        // close may change errno, so the cause of the failed write is kept and put back for fail.
        const int cause = errno;
        close(fd_);
        fd_ = -1;
        errno = cause;
        fail("write", path);
    }
}

RunFile::~RunFile() {
    if (fd_ < 0) return;
    struct stat mine {};
    struct stat now {};
    // Same device and inode means the path still names the file we wrote; unlinking it otherwise
    // would delete another simulator's file.
    if (fstat(fd_, &mine) == 0 && stat(path_.c_str(), &now) == 0 && mine.st_dev == now.st_dev &&
        mine.st_ino == now.st_ino) {
        unlink(path_.c_str());
    }
    close(fd_);
}

std::optional<pid_t> pidFileHolder(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("read", path);
    const auto holder = holderOf(fd);
    close(fd);
    return holder;
}

}  // namespace tessel::sim
