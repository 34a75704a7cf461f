/*
 * Runs a command typed in the console and prepares its log lines. The typed parameters go through
 * consoleParamText, which checks them first as typed and only then with special symbols replaced.
 * runConsoleCommand turns both transports' sniffers on just for the command; a local guard turns
 * them off on every exit, including an exception. consoleLogTexts builds the same parameter text
 * again, so the log masks what was actually sent.
 */
#include "records/console_command.h"

#include "device/fiscal_device.h"
#include "link/secret_fields.h"
#include "util/fd_misc.h"
#include "util/message_text.h"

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

ParamText consoleParamText(std::string_view typed, bool lossy) {
    constexpr const char* kField = QT_TRANSLATE_NOOP("Records", "Parameters");
    ParamText asTyped = ParamText::typed(kField, typed, lossy);
    // A refusal of the text as typed is returned unchanged, so its count refers to the characters
    // the user typed, not to the replaced text.
    if (asTyped.refused()) return asTyped;
    return ParamText::typed(kField, TFDMisc::prepare_InputForSpecialSymbols(typed), lossy);
}

ConsoleLogTexts consoleLogTexts(std::uint16_t number, std::string_view typed, bool lossy,
                                const CommandOutcome& outcome) {
    const ParamText sent = consoleParamText(typed, lossy);
    // A refused text was never prepared, so the log shows the raw typed text.
    const std::string& request = sent.refused() ? std::string(typed) : sent.text();
    return {maskedRequestText(number, request), maskedAnswerText(number, request, outcome.answer)};
}

CommandOutcome runConsoleCommand(TFiscalDevice& device, std::uint16_t number,
                                 std::string_view typed, bool lossy) {
    struct SniffersOff {
        TFiscalDevice& device;
        ~SniffersOff() { setConsoleSniffers(device, false); }
    } const sniffersOff{device};
    const ParamText parameters = consoleParamText(typed, lossy);
    setConsoleSniffers(device, true);
    return runCommand(device, number, parameters);
}

}  // namespace tessel
