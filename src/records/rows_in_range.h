#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace tessel {

// The indexes of the rows whose number (`number(row)`) lies in from..to, in
// number order (rows with the same number in their own order); none when
// to < from.
template <typename Row, typename Number>
std::vector<std::size_t> rowsNumberedIn(std::span<const Row> rows, int from, int to,
                                        Number number) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int n = number(rows[i]);
        if (n >= from && n <= to) found.push_back(i);
    }
    std::stable_sort(found.begin(), found.end(), [&](std::size_t x, std::size_t y) {
        return number(rows[x]) < number(rows[y]);
    });
    return found;
}

}  // namespace tessel
