#pragma once

#include <optional>
#include <span>
#include <vector>

#include "records/article.h"
#include "records/record_problem.h"

namespace tessel {

// Digits the register takes before the decimal point of a price or a quantity.
inline constexpr std::size_t kAmountDigits = 12;

// Every value of an article the register refuses (a limit of its field, a
// negative price, an amount too long, a barcode of anything but digits) and,
// as a warning, a VAT number it keeps as another tax group. The one place
// an article is checked: the file, the grid's save and a restore use it.
std::vector<FieldProblem> articleProblems(const Article& article);

// The first row saveArticles does not send: a PLU outside 1..24000 or given
// twice, or a value articleProblems refuses.
std::optional<RowRefusal> refusedArticleRows(std::span<const Article> rows);

}  // namespace tessel
