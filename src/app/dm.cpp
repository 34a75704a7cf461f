#include "app/dm.h"

#include <exception>

#include "records/described_commands.h"
#include "records/settings_mapping.h"

namespace tessel {

namespace {

constexpr std::uint16_t kDefaultTcpPort = 3999;

}  // namespace

Tdm::Tdm() {
    // Alerts passed no title show an empty title bar.
    misc.setMyMessagesCaption(std::string());
    err_.setLanguage(TErrorLanguages::English);
    err_.setRaiseMode(true);
    // The register's own TCP port, until the settings file says otherwise.
    fDevice.TCPIP().setPort(kDefaultTcpPort);
    // The logo loader's own values until a settings file says otherwise:
    // answers cut at TAB, its sniffer and progress events off.
    loaderSettings.sendDelimiter = "\t";
    loaderSettings.activeSniffer = false;
    loaderSettings.activeProgress = false;
    // The console shows what it knows of a command number.
    add_DescribedCommands(fDevice);
}

void Tdm::setWaitHook(const TWaitHook& hook) {
    fDevice.RS232().setWaitHook(hook);
    fDevice.TCPIP().setWaitHook(hook);
}

AppSettings Tdm::currentSettings() {
    return settingsOfDevice(fDevice, loaderSettings);
}

void Tdm::applySettings(const AppSettings& settings) {
    applySettingsToDevice(settings, fDevice);
    loaderSettings = settings;
}

bool Tdm::settings_Load_FromFile() {
    try {
        // Keys the file does not reach keep the values in use now.
        AppSettings settings = currentSettings();
        std::vector<IniKeyRef> unusable;
        if (!tessel::settings_Load_FromFile(kSettingsFolder, settings, &unusable)) return false;
        applySettings(settings);
        unusableSettingsKeys.clear();
        for (const IniKeyRef& key : unusable) unusableSettingsKeys.emplace_back(key.key);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Tdm::settings_Save_ToFile() {
    try {
        return tessel::settings_Save_ToFile(kSettingsFolder, currentSettings());
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace tessel
