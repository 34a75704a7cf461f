/*
 * Exact fixed-point arithmetic for sale lines. Each helper returns nullopt rather than a value
 * outside the register's range, so a caller can refuse a request before it changes any state.
 * receiptCorrections builds on lineBase and addWithin to total how far each line's amount differs
 * from its plain quantity-times-price base.
 */
#include "sim/sim_amounts.h"

namespace tessel::sim {

std::optional<std::int64_t> lineBase(std::int64_t quantity, std::int64_t price) {
    // A product past the int64 range is far past kMaxAmount thousandfold.
    std::int64_t product = 0;
    // Example: quantity 1500 (1.500) times price 1999 (19.99) gives 2998500. Adding 500 gives
    // 2999000, and dividing by 1000 gives 2999, which is 29.99.
    if (__builtin_mul_overflow(quantity, price, &product) ||
        __builtin_add_overflow(product, 500, &product)) {
        return std::nullopt;
    }
    const std::int64_t base = product / 1000;
    if (base > kMaxAmount || base < -kMaxAmount) return std::nullopt;
    return base;
}

std::optional<std::int64_t> addWithin(std::int64_t a, std::int64_t b, std::int64_t limit) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum) || sum > limit || sum < -limit) return std::nullopt;
    return sum;
}

std::optional<std::int64_t> receiptCorrections(const Receipt& r) {
    std::int64_t corrections = 0;
    for (const SaleLine& l : r.lines) {
        const auto base = lineBase(l.quantity, l.price);
        if (!base) return std::nullopt;
        // A line's correction is its amount minus its base: positive for a surcharge, negative for
        // a discount.
        const auto correction = addWithin(l.amount, -*base, kMaxAmount);
        if (!correction) return std::nullopt;
        const auto sum = addWithin(corrections, *correction, kMaxAmount);
        if (!sum) return std::nullopt;
        corrections = *sum;
    }
    return corrections;
}

}  // namespace tessel::sim
