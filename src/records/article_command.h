#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/answer_reading.h"
#include "records/article.h"
#include "records/param_text.h"

namespace tessel {

// Parameter texts of command 107. Every parameter, the last included, ends
// with a TAB; numbers are decimal without leading zeros.
ParamText articleReadText(int plu);                    // "R"
ParamText articleProgramText(const Article& article);  // "P"
ParamText articleDeleteText(int plu);                  // "D", one article
ParamText articleDeleteRangeText(int from, int to);    // "D", a range as given
ParamText articleDeleteAllText();                      // "D", "A"
ParamText articleFirstText(int from);                  // "F": the first from `from` up
ParamText articleLastText();                           // "L": the last from 24000 down

// The register's tax group letter for a VAT number: 1 "А", 2 "Г", 4 "Ђ",
// 5 "Е", any other "А".
std::string taxGroupLetter(int vat);
// The VAT number of a tax group field, by its first byte in code page 1251:
// "A" or "А" 1, "Г" 2, "Ђ" 4, "Е" 5; anything else, empty included, 1.
int vatOfTaxGroup(std::string_view field);

// An article from the answer to "R" (or "F", when it carries the record):
// field 1 the PLU, then tax group, stock group, price type, price, turnover,
// sold and stock quantity, single sale, four barcodes and the name. A number
// field that does not convert, or lies outside its limits, is the fault
// (recordFieldFault) naming the field by its label.
TAnswerRead<Article> articleFromAnswer(std::string_view answer);

// The PLU in field 1 of an answer ("F", "L"), or the fault naming it.
TAnswerRead<int> pluOfAnswer(std::string_view answer);

}  // namespace tessel
