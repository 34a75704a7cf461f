#pragma once

#include <vector>

#include "records/article.h"

namespace tessel {

// The article as the register keeps it once `wanted` is saved: the tax
// group through its letter, the name through the device encoding, the price
// and the stock quantity with the decimals they are sent with, and the
// register's own counters from `current`.
Article articleAsStored(const Article& wanted, const Article& current);

// The fields a save of `wanted` would change in `current`, in grid order.
std::vector<ArticleField> changedFields(const Article& current, const Article& wanted);

}  // namespace tessel
