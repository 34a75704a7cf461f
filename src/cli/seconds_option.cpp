/*
 * Builds a CLI11 validator for options given in seconds: it parses the text as a double and names
 * the allowed range in both the error and the option's description.
 */
#include "cli/seconds_option.h"

#include <CLI/CLI.hpp>
#include <cmath>

namespace tessel::cli {

CLI::Validator finiteSeconds(double lowest, double highest) {
    const std::string range = "from " + CLI::detail::to_string(lowest) + " to " +
                              CLI::detail::to_string(highest) + " seconds";
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0;
            // isfinite turns away NaN and infinity; NaN would pass the range comparisons alone.
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) ||
                value < lowest || value > highest)
                return "'" + text + "' is not a number " + range;
            return {};
        },
        "SECONDS " + range, "finite seconds");
}

}  // namespace tessel::cli
