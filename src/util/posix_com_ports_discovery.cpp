#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>

#include "util/com_ports_usage.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

// The 8250 driver registers ttyS0..ttyS31 whether or not a UART answers;
// absent ones report UART type 0. The bus says nothing: real UARTs of a board
// hang on the platform bus as well.
bool isPlaceholder(const fs::path& ttyEntry) {
    std::ifstream typeFile(ttyEntry / "type");
    std::string type;
    return typeFile >> type && type == "0";
}

}  // namespace

bool TComPortsUsage::fill_List(StringList& target) const {
    target.clear();
    std::set<std::string> devices;
    std::error_code ec;
    for (fs::directory_iterator it(fRootDirectory / "sys/class/tty", ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::path entry = it->path();
        if (fs::exists(entry / "device", ec) && !isPlaceholder(entry)) {
            devices.insert(entry.filename().string());
        }
    }
    for (const std::string& name : devices) target.push_back("/dev/" + name);
    ec.clear();
    for (fs::directory_iterator it(fRootDirectory / "dev/serial/by-id", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code linkError;
        const fs::path link = fs::read_symlink(it->path(), linkError);
        if (!linkError && devices.count(link.filename().string()) == 0) {
            target.push_back("/dev/serial/by-id/" + it->path().filename().string());
        }
    }
    std::sort(target.begin(), target.end(),
              [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
    return !target.empty();
}

}  // namespace tessel
