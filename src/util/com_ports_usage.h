#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "util/string_list.h"

namespace tessel {

// Lists the serial ports of this computer and turns a port text back into a
// port number. On POSIX the list holds device paths; on Windows it holds
// "COM n" texts from the registry's serial map, else from the system's
// device names.
class TComPortsUsage {
public:
    // POSIX discovery looks below rootDirectory ("/" on a live system), so
    // tests can run it on a fake tree.
    explicit TComPortsUsage(std::filesystem::path rootDirectory = "/");

    const std::filesystem::path& rootDirectory() const { return fRootDirectory; }
    void setRootDirectory(std::filesystem::path root) { fRootDirectory = std::move(root); }

    // Clears target and fills it with the serial devices. On POSIX: every
    // /sys/class/tty entry with a device behind it (the 8250 driver's
    // placeholders for absent UARTs left out) as /dev/<name>, plus the links
    // in /dev/serial/by-id that lead to a device not listed yet, in natural
    // order (ttyS2 before ttyS10). On Windows: the data of the serial map's
    // values (see serialMapName) sorted ignoring case, else "COM n" for each
    // defined device COM1 to COM255. True when at least one was found.
    bool fill_List(StringList& target) const;

    // Port number of a text: "COM 12", "COM 012", "COM12" and "12" give 12; a
    // part that is not a number gives the value of its leading digits (0
    // when none); an empty or blank text gives -1. A device path gives n + 1
    // for /dev/ttyS<n> (the usual COMn mapping) and 0 for any other device,
    // which is opened by its path.
    static int calculate_FromText(std::string_view text);

private:
    std::filesystem::path fRootDirectory;
};

// A serial map value's data as listed: "COM3" gives "COM 003" (padded so
// that ports up to 999 sort by number), "COMx" gives "x", anything not
// starting with "COM" stays as it is.
std::string serialMapName(std::string_view data);

// Alphabetical order, ignoring the case of ASCII letters.
bool caseInsensitiveLess(std::string_view a, std::string_view b);

// Natural order, ignoring case: digit runs compare by value.
bool naturalLess(std::string_view a, std::string_view b);

}  // namespace tessel
