#include "sim/sim_pty.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "link/line_speed.h"

namespace tessel::sim {

namespace {

std::string readLink(const std::string& link) {
    std::string target(4096, '\0');
    const ssize_t n = readlink(link.c_str(), target.data(), target.size());
    target.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return target;
}

// Each simulator holds a lock on its own pseudo-terminal. An open file
// description lock, because hosts take flock() on the serial ports they open
// and the two kinds never meet.
bool lockPty(int fd, short type, int command) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return fcntl(fd, command, &lock) == 0 && (command != F_OFD_GETLK || lock.l_type == F_UNLCK);
}

// True when the pseudo-terminal is another simulator's, or cannot be told
// apart from one.
bool servedElsewhere(const std::string& pty) {
    const int fd = ::open(pty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno != ENOENT && errno != EIO;  // gone: a link left by a crash
    const bool free = lockPty(fd, F_WRLCK, F_OFD_GETLK);
    close(fd);
    return !free;
}

// PATH may be replaced only when absent or a link to a pseudo-terminal that
// no other simulator serves: anything else is somebody's file.
void checkLinkPath(const std::string& link) {
    struct stat info {};
    if (lstat(link.c_str(), &info) != 0) {
        if (errno == ENOENT) return;
        throw std::runtime_error("cannot look at " + link + ": " + std::strerror(errno));
    }
    if (!S_ISLNK(info.st_mode))
        throw std::runtime_error(link + " exists and is not a symlink: it is left alone");
    const std::string target = readLink(link);
    if (target.rfind("/dev/pts/", 0) != 0) {
        throw std::runtime_error(link + " is a symlink to " + target +
                                 ", not to a pseudo-terminal: it is left alone");
    }
    if (servedElsewhere(target))
        throw std::runtime_error(link + " names " + target + " of another running simulator");
}

}  // namespace

PtyServer::~PtyServer() {
    // Only a link that still names this simulator's terminal is ours to remove.
    if (!link_.empty() && readLink(link_) == path_) unlink(link_.c_str());
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
}

void PtyServer::open(const std::string& link) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        throw std::runtime_error(std::string("cannot create a pseudo-terminal: ") +
                                 std::strerror(errno));
    }
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) {
        throw std::runtime_error(std::string("ptsname: ") + std::strerror(errno));
    }
    path_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) throw std::runtime_error("cannot open " + path_ + ": " + std::strerror(errno));
    // Raw from the start, so nothing is echoed or translated before a host
    // sets its own line settings.
    termios tio{};
    tcgetattr(slave_, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave_, TCSANOW, &tio);
    if (!lockPty(slave_, F_WRLCK, F_OFD_SETLK))
        throw std::runtime_error("cannot lock " + path_ + ": " + std::strerror(errno));
    if (!link.empty()) {
        checkLinkPath(link);
        // Made beside and renamed over: an old link is replaced in one step.
        const std::string temporary = link + ".new" + std::to_string(getpid());
        if (symlink(path_.c_str(), temporary.c_str()) != 0 ||
            rename(temporary.c_str(), link.c_str()) != 0) {
            const int cause = errno;
            unlink(temporary.c_str());
            throw std::runtime_error("cannot link " + link + " to " + path_ + ": " +
                                     std::strerror(cause));
        }
        link_ = link;
    }
}

std::uint32_t PtyServer::lineSpeed() const {
    return slave_ >= 0 ? tessel::lineSpeed(slave_) : 0;
}

void PtyServer::run() {
    FdStream stream(master_, stop_);
    // A disconnect fault cannot unplug a serial line: the engine just starts over.
    while (!stop_.triggered()) engine_.serve(stream);
}

}  // namespace tessel::sim
