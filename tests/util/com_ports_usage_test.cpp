/*
 * Tests serial port discovery by TComPortsUsage over a fake root that holds sysfs tty entries and
 * /dev/serial/by-id links. It then tests how TFDMisc fills a list box from the result, how port
 * numbers are read from text, and natural ordering. FakeRoot builds a fresh temporary tree for
 * each test and removes it afterwards.
 */
#include "util/com_ports_usage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "util/fd_misc.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

// A fake root with just the parts of sysfs and /dev that discovery reads.
class FakeRoot : public testing::Test {
protected:
    FakeRoot() {
        // mkdtemp fills in the X's of the pattern in place, so the pattern must be a writable
        // array.
        char pattern[] = "/tmp/tessel-ports-XXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root / "sys/class/tty");
    }
    ~FakeRoot() override { fs::remove_all(root); }

    // A tty with a device behind it; `bus` is where device/subsystem points.
    void addTty(const std::string& name, const std::string& bus, const char* uartType = nullptr) {
        const fs::path device = root / "sys/class/tty" / name / "device";
        fs::create_directories(device);
        // From sys/class/tty/<name>/device, four levels up is sys, so the link names
        // sys/bus/<bus>. The target never exists, so only the link's text carries the bus name.
        fs::create_symlink("../../../../bus/" + bus, device / "subsystem");
        // The type file holds the UART type number and is written only when one is given.
        if (uartType != nullptr)
            std::ofstream(root / "sys/class/tty" / name / "type") << uartType << "\n";
    }
    void addVirtualTty(const std::string& name) {
        fs::create_directories(root / "sys/class/tty" / name);
        // A virtual tty has a dev file but no device directory behind it.
        std::ofstream(root / "sys/class/tty" / name / "dev") << "4:1\n";
    }
    void addById(const std::string& name, const std::string& target) {
        fs::create_directories(root / "dev/serial/by-id");
        // The target is relative to dev/serial/by-id, so "../../ttyUSB0" names dev/ttyUSB0.
        fs::create_symlink(target, root / "dev/serial/by-id" / name);
    }

    fs::path root;
};

TEST_F(FakeRoot, ListsRealSerialDevicesInNaturalOrder) {
    addTty("ttyS10", "pnp", "4");
    addTty("ttyS2", "serial-base", "4");
    addTty("ttyS3", "platform", "0");     // 8250 placeholder on the platform bus
    addTty("ttyAMA0", "amba", "0");       // placeholder of another driver
    addTty("ttyS5", "platform", "4");     // a board UART: platform bus, real type
    addTty("ttyS6", "platform");          // no type to go by: a device is behind it
    addTty("ttyS4", "serial-base", "0");  // 8250 placeholder, UART type unknown
    addTty("ttyUSB0", "usb-serial");
    addTty("ttyACM1", "usb");
    addVirtualTty("tty0");
    addVirtualTty("console");
    addById("usb-FTDI_FT232R-if00-port0", "../../ttyUSB0");
    addById("usb-Tessel_Register-if00", "../../ttyACM7");

    // The list starts with an entry, to show that filling replaces it rather than appending.
    StringList ports{"stale"};
    EXPECT_TRUE(TComPortsUsage(root).fill_List(ports));
    // Expected results: type-0 placeholders on the platform, serial-base and amba buses are left
    // out. A device reached through a by-id link but absent from sysfs is listed under its by-id
    // path. ttyUSB0 appears under its /dev name although a link points at it. Numbers sort by
    // value, so ttyS2 comes before ttyS10.
    EXPECT_EQ(ports, (StringList{"/dev/serial/by-id/usb-Tessel_Register-if00", "/dev/ttyACM1",
                                 "/dev/ttyS2", "/dev/ttyS5", "/dev/ttyS6", "/dev/ttyS10",
                                 "/dev/ttyUSB0"}));
}

TEST_F(FakeRoot, NothingFoundGivesFalseAndAnEmptyList) {
    addVirtualTty("tty0");
    StringList ports{"stale"};
    EXPECT_FALSE(TComPortsUsage(root).fill_List(ports));
    EXPECT_TRUE(ports.empty());
    // A root that doesn't exist also gives false.
    EXPECT_FALSE(TComPortsUsage(root / "missing").fill_List(ports));
}

// Starts with two entries so the test can tell whether a fill left them in place.
class RecordingListBox : public TStringListBox {
public:
    void setItems(const StringList& newItems) override { items = newItems; }
    StringList items{"COM 1", "COM 2"};
};

TEST_F(FakeRoot, FillComPortsComboKeepsEntriesWhenNothingIsFound) {
    TFDMisc misc;
    misc.comPorts().setRootDirectory(root);
    // With no list box set, filling reports false.
    EXPECT_FALSE(misc.fill_ComPortsCombo());  // no list box
    RecordingListBox combo;
    misc.setComPortsCombo(&combo);
    EXPECT_FALSE(misc.fill_ComPortsCombo());
    // When nothing is found, the list box keeps its earlier entries.
    EXPECT_EQ(combo.items, (StringList{"COM 1", "COM 2"}));
    addTty("ttyUSB0", "usb-serial");
    EXPECT_TRUE(misc.fill_ComPortsCombo());
    EXPECT_EQ(combo.items, StringList{"/dev/ttyUSB0"});
}

TEST(CalculateFromText, Table) {
    struct Case {
        const char* text;
        int expected;
    };
    // The cases show these rules. Empty or blank text gives -1. Text without digits, or with
    // lower-case "com", gives 0. /dev/ttyS<n> gives n + 1, while ttyUSB gives 0. A number too
    // large to hold is clamped to 2147483647.
    const Case cases[] = {
        {"", -1},
        {"   ", -1},
        {"COM 1", 1},
        {"COM 001", 1},
        {"COM1", 1},
        {"1", 1},
        {"COM 12", 12},
        {"COMx", 0},
        {"COM 3x", 3},
        {"COM  5", 5},
        {"com 4", 0},
        {"Port COM 7", 7},
        {"COM -2", -2},
        {"COM", 0},
        {"/dev/ttyS0", 1},
        {"/dev/ttyS2", 3},
        {"/dev/ttyUSB0", 0},
        {"/dev/ttySx", 0},
        {"COM 99999999999", 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TComPortsUsage::calculate_FromText(c.text), c.expected) << c.text;
    }
}

TEST(NaturalLess, DigitRunsCompareByValue) {
    // Digit runs compare by value, so 2 < 10 and 003 < 10. The comparison ignores case, so "cnca0"
    // sorts before "COM 003" at 'n' < 'o'. A shorter prefix comes first, and no string is less
    // than itself.
    EXPECT_TRUE(naturalLess("ttyS2", "ttyS10"));
    EXPECT_FALSE(naturalLess("ttyS10", "ttyS2"));
    EXPECT_TRUE(naturalLess("COM 003", "COM 10"));
    EXPECT_TRUE(naturalLess("cnca0", "COM 003"));
    EXPECT_TRUE(naturalLess("tty", "tty0"));
    EXPECT_FALSE(naturalLess("ttyS2", "ttyS2"));
}

}  // namespace
}  // namespace tessel
