#pragma once

// Options that take seconds as a decimal number. A range check alone lets
// "nan" through (it compares false both ways) and would switch a deadline off.

#include <string>

namespace CLI {
class Validator;
}

namespace tessel::cli {

// Accepts a finite number from `lowest` to `highest`; refuses NaN, infinity
// and anything outside, naming the range.
CLI::Validator finiteSeconds(double lowest, double highest);

}  // namespace tessel::cli
