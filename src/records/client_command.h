#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/answer_reading.h"
#include "records/client.h"

namespace tessel {

// Parameter texts of command 140. Every parameter, the last included, ends
// with a TAB; numbers are decimal without leading zeros.
std::string clientFirstText();                        // "F": the first client
std::string clientNextText();                         // "N": the one after the last given
std::string clientReadText(int id);                   // "R": one client
std::string clientProgramText(const ClientInfo& c);   // "P"
std::string clientDeleteText(int id);                 // "D", one client
std::string clientDeleteRangeText(int from, int to);  // "D", a range as given
std::string clientDeleteAllText();                    // "D", "A"

// How the name of an answer is decoded: one client read with "R" goes
// through the name clean-up first, a client read while walking the table
// ("F", "N") does not.
enum class ClientNameReading { one, walking };

// A client from an answer: field 1 the number, 2 the name, 3 the TIN, 4 the
// VAT number. The fault (recordFieldFault) naming the field by its label when
// the number is not one or a field refuses its text.
TAnswerRead<ClientInfo> clientFromAnswer(std::string_view answer, ClientNameReading reading);

}  // namespace tessel
