#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/answer_reading.h"
#include "records/client.h"
#include "records/param_text.h"

namespace tessel {

// Parameter texts of command 140. Every parameter, the last included, ends
// with a TAB; numbers are decimal without leading zeros.
ParamText clientFirstText();                        // "F": the first client
ParamText clientNextText();                         // "N": the one after the last given
ParamText clientReadText(int id);                   // "R": one client
ParamText clientProgramText(const ClientInfo& c);   // "P"
ParamText clientDeleteText(int id);                 // "D", one client
ParamText clientDeleteRangeText(int from, int to);  // "D", a range as given
ParamText clientDeleteAllText();                    // "D", "A"

// How the name of an answer is decoded: one client read with "R" goes
// through the name clean-up first, a client read while walking the table
// ("F", "N") does not.
enum class ClientNameReading { one, walking };

// A client from an answer: field 1 the number, 2 the name, 3 the TIN, 4 the
// VAT number. The fault (recordFieldFault) naming the field by its label when
// the number is not one or a field refuses its text.
TAnswerRead<ClientInfo> clientFromAnswer(std::string_view answer, ClientNameReading reading);

}  // namespace tessel
