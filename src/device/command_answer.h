#pragma once

#include <cstdint>
#include <string>

#include "device/command_params.h"
#include "util/string_list.h"

namespace tessel {

// Ways of cutting a described command's answer into its output parameters.
// Outputs the answer has no value for keep their (empty) values; outputs a
// cut has no parameter for are dropped.

// Output i takes answer field i.
void cut_ByFields(const StringList& fields, TIOParameters& outputs);
// Output 0 takes the first character of field 0, output 1 the rest of
// field 0, every later output i field i - 1.
void cut_PedalData(const StringList& fields, TIOParameters& outputs);
// By the outputs' own delimiters: characters, texts or fixed positions.
void cut_ByDelimiters(const std::string& answer, TIOParameters& outputs);
// A journal line: a letter, a comma and the text, which with three outputs
// is split once more at its next comma. 0, or -33028 when the line breaks
// that form.
std::int32_t cut_JournalLine(const std::string& answer, bool threeParts, TIOParameters& outputs);

}  // namespace tessel
