/*
 * Copies settings both ways between the settings record and the device component, and turns the
 * settings into a connection description. settingsOfDevice and applySettingsToDevice cover the
 * same fields, protocol, code page, error style and both links, so one undoes what the other
 * reads.
 */
#include "records/settings_mapping.h"

namespace tessel {

AppSettings settingsOfDevice(TFiscalDevice& device, const AppSettings& loader) {
    // Starting from `loader` keeps every key this function does not set, such as the logo
    // loader's.
    AppSettings settings = loader;
    settings.protocolType = device.dd().LowLevel().ProtocolType();
    settings.codePage = static_cast<std::int32_t>(device.dd().CodePage());
    settings.errorStyle = device.ErrorStyle();
    // Any communication type other than TCP/IP is stored as RS-232.
    settings.communicationType = device.CommunicationType() == TCommunicationType::ct_TCPIP
                                     ? TCommunicationType::ct_TCPIP
                                     : TCommunicationType::ct_RS232;
    settings.comPort = device.RS232().port();
    settings.comPortName = device.RS232().portName();
    settings.baudRate = device.RS232().baudRate();
    settings.port = device.TCPIP().port();
    settings.ipAddress = device.TCPIP().Address();
    return settings;
}

void applySettingsToDevice(const AppSettings& settings, TFiscalDevice& device) {
    // Not set_PacketFormat: that rebuilds the status table from scratch.
    device.dd().LowLevel().setProtocolType(settings.protocolType);
    device.dd().setCodePage(static_cast<std::uint32_t>(settings.codePage));
    device.setErrorStyle(settings.errorStyle);
    // Both links get their values whichever communication type is chosen.
    device.setCommunicationType(settings.communicationType);
    device.RS232().setPort(settings.comPort);
    device.RS232().setPortName(settings.comPortName);
    device.RS232().setBaudRate(settings.baudRate);
    device.TCPIP().setPort(static_cast<std::uint16_t>(settings.port));
    device.TCPIP().setAddress(settings.ipAddress);
}

// Only the fields of the chosen kind are filled; the other kind's fields keep ConnectionSpec's
// defaults.
ConnectionSpec connectionFromSettings(const AppSettings& settings) {
    ConnectionSpec spec;
    if (settings.communicationType == TCommunicationType::ct_TCPIP) {
        spec.kind = ConnectionSpec::Kind::tcp;
        spec.host = settings.ipAddress;
        spec.port = settings.port;
    } else {
        spec.kind = ConnectionSpec::Kind::serial;
        spec.path = settings.comPortName;
        spec.portNumber = settings.comPort;
        spec.baudRate = settings.baudRate;
    }
    return spec;
}

}  // namespace tessel
