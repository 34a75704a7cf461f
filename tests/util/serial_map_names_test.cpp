#include <gtest/gtest.h>

#include <algorithm>

#include "util/com_ports_usage.h"

namespace tessel {
namespace {

// The registry's serial map lists ports as COM3, COM10 and whatever names
// other drivers give: padded "COM n" names sort by number, the rest as text,
// and each reads back as the port number it names.
TEST(SerialMapNames, PaddedSoThatPortsSortByNumber) {
    StringList names;
    for (const char* data : {"COM10", "CNCA0", "COM3", "COMx", "com5", "COM1234"}) {
        names.push_back(serialMapName(data));
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return caseInsensitiveLess(a, b); });
    EXPECT_EQ(names, (StringList{"CNCA0", "COM 003", "COM 010", "COM 1234", "com5", "x"}));
    EXPECT_EQ(TComPortsUsage::calculate_FromText("COM 003"), 3);
    EXPECT_EQ(TComPortsUsage::calculate_FromText("COM 010"), 10);
}

}  // namespace
}  // namespace tessel
