/*
 * Builds FaultRates from a rate string and hands out faults from a FaultPlan whose queue, refusal
 * map and generator are guarded by one mutex, taken in every member function but the constructor.
 * A queued fault is returned before any draw, so it never shifts the generator's later sequence. A
 * call that falls through to the rates draws one number, plus one more when the fault is a drop.
 */
#include "sim/sim_faults.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tessel::sim {

namespace {

// Bytes of the answer sent before a drop drawn by rate; answers are longer.
constexpr std::uint64_t kDropWindow = 16;

double unitDraw(std::mt19937_64& random) {
    // 53 random bits give every double in [0, 1) the same chance on any platform.
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

std::string upperCase(std::string_view text) {
    std::string upper(text);
    // The lambda takes unsigned char so that bytes above 0x7F reach toupper as valid arguments.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

}  // namespace

std::optional<FaultRates> parseFaultRates(std::string_view text, std::string& error) {
    FaultRates rates;
    // Items are split at commas, and a name given twice keeps its last value. An empty string
    // keeps every rate at 0, while a trailing comma leaves one empty item, which has no '=' and is
    // refused.
    for (bool more = !text.empty(); more;) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        more = comma != std::string_view::npos;
        text = more ? text.substr(comma + 1) : std::string_view{};
        const std::size_t eq = item.find('=');
        const std::string_view name = item.substr(0, eq);
        double value = -1;
        if (eq != std::string_view::npos) {
            const std::string_view number = item.substr(eq + 1);
            const auto [end, ec] =
                std::from_chars(number.data(), number.data() + number.size(), value);
            // The whole text after '=' must be a number, so "0.5x" or an empty value leaves -1,
            // which the range check below turns into an error.
            if (ec != std::errc{} || end != number.data() + number.size()) value = -1;
        }
        if (value < 0 || value > 1) {
            error = "fault rate \"" + std::string(item) + "\" is not NAME=P with P from 0 to 1";
            return std::nullopt;
        }
        if (name == "nak")
            rates.nak = value;
        else if (name == "bcc")
            rates.bcc = value;
        else if (name == "seq")
            rates.seq = value;
        else if (name == "drop")
            rates.drop = value;
        else if (name == "silence")
            rates.silence = value;
        else if (name == "disconnect")
            rates.disconnect = value;
        else {
            error = "unknown fault \"" + std::string(name) +
                    "\" (known: nak, bcc, seq, drop, silence, disconnect)";
            return std::nullopt;
        }
    }
    return rates;
}

FaultPlan::FaultPlan(FaultRates rates, std::uint64_t seed) : rates_(rates), random_(seed) {}

void FaultPlan::queue(Fault fault) {
    std::lock_guard lock(mutex_);
    queued_.push_back(fault);
}

std::optional<Fault> FaultPlan::next() {
    std::lock_guard lock(mutex_);
    if (!queued_.empty()) {
        const Fault fault = queued_.front();
        queued_.pop_front();
        return fault;
    }
    double draw = unitDraw(random_);
    const std::pair<double, FaultKind> bands[] = {
        {rates_.nak, FaultKind::nak},           {rates_.bcc, FaultKind::wrongChecksum},
        {rates_.seq, FaultKind::wrongSequence}, {rates_.drop, FaultKind::dropAfter},
        {rates_.silence, FaultKind::silence},   {rates_.disconnect, FaultKind::disconnect}};
    // Rates are stacked as bands over [0, 1) in list order. With nak=0.1 and bcc=0.2, a draw of
    // 0.25 passes nak, leaving 0.15, and lands in bcc; any draw of 0.3 or more gives no fault.
    // When rates sum past 1, the later kinds are only partly reachable.
    for (const auto& [rate, kind] : bands) {
        if (draw < rate) {
            // The cut is the second number modulo kDropWindow, so from 0 to 15 bytes.
            const std::int64_t value = kind == FaultKind::dropAfter
                                           ? static_cast<std::int64_t>(random_() % kDropWindow)
                                           : 0;
            return Fault{kind, value};
        }
        draw -= rate;
    }
    return std::nullopt;
}

void FaultPlan::refuseParameter(const std::string& name, std::int32_t code) {
    std::lock_guard lock(mutex_);
    if (code == 0)
        refusedParameters_.erase(upperCase(name));
    else
        refusedParameters_[upperCase(name)] = code;
}

std::optional<Fault> FaultPlan::parameterRefusal(std::string_view parameters) {
    std::lock_guard lock(mutex_);
    // The name is the bytes before the first tab, or all of them when there is no tab, matched
    // without regard to letter case.
    const auto found =
        refusedParameters_.find(upperCase(parameters.substr(0, parameters.find('\t'))));
    if (found == refusedParameters_.end()) return std::nullopt;
    return Fault{FaultKind::deviceError, found->second};
}

}  // namespace tessel::sim
