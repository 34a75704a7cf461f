#pragma once

// Cash put into or taken out of the register's drawer (command 70), and
// the three amounts the register answers with.

#include <optional>
#include <string>
#include <string_view>

#include "records/command_outcome.h"
#include "records/hundredths.h"

namespace tessel {

class TFiscalDevice;

enum class TCashDirection { in = 0, out = 1 };

// The entry's rule: above 0, with two decimals, within the register's
// eleven digits of a cash in/out sum.
TAmountRule cashAmountRule(TCashDirection direction);

// "0\tAMOUNT\t" or "1\tAMOUNT\t", the amount with two decimals. Throws
// std::invalid_argument, naming the entry, for an amount the rule refuses.
ParamText cashInOutText(TCashDirection direction, std::string_view amount);

struct TCashAmounts {
    std::string inSafe;   // answer field 1: cash in the drawer
    std::string cashIn;   // field 2: sum of cash-in operations
    std::string cashOut;  // field 3: sum of cash-out operations
};

struct TCashResult {
    CommandOutcome outcome;
    std::optional<TCashAmounts> amounts;  // when the register took it
};

// Sends command 70; throws, before anything is sent, as cashInOutText.
TCashResult cashInOut(TFiscalDevice& device, TCashDirection direction, std::string_view amount);

}  // namespace tessel
