#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/command_outcome.h"

namespace tessel {

class TFiscalDevice;
class TCommandsItem;

// Both transports' sniffers on or off. The console has them on only for its
// own command, so the component reports that command's packets.
void setConsoleSniffers(TFiscalDevice& device, bool active);

// The commands described for a command number, in the order they were added.
std::vector<const TCommandsItem*> describedCommandsOf(TFiscalDevice& device, std::int32_t number);

// The console's parameter text: its special symbols replaced. A character
// outside code page 1251 refuses it, counted in the text as typed, unless
// `lossy` sends it as "?".
ParamText consoleParamText(std::string_view typed, bool lossy);

// The console's request (its special symbols replaced) and answer as its
// log shows them: every password, PIN and key as "*".
struct ConsoleLogTexts {
    std::string request;
    std::string answer;
};
ConsoleLogTexts consoleLogTexts(std::uint16_t number, std::string_view typed, bool lossy,
                                const CommandOutcome& outcome);

// The console's command, sent with the sniffers on; they are off again
// afterwards, however the command ends.
CommandOutcome runConsoleCommand(TFiscalDevice& device, std::uint16_t number,
                                 std::string_view typed, bool lossy);

}  // namespace tessel
