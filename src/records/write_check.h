#pragma once

// A write whose answer never arrived (dropped, cut off, corrupted) may still
// have been stored by the register. The engines read the record back and
// say which it is, instead of reporting such a write as simply failed.

#include <string>

#include "records/command_outcome.h"

namespace tessel {

class TFiscalDevice;

enum class TWriteCheck {
    none,        // the write was answered: nothing to check
    written,     // read back: the register holds what was sent
    notWritten,  // read back: it does not
    inDoubt,     // it could not be read back
};

// The command went out but no answer came back: a time-out, a lost
// connection, a broken frame. A refusal by the register is an answer.
bool answerLost(const CommandOutcome& outcome);

// Opens the link again, with the settings it had, when the lost answer
// took the connection with it; false when it stays closed.
bool reopenedLink(TFiscalDevice& device);

// The lost answer's message with what the read-back found about `record`
// ("PLU 17", "operator 3's password"), in the interface's language.
std::string writeCheckText(const std::string& message, TWriteCheck check,
                           const std::string& record);

}  // namespace tessel
