#include "records/console_command.h"

#include "device/fiscal_device.h"
#include "util/fd_misc.h"

namespace tessel {

void setConsoleSniffers(TFiscalDevice& device, bool active) {
    device.RS232().Sniffer()->setActive(active);
    device.TCPIP().Sniffer()->setActive(active);
}

std::vector<const TCommandsItem*> describedCommandsOf(TFiscalDevice& device, std::int32_t number) {
    std::vector<const TCommandsItem*> described;
    const TCustomCommands& cmds = device.dd().cmds();
    for (int i = 0; i < cmds.Count(); ++i)
        if (cmds.GetItem(i).Value() == number) described.push_back(&cmds.GetItem(i));
    return described;
}

CommandOutcome runConsoleCommand(TFiscalDevice& device, std::uint16_t number,
                                 const std::string& typed) {
    struct SniffersOff {
        TFiscalDevice& device;
        ~SniffersOff() { setConsoleSniffers(device, false); }
    } const sniffersOff{device};
    const std::string parameters = TFDMisc::prepare_InputForSpecialSymbols(typed);
    setConsoleSniffers(device, true);
    return runCommand(device, number, parameters);
}

}  // namespace tessel
