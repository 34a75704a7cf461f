#pragma once

// Arithmetic of the register's amount and quantity registers. Client input
// reaches the limits of 12 whole digits easily, so every product and sum is
// exact and says when its result would not fit the register.

#include <cstdint>
#include <optional>

#include "sim/sim_state.h"

namespace tessel::sim {

// Quantity (thousandths) times price (hundredths), in hundredths rounded half
// up; nullopt beyond kMaxAmount.
std::optional<std::int64_t> lineBase(std::int64_t quantity, std::int64_t price);

// a + b when it lies within -limit to limit.
std::optional<std::int64_t> addWithin(std::int64_t a, std::int64_t b, std::int64_t limit);

// What the discounts and surcharges of the receipt's lines add up to.
std::optional<std::int64_t> receiptCorrections(const Receipt& r);

}  // namespace tessel::sim
