/*
 * Checks the two-way mapping between application settings and the device model. settingsOfDevice
 * reads the device into an AppSettings and takes fields the device does not hold, such as the
 * default load folder, from the settings it is given. applySettingsToDevice writes the values
 * back. One test switches protocol types and checks that only the count of status bytes in use
 * changes while the table's texts and flags stay. The other test round-trips values and turns them
 * into connection texts.
 */
#include "records/settings_mapping.h"

#include <gtest/gtest.h>

#include "records/device_module.h"

namespace tessel {
namespace {

// Loading the settings must leave the model's status-bit table alone: its
// texts, the bits in use and the bits switched off as errors.
TEST(SettingsMapping, TheProtocolTypeLeavesTheStatusTableAlone) {
    DeviceModule module;
    TLowLevel& lowLevel = module.fDevice.dd().LowLevel();
    // The default description must differ from the generic "Status bit[0,6]" text, so that a reset
    // to generic texts would show.
    const std::string coverText = lowLevel.get_sBytesDescription(0, 6);
    ASSERT_NE(coverText, "Status bit[0,6]");
    lowLevel.set_sBytesBitInUse(0, 7, false);
    ASSERT_FALSE(lowLevel.get_sBytesCheckingFor(0, 6, lowLevel.errorCheckType()));

    // Type1 gives 6 status bytes in use and Type2 gives 8. The marks set above must survive both
    // switches, in either order.
    AppSettings settings = settingsOfDevice(module.fDevice, AppSettings{});
    for (const TPacketFormat format :
         {TPacketFormat::protocol_Type1, TPacketFormat::protocol_Type2}) {
        settings.protocolType = format;
        applySettingsToDevice(settings, module.fDevice);
        EXPECT_EQ(lowLevel.ProtocolType(), format);
        EXPECT_EQ(lowLevel.statusBytes().ByteCountInUse(),
                  format == TPacketFormat::protocol_Type2 ? 8 : 6);
        EXPECT_EQ(lowLevel.get_sBytesDescription(0, 6), coverText);
        EXPECT_FALSE(lowLevel.get_sBytesBitInUse(0, 7));
        EXPECT_FALSE(lowLevel.get_sBytesCheckingFor(0, 6, lowLevel.errorCheckType()));
    }
}

TEST(SettingsMapping, DeviceValuesRoundTripAndGiveTheConnection) {
    DeviceModule module;
    AppSettings loader;
    loader.defaultLoadFolder = "/logos";
    AppSettings settings = settingsOfDevice(module.fDevice, loader);
    EXPECT_EQ(settings.defaultLoadFolder, "/logos");
    settings.codePage = 1250;
    settings.errorStyle = TErrorStyle::pfStyle;
    settings.communicationType = TCommunicationType::ct_TCPIP;
    settings.comPort = 4;
    settings.baudRate = 9600;
    settings.port = 4001;
    settings.ipAddress = "127.0.0.9";
    applySettingsToDevice(settings, module.fDevice);
    EXPECT_EQ(settingsOfDevice(module.fDevice, loader), settings);

    EXPECT_EQ(formatConnectionText(connectionFromSettings(settings)), "tcp:127.0.0.9:4001");
    // With RS232 and no port name, the text is built from "COM " and the number. Once comPortName
    // is set, it takes that place.
    settings.communicationType = TCommunicationType::ct_RS232;
    EXPECT_EQ(formatConnectionText(connectionFromSettings(settings)), "serial:COM 4?baud=9600");
    settings.comPortName = "/dev/ttyUSB2";
    EXPECT_EQ(formatConnectionText(connectionFromSettings(settings)),
              "serial:/dev/ttyUSB2?baud=9600");
}

}  // namespace
}  // namespace tessel
