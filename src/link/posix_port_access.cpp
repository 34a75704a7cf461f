#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "link/port_access.h"

namespace tessel {

namespace {

// The same device, whatever name it was opened by (a by-id link, a symlink
// of a simulator).
bool sameDevice(const struct stat& a, const struct stat& b) {
    if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode)) return a.st_rdev == b.st_rdev;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool holdsDevice(const std::string& fdFolder, const struct stat& device) {
    DIR* folder = ::opendir(fdFolder.c_str());
    if (folder == nullptr) return false;  // another user's process: not ours to see
    bool found = false;
    while (const dirent* entry = ::readdir(folder)) {
        struct stat target {};
        if (entry->d_name[0] == '.') continue;
        if (::stat((fdFolder + "/" + entry->d_name).c_str(), &target) == 0 &&
            sameDevice(target, device)) {
            found = true;
            break;
        }
    }
    ::closedir(folder);
    return found;
}

// The process whose flock is on the device: the serial ports of our tools
// and of most others take one. Other holders of the device (a simulator
// serving its own terminal) are not the one in the way.
std::string lockHolderPid(const struct stat& device) {
    std::ifstream locks("/proc/locks");
    std::string line;
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(device.st_dev), minor(device.st_dev),
                  static_cast<unsigned long long>(device.st_ino));
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, file;
        if (fields >> number >> kind >> mode >> access >> pid >> file && kind == "FLOCK" &&
            file == id && pid.find_first_not_of("0123456789") == std::string::npos)
            return pid;
    }
    return {};
}

std::string programName(const std::string& pid) {
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

}  // namespace

std::string portGroup(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    const group* owner = ::getgrgid(info.st_gid);
    return owner != nullptr ? owner->gr_name : std::to_string(info.st_gid);
}

std::string portHolder(const std::string& path) {
    struct stat device {};
    if (::stat(path.c_str(), &device) != 0) return {};
    if (const std::string pid = lockHolderPid(device); !pid.empty()) return programName(pid);
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return {};
    std::string name;
    while (const dirent* entry = ::readdir(proc)) {
        const std::string_view pid = entry->d_name;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string_view::npos) continue;
        if (!holdsDevice("/proc/" + std::string(pid) + "/fd", device)) continue;
        name = programName(std::string(pid));
        if (!name.empty()) break;
    }
    ::closedir(proc);
    return name;
}

}  // namespace tessel
